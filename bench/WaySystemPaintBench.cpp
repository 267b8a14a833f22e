// The way-system tool painting a way system of 1,000 points, each linked to the next three
// (2,994 links), on the canvas at 1920 x 1080 with the OpenGL renderer (run under xvfb-run):
// the CPU time of the paint up to the hand-over to GL (the batch's flush is not timed), the
// inactive tool (links only) and the active one (links and squares), beside the same 2,994
// lines drawn straight on the paint box in the same run.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/objects/FieldHelpers.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/gl/GuiGraphicsGL.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080, kPoints = 1000, kLinksEach = 3;

struct WayStage {
    SDL_Window* window = nullptr;
    TGraphicsSubSystem* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<GuiGraphicsGL> gui;
    TQuelvarineGame game;
    TQelObjRef way;
    std::vector<std::pair<wxPoint, wxPoint>> lines;
    std::unique_ptr<BaseContainer> root;
    TPaintBox* box = nullptr;
    std::unique_ptr<TWaypointsTool> tool;
    bool direct = false;

    WayStage() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        window = SDL_CreateWindow("way-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        SDL_GL_SetSwapInterval(0);
        SetApplicationWindow(window);
        device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
        SetGraphicsSubSystem(device);
        renderer =
            std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, kWidth, kHeight);
        TRect viewport;
        if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
        gui = std::make_unique<GuiGraphicsGL>(*device);
        SetGuiGraphics(gui.get());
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
        std::vector<std::vector<TQelObjRef>> related(kPoints);
        for (int32_t i = 0; i < kPoints; ++i)
            for (int32_t k = 1; k <= kLinksEach && i + k < kPoints; ++k) {
                related[size_t(i)].push_back(points[size_t(i + k)]);
                related[size_t(i + k)].push_back(points[size_t(i)]);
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
    // Times the paint's CPU work; the flush to GL and the frame's end are left out.
    void Paint(benchmark::State& state) {
        state.PauseTiming();
        renderer->BeginFrame(true, 0);
        gui->SetTargetSize(kWidth, kHeight);
        state.ResumeTiming();
        root->Draw();
        state.PauseTiming();
        renderer->FlushBatch();
        renderer->EndFrame(false, false);
        state.ResumeTiming();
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
    for (auto _ : state)
        stage.Paint(state);
    state.counters["lines"] = double(stage.lines.size());
}
BENCHMARK(BM_WaySystemLinksInactiveTool)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_WaySystemActiveToolWithSquares(benchmark::State& state) {
    WayStage& stage = Stage();
    stage.direct = false;
    stage.tool->active = true;
    for (auto _ : state)
        stage.Paint(state);
}
BENCHMARK(BM_WaySystemActiveToolWithSquares)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SameLinesDrawnStraight(benchmark::State& state) {
    WayStage& stage = Stage();
    stage.direct = true;
    for (auto _ : state)
        stage.Paint(state);
    state.counters["lines"] = double(stage.lines.size());
}
BENCHMARK(BM_SameLinesDrawnStraight)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
