// Benchmarks of the editor's clipboard commands: undo and redo of one paste of 10,000 objects
// against the data layer copying the same objects; pasting 1,000 objects (with unique names)
// into a list of 5,000 siblings; reading the clipboard text against xmllint on the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

class ClipboardBenchGame {
public:
    ClipboardBenchGame() {
        SetLogLevel(LOG_ERROR);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        source = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        target = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        InitEditorCommandSystem(&game);
    }
    ~ClipboardBenchGame() {
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    // The clipboard text of count new objects of the source scene (each owns its name text).
    wxString CopiedText(int count) {
        std::vector<TQelObjRef> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(game.CreateObject(TableId::Objects, source, XmlId::SceneObjects, false));
            objects.back().SetName(TUtf8String("Obj"));
        }
        TQuelvarineClipboard clipboard;
        clipboard.CopyObjects(objects);
        return clipboard.SaveToString();
    }
    wxString PasteCommand(const wxString& text) {
        return u"pasteObjectsFromString(eObjects," + LuaLongString(text) + u",'" +
               wxString(GetObjectIdText(target)) + u"',VSceneObjects)";
    }
    TQuelvarineGame game;
    TQelObjRef source, target;
};

void BM_UndoRedoTenThousandPaste(benchmark::State& bench) {
    ClipboardBenchGame editor;
    ExecuteCommandString(editor.PasteCommand(editor.CopiedText(10000)), nullptr, 0, wxString());
    for (auto _ : bench) {
        EditorUndo();
        FlushLinkNotifications();
        EditorRedo();
        FlushLinkNotifications();
    }
}
BENCHMARK(BM_UndoRedoTenThousandPaste)->Unit(benchmark::kMillisecond);

void BM_DataLayerCopiesTenThousand(benchmark::State& bench) {
    ClipboardBenchGame editor;
    TQuelvarineClipboard clipboard;
    clipboard.LoadFromText(editor.CopiedText(10000));
    for (auto _ : bench) {
        std::vector<TQelObjRef> pasted;
        clipboard.PasteObjects(editor.game, editor.target, XmlId::SceneObjects, pasted);
        bench.PauseTiming();
        for (TQelObjRef& object : pasted)
            object.DeleteObject();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_DataLayerCopiesTenThousand)->Unit(benchmark::kMillisecond);

void BM_PasteThousandAmongFiveThousand(benchmark::State& bench) {
    ClipboardBenchGame editor;
    for (int i = 0; i < 5000; ++i)
        editor.game.CreateObject(TableId::Objects, editor.target, XmlId::SceneObjects, false)
            .SetName(TUtf8String("Obj"));
    const wxString command = editor.PasteCommand(editor.CopiedText(1000));
    for (auto _ : bench) {
        ExecuteCommandString(command, nullptr, 0, wxString());
        bench.PauseTiming();
        EditorUndo();
        FlushLinkNotifications();
        GetCommandQueue()->Clear();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_PasteThousandAmongFiveThousand)->Unit(benchmark::kMillisecond);

void BM_ReadClipboardText(benchmark::State& bench) {
    ClipboardBenchGame editor;
    const wxString text = editor.CopiedText(10000);
    for (auto _ : bench) {
        TQuelvarineClipboard clipboard;
        benchmark::DoNotOptimize(clipboard.LoadFromText(text));
    }
}
BENCHMARK(BM_ReadClipboardText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole xmllint process, start included.
void BM_XmllintOnClipboardText(benchmark::State& bench) {
    ClipboardBenchGame editor;
    const std::string path = "/tmp/qel-clipboard-bench-" + std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << WxStringToUtf8(editor.CopiedText(10000));
    const std::string command = "xmllint --noout " + path;
    for (auto _ : bench)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    std::remove(path.c_str());
}
BENCHMARK(BM_XmllintOnClipboardText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
