// The blocks canvas at 1600 x 900 on the OpenGL renderer (run under xvfb-run, llvmpipe): 500
// blocks joined by 1,000 curves, all on screen, drawn while the view pans one pixel a frame,
// with the curve meshes built per frame as a counter (none on a pure pan); beside the same
// number of quads, and of line segments as thin quads, drawn by the renderer's batch alone.
// Then the same canvas with the block font loaded and every block's title too long for its
// header, so that each frame shows 500 titles cut with an ellipsis.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/blocks/canvas/BlockDrawing.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "bench/OwnPageAllocator.h"
#include "graphics/Matrix3.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTiledSprite.h"
#include "gui/core/GuiFont.h"
#include "gui/gl/GuiFreetypeFont.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/gl/GuiPictureFile.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/library/BuiltinLibrary.h"

namespace {

constexpr int32_t kWidth = 1600, kHeight = 900, kBlocks = 500, kColumns = 25;
constexpr float kZoom = 0.3f;
const uint8_t kWhite[4] = {255, 255, 255, 255};

// The toolkit's graphics on the device, counting what a frame draws.
class CountingGraphics : public GuiGraphicsGL {
public:
    using GuiGraphicsGL::GuiGraphicsGL;
    void DrawPicture(GuiPicture& picture, const TRectF& d, const TRectF& s, uint32_t color, float opacity,
                     const GuiRecolor& recolor, bool repeat) override {
        ++quads;
        GuiGraphicsGL::DrawPicture(picture, d, s, color, opacity, recolor, repeat);
    }
    void FillRect(const TRect& rect, uint32_t color, float opacity) override {
        ++quads;
        GuiGraphicsGL::FillRect(rect, color, opacity);
    }
    std::unique_ptr<GuiMesh> BuildStrokeMesh(const TPointF* points, const float* widths, int32_t count,
                                             uint32_t color, float opacity) override {
        segments += count - 1;
        return GuiGraphicsGL::BuildStrokeMesh(points, widths, count, color, opacity);
    }
    int64_t quads = 0, segments = 0;
};

struct Stage {
    SDL_Window* window = nullptr;
    TGraphicsSubSystem* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<OwnPageAllocator> allocator;
    std::unique_ptr<CountingGraphics> gui;
    TQuelvarineGame game;
    std::unique_ptr<BlocksCanvas> canvas, titled;
    int64_t quadsPerFrame = 0, segments = 0;

    Stage() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        window = SDL_CreateWindow("blocks-canvas-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        SDL_GL_SetSwapInterval(0);
        SetApplicationWindow(window);
        device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        renderer = std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, kWidth, kHeight);
        TRect viewport;
        if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
        allocator = std::make_unique<OwnPageAllocator>(*renderer);
        SetPageAllocator(allocator.get());
        gui = std::make_unique<CountingGraphics>(*device);
        gui->SetPictureLoader([this](const std::string& path, float scale) {
            return LoadGuiPictureFile(*device, path, scale);
        });
        SetGuiGraphics(gui.get());
        SetSkinRoot(Utf8ToWxString(QEL_SOURCE_DIR));

        RegisterBuiltinLibrary(game);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        canvas = std::make_unique<BlocksCanvas>();
        canvas->SetRect({0, 0, float(kWidth), float(kHeight)});
        canvas->Graph().LoadContainer(MakeContainer(), TQelObjRef());
        canvas->Graph().zoom = kZoom;
        Join();
        // The first frame builds every curve; it also counts what a frame draws.
        Paint();
        quadsPerFrame = gui->quads;
        segments = gui->segments;
    }

    // Local variables in a grid, 210 x 140 units apart; or casts there, each to a class whose
    // name is too long for the header.
    TQelObjRef MakeContainer(bool casts = false) {
        const TQelObjRef container =
            game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
        for (int32_t i = 0; i < kBlocks; ++i) {
            const TQelObjRef block = game.CreateObject(TableId::Blocks, container, XmlId::BlockContainerBlocks, false);
            BlockInfo record;
            record.kind = casts ? BlockCast : BlockLocalVariable;
            const std::string number = std::to_string(i);
            record.classText = casts ? std::string("ABehaviourClassWhoseNameIsFarTooLongForTheHeader").append(number) : "int";
            record.funcText = casts ? "" : std::string("v").append(number);
            std::string text;
            std::vector<TObjectId> links;
            record.WriteConfig(text, links);
            block.SetInt(XmlId::BlockType, record.kind, 0);
            block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
            block.SetPoint(XmlId::BlockPosition, wxPoint((i % kColumns) * 210 + 10, (i / kColumns) * 140 + 10), 0);
        }
        return container;
    }

