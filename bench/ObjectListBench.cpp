// The object list with wamerican names: one frame of 20,000 rows with a search active beside a
// plain list box of the same names; one keystroke's search over 100,000 names beside grep -i -c
// on the same bytes; pasting 200 objects into 5,000 with the panel and two more lists of the
// same objects open, beside the same paste command with no list open.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

// Fixed advances, no glyphs: the list's own work is measured.
class FixedFont : public GuiFont {
public:
    FixedFont() { lineHeight = 14; }
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override { return 7 * int32_t(text.size()); }
};

std::vector<std::string> Words(size_t count) {
    std::vector<std::string> words;
    std::ifstream dictionary("/usr/share/dict/words");
    for (std::string word; words.size() < count && std::getline(dictionary, word);)
        words.push_back(word);
    return words;
}

// Objects join a scene's list in time linear in its length, so large tables spread over scenes.
constexpr size_t kObjectsPerScene = 1000;

struct ListBench {
    ListBench(size_t names, size_t perScene) : words(Words(names)) {
        SetLogLevel(LOG_ERROR);
        static const bool installed = [] {
            SetGuiFontFactory([] { return std::make_unique<FixedFont>(); });
            return true;
        }();
        (void)installed;
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        for (size_t i = 0; i < words.size(); ++i) {
            if (i % perScene == 0) {
                const TQelObjRef next =
                    game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
                if (i == 0) scene = next;
                last = next;
            }
            game.CreateObject(TableId::Objects, last, XmlId::SceneObjects, false)
                .SetName(TUtf8String(words[i].c_str()));
        }
        InitEditorCommandSystem(&game);
        root.SetSize(1280, 800);
    }
    ~ListBench() {
        root.GetChildren().clear();
        for (Component* child : owned)
            delete child;
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    template <typename T> T* Add(T* child) {
        root.GetChildren().push_back(child);
        child->SetParent(&root);
        child->SetRect({0, 0, 400, 800});
        child->Layout();
        owned.push_back(child);
        return child;
    }
    // The first scene's objects.
    QelObjListCtrl* SceneList() {
        QelObjListCtrl* list = Add(new QelObjListCtrl);
        list->SetFilter(&sceneObjects, 1, scene);
        return list;
    }
    // Every object, by id.
    QelObjListCtrl* TableList() {
        QelObjListCtrl* list = Add(new QelObjListCtrl);
        list->SetFilterWithoutOwner(&allObjects, 2);
        return list;
    }

    std::vector<std::string> words;
    TQuelvarineGame game;
    TQelObjRef scene, last;
    TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
    TQelObjFilter allObjects{&game, "\\eObjects"};
    RecordingGraphics graphics;
    BaseContainer root;
    std::vector<Component*> owned;
};

constexpr size_t kFrameRows = 20000;
// Range 0: about one name in nine holds it; range 1: a few names do, so the frame asks every
// row whether it is shown before the list is full.
const char* const kFrameSearches[] = {"er", "zz"};

void BM_ObjectListFrameWithSearch(benchmark::State& state) {
    ListBench bench(kFrameRows, kObjectsPerScene);
    QelObjListCtrl* list = bench.TableList();
    list->ApplySearch(kFrameSearches[state.range(0)]);
    state.counters["shown"] = list->GetShownCount();
    for (auto _ : state) {
        bench.graphics.calls.clear();
        bench.root.Draw();
    }
}
BENCHMARK(BM_ObjectListFrameWithSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlainListBoxFrame(benchmark::State& state) {
    ListBench bench(kFrameRows, kObjectsPerScene);
    auto* provider = new StringVecDataProvider;
    for (const std::string& word : bench.words)
        provider->AddString(word);
    bench.Add(new ListBox(provider));
    for (auto _ : state) {
        bench.graphics.calls.clear();
        bench.root.Draw();
    }
}
BENCHMARK(BM_PlainListBoxFrame)->Unit(benchmark::kMicrosecond);

constexpr size_t kSearchNames = 100000;

// Each keystroke is the next prefix of the word, then the search starts again.
const char* const kTyped[] = {"d", "do", "doo", "door"};

void BM_SearchKeystroke(benchmark::State& state) {
    ListBench bench(kSearchNames, kObjectsPerScene);
    QelObjListCtrl* list = bench.TableList();
    size_t next = 0;
    for (auto _ : state) {
        list->ApplySearch(kTyped[next++ % 4]);
        benchmark::DoNotOptimize(list->GetShownCount());
    }
    state.counters["names"] = double(list->GetCount(false));
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole grep process, start included, on the names one a line.
void BM_GrepCountOnTheSameNames(benchmark::State& state) {
    const std::vector<std::string> words = Words(kSearchNames);
    const std::string path = "/tmp/qel-objlist-bench-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream file(path, std::ios::binary);
        for (const std::string& word : words)
            file << word << '\n';
    }
    size_t next = 0;
    for (auto _ : state) {
        const std::string command =
            std::string("LC_ALL=C grep -i -c -- '") + kTyped[next++ % 4] + "' " + path;
        FILE* pipe = ::popen(command.c_str(), "r");
        char count[32] = {};
        if (pipe) {
            benchmark::DoNotOptimize(std::fgets(count, sizeof count, pipe));
            ::pclose(pipe);
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_GrepCountOnTheSameNames)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr size_t kTableObjects = 5000;
constexpr int kPasted = 200;

wxString CopiedText(ListBench& bench) {
    const TQelObjRef source =
        bench.game.CreateObject(TableId::Scenes, bench.game.GetGameObject(), XmlId::GameSceneLinks, false);
    std::vector<TQelObjRef> objects;
    for (int i = 0; i < kPasted; ++i) {
        objects.push_back(bench.game.CreateObject(TableId::Objects, source, XmlId::SceneObjects, false));
        objects.back().SetName(TUtf8String(bench.words[size_t(i)].c_str()));
    }
    TQuelvarineClipboard clipboard;
    clipboard.CopyObjects(objects);
    return clipboard.SaveToString();
}

void UndoPaste(benchmark::State& state) {
    state.PauseTiming();
    EditorUndo();
    FlushLinkNotifications();
    GetCommandQueue()->Clear();
    state.ResumeTiming();
}

// The objects panel on the scene, a middle row selected, and two more lists of the scene.
QelObjectList* OpenThreeLists(ListBench& bench) {
    QelObjectList* panel = bench.Add(new QelObjectList);
    panel->SetFilterWithOwner(&bench.sceneObjects, 1, bench.scene, u"");
    bench.SceneList();
    bench.SceneList();
    panel->GetList()->SelectObject(panel->GetList()->GetRowObject(int32_t(kTableObjects / 2)));
    return panel;
}

void BM_PasteWithThreeListsOpen(benchmark::State& state) {
    ListBench bench(kTableObjects, kTableObjects);
    const wxString text = CopiedText(bench);
    QelObjectList* panel = OpenThreeLists(bench);
    for (auto _ : state) {
        if (!panel->GetList()->PasteFromString(text)) state.SkipWithError("the paste failed");
        UndoPaste(state);
    }
}
BENCHMARK(BM_PasteWithThreeListsOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The undo of the same paste, the three lists open: each of them follows every removed object.
void BM_UndoPasteWithThreeListsOpen(benchmark::State& state) {
    ListBench bench(kTableObjects, kTableObjects);
    const wxString text = CopiedText(bench);
    QelObjectList* panel = OpenThreeLists(bench);
    for (auto _ : state) {
        state.PauseTiming();
        if (!panel->GetList()->PasteFromString(text)) state.SkipWithError("the paste failed");
        state.ResumeTiming();
        EditorUndo();
        FlushLinkNotifications();
        state.PauseTiming();
        GetCommandQueue()->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoPasteWithThreeListsOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasteCommandWithNoListOpen(benchmark::State& state) {
    ListBench bench(kTableObjects, kTableObjects);
    const wxString command = u"pasteObjectsFromString(eObjects," + LuaLongString(CopiedText(bench)) + u",'" +
                             wxString(GetObjectIdText(bench.scene)) + u"',VSceneObjects)";
    for (auto _ : state) {
        if (!ExecuteCommandString(command, nullptr, 0, wxString())) state.SkipWithError("the paste failed");
        FlushLinkNotifications();
        UndoPaste(state);
    }
}
BENCHMARK(BM_PasteCommandWithNoListOpen)->Unit(benchmark::kMillisecond);

} // namespace
