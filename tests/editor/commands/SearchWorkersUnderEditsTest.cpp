// The search and index workers run while the main thread edits the project through command
// strings, undo and flushes; run under ThreadSanitizer by tools/test-tsan.sh.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "platform/TMutex.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

class SearchWorkersUnderEditsTest : public EditorCommandTest {};

TEST_F(SearchWorkersUnderEditsTest, EditsOnTheMainThreadWhileBothWorkersRun) {
    const TQelObjRef script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    ASSERT_TRUE(StartSearchWorkers());
    QueueIndexRequest(TObjectId(-2, -2));
    int published = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string name = "Lamp" + std::to_string(round);
        ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects,{flags=1,name='" + name + "'})"));
        ASSERT_TRUE(Run("setValue(VScriptScript,'function f" + std::to_string(round) + "() end'," + Ref(script) + ")"));
        QueueIndexRequest(script.GetId());
        StartProjectSearch(round % 3 == 0 ? "ref:" + WxStringToUtf8(GetObjectIdText(hall)) : "lamp");
        if (round % 4 == 3) { ASSERT_TRUE(EditorUndo()); }
        FlushLinkNotifications();
        TakeSearchResults([&](const SearchHit&) { ++published; });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    StartProjectSearch("door");
    bool found = false;
    for (int i = 0; i < 500 && !found; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TakeSearchResults([&](const SearchHit& root) {
            ++published;
            found = !root.children.empty();
        });
    }
    EXPECT_TRUE(found);
    bool indexed = false;
    for (int i = 0; i < 500 && !indexed; ++i) {
        {
            const TMutexLock locked(GetLuaIndexMutex());
            indexed = GetLuaSymbolIndex().FindLuaSymbol("f59") != nullptr;
        }
        if (!indexed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(indexed);
    StopSearchWorkers();
    EXPECT_GT(published, 0);
}

} // namespace
