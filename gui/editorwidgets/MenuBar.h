// MenuBar: the row of top-level menus (skin class "menubar"). Once a menu of the bar is open,
// pointing at another one opens that one instead.
#pragma once

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class AlignSizer;
class Menu;

class MenuBar : public Container, public CssSkinnedObject {
public:
    MenuBar();

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return MenuBar::HandleEvent(event); }
    void Draw() override;
    void Fit() override;

    void AddMenu(Menu* menu);

    Menu* openMenu = nullptr;
    bool isOpen = false;

private:
    AlignSizer* align;
};
