// Benchmarks of the editor's command set. 10,000 setValue command strings with their flush
// against the same chunks run by a plain Lua state on a C stub; deleting and undoing a scene
// of 5,000 objects with 20,000 links to them against the data layer copying that scene; the
// same for a chain of 10,000 and 100,000 blocks, so that the growth shows, against the data
// layer parking, deleting and restoring it; one flush of 1,000 notifications over 500 object
// links and 50 filtered table links.
#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "bench/EditorBenchGame.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "platform/EventHandler.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr int kCommands = 10000;
constexpr int kSceneObjects = 5000;
constexpr int kLinksPerObject = 4;

std::vector<std::string> SetValueChunks(const EditorGame& editor) {
    std::vector<std::string> chunks;
    std::vector<std::string> refs;
    for (int i = 0; i < 100; ++i) {
        TQelObjRef object = const_cast<TQuelvarineGame&>(editor.game)
                                .CreateObject(TableId::Objects, editor.scene, XmlId::SceneObjects, false);
        refs.push_back(WxStringToUtf8(GetObjectIdText(object)));
    }
    for (int i = 0; i < kCommands; ++i) {
        const std::string& ref = refs[i % refs.size()];
        if (i % 2)
            chunks.push_back("setValue(VObjectDirection," + std::to_string(i) + ",'" + ref + "')");
        else
            chunks.push_back("setValue(VObjectPosition,{x=" + std::to_string(i) + ",y=3},'" + ref + "')");
    }
    return chunks;
}

void BM_SetValueCommandStrings(benchmark::State& bench) {
    EditorGame editor;
    const std::vector<std::string> chunks = SetValueChunks(editor);
    std::vector<wxString> texts;
    for (const std::string& chunk : chunks)
        texts.push_back(Utf8ToWxString(chunk));
    for (auto _ : bench) {
        for (const wxString& text : texts)
            ExecuteCommandString(text, nullptr, 0, wxString());
        FlushLinkNotifications();
        bench.PauseTiming();
        GetCommandQueue()->Clear();
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * kCommands);
}
BENCHMARK(BM_SetValueCommandStrings)->Unit(benchmark::kMillisecond);

int StubSetValue(lua_State* state) {
    luaL_checkinteger(state, 1);
    luaL_checkany(state, 2);
    luaL_checkstring(state, 3);
    return 0;
}

// The stock library: load and run each chunk in a plain state whose setValue only checks
// its arguments.
void BM_StockLuaOnStub(benchmark::State& bench) {
    EditorGame editor;
    const std::vector<std::string> chunks = SetValueChunks(editor);
    lua_State* state = luaL_newstate();
    lua_register(state, "setValue", StubSetValue);
    lua_pushinteger(state, XmlId::ObjectDirection);
    lua_setglobal(state, "VObjectDirection");
    lua_pushinteger(state, XmlId::ObjectPosition);
    lua_setglobal(state, "VObjectPosition");
    for (auto _ : bench) {
        for (const std::string& chunk : chunks) {
            if (luaL_loadbuffer(state, chunk.data(), chunk.size(), chunk.c_str()) != LUA_OK ||
                lua_pcall(state, 0, 0, 0) != LUA_OK)
                lua_pop(state, 1);
        }
    }
    lua_close(state);
    bench.SetItemsProcessed(bench.iterations() * kCommands);
}
BENCHMARK(BM_StockLuaOnStub)->Unit(benchmark::kMillisecond);

// A scene of 5,000 objects, each held four times by the game's item list.
TQelObjRef BuildLinkedScene(EditorGame& editor) {
    TQelObjRef scene =
        editor.game.CreateObject(TableId::Scenes, editor.game.GetGameObject(), XmlId::GameSceneLinks, false);
    const TQelObjRef gameObject = editor.game.GetGameObject();
    for (int i = 0; i < kSceneObjects; ++i) {
        const TQelObjRef object =
            editor.game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        for (int k = 0; k < kLinksPerObject; ++k)
            gameObject.AddLink(XmlId::GameItems, object, false);
    }
    return scene;
}

// The object deleted through the command set and the deletion undone, both with their link
// notifications delivered, as the editor's delete and undo keys do it.
void TimeDeleteAndUndo(benchmark::State& bench, const TQelObjRef& object) {
    const wxString command = u"deleteObject('" + wxString(GetObjectIdText(object)) + u"')";
    for (auto _ : bench) {
        ExecuteCommandString(command, nullptr, 0, wxString());
        FlushLinkNotifications();
        EditorUndo();
        FlushLinkNotifications();
        bench.PauseTiming();
        GetCommandQueue()->Clear();
        bench.ResumeTiming();
    }
}

