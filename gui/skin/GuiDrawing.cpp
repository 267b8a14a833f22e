/*
 * Holds the state that GUI drawing shares, namely the installed back end, the draw origin and the
 * transform, and gives GuiGraphics default versions of its colour box and stroke mesh. The
 * defaults rest on DrawGradientRect and DrawPolyline, which a back end has to implement anyway.
 */
#include "gui/skin/GuiDrawing.h"

#include "gui/skin/ColorConversions.h"

namespace {
GuiGraphics* gGraphics = nullptr;
} // namespace

GuiGraphics* GetGuiGraphics() {
    return gGraphics;
}

void SetGuiGraphics(GuiGraphics* graphics) {
    // Only the pointer is stored; the object stays the caller's and must live as long as drawing
    // uses it.
    gGraphics = graphics;
}

GuiDrawOrigin& DrawOrigin() {
    static GuiDrawOrigin origin;
    return origin;
}

GuiTransform& CurrentGuiTransform() {
    static GuiTransform transform;
    return transform;
}

void GuiGraphics::DrawColorBox(const TRectF& rect, uint32_t hueColor) {
    const int32_t columns = int32_t(rect.width);
    for (int32_t column = 0; column < columns; ++column) {
        const float u = (float(column) + 0.5f) / float(columns);
        // Saturation grows across through u, taken at the column's centre, and the gradient down
        // to 0 supplies the fall to black. A width below 1 gives no columns, so nothing is divided
        // by zero.
        DrawGradientRect(TRectF{rect.x + float(column), rect.y, 1, rect.height}, LerpColor(0xFFFFFF, hueColor, u), 0,
                         1.0f, 1.0f);
    }
}

std::unique_ptr<GuiMesh> GuiGraphics::BuildStrokeMesh(const TPointF* points, const float* widths, int32_t count,
                                                      uint32_t color, float opacity) {
    auto mesh = std::make_unique<GuiMesh>();
    mesh->points.assign(points, points + count);
    mesh->widths.assign(widths, widths + count);
    mesh->color = color;
    mesh->opacity = opacity;
    return mesh;
}

void GuiGraphics::DrawMesh(const GuiMesh& mesh, float dx, float dy) {
    // Moves a copy, so the mesh can be drawn again at another offset.
    std::vector<TPointF> moved = mesh.points;
    for (TPointF& point : moved) point.x += dx, point.y += dy;
    DrawPolyline(moved.data(), mesh.widths.data(), int32_t(moved.size()), mesh.color, mesh.opacity);
}
