#include "gui/editorwidgets/MenuPanel.h"

#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"

MenuPanel::MenuPanel(Menu* menu) : Container("menuoverlay"), owner(menu) {}

MenuPanel::~MenuPanel() {
    if (owner) owner->panel = nullptr;
}

// The entries' enabled conditions are asked at every drawing of the entries, also when the
// menu itself (a context menu) is never drawn.
void MenuPanel::Draw() {
    if (owner)
        for (const Menu::Item& item : owner->GetItems())
            item.condition.Apply(*item.entry);
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
