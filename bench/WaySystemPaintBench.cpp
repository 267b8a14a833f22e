// The way-system tool painting a way system of 1,000 points, each linked to the next three
// (2,994 links), on a 1920 x 1080 canvas: the CPU time of the paint up to the toolkit's drawing
// calls, which a counting stand-in for the GL back end takes (so no GL work is timed); the
// inactive tool (links only) and the active one (links and squares), beside the same 2,994
// lines drawn straight on the paint box in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"

namespace {

// Builds one stage with the game, the paint box and the tool on first use, then repaints it for
// three benchmarks. Each benchmark sets the stage's flags and calls Run, which draws the root
// container; the paint box's callback then picks either the tool or the plain lines. Both routes
// end in the same counting graphics object, so their times and call counts compare directly. The
// stage is shared, so a benchmark must set the flags it depends on and not rely on what an earlier
// one left.
constexpr int32_t kWidth = 1920, kHeight = 1080, kPoints = 1000, kLinksEach = 3;

// Takes the toolkit's drawing calls where the GL back end would turn them into GL work.
class CountingGuiGraphics : public GuiGraphics {
public:
    void DrawRect(const TRect&, uint32_t, float) override { ++calls; }
    void FillRect(const TRect&, uint32_t, float) override { ++calls; }
    void FillTriangles(const TPointF*, int32_t, uint32_t, float) override { ++calls; }
    void EnableScissor(const TRect&) override {}
    void DisableScissor() override {}
    void DrawLine(int32_t, int32_t, int32_t, int32_t, uint32_t, float) override { ++calls; }
    void DrawLines(const GuiLineSegment*, int32_t, float) override { ++calls; }
    void DrawPolyline(const TPointF*, const float*, int32_t, uint32_t, float) override { ++calls; }
    void DrawGradientRect(const TRectF&, uint32_t, uint32_t, float, float) override { ++calls; }
    std::shared_ptr<GuiPicture> LoadPicture(const std::string&, float) override { return nullptr; }
    void DrawPicture(GuiPicture&, const TRectF&, const TRectF&, uint32_t, float, const GuiRecolor&,
                     bool) override {
        ++calls;
    }
    void DrawRoundedRectQuad(const RoundedRectUniforms&, const TRectF&) override { ++calls; }

    // Counts calls, not shapes: one DrawLines batch or one polyline adds 1, however many segments
    // it holds. It is not reset, so readers must take differences.
    int64_t calls = 0;
};

// Members are destroyed in reverse order, so the tool goes before the widgets, and both go before
// the game and the graphics object they were set up with.
struct WayStage {
    CountingGuiGraphics gui;
    TQuelvarineGame game;
    TQelObjRef way;
    std::vector<std::pair<wxPoint, wxPoint>> lines;
    std::unique_ptr<BaseContainer> root;
    TPaintBox* box = nullptr;
    std::unique_ptr<TWaypointsTool> tool;
    bool direct = false;

    WayStage() {
        // The graphics object and the game are installed before any widget or tool is made, and
        // both stay registered by address, as does this stage in the paint callback; the stage
        // must therefore not move.
        SetGuiGraphics(&gui);
        SetEditorGame(&game);
        BuildWaySystem();
        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        box = new TPaintBox;
        box->SetParent(root.get());
        root->GetChildren().push_back(box);
        box->SetSize(kWidth, kHeight);
        box->SetCanvasSize(kWidth, kHeight);
        tool = std::make_unique<TWaypointsTool>(box);
        tool->Init(-1, XmlId::WaySystemPoints, wxString(), {});
        tool->SetObject(way, -1);
        box->SetPaintCallback(&WayStage::PaintCallback, this);
    }
    // Lays the points out in rows of 40. Point 41 lands at (67, 62), and the last, 999, at (1853,
    // 1028), still inside the canvas.
    static wxPoint Position(int32_t i) { return wxPoint(20 + (i % 40) * 47, 20 + (i / 40) * 42); }
    void BuildWaySystem() {
        const TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        way = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
        std::vector<TQelObjRef> points;
        for (int32_t i = 0; i < kPoints; ++i) {
            points.push_back(game.CreateObject(TableId::Points, way, XmlId::WaySystemPoints, false));
            points.back().SetPoint(XmlId::PointPosition, Position(i), 0);
        }
        // Neighbour lists are gathered for all points first, because each point also receives
        // links from earlier ones and SetLinks is then called once per point with the full list.
        std::vector<std::vector<TQelObjRef>> related(kPoints);
        for (int32_t i = 0; i < kPoints; ++i)
            for (int32_t k = 1; k <= kLinksEach && i + k < kPoints; ++k) {
                related[size_t(i)].push_back(points[size_t(i + k)]);
                related[size_t(i + k)].push_back(points[size_t(i)]);
                // Both ends record the relation, but the line is stored once, so the reference
                // draws each link a single time.
                lines.emplace_back(Position(i + k), Position(i));
            }
        for (int32_t i = 0; i < kPoints; ++i)
            points[size_t(i)].SetLinks(XmlId::PointRelations, related[size_t(i)], false);
    }
    static void PaintCallback(void* data) {
        auto* stage = static_cast<WayStage*>(data);
        if (!stage->direct) {
            stage->tool->Draw(stage->box);
            return;
        }
        for (const auto& [a, b] : stage->lines)
            stage->box->DrawLine({float(a.x), float(a.y)}, {float(b.x), float(b.y)}, 0xFFFFFF, 0x000000);
    }
    void Run(benchmark::State& state) {
        // The counter runs on across benchmarks and repeated runs, so the start value is
        // subtracted to leave the calls of this run.
        const int64_t before = gui.calls;
        int64_t frames = 0;
        for (auto _ : state) {
            root->Draw();
            ++frames;
        }
        // The zero check avoids a division by zero when the loop made no pass.
        state.counters["drawCallsPerFrame"] = frames ? double(gui.calls - before) / double(frames) : 0;
    }
};

WayStage& Stage() {
    static WayStage stage;
    return stage;
}

void BM_WaySystemLinksInactiveTool(benchmark::State& state) {
    WayStage& stage = Stage();
    stage.direct = false;
    stage.tool->active = false;
    stage.Run(state);
    state.counters["lines"] = double(stage.lines.size());
}
BENCHMARK(BM_WaySystemLinksInactiveTool)->Unit(benchmark::kMillisecond);

void BM_WaySystemActiveToolWithSquares(benchmark::State& state) {
    WayStage& stage = Stage();
    stage.direct = false;
    stage.tool->active = true;
    stage.Run(state);
}
BENCHMARK(BM_WaySystemActiveToolWithSquares)->Unit(benchmark::kMillisecond);

void BM_SameLinesDrawnStraight(benchmark::State& state) {
    WayStage& stage = Stage();
    // The callback returns to the plain lines without touching the tool, so the active flag needs
    // no setting here.
    stage.direct = true;
    stage.Run(state);
    state.counters["lines"] = double(stage.lines.size());
}
BENCHMARK(BM_SameLinesDrawnStraight)->Unit(benchmark::kMillisecond);

} // namespace
