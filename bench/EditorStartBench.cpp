// The editor's start to its first presented frame: settings, language, image lists and
// templates, the command set, the search workers, the main window with its skin, fonts, home
// page and splash. Once with an empty project, once with a generated project of 100,000
// objects loaded as from the command line (behind the load overlay, until the window shows
// the project), beside the data layer's bare load of the same file in the same run. Targets:
// the empty start below 1 s on llvmpipe; the loaded start within 1.3 times the bare load plus
// the empty start. Run under xvfb-run, in a Release build.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/TMainFrame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/SearchWorkers.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr int32_t kBenchObjects = 100000;
constexpr int32_t kBenchScenes = 1000;

// Folders the runs made, removed when the program ends.
struct TemporaryFolders {
    std::vector<std::string> paths;
    ~TemporaryFolders() {
        std::error_code ignored;
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
};
TemporaryFolders temporaryFolders;

// A new folder under the temporary directory; empty when none could be made.
std::string MakeTemporaryFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return "";
    temporaryFolders.paths.push_back(pattern);
    return pattern;
}

// 1,000 scenes of 99 scene objects each, written as a binary project file.
std::string GeneratedProject() {
    static std::string path;
    if (!path.empty()) return path;
    const std::string pattern = MakeTemporaryFolder("qeleditorbench");
    if (pattern.empty()) return "";
    TQuelvarineGame project;
    project.InitNewGame();
    const TQelObjRef game = project.GetGameObject();
    TQelObjRef scene;
    for (int32_t i = 0; i < kBenchObjects; ++i) {
        if (i % (kBenchObjects / kBenchScenes) == 0)
            scene = project.CreateObject(TableId::Scenes, game, XmlId::GameSceneLinks, false);
        else
            project.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    }
    path = pattern + "/Bench.qeb";
    if (!project.Save(FromOsPath(path), nullptr)) path.clear();
    return path;
}

// Start, first frame (with the project shown when one is named), shut-down; the shut-down is
// not timed.
void EditorStart(benchmark::State& state, const std::string& project) {
    const std::string folder = std::string(QEL_SOURCE_DIR) + "/";
    for (auto _ : state) {
        InitQelEditor(folder);
        InitEditorCommandSystem(GetEditorGame());
        StartSearchWorkers();
        EditorGraphics::SetContextAttributes();
        auto* frame = new TMainFrame(1920, 1080);
        EditorWindowList::Add(frame);
        {
            EditorGraphics graphics;
            SetUiScale(1.0f);
            SetSkinRoot(FromOsPath(QEL_SOURCE_DIR));
            if (!graphics.Init(frame->GetSdlWindow(), folder + "skins/0/"))
                state.SkipWithError("no graphics");
            frame->SetUp();
            bool loaded = project.empty();
            if (!project.empty()) frame->LoadGameFile(FromOsPath(project), [&](bool) { loaded = true; });
            EditorLoopState loop;
            bool shown = false;
            while (!shown) {
                EditorMainLoopTurn(graphics, loop);
                shown = loaded && loop.painted && !frame->IsLoadingOrSaving();
            }
            state.PauseTiming();
            EditorWindowList::Clear();
        }
        StopSearchWorkers();
        ShutdownEditorCommandSystem();
        ExitQelEditor();
        state.ResumeTiming();
    }
}

void EditorStartEmpty(benchmark::State& state) {
    EditorStart(state, "");
}
BENCHMARK(EditorStartEmpty)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void EditorStart100000Objects(benchmark::State& state) {
    const std::string project = GeneratedProject();
    if (project.empty()) state.SkipWithError("no project");
    EditorStart(state, project);
}
BENCHMARK(EditorStart100000Objects)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The data layer alone on the same file.
void BareProjectLoad100000Objects(benchmark::State& state) {
    const std::string project = GeneratedProject();
    if (project.empty()) state.SkipWithError("no project");
    for (auto _ : state) {
        TQuelvarineGame game;
        if (LoadGame(game, FromOsPath(project), u"", 2, false, nullptr, nullptr) != 1)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BareProjectLoad100000Objects)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

const bool started = [] {
    SetLogLevel(LOG_ERROR);
    // Settings and recent files of the runs go to a folder of their own, not the user's.
    if (const std::string home = MakeTemporaryFolder("qeleditorbench-home"); !home.empty()) {
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}();

} // namespace
