// Benchmarks of the scenes workspace: the union of 200 way-border pieces beside one clipper
// union of all their paths; building the whole workspace as a tab switch does, over a scene of
// 200 objects; one layout pass after a dock edge moved by a pixel.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <filesystem>
#include <memory>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/WayBorderUnion.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"

namespace {

// 100 pairs of overlapping squares on a grid: 100 merges.
TPolygonList BorderPieces() {
    // Neighbouring pairs start 100 apart while a pair spans only 60, so a piece overlaps its own
    // partner and no other pair. In row 0, column 1, the squares cover x from 100 to 140 and from
    // 120 to 160, and the next pair starts at 200.
    TPolygonList pieces;
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t column = 0; column < 10; ++column) {
            const int32_t x = column * 100, y = row * 100;
            pieces.push_back({{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
            pieces.push_back({{x + 20, y + 20}, {x + 60, y + 20}, {x + 60, y + 60}, {x + 20, y + 60}});
        }
    return pieces;
}

// The union works in place on the list it is given, so each iteration starts from a new copy of
// the pieces; without it, later iterations would get a list that is already merged. The copy is
// part of the measured time.
void BM_UnionOverlappingBorderPieces(benchmark::State& state) {
    const TPolygonList pieces = BorderPieces();
    for (auto _ : state) {
        TPolygonList merged = pieces;
        UnionOverlappingPolygons(merged);
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetLabel("200 pieces, 100 overlapping pairs");
}
BENCHMARK(BM_UnionOverlappingBorderPieces)->Unit(benchmark::kMillisecond);

// The pieces are converted to clipper paths once, before timing starts. Loading the paths into a
// new clipper is timed together with the union itself.
void BM_ClipperUnionOfAllPaths(benchmark::State& state) {
    ClipperLib::Paths paths;
    for (const TPointList& piece : BorderPieces()) {
        ClipperLib::Path path;
        for (const wxPoint& p : piece)
            path.emplace_back(p.x, p.y);
        paths.push_back(path);
    }
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(paths, ClipperLib::ptSubject, true);
        ClipperLib::PolyTree merged;
        // With the non-zero rule, the area where two squares of the same winding overlap counts as
        // inside, so a pair becomes one outline. An even-odd rule would cut that area out as a
        // hole.
        clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(merged.Total());
    }
    state.SetLabel("the same 200 paths in one union");
}
BENCHMARK(BM_ClipperUnionOfAllPaths)->Unit(benchmark::kMillisecond);

// A project with one scene of 200 objects and the editor's command set on it.
struct BenchProject {
    // The editor's global pointers are set before the command system starts, and the scene is
    // created after it, so that objects are made in a fully set up editor.
    BenchProject() : settings(FromOsPath((std::filesystem::temp_directory_path() / "qel-bench-scenes.ini").string())) {
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        for (int i = 0; i < 200; ++i)
            game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    }
    // Tears down in the reverse order of the constructor. The members are destroyed after this
    // body has run, so the globals are cleared while the game and the settings still exist.
    ~BenchProject() {
        ShutdownEditorCommandSystem();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
    }
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef scene;
};

void BM_BuildScenesWorkspace(benchmark::State& state) {
    BenchProject project;
    for (auto _ : state) {
        // The view is owned by the loop body, so its destruction at the end of an iteration is
        // timed along with building it.
        std::unique_ptr<ScenesWorkspace> view(static_cast<ScenesWorkspace*>(CreateScenesWorkspace({})));
        view->SetRect({0, 0, 1920, 1080});
        view->scenes->SelectObject(project.scene);
        view->Layout();
        benchmark::DoNotOptimize(view.get());
    }
    state.SetLabel("19 windows, a scene of 200 objects selected, one layout");
}
BENCHMARK(BM_BuildScenesWorkspace)->Unit(benchmark::kMillisecond);

void BM_DockDragStep(benchmark::State& state) {
    BenchProject project;
    std::unique_ptr<ScenesWorkspace> view(static_cast<ScenesWorkspace*>(CreateScenesWorkspace({})));
    view->SetRect({0, 0, 1920, 1080});
    view->scenes->SelectObject(project.scene);
    view->Layout();
    DockableContainer* objects = view->GetWindowContainer("objects");
    int32_t step = 1;
    for (auto _ : state) {
        // The sign of the step flips after each use, so the preferred size goes one up, then one
        // down. Every layout sees a changed size, yet the column does not drift however many
        // iterations run.
        objects->prefSize += step;
        step = -step;
        view->Layout();
    }
    state.SetLabel("the objects column one pixel wider or narrower, then a layout");
}
BENCHMARK(BM_DockDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
