// Picking a model file on the outfit page (the path, the model's import and its texture list
// in one undo step) for models of the assimp test models, beside the assimp tool's own "info"
// on the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "gui/core/BaseContainer.h"
#include "platform/MessageLog.h"

namespace {

// The page benchmark copies a model into a temporary project, makes that the working directory,
// and repeatedly picks and clears the file on an outfit page built without a window around it. The
// tool benchmark runs a command on the installed original. Both take their model from the same
// table through the benchmark argument, so equal arguments can be compared. The table has three
// entries, and both DenseRange(0, 2) calls have to follow its size.
const std::string kModels = "/usr/share/assimp/models/";
const char* const kPicked[] = {"Collada/duck.dae", "X/test.x", "Collada/cube_triangulate.dae"};

void BM_PickModelOnTheOutfitPage(benchmark::State& state) {
    const std::string model = kPicked[state.range(0)];
    const std::filesystem::path previous = std::filesystem::current_path();
    // The process id keeps two runs at the same time out of each other's directory.
    const std::filesystem::path project = std::filesystem::temp_directory_path() / ("qelbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(project / "models");
    // Only the extension survives: "Collada/duck.dae" becomes "models/picked.dae", relative to the
    // project directory.
    const std::string picked = "models/picked" + std::filesystem::path(model).extension().string();
    std::filesystem::copy_file(kModels + model, project / picked,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(project);
    SetLogLevel(LOG_ERROR);
    SetProjectSaved(true);
    {
        TQuelvarineGame game;
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&game);
        const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        const TQelObjRef outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        BaseContainer root;
        auto* page = new EditorOutfitProperties;
        root.GetChildren().push_back(page);
        page->SetParent(&root);
        page->SetObject(outfit);
        for (auto _ : state) {
            page->GetModel()->AcceptChosenFile(Utf8ToWxString(picked));
            FlushLinkNotifications();
            state.PauseTiming();
            // Clearing is untimed and gives the next iteration an empty field, so its pick is a
            // real change again.
            page->GetModel()->Clear();
            FlushLinkNotifications();
            state.ResumeTiming();
        }
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    SetProjectSaved(false);
    // Leaves the project directory before deleting it; the game and page are already gone with
    // their scope.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(project);
}
BENCHMARK(BM_PickModelOnTheOutfitPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssimpInfoOnTheSameFile(benchmark::State& state) {
    // The time includes starting a shell and the tool. That work runs in child processes, which is
    // why wall-clock time is used.
    const std::string run = "assimp info '" + kModels + kPicked[state.range(0)] + "' > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(run.c_str()) != 0) state.SkipWithError("assimp info failed");
}
BENCHMARK(BM_AssimpInfoOnTheSameFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
