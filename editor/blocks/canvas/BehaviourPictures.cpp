/*
 * Loads the block pictures from the skin and draws them through the GUI graphics. Both drawing
 * functions do nothing without graphics or a picture, so callers can pass a picture that failed to
 * load. They take red in the high byte and swap it with blue just before drawing.
 */
#include "editor/blocks/canvas/BehaviourPictures.h"

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

std::shared_ptr<GuiPicture> LoadBehaviourPicture(const std::string& name) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return nullptr;
    return graphics->LoadPicture(GetSkinIconDirectory() + "../behaviours/" + name, 1.0f);
}

const BehaviourPictures& GetBehaviourPictures() {
    static BehaviourPictures pictures;
    static bool loaded = false;
    // A call made before the graphics exist returns empty pictures and leaves loaded unset, so a
    // later call still loads them. Once it is set, a picture that failed is not tried again.
    if (!loaded && GetGuiGraphics()) {
        loaded = true;
        pictures.frame = LoadBehaviourPicture("bbox.png");
        pictures.errorFrame = LoadBehaviourPicture("bbox_error.png");
        pictures.header = LoadBehaviourPicture("bboxwhite.png");
        pictures.pin = LoadBehaviourPicture("connect.png");
        pictures.pinFree = LoadBehaviourPicture("connect_free.png");
        pictures.exec = LoadBehaviourPicture("exec.png");
        pictures.execConnected = LoadBehaviourPicture("exec_con.png");
        pictures.selection = LoadBehaviourPicture("bbox_select.png");
    }
    return pictures;
}

void DrawPictureScaled(GuiPicture* picture, float x, float y, float alpha, uint32_t color, float scale) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !picture) return;
    const float w = float(picture->width), h = float(picture->height);
    // The scale applies to the size only; the position is used as given.
    graphics->DrawPicture(*picture, {x, y, w * scale, h * scale}, {0, 0, w, h}, SwapRedBlue(color), alpha,
                          GuiRecolor{}, false);
}

void DrawNineSlice(GuiPicture* picture, const NineSliceInsets& insets, const TRectF& rect, float alpha,
                   uint32_t color, float s) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !picture) return;
    const float l = float(insets.left), t = float(insets.top), r = float(insets.right), b = float(insets.bottom);
    const float W = float(picture->width), H = float(picture->height);
    // Gives the four cut positions along one axis. With insets 16 and 23, start 10, size 100 and
    // scale 1 they are 10, 26, 87 and 110. At size 30 the insets do not fit: the far one shrinks
    // to 14, giving 10, 26, 26 and 40. Whole numbers let neighbouring slices meet without a seam.
    const auto edges = [s](float start, float size, float near, float far, float out[4]) {
        out[0] = float(int32_t(start));
        out[1] = float(int32_t(start + near * s));
        out[2] = float(int32_t(start + size - (size - near - std::max(0.0f, size - near - far)) * s));
        out[3] = float(int32_t(start + size));
    };
    float xs[4], ys[4];
    edges(rect.x, rect.width, l, r, xs);
    edges(rect.y, rect.height, t, b, ys);
    // The cuts in the picture are not scaled; index by index they pair with the cuts on the
    // canvas.
    const float us[4] = {0, l, W - r, W}, vs[4] = {0, t, H - b, H};
    const uint32_t packed = SwapRedBlue(color);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const TRectF destination{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Skips a slice that has collapsed, such as the middle one at size 30 above.
            if (destination.width <= 0 || destination.height <= 0) continue;
            const TRectF source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            graphics->DrawPicture(*picture, destination, source, packed, alpha, GuiRecolor{}, false);
        }
}
