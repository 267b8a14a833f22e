// Benchmarks of the component editor: a 1,000-move drag of the box tool of a box fixture's
// panel (each move writes both settings fields and folds into the drag's one undo step) beside
// 1,000 bare setValue strings of the same field, each with its notification flush; and the
// rebuild of a scene's component list of 200 components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/EditorBenchGame.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "editor/components/TCBoxTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr int kMoves = 1000;
constexpr int kSceneObjects = 100;

TQelObjRef MakeComponent(EditorGame& editor, const TQelObjRef& owner, int32_t kind) {
    TQelObjRef component = editor.game.CreateObject(TableId::Components, owner, XmlId::ObjectComponents, false);
    component.SetInt(XmlId::ComponentType, kind, 0);
    return component;
}

void Pointer(TTool& tool, uint32_t type, int32_t x, int32_t y) {
    Event event(type);
    event.x = x, event.y = y, event.left = true;
    tool.HandleEvent(&event);
}

void BM_BoxToolDrag(benchmark::State& bench) {
    EditorGame editor;
    BaseContainer root;
    TToolBox canvas;
    const TQelObjRef object = editor.game.CreateObject(TableId::Objects, editor.scene, XmlId::SceneObjects, false);
    QelComponent panel("ObjectBehaviour", MakeComponent(editor, object, 100), &canvas, 0, nullptr);
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells)
        if (cell.sizer)
            for (const AlignSizer::Item& item : static_cast<AlignSizer*>(cell.sizer)->items)
                if (auto* button = dynamic_cast<Button*>(item.component))
                    for (const auto& click : button->clickCallbacks)
                        click();
    auto& tool = *static_cast<TCBoxTool*>(panel.GetShapeTool());
    TCommandQueue& queue = *GetCommandQueue();
    int32_t growth = 0;
    for (auto _ : bench) {
        const int32_t before = queue.Count();
        Pointer(tool, kEventLeftDown, 10, 10);
        for (int i = 0; i < kMoves; ++i) {
            Pointer(tool, kEventMouseMove, 11 + i % 300, 12 + i % 200);
            FlushLinkNotifications();
        }
        growth = queue.Count() - before;
    }
    bench.counters["us_per_move"] =
        benchmark::Counter(double(kMoves), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.counters["undo_growth"] = growth;
}
BENCHMARK(BM_BoxToolDrag)->Unit(benchmark::kMillisecond);

void BM_BareSetValueOfTheSameField(benchmark::State& bench) {
    EditorGame editor;
    const TQelObjRef object = editor.game.CreateObject(TableId::Objects, editor.scene, XmlId::SceneObjects, false);
    const TQelObjRef component = MakeComponent(editor, object, 100);
    const std::string id = WxStringToUtf8(GetObjectIdText(component));
    std::vector<wxString> texts;
    for (int i = 0; i < kMoves; ++i)
        texts.push_back(Utf8ToWxString("setValue(VComponentData,'{\\'s\\':false,\\'fr\\':0.0,\\'r\\':0.0,\\'d\\':1.0,"
                                       "\\'b\\':{\\'x\\':10,\\'y\\':10,\\'w\\':" + std::to_string(i % 300) +
                                       ",\\'h\\':3}}','" + id + "')"));
    for (auto _ : bench)
        for (const wxString& text : texts) {
            ExecuteCommandString(text, nullptr, 0, wxString());
            FlushLinkNotifications();
        }
    bench.counters["us_per_move"] =
        benchmark::Counter(double(kMoves), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareSetValueOfTheSameField)->Unit(benchmark::kMillisecond);

void BM_SceneComponentListRebuild(benchmark::State& bench) {
    EditorGame editor;
    BaseContainer root;
    for (int i = 0; i < kSceneObjects; ++i) {
        const TQelObjRef object = editor.game.CreateObject(TableId::Objects, editor.scene, XmlId::SceneObjects, false);
        MakeComponent(editor, object, 0);
        MakeComponent(editor, object, 100);
    }
    QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", nullptr, nullptr, true);
    page.SetScene(editor.scene);
    FlushLinkNotifications();
    for (auto _ : bench) {
        page.GetList()->Rebuild(TQelObjRef());
        benchmark::DoNotOptimize(page.GetList()->GetPanels().size());
    }
    bench.counters["components"] = double(page.GetList()->GetPanels().size());
}
BENCHMARK(BM_SceneComponentListRebuild)->Unit(benchmark::kMillisecond);

} // namespace
