// The scene canvas at 1920 x 1080 on the OpenGL renderer (run under xvfb-run, llvmpipe): a scene
// of 2,000 objects (a sprite and an animation each, pictures of the demo game) drawn by the tool
// box's objects and graphics tools while one object is dragged, beside the same pictures drawn
// straight through the picture object; the time from selecting the scene to its first full paint
// beside decoding the same PNG files alone; resident memory over 1,000 re-preparations.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "tests/editor/canvas/CanvasRendererPictures.h"

namespace {

// The grid that BuildScene lays out fits this size: 50 objects a row give 40 rows, so the last
// object starts at x = 49 * 38 = 1862, y = 39 * 26 = 1014. A larger kObjects adds rows, and those
// would start below the canvas.
constexpr int32_t kWidth = 1920, kHeight = 1080, kObjects = 2000;

// The second number in statm counts resident pages, so it is multiplied by the page size: 5,000
// pages of 4,096 bytes give 20,000 KiB. A file that can't be opened or read gives 0.
int64_t ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return int64_t(resident) * sysconf(_SC_PAGESIZE) / 1024;
}

// One stage serves all the cases. The constructor's order matters: window and GL context, then
// device, renderer and toolkit graphics, then the scene, and last the tools that show it.
struct CanvasStage {
    std::string folder;
    SDL_Window* window = nullptr;
    TGraphicsSubSystem* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::shared_ptr<void> pictures;
    std::unique_ptr<GuiGraphicsGL> gui;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef scene;
    std::unique_ptr<BaseContainer> root;
    TToolBox* box = nullptr;
    TTool* objects = nullptr;

    CanvasStage() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/qelcanvasbench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder = pattern;
        const std::string make =
            std::string("python3 '") + QEL_DEMO_GENERATOR + "' '" + folder + "/demo' > /dev/null";
        if (std::system(make.c_str()) != 0) std::abort();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        window = SDL_CreateWindow("canvas-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        // With an interval of 0 a buffer swap doesn't wait for the display's refresh, which would
        // otherwise set a lower limit on the frame time.
        SDL_GL_SetSwapInterval(0);
        SetApplicationWindow(window);
        device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
        SetGraphicsSubSystem(device);
        renderer =
            std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, kWidth, kHeight);
        TRect viewport;
        if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
        // The handle is kept in a member because a discarded one would be released at the end of
        // this statement.
        pictures = InstallCanvasRendererPictures(*renderer);
        gui = std::make_unique<GuiGraphicsGL>(*device);
        SetGuiGraphics(gui.get());

