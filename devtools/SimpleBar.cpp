// The strip's skin under its labels.
#include "devtools/SimpleBar.h"

#include "gui/skin/GuiDrawing.h"

void SimpleBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
