// The animation frame editor on the OpenGL renderer (run under xvfb-run, llvmpipe): a 500-frame
// animation of 256 x 256 pictures playing on the editor page, frame by frame, beside a bare
// paint box drawing the same textures; selecting a 200-frame animation of 1920 x 1080 PNGs
// until every frame is drawable (on four preloader threads), with the resident memory it adds,
// beside ImageMagick's convert decoding the same files on four processes.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/widgets/Bitmap.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "tests/editor/canvas/CanvasRendererPictures.h"

namespace {

// The window size is also used for the paint target, the page and the bare paint box, so both
// drawing benchmarks cover the same area.
constexpr int32_t kWidth = 1280, kHeight = 800;
constexpr int32_t kSmallFrames = 500, kLargeFrames = 200;
constexpr int32_t kLargeWidth = 1920, kLargeHeight = 1080;
constexpr int32_t kPreloadThreads = 4;
// One value serves as each animation's pause and as the time added per iteration, so an iteration
// moves playback by one frame whatever the machine's speed.
constexpr int32_t kFramePause = 40;

// The second field of statm counts resident pages, which the page size turns into KiB: 25600 pages
// of 4096 bytes give 102400. An unreadable file or a failed parse gives 0.
int64_t ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return int64_t(resident) * sysconf(_SC_PAGESIZE) / 1024;
}

// A nonzero exit status aborts the run, so a missing tool cannot pass for a very fast one.
void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::abort();
}

// Gives a path relative to the stage's folder, such as small/f0007.png for 7. It opens only once
// the constructor has changed the working directory; before that the folder must be put in front.
std::string FrameName(const char* kind, int32_t i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/f%04d.png", kind, i);
    return name;
}

// The window, renderer, game and editor page that the benchmarks in this file share. The editor is
// handed the addresses of the game and settings members, so a stage must stay where it was built.
struct EditorStage {
    std::string folder;
    SDL_Window* window = nullptr;
    TGraphicsSubSystem* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::shared_ptr<void> pictures;
    std::unique_ptr<GuiGraphicsGL> gui;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef small, large;
    std::unique_ptr<BaseContainer> root;
    EditorAnimation* page = nullptr;

