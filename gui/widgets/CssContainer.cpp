/*
 * Layout applies the skin first, because Fit hands the skin's padding to the sizer, and runs the
 * container's own layout last.
 */
#include "gui/widgets/CssContainer.h"

#include "gui/core/Sizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

void CssContainer::SetWidth(int32_t width) {
    fixedWidth = int32_t(float(width) * GetUiScale());
}

void CssContainer::Fit() {
    if (sizer) sizer->SetPadding(paddingLeft, paddingTop, paddingRight, paddingBottom);
    Container::Fit();
    // Replaces the width Container::Fit has just computed; -1 means no fixed width.
    if (fixedWidth != -1) preferredSize.first = float(fixedWidth);
}

void CssContainer::Layout() {
    ApplySkin();
    Fit();
    Container::Layout();
}

void CssContainer::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
