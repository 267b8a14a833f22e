// The search and index workers run while the main thread edits the project through command
// strings, undo and flushes; run under ThreadSanitizer by tools/test-tsan.sh. The folded texts
// that the search keeps between queries follow every edit, undo and redo.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/model/TQuelvarineObject.h"
#include "editor/objects/FoldedProjectTexts.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/ProjectSearch.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "platform/TMutex.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

class SearchWorkersUnderEditsTest : public EditorCommandTest {};

TEST_F(SearchWorkersUnderEditsTest, EditsOnTheMainThreadWhileBothWorkersRun) {
    const TQelObjRef script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    ASSERT_TRUE(StartSearchWorkers());
    // (-2,-2) is the id that stands for any object, so this request names no single script, unlike
    // the requests in the loop.
    QueueIndexRequest(TObjectId(-2, -2));
    int published = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string name = "Lamp" + std::to_string(round);
        ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects,{flags=1,name='" + name + "'})"));
        ASSERT_TRUE(Run("setValue(VScriptScript,'function f" + std::to_string(round) + "() end'," + Ref(script) + ")"));
        QueueIndexRequest(script.GetId());
        // Rounds 0, 3, 6 and so on search for references to the hall by its id; the others search
        // for a word that the new objects' names contain.
        StartProjectSearch(round % 3 == 0 ? "ref:" + WxStringToUtf8(GetObjectIdText(hall)) : "lamp");
        // In rounds 3, 7, 11 and so on the undo takes back the script text just set, while the
        // index request and the search for this round may still be at work.
        if (round % 4 == 3) { ASSERT_TRUE(EditorUndo()); }
        FlushLinkNotifications();
        TakeSearchResults([&](const SearchHit&) { ++published; });
        // A short pause lets the workers get into their work, so that the next round's edits
        // overlap with it.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    StartProjectSearch("door");
    bool found = false;
    // Waits at most 500 times 10 ms, about five seconds. Each root taken overwrites found, so a
    // root without children sets it back to false.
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
            // The lock covers only the lookup and is released before the sleep, since holding it
            // would keep the index worker out. The pointer is compared with null under the lock
            // and not kept.
            const TMutexLock locked(GetLuaIndexMutex());
            indexed = GetLuaSymbolIndex().FindLuaSymbol("f59") != nullptr;
        }
        if (!indexed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(indexed);
    // The workers read the project, so they have to stop before the fixture takes it down.
    StopSearchWorkers();
    EXPECT_GT(published, 0);
}

TEST_F(SearchWorkersUnderEditsTest, KeptTextsFollowEveryEditUndoAndRedo) {
    const TQelObjRef text = game.CreateObject(TableId::Texts, door, XmlId::ObjectName, false);
    text.SetTextList(XmlId::TextTextLanguages, {{TUtf8String("Hallo"), TUtf8String("s.ogg"), 3}},
                     TQuelvarineObject::kStoreAndNotify);
    // One store serves all the queries made through hits, so a text that an edit fails to refresh
    // there would show up as an old count.
    FoldedProjectTexts kept;
    const auto hits = [&](const std::string& word) {
        return RunObjectQuery(game, word, nullptr, kept).size();
    };
    // Both strings are tails of commands, completed where they are used. The first adds ' Welt' to
    // entry 0, "Hallo"; the second replaces the whole list with an entry that has no sound, so
    // "s.OGG" loses a match.
    const std::string entry = Ref(text) + ",' Welt',false,5,5,{flags=1,index=0})";
    const std::string noSound = "{{text='Hallo',sound='',language=3}}," + Ref(text) + ")";
    // Each edit changes how often its word is found.
    const std::vector<std::pair<std::string, std::function<bool()>>> edits = {
        {"WELT", [&] { return Run("textUpdate(VTextTextLanguages," + entry); }},
        {"welt", [] { return EditorUndo(); }},
        {"welt", [] { return EditorRedo(); }},
        {"brass", [&] { return Run("setName(" + Ref(key) + ",'Brass key')"); }},
        {"brass", [] { return EditorUndo(); }},
        {"lamp", [&] { return Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects,{flags=1,name='Lamp'})"); }},
        {"s.OGG", [&] { return Run("setValue(VTextTextLanguages," + noSound); }},
        {"door", [&] { return Run("deleteObject(" + Ref(door) + ")"); }},
        {"door", [] { return EditorUndo(); }},
    };
    // The order of the edits matters, because each undo or redo acts on the edit just before it.
    // Words in odd case, such as "WELT", match because the texts are folded.
    for (const auto& [word, edit] : edits) {
        SCOPED_TRACE(word);
        // This query also fills the kept texts before the edit, so the edit has something that
        // could go stale.
        const size_t before = hits(word);
        ASSERT_TRUE(edit());
        FlushLinkNotifications();
        const size_t after = hits(word);
        // The two checks need each other: this one proves that the edit changed the result, the
        // next that the kept texts agree with a query that reads the project afresh.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, RunObjectQuery(game, word, nullptr).size()) << "the same as texts read anew";
    }
}

} // namespace
