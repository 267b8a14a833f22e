// The administration dialogs on large projects: one letter typed into the relocate preview's
// search box over 100,000 paths and into the chooser's target search over 10,000 objects
// (owners listed through a required-target filter), each beside a plain substring scan of the
// same texts; the data explorer's rebuild after a delete in a 50,000-object project, beside
// that project's load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "editor/dialogs/DlgExplorer.h"
#include "editor/dialogs/DlgRelocate.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/TextBox.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

int32_t SpriteListField(const TQuelvarine& project) {
    for (const FieldDescriptor& field : project.GetDataGroup(TableId::Animations)->GetFields())
        if (field.GetType() == eDataSpriteList && field.GetProjectTo() == -1) return field.GetId();
    return 0;
}

// 100 scenes of 100 objects; with animations, each with ten sprites.
void FillProject(TQuelvarineGame& game, int32_t scenes, int32_t objectsPerScene, bool animations) {
    const int32_t sprites = SpriteListField(game);
    for (int32_t s = 0; s < scenes; ++s) {
        TQelObjRef scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String(("Scene " + std::to_string(s)).c_str()));
        for (int32_t o = 0; o < objectsPerScene; ++o) {
            TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
            object.SetName(TUtf8String(("Object " + std::to_string(s) + "." + std::to_string(o)).c_str()));
            if (!animations) continue;
            TQelObjRef animation = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
            TSpriteList list;
            for (int32_t f = 0; f < 10; ++f)
                list.push_back(TSprite(Utf8ToWxString("pics\\scene" + std::to_string(s) + "\\object" +
                                                      std::to_string(o) + "\\" + std::to_string(f) + ".png")));
            animation.SetSpriteList(sprites, list, 0);
        }
    }
}

struct Session {
    TQuelvarineGame game;
    BaseContainer root;
    Session() {
        SetLogLevel(LOG_ERROR);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        root.SetRect({0, 0, 1600, 1000});
    }
    ~Session() {
        FlushLinkNotifications();
        SetEditorGame(nullptr);
    }
};

void BM_RelocatePreviewKeystroke(benchmark::State& state) {
    Session session;
    FillProject(session.game, 100, 100, true);
    auto* dialog = new DlgRelocate;
    dialog->ShowModal(&session.root, nullptr);
    std::vector<TQelObjRef> scenes;
    session.game.GetObjects(TableId::Scenes, scenes, true);
    dialog->SetObjects(scenes);
    const char* letters[] = {"pics\\scene1", "pics\\scene"};
    size_t next = 0;
    for (auto _ : state) {
        dialog->GetSearchBox()->SetText(letters[next++ % 2]);
        dialog->UpdatePreview();
    }
    state.SetLabel(std::to_string(dialog->GetTexts().size()) + " paths");
    dialog->Close(0);
}
BENCHMARK(BM_RelocatePreviewKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainPrefixScan100000Paths(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < 100000; ++i)
        paths.push_back("pics\\scene" + std::to_string(i / 1000) + "\\object" + std::to_string(i % 100) + "\\" +
                        std::to_string(i % 10) + ".png");
    const char* letters[] = {"pics\\scene1", "pics\\scene"};
    size_t next = 0;
    for (auto _ : state) {
        const std::string search = letters[next++ % 2];
        std::vector<std::string> out;
        out.reserve(paths.size());
        for (const std::string& path : paths)
            out.push_back(path.compare(0, search.size(), search) == 0 ? "art\\" + path.substr(search.size()) : path);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainPrefixScan100000Paths)->Unit(benchmark::kMillisecond);

void BM_ChooserTargetSearchKeystroke(benchmark::State& state) {
    Session session;
    FillProject(session.game, 100, 100, false);
    InitEditorCommandSystem(&session.game);
    ClearValidLinkRules();
    ValidLinkRule rule;
    rule.ownerFilter = TQelObjFilter(&session.game, "\\eActionParts");
    rule.targetFilters.push_back(TQelObjFilter(&session.game, "\\eScenes\\VSceneObjects\\eObjects"));
    GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);
    auto* dialog = new DlgChooseQelObjAdv(&session.root);
    dialog->ShowModal(&session.root, nullptr);
    dialog->Init(XmlId::ActionPartLink, TQelObjRef());
    const char* letters[] = {"7", "77"};
    size_t next = 0;
    for (auto _ : state) {
        dialog->GetTargetSearch()->SetText(letters[next++ % 2]);
        dialog->OnTargetSearchChanged();
    }
    state.SetLabel(std::to_string(dialog->GetTargetList()->GetShownCount()) + " of 10000 shown");
    dialog->Close(0);
    ClearValidLinkRules();
    ShutdownEditorCommandSystem();
}
BENCHMARK(BM_ChooserTargetSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainSubstringScan10000Names(benchmark::State& state) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < 10000; ++i)
        names.push_back("Object " + std::to_string(i / 100) + "." + std::to_string(i % 100));
    const char* letters[] = {"7", "77"};
    size_t next = 0;
    for (auto _ : state) {
        const std::string search = letters[next++ % 2];
        size_t shown = 0;
        for (const std::string& name : names)
            shown += name.find(search) != std::string::npos;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_PlainSubstringScan10000Names)->Unit(benchmark::kMillisecond);

std::string SavedProject(int32_t scenes, int32_t objectsPerScene) {
    static std::string path;
    if (!path.empty()) return path;
    TQuelvarineGame game;
    FillProject(game, scenes, objectsPerScene, false);
    path = (std::filesystem::temp_directory_path() / "qel-bench-explorer.qeb").string();
    if (!game.Save(FromOsPath(path), nullptr)) path.clear();
    return path;
}

void BM_ExplorerRebuildAfterDelete(benchmark::State& state) {
    Session session;
    FillProject(session.game, 100, 500, false);
    InitEditorCommandSystem(&session.game);
    auto* explorer = new DlgExplorer;
    explorer->Show(&session.root);
    std::vector<TQelObjRef> objects;
    session.game.GetObjects(TableId::Objects, objects, false);
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        objects[next++].DeleteObject();
        FlushLinkNotifications();
        state.ResumeTiming();
        explorer->ReloadTree();
    }
    explorer->Close(0);
    ShutdownEditorCommandSystem();
}
BENCHMARK(BM_ExplorerRebuildAfterDelete)->Unit(benchmark::kMillisecond);

void BM_ProjectLoad50000Objects(benchmark::State& state) {
    SetLogLevel(LOG_ERROR);
    const std::string project = SavedProject(100, 500);
    if (project.empty()) state.SkipWithError("no project");
    for (auto _ : state) {
        TQuelvarineGame game;
        if (LoadGame(game, FromOsPath(project), u"", 2, false, nullptr, nullptr) != 1)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_ProjectLoad50000Objects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