    // Two curves from every block's flow output: to the next block's flow input and to the
    // value input of the one after (as records in memory, past the connection rules).
    void Join() {
        auto& blocks = canvas->Graph().blocks;
        for (size_t i = 0; i < blocks.size(); ++i) {
            BlockEditor& from = *blocks[i];
            for (size_t step = 1; step <= 2; ++step) {
                BlockEditor& to = *blocks[(i + step) % blocks.size()];
                const int32_t input = int32_t(step) - 1;
                from.record.outputConnections.push_back(BlockConnection{0, to.object, input, 0});
                to.record.inputConnections.push_back(BlockConnection{input, from.object, 0, 0});
            }
        }
    }

    // The second canvas, made at its first use: the text fonts it loads would draw into the first.
    BlocksCanvas& Titled() {
        if (titled) return *titled;
        InstallGuiFreetypeFonts();
        titled = std::make_unique<BlocksCanvas>();
        titled->SetRect({0, 0, float(kWidth), float(kHeight)});
        titled->Graph().LoadContainer(MakeContainer(true), TQelObjRef());
        titled->Graph().zoom = kZoom;
        Paint(*titled);
        if (!BlockTextFont() || !BlockTextFont()->loaded) std::abort();
        // The fonts' glyphs live on the device: freed before the driver goes at the end.
        std::atexit(ReleaseBlockFonts);
        return *titled;
    }

    void Paint() { Paint(*canvas); }
    void Paint(BlocksCanvas& shown) {
        renderer->BeginFrame(true, 0);
        gui->SetTargetSize(kWidth, kHeight);
        gui->quads = 0;
        shown.Draw();
        renderer->FlushBatch();
        glFinish();
        renderer->EndFrame(false, false);
    }
};

Stage& GetStage() {
    static Stage* stage = new Stage; // never destroyed: its links outlive the editor layer's statics
    return *stage;
}

void BM_BlocksCanvasFrameWhilePanning(benchmark::State& state) {
    Stage& stage = GetStage();
    const int64_t before = stage.canvas->Curves().Tessellations();
    int32_t step = 0;
    for (auto _ : state) {
        stage.canvas->Graph().scroll = {step % 2, 0};
        ++step;
        stage.Paint();
    }
    state.counters["curves"] = double(stage.canvas->Curves().DrawnThisFrame());
    state.counters["quads"] = double(stage.quadsPerFrame);
    state.counters["tessellations/frame"] =
        double(stage.canvas->Curves().Tessellations() - before) / double(std::max<int64_t>(step, 1));
}
BENCHMARK(BM_BlocksCanvasFrameWhilePanning)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The first row's canvas with every block's title drawn, each cut to its header.
void BM_BlocksCanvasFrameWithCutTitles(benchmark::State& state) {
    Stage& stage = GetStage();
    BlocksCanvas& canvas = stage.Titled();
    int32_t step = 0;
    for (auto _ : state) {
        canvas.Graph().scroll = {step % 2, 0};
        ++step;
        stage.Paint(canvas);
    }
    int32_t cut = 0;
    for (auto& block : canvas.Graph().blocks)
        cut += IsBlockTitleCut(*block, kZoom) ? 1 : 0;
    state.counters["cut titles"] = cut;
}
BENCHMARK(BM_BlocksCanvasFrameWithCutTitles)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The same number of quads and of curve segments (each a thin quad), one batch.
void BM_SameQuadsAndLinesInTheRenderersBatch(benchmark::State& state) {
    Stage& stage = GetStage();
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    std::shared_ptr<TTiledSprite> sprite;
    stage.renderer->CreateSpriteTexture(sprite, pixels.data(), 64, 64, 4, 64 * 4, false);
    const int64_t count = stage.quadsPerFrame + stage.segments;
    for (auto _ : state) {
        GraphicsInterface& r = *stage.renderer;
        r.BeginFrame(true, 0);
        r.BeginBatch();
        for (int64_t i = 0; i < count; ++i) {
            const float d[4] = {float((i * 37) % (kWidth - 60)), float((i * 53) % (kHeight - 30)),
                                i < stage.quadsPerFrame ? 60.0f : 8.0f, i < stage.quadsPerFrame ? 30.0f : 3.0f};
            r.DrawTexture(sprite.get(), Matrix3(), TRect(0, 0, 64, 64), d, 1, false, kWhite, nullptr, false);
        }
        r.FlushBatch();
        glFinish();
        r.EndFrame(false, false);
    }
    state.counters["quads"] = double(count);
}
BENCHMARK(BM_SameQuadsAndLinesInTheRenderersBatch)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
