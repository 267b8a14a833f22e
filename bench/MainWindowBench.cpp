// The main window at work. A reference query ("ref:(t,id)") on a project of 100,000 objects,
// handed to the search worker and taken back as results, beside the data layer's own
// back-reference lookup of the same object (target: results within 50 ms); a workspace switch
// and a tab switch between placeholder views, each with the frame that shows it (target:
// below 16 ms each). Run under xvfb-run, in a Release build.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/TMainFrame.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr int32_t kObjects = 100000;
constexpr int32_t kScenes = 1000;
constexpr int32_t kCharacters = 500;
constexpr size_t kItemsPerCharacter = 20;

// 1,000 scenes of 99 objects each and 500 characters, each holding 20 of the objects; every
// tenth character also holds the target.
struct ReferenceProject {
    ReferenceProject() {
        game.InitNewGame();
        const TQelObjRef root = game.GetGameObject();
        std::vector<TQelObjRef> objects;
        TQelObjRef scene;
        for (int32_t i = 0; i < kObjects - kCharacters; ++i) {
            if (i % (kObjects / kScenes) == 0)
                scene = game.CreateObject(TableId::Scenes, root, XmlId::GameSceneLinks, false);
            else
                objects.push_back(game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false));
        }
        target = objects[objects.size() / 2];
        for (int32_t c = 0; c < kCharacters; ++c) {
            const TQelObjRef character =
                game.CreateObject(TableId::Characters, root, XmlId::GameCharacterLinks, false);
            std::vector<TQelObjRef> items;
            for (size_t k = 0; k < kItemsPerCharacter; ++k)
                items.push_back(objects[(size_t(c) * 7919 + k * 104729) % objects.size()]);
            if (c % 10 == 0) items.back() = target;
            character.SetLinks(XmlId::CharacterItems, items, false);
        }
        query = "ref:" + WxStringToUtf8(target.GetId().ToText());
    }
    TQuelvarineGame game;
    TQelObjRef target;
    std::string query;
};

ReferenceProject& Project() {
    static ReferenceProject project;
    return project;
}

size_t CountHits(const SearchHit& node) {
    size_t count = node.field > 0 ? 1 : 0;
    for (const auto& child : node.children)
        count += CountHits(*child);
    return count;
}

void BM_ReferenceQueryThroughTheSearchWorker(benchmark::State& state) {
    ReferenceProject& project = Project();
    SetEditorGame(&project.game);
    StartSearchWorkers();
    size_t hits = 0;
    for (auto _ : state) {
        StartProjectSearch(project.query);
        while (!TakeSearchResults([&](const SearchHit& root) { hits = CountHits(root); }))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.PauseTiming();
        // The worker rests after publishing; the next query starts on a waiting worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state.ResumeTiming();
    }
    StopSearchWorkers();
    SetEditorGame(nullptr);
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_ReferenceQueryThroughTheSearchWorker)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_BackReferenceLookup(benchmark::State& state) {
    ReferenceProject& project = Project();
    size_t holders = 0;
    for (auto _ : state) {
        std::vector<TQelObjRef> found;
        std::vector<int32_t> fields;
        project.target.GetBackReferences(found, fields);
        holders = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["holders"] = double(holders);
}
BENCHMARK(BM_BackReferenceLookup)->Unit(benchmark::kMillisecond)->UseRealTime();

// A main window on an empty project with the editor's skin.
struct Window {
    Window() {
        const std::string folder = std::string(QEL_SOURCE_DIR) + "/";
        InitQelEditor(folder);
        EditorGraphics::SetContextAttributes();
        frame = new TMainFrame(1920, 1080);
        EditorWindowList::Add(frame);
        SetUiScale(1.0f);
        SetSkinRoot(FromOsPath(QEL_SOURCE_DIR));
        ready = graphics.Init(frame->GetSdlWindow(), folder + "skins/0/");
        frame->SetUp();
    }
    ~Window() {
        EditorWindowList::Clear();
        ExitQelEditor();
    }
    void Frame() {
        graphics.BeginPaint(frame->GetSdlWindow());
        frame->Paint();
        graphics.EndPaint();
    }
    EditorGraphics graphics;
    TMainFrame* frame = nullptr;
    bool ready = false;
};

void BM_WorkspaceSwitchWithItsFrame(benchmark::State& state) {
    Window window;
    if (!window.ready) state.SkipWithError("no graphics");
    // Scenes and objects: both placeholders.
    const int32_t workspaces[] = {TableId::Scenes, TableId::Objects};
    size_t next = 0;
    window.frame->SwitchWorkspace(workspaces[1]);
    window.Frame();
    for (auto _ : state) {
        window.frame->SwitchWorkspace(workspaces[next]);
        next ^= 1;
        window.Frame();
    }
}
BENCHMARK(BM_WorkspaceSwitchWithItsFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

void BM_TabSwitchWithItsFrame(benchmark::State& state) {
    Window window;
    if (!window.ready) state.SkipWithError("no graphics");
    window.frame->SwitchWorkspace(TableId::Scenes);
    window.frame->AddTab();
    window.frame->SwitchWorkspace(TableId::Objects);
    window.Frame();
    size_t next = 0;
    for (auto _ : state) {
        window.frame->SelectTab(next);
        next ^= 1;
        window.Frame();
    }
}
BENCHMARK(BM_TabSwitchWithItsFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

// One frame with nothing switched: what both switches cost beyond drawing.
void BM_FrameAlone(benchmark::State& state) {
    Window window;
    if (!window.ready) state.SkipWithError("no graphics");
    window.frame->SwitchWorkspace(TableId::Scenes);
    window.Frame();
    for (auto _ : state)
        window.Frame();
}
BENCHMARK(BM_FrameAlone)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

const bool started = [] {
    SetLogLevel(LOG_ERROR);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}();

} // namespace
