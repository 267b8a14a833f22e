// TabBar: a row or column of tab buttons; it remembers the index of the last clicked tab.
// Which tab looks selected is up to the owner. Tabs that its width narrows and whose titles
// begin with the same word ("Object actions" and "Object values") show their titles without the
// leading words they all share.
#pragma once

#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class AlignSizer;
class TabButton;

class TabBar : public Container, public CssSkinnedObject {
public:
    TabBar(bool vertical, const std::string& skinClass, const std::string& buttonSkinClass);

    void Draw() override;
    void Fit() override;
    void Layout() override;

    void AddTab(TabButton* button);
    // Adds the button to the sizer after the tabs there are and lays them out.
    void Append(TabButton* button);
    int32_t GetSelection() const { return selected; }
    void SetSelection(int32_t index) { selected = index; }
    const std::string& GetButtonSkinClass() const { return buttonSkinClass; }

private:
    void TellNarrowedTabsApart();

    int32_t selected = 0;
    std::string buttonSkinClass;
    AlignSizer* align;
    bool vertical;
};
