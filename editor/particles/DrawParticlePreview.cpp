/*
 * Draws and advances a particle system in one call: a status line, the stepped particles, then the
 * emitter's outline on top. Each call asks for another redraw, which keeps the animation going
 * while the preview is being drawn. The outline goes through the paint box in canvas coordinates,
 * while the status line and the centre mark go straight to the GUI graphics in window pixels.
 */
#include "editor/particles/DrawParticlePreview.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "editor/canvas/TToolBox.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/particles/ParticleSettingsText.h"
#include "graphics/Matrix3.h"
#include "graphics/particles/TParticles.h"
#include "gui/core/GuiFont.h"
#include "gui/core/RedrawRequests.h"
#include "gui/skin/GuiDrawing.h"

namespace {

constexpr uint32_t kOutline = 255;
// A 16 ms wait asks for roughly 60 frames a second.
constexpr uint32_t kFrameMs = 16;

void DrawStatusLine(TToolBox& canvas, const TParticles& system) {
    GuiGraphics* graphics = GetGuiGraphics();
    GuiFont* font = GetDefaultFont();
    if (!graphics || !font) return;
    // Three 32-bit numbers of at most 11 characters and 6 characters of separators fit with room
    // to spare.
    char line[64];
    std::snprintf(line, sizeof line, "%d / %d | %d", system.livingCount, system.maximum,
                  system.emitter ? system.emitter->loopCounter : 0);
    const GuiDrawOrigin origin = DrawOrigin();
    const float height = canvas.GetPaintBox()->GetRect().height;
    // The top is one line height above the canvas's bottom edge, so the text ends exactly there.
    const int32_t top = int32_t(origin.y + height) - font->lineHeight;
    graphics->FillRect(TRect(int32_t(origin.x), top, font->GetTextWidth(line) + 10, font->lineHeight), 0, 1.0f);
    // The default font is shared, so its text colour is restored after drawing.
    const uint32_t saved = font->textColor;
    font->textColor = 0xFFFFFF;
    font->DrawText(origin.x, float(top), line, 1.0f, nullptr);
    font->textColor = saved;
}

void Ring(IPaintBox& box, float x, float y, float radius) {
    const float r = float(int32_t(radius));
    auto at = [&](int k) {
        // Steps of pi / 12 are 15 degrees, so 24 chords close the circle. Radius and corners are
        // cut to whole pixels, and each chord starts at the corner where the previous one ended.
        const double a = k * std::numbers::pi / 12;
        return FloatPoint{float(int32_t(x + r * std::sin(a))), float(int32_t(y + r * std::cos(a)))};
    };
    for (int k = 0; k < 24; ++k) box.DrawLine(at(k), at(k + 1), kOutline, kOutline);
}

void Square(IPaintBox& box, float x, float y, float radius) {
    // The radius is half the side, cut to a whole number first: 10.7 gives a square of 20 by 20.
    const int32_t r = int32_t(radius);
    box.DrawRect(TRect(int32_t(x - float(r)), int32_t(y - float(r)), 2 * r, 2 * r), kOutline, kOutline, 1.0f);
}

} // namespace

void DrawEmitterOutline(IPaintBox& box, const TParticles& system) {
    // The emitter must not be null here; DrawParticlePreview checks it before calling.
    const Emitter& e = *system.emitter;
    const float x = e.centerX, y = e.centerY;
    switch (EmitterKindIndex(&e)) {
    case 4:
        Ring(box, x, y, e.radius);
        Ring(box, x, y, e.innerRadius);
        return;
    case 1: {
        // The length counts from the centre to each end, so the drawn line is twice as long.
        const float dx = e.length * std::cos(e.angle), dy = e.length * std::sin(e.angle);
        box.DrawLine({float(int32_t(x - dx)), float(int32_t(y - dy))}, {float(int32_t(x + dx)), float(int32_t(y + dy))},
                     kOutline, kOutline);
        return;
    }
    case 2:
        Square(box, x, y, e.radius);
        Square(box, x, y, e.innerRadius);
        return;
    case 3: {
        // Here the sizes are full widths, not halves, unlike the radius of the square.
        const int32_t w = int32_t(e.sizeX), h = int32_t(e.sizeY);
        box.DrawRect(TRect(int32_t(x - float(w / 2)), int32_t(y - float(h / 2)), w, h), kOutline, kOutline, 1.0f);
        return;
    }
    default: {
        GuiGraphics* graphics = GetGuiGraphics();
        if (!graphics) return;
        Matrix3 m;
        // The centre is transformed by hand because the mark is drawn in window pixels; it stays 8
        // by 8 at any zoom of the canvas. The third component of 1 makes the matrix's translation
        // count.
        const Vector3 centre = box.GetTransform(m).TransformVector({x, y, 1});
        graphics->FillRect(TRect(int32_t(centre.x) - 4, int32_t(centre.y) - 4, 8, 8), 0xFFFFFF, 1.0f);
        return;
    }
    }
}

void DrawParticlePreview(IPaintBox* box, TParticles* system) {
    if (!box || !system) return;
    // The counts are read before Update, so the line shows the state the previous frame left.
    if (auto* canvas = dynamic_cast<TToolBox*>(box)) DrawStatusLine(*canvas, *system);
    Matrix3 m;
    box->GetTransform(m);
    system->Update();
    system->Draw(m, 1.0f, nullptr);
    if (system->emitter) DrawEmitterOutline(*box, *system);
    // The preview runs on its own: the next frame is wanted without input.
    RequestRedrawIn(kFrameMs);
}
