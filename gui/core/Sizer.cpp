/*
 * Supplies what concrete sizers share: the rectangle they may fill, links to the owner and to
 * nested sizers, debug drawing, and helpers that add or remove skin margins. A nested sizer works
 * from the rect stored by SetRect, a top-level one reads the owner's size afresh in ContentBox.
 * Debug drawing goes through the shared draw origin, which is shifted for a component and then
 * moved back.
 */
#include "gui/core/Sizer.h"

#include <cstdio>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/core/GuiFont.h"

void Sizer::SetPadding(float left, float top, float right, float bottom) {
    paddingLeft = left;
    paddingTop = top;
    paddingRight = right;
    paddingBottom = bottom;
}

void Sizer::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    rectX = x;
    rectY = y;
    rectWidth = width;
    rectHeight = height;
}

Sizer::Box Sizer::ContentBox() const {
    // With neither parent nor owner the size stays 0, so padding alone decides the result.
    float x = 0, y = 0, width = 0, height = 0;
    if (parent) {
        x = float(rectX);
        y = float(rectY);
        width = float(rectWidth);
        height = float(rectHeight);
    } else if (owner) {
        width = owner->GetRect().width;
        height = owner->GetRect().height;
    }
    // Each value is cut to an integer on its own: a width of 200 with paddings 10.5 and 5 gives x
    // 10 and width 184.
    return {ToPixels(x + paddingLeft), ToPixels(y + paddingTop), ToPixels(width - paddingLeft - paddingRight),
            ToPixels(height - paddingTop - paddingBottom)};
}

// The owner is copied once, so this sizer needs its own owner before it takes in another; a later
// SetOwner here does not reach the nested one.
void Sizer::Nest(Sizer* nested) {
    nested->owner = owner;
    nested->parent = this;
}

void Sizer::Adopt(Component* component) {
    // Without an owner the component is neither listed nor given a parent.
    if (!owner) return;
    owner->GetChildren().push_back(component);
    component->SetParent(owner);
}

void Sizer::DrawOutline() {
    if (!parent && owner)
        SetRect(0, 0, ToPixels(owner->GetRect().width), ToPixels(owner->GetRect().height));
    const GuiDrawOrigin& origin = DrawOrigin();
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawRect(TRect(int32_t(float(rectX) + origin.x), int32_t(float(rectY) + origin.y),
                                 rectWidth, rectHeight),
                           0xFF, 1.0f);
}

namespace {
void DrawDebugText(float x, float y, const char* format, int32_t a, int32_t b) {
    GuiFont* font = GetDefaultFont();
    if (!font) return;
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    font->DrawText(x, y, text, 1.0f, nullptr);
}
} // namespace

void Sizer::DrawComponentDebug(Component* component) {
    GuiDrawOrigin& origin = DrawOrigin();
    // A copy, so that the same offsets are taken off the shared origin below even if the debug
    // drawing changes the component's rectangle.
    const TRectF r = component->GetRect();
    origin.x += r.x + 1;
    origin.y += r.y + 1;
    component->DrawDebug();
    const auto [width, height] = component->GetPreferredSize();
    DrawDebugText(origin.x + 5, origin.y + 20, "c %d %d", ToPixels(width), ToPixels(height));
    origin.x -= r.x + 1;
    origin.y -= r.y + 1;
}

void Sizer::DrawNestedDebug(Sizer* nested) {
    const GuiDrawOrigin& origin = DrawOrigin();
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->FillRect(TRect(int32_t(float(nested->rectX) + origin.x + 5),
                                 int32_t(float(nested->rectY) + origin.y + 5), nested->rectWidth - 10,
                                 nested->rectHeight - 10),
                           0xFF0000, 0.1f);
    nested->DrawDebug();
    DrawDebugText(float(nested->rectX) + origin.x + 45, float(nested->rectY) + origin.y + 5, "q %d %d",
                  ToPixels(nested->minWidth), ToPixels(nested->minHeight));
}

int32_t ToPixels(float size) {
    // Written as a negated comparison so that NaN lands here too and gives 0; values at or below
    // -1e9 give -1000000000. Ordinary sizes are cut towards zero, -3.7 to -3.
    if (!(size > -1e9f)) return size < 0 ? -1000000000 : 0;
    if (size > 1e9f) return 1000000000;
    return int32_t(size);
}

float OuterPreferredWidth(Component* component) {
    const float width = component->GetPreferredSize().first;
    // The unset marker is recognised by exact equality, so margins must not be added to it.
    if (width == kUnsetSize) return width;
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(component))
        return width + skinned->marginLeft + skinned->marginRight;
    return width;
}

float OuterPreferredHeight(Component* component) {
    const float height = component->GetPreferredSize().second;
    if (height == kUnsetSize) return height;
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(component))
        return height + skinned->marginTop + skinned->marginBottom;
    return height;
}

float SkinMargins(Component* component, bool heights) {
    auto* skinned = dynamic_cast<CssSkinnedObject*>(component);
    if (!skinned) return 0;
    return heights ? skinned->marginTop + skinned->marginBottom : skinned->marginLeft + skinned->marginRight;
}

// Each call insets again, so it belongs once after each new placement: x 10 and width 100 with
// margins 4 and 6 become x 14 and width 90.
void InsetByMargins(Component* component) {
    auto* skinned = dynamic_cast<CssSkinnedObject*>(component);
    if (!skinned) return;
    TRectF r = component->GetRect();
    r.x += skinned->marginLeft;
    r.y += skinned->marginTop;
    r.width -= skinned->marginLeft + skinned->marginRight;
    r.height -= skinned->marginTop + skinned->marginBottom;
    component->SetRect(r);
}
