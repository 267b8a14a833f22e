// The rounded rectangle with border and soft shadow: the uniforms of the distance-field
// program and the quad that covers the rectangle with its shadow.
#include "gui/skin/CssFace.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"

namespace {
// Red sits in the lowest byte, then green, then blue; the top byte is ignored and the caller
// supplies alpha. 0xFF0080FF gives 1.0, about 0.502, 0.0 and the given alpha.
void Channels(uint32_t color, float out[4], float alpha) {
    out[0] = float(color & 0xFF) / 255.0f;
    out[1] = float((color >> 8) & 0xFF) / 255.0f;
    out[2] = float((color >> 16) & 0xFF) / 255.0f;
    out[3] = alpha;
}
} // namespace

void DrawRoundedRect(double x, double y, double width, double height, float shadowSoftness, int32_t shadowOffsetX,
                     int32_t shadowOffsetY, uint32_t fill, uint32_t border, uint32_t shadow, float radius,
                     float borderWidth) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    // The radius, border and shadow measures are scaled here, while the rectangle itself is used
    // as given.
    const double k = GetUiScale();
    RoundedRectUniforms u{};
    u.rectSize[0] = float(width);
    u.rectSize[1] = float(height);
    u.rectCenter[0] = float(x + width / 2);
    u.rectCenter[1] = float(y + height / 2);
    for (float& r : u.cornerRadiuses) r = float(radius * k);
    u.edgeSoftness = 1.0f;
    u.borderThickness = float(borderWidth * k);
    u.borderSoftness = 1.0f;
    u.shadowSoftness = float(shadowSoftness * k);
    u.shadowOffset[0] = float(shadowOffsetX * k);
    u.shadowOffset[1] = float(shadowOffsetY * k);
    // An unset fill leaves the zeros from u{}. Otherwise the colour is multiplied by its own
    // alpha: 0x80FFFFFF gives about 0.502 in all four channels.
    if (fill != kSkinColorUnset) {
        const float a = float(fill >> 24) / 255.0f;
        Channels(fill, u.colorRect, a);
        for (int i = 0; i < 3; ++i) u.colorRect[i] *= a;
    }
    Channels(border, u.colorBorder, 1.0f);
    Channels(shadow, u.colorShadow, 0.0f);
    // With k = 1, x = 10, width 100, softness 4 and shadow offset 2, the quad runs from 6 to 121,
    // so it is 115 wide.
    const double s = shadowSoftness * k;
    const double left = x - s;
    const double top = y - s;
    const double right = x + width + 2 * s + shadowOffsetX * k + 1;
    const double bottom = y + height + 2 * s + shadowOffsetY * k + 1;
    graphics->DrawRoundedRectQuad(u, {float(left), float(top), float(right - left), float(bottom - top)});
}

void DrawRoundedRect(float x, float y, float width, float height, float shadowSoftness, int32_t shadowOffsetX,
                     int32_t shadowOffsetY, uint32_t fill, uint32_t border, uint32_t shadow, float radius,
                     float borderWidth) {
    // The casts select the double overload; with plain float arguments this function would call
    // itself.
    DrawRoundedRect(double(x), double(y), double(width), double(height), shadowSoftness, shadowOffsetX,
                    shadowOffsetY, fill, border, shadow, radius, borderWidth);
}