void BM_DeleteAndUndoScene(benchmark::State& bench) {
    EditorGame editor;
    TimeDeleteAndUndo(bench, BuildLinkedScene(editor));
}
BENCHMARK(BM_DeleteAndUndoScene)->Unit(benchmark::kMillisecond);

// A block container whose n blocks make one chain, each linking to the one before it, all
// named alike: what the block generator's longest chains are. Children are ordered as a
// project file brings them, so that making the fixture does not depend on what is measured.
TQelObjRef BuildBlockChain(EditorGame& editor, int32_t n) {
    TQuelvarineGame& game = editor.game;
    const TQelObjRef container =
        game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    TTable* blocks = game.GetTable(TableId::Blocks);
    TQelObjRef previous;
    for (int32_t i = 0; i < n; ++i) {
        TQelObjRef block(blocks->CreateObject(nullptr, -1, false, false));
        block->SetParentId(container.GetId());
        block->SetParent(container.Get(), XmlId::BlockContainerBlocks, false);
        block->SetOrder(i);
        block.SetName(TUtf8String("Block"));
        if (previous.IsSet()) block.AddLink(XmlId::BlockLinks, previous, false);
        previous = block;
    }
    TQelObjRef found;
    game.FindObjectByName(u"Block", TableId::Blocks, found);
    return container;
}

// The container deleted through the command set and the deletion undone, as the block
// editor's delete and the undo key do it.
void BM_DeleteAndUndoBlockChain(benchmark::State& bench) {
    EditorGame editor;
    TimeDeleteAndUndo(bench, BuildBlockChain(editor, static_cast<int32_t>(bench.range(0))));
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_DeleteAndUndoBlockChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same chain parked, deleted with its container and brought back by the data layer alone,
// without the command set and its notifications, which delete the blocks one by one.
void BM_DataLayerDeletesAndRestoresBlockChain(benchmark::State& bench) {
    EditorGame editor;
    const TObjectId id = BuildBlockChain(editor, static_cast<int32_t>(bench.range(0))).GetId();
    TQuelvarineClipboard store;
    for (auto _ : bench) {
        TQelObjRef container;
        editor.game.GetObject(id, container);
        store.PushRemoved(container);
        editor.game.DeleteObject(container.Get(), false, true);
        benchmark::DoNotOptimize(store.RestoreLast(id, editor.game));
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_DataLayerDeletesAndRestoresBlockChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DataLayerCopiesScene(benchmark::State& bench) {
    EditorGame editor;
    const TQelObjRef scene = BuildLinkedScene(editor);
    for (auto _ : bench) {
        TQelObjRef copy =
            editor.game.DuplicateObjectTree(scene, editor.game.GetGameObject(), XmlId::GameSceneLinks, true);
        bench.PauseTiming();
        copy.DeleteObject();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_DataLayerCopiesScene)->Unit(benchmark::kMillisecond);

class CountingHandler : public EventHandler {
public:
    bool HandleEvent(Event*) override {
        ++count;
        return true;
    }
    int64_t count = 0;
};

void BM_FlushThousandNotifications(benchmark::State& bench) {
    EditorGame editor;
    CountingHandler handler;
    std::vector<TQelObjRef> objects;
    std::vector<TQelLink*> links;
    for (int i = 0; i < 500; ++i) {
        objects.push_back(
            editor.game.CreateObject(TableId::Objects, editor.scene, XmlId::SceneObjects, false));
        links.push_back(new TQelLink(objects.back(), i % 2 ? -1 : XmlId::ObjectDirection));
        links.back()->SetAllReceivers(&handler);
    }
    for (int i = 0; i < 50; ++i) {
        auto* filter = new TQelObjFilter(&editor.game, TableId::Objects);
        filter->AddIntConstraint(XmlId::ObjectDirection, 0, i);
        links.push_back(new TQelLink);
        links.back()->SetTable(filter->GetTableID(), filter);
        links.back()->SetAllReceivers(&handler);
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            QelObjectChanged(objects[(i * 7) % objects.size()], XmlId::ObjectDirection, nullptr);
        bench.ResumeTiming();
        FlushLinkNotifications();
    }
    for (TQelLink* link : links)
        TQelLink::Delete(link);
    benchmark::DoNotOptimize(handler.count);
    bench.SetItemsProcessed(bench.iterations() * 1000);
}
BENCHMARK(BM_FlushThousandNotifications)->Unit(benchmark::kMicrosecond);

} // namespace
