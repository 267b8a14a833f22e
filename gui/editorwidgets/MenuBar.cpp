/*
 * Lays the menus out through one sizer and passes losing focus to the open menu before the bar's
 * own children.
 */
#include "gui/editorwidgets/MenuBar.h"

#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"

MenuBar::MenuBar() : Container("menubar"), align(new AlignSizer) {
    SetSizer(align);
}

void MenuBar::AddMenu(Menu* menu) {
    menu->SetMenuBar(this);
    menu->Fit();
    // The child count at this moment becomes the order, so menus stand as they were added.
    align->Add(menu, int32_t(children.size()), 0);
}

bool MenuBar::HandleEvent(Event* event) {
    if (event->type == kEventFocusLost && openMenu) openMenu->HandleEvent(event);
    Container::HandleEvent(event);
    return true;
}

void MenuBar::Fit() {
    Container::Fit();
    ApplySkin();
    // The face height is read after ApplySkin; a face without height leaves the fitted size.
    if (currentFace.height > 0) minSize.second = preferredSize.second = float(currentFace.height);
}

void MenuBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
