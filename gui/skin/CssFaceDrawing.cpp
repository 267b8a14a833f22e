// Drawing a face into a rectangle: placement, fill or gradient, the background picture
// stretched, tiled or nine-sliced, and the outline as lines or a rounded rectangle.
#include <algorithm>

#include "gui/skin/CssFace.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"

namespace {

void ToFloats(uint32_t color, float out[4]) {
    out[0] = float(color & 0xFF) / 255.0f;
    out[1] = float((color >> 8) & 0xFF) / 255.0f;
    out[2] = float((color >> 16) & 0xFF) / 255.0f;
    // Fixed at 1 because image colours are stored without their alpha byte.
    out[3] = 1.0f;
}

TRect Truncated(const TRectF& r) {
    // Position and size are cut separately: x 10.7 with width 20.6 gives 10 and 20, so the right
    // edge lands on 30, not 31.
    return TRect(int32_t(r.x), int32_t(r.y), int32_t(r.width), int32_t(r.height));
}

} // namespace

GuiRecolor CssFace::GetRecolor() const {
    GuiRecolor recolor;
    if (imageColor1 == kFaceImageColorUnset) return recolor;
    ToFloats(imageColor1, recolor.color1);
    if (imageColor2 == kFaceImageColorUnset) {
        recolor.program = GuiRecolor::kRecolorAlpha;
    } else {
        recolor.program = GuiRecolor::kRecolor;
        ToFloats(imageColor2, recolor.color2);
    }
    return recolor;
}

void CssFace::Draw(double x, double y, double w, double h) {
    Draw(TRectF{float(x), float(y), float(w), float(h)});
}

void CssFace::Draw(const TRectF& r) {
    GuiGraphics* graphics = GetGuiGraphics();
    // Leaving before the load keeps pictureTried false, so the picture is still fetched once a
    // back end is installed.
    if (!graphics) return;
    const float k = GetUiScale();
    if (!backgroundImage.empty() && !pictureTried) {
        pictureTried = true;
        picture = graphics->LoadPicture(backgroundImage, k);
    }
    const bool offsetSet = offsetLeft != kFaceOffsetUnset || offsetRight != kFaceOffsetUnset ||
                           offsetTop != kFaceOffsetUnset || offsetBottom != kFaceOffsetUnset;
    // A face placed by an offset but given no size takes the picture's: 16 pixels at k = 1.5 make
    // 24. The result stays in the fields for later draws, and it must be known before
    // GetPlacement, which subtracts the size for right and bottom offsets.
    if (picture && offsetSet && width == -1 && height == -1) {
        width = int32_t(float(picture->width) * k);
        height = int32_t(float(picture->height) * k);
    }
    const TRectF p = GetPlacement(r);

    // Square faces get their gradient or plain fill here; with a positive radius the fill is left
    // to DrawRoundedRect below. The colour's own alpha multiplies the opacity: 0x80 and 0.5 give
    // about 0.25.
    if (gradientStops.empty() || cornerRadius != 0) {
        if (backgroundColor != kSkinColorUnset && cornerRadius == 0)
            graphics->FillRect(Truncated(p), backgroundColor, float(backgroundColor >> 24) / 255.0f * opacity);
    } else {
        // Only the first two stops count; a single stop colours both edges.
        const uint32_t top = gradientStops[0].color;
        const uint32_t bottom = gradientStops.size() > 1 ? gradientStops[1].color : top;
        graphics->DrawGradientRect(p, top, bottom, 1.0f, opacity);
    }

    GuiRecolor recolor;
    if (imageColor1 != kFaceImageColorUnset && imageColor2 != kFaceImageColorUnset) recolor = GetRecolor();
    if (picture) {
        const float pw = float(picture->width) * k;
        const float ph = float(picture->height) * k;
        if (tiled) {
            const uint32_t color = imageColor1 != kFaceImageColorUnset && imageColor2 == kFaceImageColorUnset
                                       ? imageColor1
                                       : 0xFFFFFF;
            // The source spans twice the destination, so with repeat a 16-pixel tile recurs every
            // 8 pixels.
            graphics->DrawPicture(*picture, p, {0, 0, 2 * p.width, 2 * p.height}, color, opacity, recolor, true);
        } else if (nineLeft <= 0) {
            graphics->DrawPicture(*picture, p, {0, 0, float(int32_t(pw)), float(int32_t(ph))}, 0xFFFFFF, opacity,
                                  recolor, false);
        } else {
            // Four edges per axis bound three columns and three rows. At k = 1, a picture 30 wide
            // with insets of 10, drawn at x 5 and width 100, has source edges 0, 10, 20, 30 and
            // destination edges 5, 15, 95, 105: the corners keep their size and the centre
            // stretches from 10 to 80.
            const float left = nineLeft * k, top = nineTop * k, right = nineRight * k, bottom = nineBottom * k;
            const float sourceX[4] = {0, left, pw - right, pw};
            const float sourceY[4] = {0, top, ph - bottom, ph};
            // Clamped so that a face narrower than its two insets gets an empty centre, not a
            // negative one.
            const float centreW = std::max(0.0f, r.width - left - right);
            const float centreH = std::max(0.0f, r.height - top - bottom);
            // Neighbouring pieces share the same truncated edge, so no gap or overlap opens
            // between them.
            const float destX[4] = {float(int32_t(r.x)), float(int32_t(r.x + left)),
                                    float(int32_t(r.x + left + centreW)), r.x + r.width};
            const float destY[4] = {float(int32_t(r.y)), float(int32_t(r.y + top)),
                                    float(int32_t(r.y + top + centreH)), r.y + r.height};
            const uint32_t color = backgroundColor | 0xFF000000;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    graphics->DrawPicture(
                        *picture,
                        {destX[column], destY[row], destX[column + 1] - destX[column], destY[row + 1] - destY[row]},
                        {sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                         sourceY[row + 1] - sourceY[row]},
                        color, opacity, recolor, false);
        }
    }

    if (cornerRadius > 0) {
        // The top border's colour and width stand for the whole outline. The return below keeps
        // the straight border lines from being drawn over the rounded corners.
        DrawRoundedRect(p.x, p.y, p.width, p.height, shadowSoftness, shadowOffsetX, shadowOffsetY, backgroundColor,
                        borderColorTop, shadowColor, cornerRadius, borderWidthTop);
        return;
    }
    const TRect q = Truncated(p);
    // The last column inside the rectangle: x 10 and width 20 give 29.
    const int32_t right = q.x + q.width - 1;
    const int32_t bottom = q.y + q.height - 1;
    if (borderColorTop != kSkinColorUnset) graphics->DrawLine(q.x, q.y, right, q.y, borderColorTop, opacity);
    if (borderColorBottom != kSkinColorUnset) {
        if (borderWidthBottom == 1) {
            graphics->DrawLine(q.x, bottom, right, bottom, borderColorBottom, opacity);
        } else {
            const int32_t band = int32_t(borderWidthBottom);
            graphics->FillRect(TRect(q.x, q.y + q.height - (band + 1), q.width, band), borderColorBottom, opacity);
        }
    }
    if (borderColorLeft != kSkinColorUnset) graphics->DrawLine(q.x, q.y, q.x, bottom, borderColorLeft, opacity);
    if (borderColorRight != kSkinColorUnset) graphics->DrawLine(right, q.y, right, bottom, borderColorRight, opacity);
}
