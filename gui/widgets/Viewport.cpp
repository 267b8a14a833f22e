/*
 * Draws the skin first, then lets the owner's paint function, if one is set, draw over it.
 */
#include "gui/widgets/Viewport.h"

#include "gui/skin/GuiDrawing.h"

void Viewport::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), false, false);
    if (paint) paint(this);
}
