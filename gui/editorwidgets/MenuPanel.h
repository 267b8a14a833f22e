// MenuPanel: the pop-up panel of a menu (skin class "menuoverlay"), a list of entries in one
// form column. It tells its menu when the root deletes it first, as a root that goes away
// deletes the layers still open.
#pragma once

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class Menu;

class MenuPanel : public CssSkinnedObject, public Container {
public:
    explicit MenuPanel(Menu* owner);
    ~MenuPanel() override;

    void Draw() override;
    void Fit() override {}

    // Cleared by the menu as it deletes the panel itself.
    Menu* owner;
};