        // The game, and below it the settings, are handed over by address, so both must stay where
        // they are for as long as the editor layer uses them.
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        settings = TIniFile(FromOsPath(folder + "/qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        BuildScene();

        root = std::make_unique<BaseContainer>();
        root->SetSize(kWidth, kHeight);
        box = new TToolBox;
        box->SetParent(root.get());
        // The tool box is tied to the root from both sides, as parent and as child; Paint draws
        // only the root.
        root->GetChildren().push_back(box);
        box->SetSize(kWidth, kHeight);
        objects = CreateTool(u"ObjectsTool", box);
        objects->Init(XmlId::SceneObjects, 0, u"GraphicsTool",
                      {"Condition=VObjectCondition", "DefaultAnimation=VObjectAnimation",
                       "Sprite=VObjectSprite", "Animations=VObjectAnimations", "ObjectCenter=VObjectCenter"});
        objects->SetFilter(TQelObjFilter(&game, "\\eScenes"));
        box->AddTool(objects, true, false);
        box->SetBackgroundField(XmlId::SceneSprite);
    }

    wxString Picture(const char* name) const { return FromOsPath(folder + "/demo/pictures/" + name); }

    void BuildScene() {
        scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetSprite(XmlId::SceneSprite, TSprite(Picture("hall.png")), 0);
        for (int32_t i = 0; i < kObjects; ++i) {
            // For example, object 123 stands in column 23 of row 2, at x = 874, y = 52.
            const int32_t x = (i % 50) * 38, y = (i / 50) * 26;
            TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
            // The sprite is created without an owner and attached by the ObjectSprite link below,
            // while the animation is created in the object's own list and then also linked as its
            // current one.
            TQelObjRef sprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
            TSprite key(Picture("key-floor.png"));
            // A sprite's position travels inside the TSprite, so it is set before the field is
            // stored; the animation keeps its position in a separate field.
            key.SetPosition(wxPoint(x, y));
            sprite.SetSprite(XmlId::SpriteSprite, key, 0);
            object.StoreLink(XmlId::ObjectSprite, sprite, false, false);
            TQelObjRef animation =
                game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
            animation.SetSpriteList(XmlId::AnimationSprites, {TSprite(Picture("ring.png"))}, 0);
            animation.SetPoint(XmlId::AnimationPosition, wxPoint(x + 10, y), 0);
            object.StoreLink(XmlId::ObjectAnimation, animation, false, false);
        }
    }

    void Paint() {
        renderer->BeginFrame(true, 0);
        gui->SetTargetSize(kWidth, kHeight);
        root->Draw();
        renderer->FlushBatch();
        // Waits until the drawing is done, so that a measured frame includes the rendering and not
        // just the handing over of commands.
        glFinish();
        renderer->EndFrame(false, false);
    }
};

// Removes the demo's folder at exit.
struct FolderRemoval {
    std::string folder;
    ~FolderRemoval() {
        // The name stays empty until a stage has been made, and then there is nothing to remove.
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
};

// Never destroyed: its tools and links would outlive the editor layer's own statics.
CanvasStage& Stage() {
    static FolderRemoval removal;
    static CanvasStage* stage = new CanvasStage;
    // The stage's own destructor never runs, so the folder's name is copied to a static whose
    // destructor does run at a normal exit. Later calls store the same name again.
    removal.folder = stage->folder;
    return *stage;
}

class PointerEvent : public Event {
public:
    PointerEvent(uint32_t type, int32_t px, int32_t py) : Event(type) {
        x = px, y = py;
        // The button counts as held for presses and moves alike, which makes a move part of a
        // drag; only the release clears it.
        left = type != kEventLeftUp;
    }
};

void BM_CanvasFrameWhileDragging(benchmark::State& state) {
    CanvasStage& stage = Stage();
    stage.box->SetObject(stage.scene);
    // This paint comes before the loop, so the work of first showing the scene stays out of the
    // frame times.
    stage.Paint();
    // A press on the first object's sprite starts its drag.
    PointerEvent press(kEventLeftDown, 2, 2);
    stage.box->HandleEvent(&press);
    // Object 0 has its sprite at (0, 0), and its ring starts at x = 10, so the press at (2, 2)
    // should pick index 0. After SkipWithError the loop below runs no iterations.
    if (stage.objects->itemIndex != 0) state.SkipWithError("the press picked no object");
    int32_t step = 0;
    for (auto _ : state) {
        // The pointer runs from x = 3 to 202 and then jumps back to 3, so every event differs from
        // the one before and no frame is drawn without a move.
        PointerEvent move(kEventMouseMove, 3 + step % 200, 3);
        stage.box->HandleEvent(&move);
        ++step;
        stage.Paint();
    }
    // Back to the start, so that every run presses on the same object.
    PointerEvent back(kEventMouseMove, 2, 2);
    stage.box->HandleEvent(&back);
    PointerEvent release(kEventLeftUp, 2, 2);
    stage.box->HandleEvent(&release);
}
// Wall time is measured because llvmpipe rasterizes on threads of its own, which the main thread's
// CPU time would miss.
BENCHMARK(BM_CanvasFrameWhileDragging)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

void BM_SamePicturesDrawnStraight(benchmark::State& state) {
    CanvasStage& stage = Stage();
    TPictureIO background(TSprite(stage.Picture("hall.png")), false);
    std::vector<std::unique_ptr<TPictureIO>> pictures;
    for (int32_t i = 0; i < kObjects; ++i) {
        // Positions and order must match BuildScene, or the two cases no longer draw the same
        // picture.
        const int32_t x = (i % 50) * 38, y = (i / 50) * 26;
        TSprite key(stage.Picture("key-floor.png"));
        key.SetPosition(wxPoint(x, y));
        pictures.push_back(std::make_unique<TPictureIO>(key, false));
        TSprite ring(stage.Picture("ring.png"));
        ring.SetPosition(wxPoint(x + 10, y));
        pictures.push_back(std::make_unique<TPictureIO>(ring, false));
    }
    for (auto _ : state) {
        stage.renderer->BeginFrame(true, 0);
        const Matrix3 m;
        // The background goes first, under the 4,000 pictures drawn after it.
        background.Draw(m, 1.0f, 0xFFFFFF, 1.0f, nullptr);
        for (auto& picture : pictures)
            picture->Draw(m, 1.0f, 0xFFFFFF, 1.0f, nullptr);
        stage.renderer->FlushBatch();
        glFinish();
        stage.renderer->EndFrame(false, false);
    }
}
BENCHMARK(BM_SamePicturesDrawnStraight)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

void BM_SelectingTheSceneToFirstPaint(benchmark::State& state) {
    CanvasStage& stage = Stage();
    for (auto _ : state) {
        // Selecting nothing first makes each iteration select the scene anew; this call is part of
        // the measured time.
        stage.box->SetObject(TQelObjRef());
        stage.box->SetObject(stage.scene);
        stage.Paint();
    }
}
BENCHMARK(BM_SelectingTheSceneToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

void BM_DecodingTheScenesPngsAlone(benchmark::State& state) {
    CanvasStage& stage = Stage();
    for (auto _ : state) {
        // The picture objects are local to the loops, so each iteration makes 1 + 2 * 2,000 =
        // 4,001 loads into new objects.
        TPictureIO background;
        background.LoadFromFile(stage.Picture("hall.png"), 2);
        for (int32_t i = 0; i < kObjects; ++i) {
            TPictureIO key, ring;
            key.LoadFromFile(stage.Picture("key-floor.png"), 2);
            ring.LoadFromFile(stage.Picture("ring.png"), 2);
        }
    }
}
BENCHMARK(BM_DecodingTheScenesPngsAlone)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

void BM_ResidentMemoryOverRepreparations(benchmark::State& state) {
    CanvasStage& stage = Stage();
    // One preparation comes before the first reading, so that what it allocates isn't counted as
    // growth.
    stage.objects->SetObject(stage.scene, -1);
    const int64_t before = ResidentKiB();
    for (auto _ : state)
        for (int32_t i = 0; i < 1000; ++i)
            stage.objects->SetObject(stage.scene, -1);
    state.counters["rss_before_KiB"] = double(before);
    // Growth divided by 1,000 is the cost of one preparation: a rise of 4,000 KiB would mean 4 KiB
    // each.
    state.counters["rss_after_KiB"] = double(ResidentKiB());
}
// A single iteration fixes the count at 1,000 preparations; left to the library, the number behind
// the two readings would vary.
BENCHMARK(BM_ResidentMemoryOverRepreparations)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