    // Each step needs the ones before it: the picture files, then a window with a current GL
    // context, then the device, renderer and GUI drawing on it, then the editor's globals, and
    // last the animations and the page. A failed check aborts, since no benchmark could run on
    // half a stage.
    EditorStage() {
        char pattern[] = "/tmp/qelanimbench-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        if (!mkdtemp(pattern)) std::abort();
        folder = pattern;
        // One picture of each size, linked under every frame's name: distinct files, no disk.
        Shell("cd '" + folder + "' && mkdir small large && convert -size 256x256 -seed 1 plasma:fractal small/base.png"
              " && convert -size 1920x1080 -seed 2 plasma:fractal -blur 0x8 large/base.png");
        for (int32_t i = 0; i < kSmallFrames; ++i)
            std::filesystem::create_hard_link(folder + "/small/base.png", folder + "/" + FrameName("small", i));
        for (int32_t i = 0; i < kLargeFrames; ++i)
            std::filesystem::create_hard_link(folder + "/large/base.png", folder + "/" + FrameName("large", i));
        // The sprites name their files by relative path, so this must come before a picture is
        // loaded.
        if (chdir(folder.c_str()) != 0) std::abort();

        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        window = SDL_CreateWindow("animation-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        // With a swap interval of 0 no buffer swap waits for the display, which would otherwise
        // round frame times up to its refresh period.
        SDL_GL_SetSwapInterval(0);
        SetApplicationWindow(window);
        device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
        SetGraphicsSubSystem(device);
        renderer = std::make_unique<GraphicsInterface>(device, false, kPreloadThreads, false, false, false, kWidth,
                                                       kHeight);
        TRect viewport;
        if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
        pictures = InstallCanvasRendererPictures(*renderer);
        gui = std::make_unique<GuiGraphicsGL>(*device);
        SetGuiGraphics(gui.get());

        SetEditorGame(&game);
        RegisterEditorFieldNames();
        // The member is filled before its address is given to the editor, which then refers to
        // this object and not to a temporary.
        settings = TIniFile(FromOsPath(folder + "/qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        small = Animation("small", kSmallFrames);
        large = Animation("large", kLargeFrames);

        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        // The page starts with no animation; each benchmark selects its own through SetObject. It
        // is linked in both directions here, to its parent and into the root's child list, before
        // it is sized and laid out.
        page = EditorAnimation::Create(TQelObjRef(), {});
        page->SetParent(root.get());
        root->GetChildren().push_back(page);
        page->SetRect({0, 0, float(kWidth), float(kHeight)});
        page->Layout();
    }

    // Adds an animation to the game with one sprite per frame, sprite i naming file i of that
    // kind, and the common pause. It needs only the game, not the page.
    TQelObjRef Animation(const char* kind, int32_t frames) {
        TQelObjRef animation = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
        TSpriteList sprites(static_cast<size_t>(frames));
        for (int32_t i = 0; i < frames; ++i)
            sprites[size_t(i)] = TSprite(FromOsPath(FrameName(kind, i)));
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        animation.SetInt(XmlId::AnimationPause, kFramePause, 0);
        return animation;
    }

    // Draws one whole frame of the editor. Layout runs before drawing so that changes made since
    // the last frame are placed, and the batch is flushed before glFinish, which waits until GL
    // has carried out the commands; without it part of the drawing could fall outside the measured
    // time.
    void Paint() {
        renderer->BeginFrame(true, 0);
        gui->SetTargetSize(kWidth, kHeight);
        root->Layout();
        root->Draw();
        renderer->FlushBatch();
        glFinish();
        renderer->EndFrame(false, false);
    }
};

// Deletes the temporary folder at program exit. This is a separate object because the stage itself
// is never destroyed; an empty name removes nothing.
struct FolderRemoval {
    std::string folder;
    ~FolderRemoval() {
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
};

// Never destroyed: its page and links would outlive the editor layer's own statics.
EditorStage& Stage() {
    static FolderRemoval removal;
    static EditorStage* stage = new EditorStage;
    removal.folder = stage->folder;
    return *stage;
}

// Playback is driven as a user would, through the toolbar's play button. All frames are made
// drawable and one is painted before the loop, so loading and the first paint stay out of the
// timing.
void BM_EditorPlaying500Frames(benchmark::State& state) {
    EditorStage& stage = Stage();
    stage.page->SetObject(stage.small);
    if (!stage.page->EnsureAllFramesDrawable()) state.SkipWithError("a frame is not drawable");
    Toolbar* toolbar = stage.page->GetToolbar();
    toolbar->OnButtonClicked(toolbar->GetButtonBitmap(stage.page->GetButtonId(AnimationButton::Play)));
    stage.Paint();
    for (auto _ : state) {
        // Time is advanced by hand, not by the clock, so a slow paint cannot make the animation
        // skip frames.
        AddTimeToEditableAnimations(float(kFramePause));
        stage.Paint();
    }
    toolbar->OnButtonClicked(toolbar->GetButtonBitmap(stage.page->GetButtonId(AnimationButton::Play)));
    // Reports the sprite playback ended on, which shows whether the animation really moved.
    state.counters["frame"] = double(stage.page->GetAnimation()->GetCurrentSpriteIndex());
}
BENCHMARK(BM_EditorPlaying500Frames)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// What the paint callback needs, passed through its untyped data pointer. The counter grows with
// each paint and is wrapped only when used.
struct BarePaint {
    std::vector<std::unique_ptr<TPictureIO>>* frames;
    TPaintBox* box;
    size_t next = 0;
};

// The floor for the playing benchmark: the same files at the same size, but a root holding one
// paint box instead of the editor page. The pictures are loaded before timing starts, and the
// callback's data lives on this stack frame, as does the root.
void BM_BarePaintBoxSameTextures(benchmark::State& state) {
    EditorStage& stage = Stage();
    std::vector<std::unique_ptr<TPictureIO>> frames;
    for (int32_t i = 0; i < kSmallFrames; ++i) {
        frames.push_back(std::make_unique<TPictureIO>(TSprite(FromOsPath(FrameName("small", i))), false));
        if (!frames.back()->EnsureLoaded(0)) state.SkipWithError("a picture did not load");
    }
    BaseContainer root;
    root.SetSize(kWidth, kHeight);
    auto* box = new TPaintBox;
    box->SetParent(&root);
    root.GetChildren().push_back(box);
    box->SetRect({0, 0, float(kWidth), float(kHeight)});
    BarePaint paint{&frames, box};
    box->SetPaintCallback(
        [](void* data) {
            auto& p = *static_cast<BarePaint*>(data);
            Matrix3 m;
            p.box->GetTransform(m);
            // The remainder makes the pictures repeat: with 500 frames, paint 500 (counted from 0)
            // draws picture 0 again.
            p.box->DrawPicture(m, *(*p.frames)[p.next++ % p.frames->size()], FloatPoint{0, 0}, 0xFFFFFF, 1.0f, nullptr);
        },
        &paint);
    // The same sequence as the stage's Paint without the layout call, so the difference between
    // the two results is the cost of the page.
    for (auto _ : state) {
        stage.renderer->BeginFrame(true, 0);
        stage.gui->SetTargetSize(kWidth, kHeight);
        root.Draw();
        stage.renderer->FlushBatch();
        glFinish();
        stage.renderer->EndFrame(false, false);
    }
}
BENCHMARK(BM_BarePaintBoxSameTextures)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Argument 1: the picture queue resumed, as the player resumes it once its game is loaded; the
// editor leaves it suspended (0), so its frames are read on the main thread.
void BM_EditorSelecting200LargeFrames(benchmark::State& state) {
    EditorStage& stage = Stage();
    TPictureLoadQueue& queue = stage.renderer->GetPictureLoadQueue();
    if (state.range(0)) queue.Resume();
    // The page is emptied and painted before memory is read, so the baseline is taken with no
    // animation selected.
    stage.page->SetObject(TQelObjRef());
    stage.Paint();
    const int64_t empty = ResidentKiB();
    int64_t peak = empty;
    for (auto _ : state) {
        stage.page->SetObject(stage.large);
        if (!stage.page->EnsureAllFramesDrawable()) state.SkipWithError("a frame is not drawable");
        // Read while the animation is still selected and all its frames are drawable, before the
        // selection is cleared again.
        peak = std::max(peak, ResidentKiB());
        // Clearing the page is kept out of the time, yet must happen so that a further iteration
        // would select from an empty page again.
        state.PauseTiming();
        stage.page->SetObject(TQelObjRef());
        stage.Paint();
        state.ResumeTiming();
    }
    // The size of the frames as plain four-byte pixels: 200 x 1920 x 1080 x 4 bytes are 1620000
    // KiB. A ratio of 1 means that selecting added just that much resident memory.
    const double pixels = double(kLargeFrames) * kLargeWidth * kLargeHeight * 4 / 1024.0;
    state.counters["added_KiB"] = double(peak - empty);
    state.counters["pixels_KiB"] = pixels;
    state.counters["ratio"] = double(peak - empty) / pixels;
    // Leaves the queue suspended for whatever runs next, whichever argument this run had.
    queue.Suspend();
}
// One iteration each: a selection decodes 200 large pictures, seconds on two cores, and so does
// the reference.
BENCHMARK(BM_EditorSelecting200LargeFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// xargs splits the 200 files into 20 runs of ten, at most four at a time. The last word of the
// command becomes $0 of the inner shell, so "$@" starts at the first file; null: discards the
// result, leaving decoding and process starts to be timed. The pattern f*.png passes over
// base.png.
void BM_ConvertDecodingSameFiles(benchmark::State& state) {
    EditorStage& stage = Stage();
    const std::string command = "cd '" + stage.folder + "' && ls large/f*.png | xargs -P " +
                                std::to_string(kPreloadThreads) + " -n 10 sh -c 'convert \"$@\" null:' convert";
    for (auto _ : state)
        Shell(command);
}
BENCHMARK(BM_ConvertDecodingSameFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
