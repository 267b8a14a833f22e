#include "editor/components/CanvasComponentPreviews.h"

#include <algorithm>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/ComponentPreviews.h"
#include "editor/components/ComponentData.h"
#include "editor/components/ComponentKindTable.h"
#include "editor/components/ComponentSettings.h"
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

// A record with what it was read from.
struct PreviewEntry {
    TQelObjRef component;
    int32_t kind = 0;
    wxString settings;
    std::vector<TQelObjRef> links;
    std::unique_ptr<ComponentData> record;

    bool IsFor(const TQelObjRef& c) const {
        return component == c && kind == c.GetInt(XmlId::ComponentType) &&
               settings == c.GetString(XmlId::ComponentData) && links == ReadComponentLinks(c);
    }
};

class ObjectComponentPreviews : public ComponentPreviewSet {
public:
    ObjectComponentPreviews(const TQelObjRef& object, int32_t field, IPaintBox* canvas)
        : object(object), field(field), canvas(canvas) {}

    void Draw(const Matrix3& transform) override {
        const Matrix3 placed = Placement().Multiply(transform);
        GuiGraphics* graphics = GetGuiGraphics();
        if (!graphics) return;
        GuiPreviewPainter painter(*graphics);
        for (PreviewEntry& entry : entries)
            if (entry.record) entry.record->Draw(entry.kind == kKindTransform ? transform : placed, painter);
    }

    Matrix3 Placement() override {
        Refresh();
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (const auto* t = dynamic_cast<const TransformComponent*>(entry->record.get())) {
                Matrix3 m = t->rotation != 0 ? Matrix3::Rotation(t->rotation) : Matrix3();
                return m.Multiply(Matrix3::Scaling(t->scaleX, t->scaleY))
                    .Multiply(Matrix3::Translation(t->position.x, t->position.y));
            }
        return Matrix3();
    }

private:
    // The entries of the components in list order, each kept while it still matches.
    void Refresh() {
        std::vector<TQelObjRef> components;
        object.GetLinksSorted(field, components);
        std::vector<PreviewEntry> next;
        next.reserve(components.size());
        for (const TQelObjRef& component : components) {
            auto kept = std::find_if(entries.begin(), entries.end(),
                                     [&](const PreviewEntry& e) { return e.record && e.IsFor(component); });
            if (kept != entries.end()) {
                next.push_back(std::move(*kept));
                continue;
            }
            PreviewEntry& made = next.emplace_back();
            made.component = component;
            made.kind = component.GetInt(XmlId::ComponentType);
            made.settings = component.GetString(XmlId::ComponentData);
            made.links = ReadComponentLinks(component);
            made.record = CreateComponentData(component, canvas);
        }
        entries = std::move(next);
    }

    TQelObjRef object;
    int32_t field;
    IPaintBox* canvas;
    std::vector<PreviewEntry> entries;
};

std::unique_ptr<ComponentPreviewSet> MakeObjectPreviews(const TQelObjRef& object, IPaintBox* canvas) {
    if (object.IsEmpty()) return nullptr;
    const int32_t table = object.GetId().table;
    const int32_t field = table == TableId::Objects   ? XmlId::ObjectComponents
                          : table == TableId::Buttons ? XmlId::ButtonComponents
                                                      : -1;
    if (field < 0) return nullptr;
    return std::make_unique<ObjectComponentPreviews>(object, field, canvas);
}

} // namespace

void InstallCanvasComponentPreviews() {
    SetComponentPreviewFactory(&MakeObjectPreviews);
}
