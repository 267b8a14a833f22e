#include "editor/components/CanvasComponentPreviews.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/ComponentPreviews.h"
#include "editor/components/ComponentData.h"
#include "gui/skin/GuiDrawing.h"

namespace {

class GuiPreviewPainter : public PreviewPainter {
public:
    explicit GuiPreviewPainter(GuiGraphics& graphics) : graphics(graphics) {}
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color) override {
        graphics.DrawLine(a.x, a.y, b.x, b.y, color, 1.0f);
    }
    void DrawRect(const TRect& rect, uint32_t color) override { graphics.DrawRect(rect, color, 1.0f); }

private:
    GuiGraphics& graphics;
};

void DrawObjectComponents(const TQelObjRef& object, const Matrix3& transform, IPaintBox* canvas) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || object.IsEmpty()) return;
    const int32_t table = object.GetId().table;
    const int32_t field = table == TableId::Objects   ? XmlId::ObjectComponents
                          : table == TableId::Buttons ? XmlId::ButtonComponents
                                                      : -1;
    if (field < 0) return;
    std::vector<TQelObjRef> components;
    object.GetLinksSorted(field, components);
    GuiPreviewPainter painter(*graphics);
    for (const TQelObjRef& component : components)
        if (std::unique_ptr<ComponentData> record = CreateComponentData(component, canvas))
            record->Draw(transform, painter);
}

} // namespace

void InstallCanvasComponentPreviews() {
    SetComponentPreviewDrawer(&DrawObjectComponents);
}
