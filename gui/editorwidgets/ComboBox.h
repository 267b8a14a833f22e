// ComboBox: a one-line field showing the selected entry (cut with an ellipsis where it is too
// narrow); a click opens the list of all entries below the field, or above it when there is
// more room there. Entries carry client data the
// caller owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class ListBox;
class ScrollPane;
class StringVecDataProvider;

struct ComboBoxItem {
    std::string text;
    void* clientData = nullptr;
};
using ComboBoxItems = std::vector<ComboBoxItem>;

class ComboBox : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    ComboBox();
    ~ComboBox() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override {}
    void Fit() override;

    // The first entry of an empty box becomes the selection, without callbacks.
    void Append(const std::string& text, void* clientData = nullptr);
    void Append(std::string&& text, void* clientData = nullptr);
    void AppendStrings(const std::vector<std::string>& texts);
    // Shows this list in place of the entries, the first one selected. Boxes that show the
    // same long list share it: the list is not written while shared, and a box copies it before
    // its own first change.
    void ShareItems(std::shared_ptr<ComboBoxItems> shared);
    // The selection keeps pointing at its entry; it is cleared when its entry goes.
    void Insert(const std::string& text, int32_t index, void* clientData = nullptr);
    void Remove(int32_t index);
    void Clear();
    int32_t GetCount() const { return int32_t(items->size()); }
    const ComboBoxItem& GetItem(int32_t index) const { return (*items)[size_t(index)]; }
    const ComboBoxItem& GetSelectedItem() const { return (*items)[size_t(selection)]; }
    void* GetClientData(int32_t index) const { return (*items)[size_t(index)].clientData; }
    void SetClientData(int32_t index, void* data) { OwnItems()[size_t(index)].clientData = data; }
    int32_t FindClientData(const void* data) const;
    void SetString(int32_t index, const std::string& text);
    int32_t GetSelection() const { return selection; }
    // Ignored unless the index names an entry; runs the selection callbacks.
    void Select(int32_t index);
    // No check and no callbacks.
    void SetSelection(int32_t index);
    // The last entry with exactly this text; no callbacks.
    void SelectByText(const std::string& text);
    void SetFixedWidth(int32_t pixels);
    bool IsPopupOpen() const;
    ScrollPane* GetPopup() const { return popup; }
    ListBox* GetListBox() const { return listBox; }

    std::vector<std::function<void(int32_t)>> OnSelectionChanged;
    std::vector<ClickCallback> OnPopupOpening;
    std::vector<ClickCallback> OnPopupClosed;
    EnableCondition enableCondition;

private:
    friend class ComboPopup;
    void OpenPopup();
    void ClosePopup();
    void ChangeSelection(int32_t index);
    void PlacePopup(int32_t gx, int32_t gy);
    // The entries for a change: a list shared with other boxes is copied first.
    ComboBoxItems& OwnItems();

    std::shared_ptr<ComboBoxItems> items = std::make_shared<ComboBoxItems>();
    int32_t selection = -1;
    bool pressed = false;
    bool closedByFocusLoss = false;
    ScrollPane* popup;
    ListBox* listBox;
    StringVecDataProvider* rows;
    // The selected entry as the field shows it; whole in the tooltip while it is cut.
    FittedLine shown;
    int32_t fixedWidth = -1;
};
