// Toolbar: a row or column of picture buttons, tab buttons and other components. Buttons are
// radio (kind 0: a run of consecutive radio buttons is one group whose first starts checked),
// push (1) or toggle (2) buttons; each has click callbacks reached by its id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/WidgetCallbacks.h"

class AlignSizer;
class Bitmap;
class TabButton;

class Toolbar : public CssSkinnedObject, public Container {
public:
    enum Kind { kRadio = 0, kPush = 1, kToggle = 2, kSeparator = 3 };

    struct Button {
        int32_t id;
        int32_t radioGroup;
        int32_t kind;
        Bitmap* bitmap;
        TabButton* tab;
        bool checked;
        std::vector<ClickCallback> callbacks;
    };

    Toolbar(int32_t vertical, const std::string& name);

    void Draw() override;
    void Fit() override;

    // Order -1 appends.
    void AddComponent(Component* component, int32_t flags, int32_t order);
    void AddSeparator();
    // The text is the tooltip of a picture button and the label of a tab button.
    int32_t AddButton(int32_t kind, const std::string& imagePath, const std::string& disabledImagePath,
                      const std::string& text, int32_t flags, bool tab);
    // Ids without a button give one shared list (or record) that no button reads.
    std::vector<ClickCallback>& GetButtonCallbacks(int32_t id);
    EnableCondition& GetButtonEnabledCondition(int32_t id);
    void EnableButton(int32_t id, bool enabled);
    bool IsButtonChecked(int32_t id) const;
    // The other buttons of a radio run keep their state.
    void SetButtonChecked(int32_t id, bool checked);
    void ShowButton(int32_t id, bool visible);
    int32_t FindButtonId(const Bitmap* bitmap) const;
    Bitmap* GetButtonBitmap(int32_t id) const;
    // The button stays; callers forget its id.
    void RemoveButton() {}
    void SetFitToContent() { fitToContent = true; }
    void OnButtonClicked(const Component* clicked);

    const std::vector<Button>& GetButtons() const { return buttons; }

private:
    const Button* Find(int32_t id) const;
    Button* Find(int32_t id) { return const_cast<Button*>(static_cast<const Toolbar*>(this)->Find(id)); }
    Component* Shown(const Button& button) const;
    static void ShowChecked(Button& button);

    std::vector<Button> buttons;
    bool fitToContent = false;
    int32_t lastKind = kSeparator;
    int32_t radioGroups = 0;
    AlignSizer* align;
};
