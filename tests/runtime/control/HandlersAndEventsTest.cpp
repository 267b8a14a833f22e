/*
 * Checks the list of named script handlers by itself, then the ways keys, engine events and action
 * areas reach such handlers through the control. The list tests compare names in order, while the
 * fixture tests register handlers and compare the text lines appended to a shared log. Pushed
 * events wait in a queue for a frame; sent ones reach the handlers before the call returns. The
 * queue is also run alone, with two threads pushing while the main one drains it.
 */
#include "ControlTestFixture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "runtime/control/TEngineEvents.h"
#include "tests/platform/LogRecorder.h"
#include "runtime/control/TScriptHandlerList.h"

namespace {

std::vector<std::string> Names(const TScriptHandlerList& list) {
    std::vector<std::string> names;
    for (const TScriptHandler& entry : list.Entries()) names.push_back(entry.name.ToUtf8());
    return names;
}

} // namespace

TEST(ScriptHandlerList, AddsOnceRemovesTheFirstAndKeepsOrder) {
    TScriptHandlerList list;
    EXPECT_TRUE(list.Add(u"a", {1}));
    EXPECT_TRUE(list.Add(u"b"));
    // A second Add under a known name is refused and changes nothing: the codes stay {1}, not {2,
    // 3}.
    EXPECT_FALSE(list.Add(u"a", {2, 3}));
    EXPECT_TRUE(list.Add(u"c"));
    EXPECT_EQ(list.Entries()[0].codes, std::vector<int32_t>{1});
    EXPECT_TRUE(list.Remove(u"b"));
    EXPECT_FALSE(list.Remove(u"b"));
    EXPECT_FALSE(list.Remove(u"A")); // names are compared exactly
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c"}));
}

TEST(ScriptHandlerList, WalksSurviveHandlersChangingTheList) {
    struct Case {
        const char* what;
        std::function<void(TScriptHandlerList&, const std::string&)> during;
        std::vector<std::string> visited, after;
    };
    const Case cases[] = {
        {"b removes itself",
         [](TScriptHandlerList& l, const std::string& n) {
             // Removing b moves c into its place, so a walk that just raised an index would skip
             // c; it must still be visited.
             if (n == "b") l.Remove(u"b");
         },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"a removes itself and c",
         [](TScriptHandlerList& l, const std::string& n) {
             if (n == "a") {
                 // c goes before the walk reaches it and is not called, while b, now first in the
                 // list, still is.
                 l.Remove(u"a");
                 l.Remove(u"c");
             }
         },
         {"a", "b", "d"},
         {"b", "d"}},
        {"b adds e (reached in this walk) and removes a (already run)",
         [](TScriptHandlerList& l, const std::string& n) {
             if (n == "b") {
                 l.Add(u"e");
                 l.Remove(u"a");
             }
         },
         {"a", "b", "c", "d", "e"},
         {"b", "c", "d", "e"}},
        {"d removes itself and adds a twice",
         [](TScriptHandlerList& l, const std::string& n) {
             if (n == "d") {
                 l.Remove(u"d");
                 // The first Add makes a new entry at the end and the second is refused, which
                 // leaves b, c, a. The name a has already run in this walk and is not called
                 // again, unlike e above, which had not run yet.
                 l.Remove(u"a");
                 l.Add(u"a");
                 l.Add(u"a");
             }
         },
         {"a", "b", "c", "d"},
         {"b", "c", "a"}},
        {"c removes and re-adds b (a new entry, after d)",
         [](TScriptHandlerList& l, const std::string& n) {
             if (n == "c") {
                 l.Remove(u"b");
                 l.Add(u"b");
             }
         },
         {"a", "b", "c", "d"},
         {"a", "c", "d", "b"}},
    };
    for (const Case& c : cases) {
        TScriptHandlerList list;
        for (const char16_t* name : {u"a", u"b", u"c", u"d"}) list.Add(name);
        std::vector<std::string> visited;
        list.Walk([&](const TScriptHandler& entry) {
            visited.push_back(entry.name.ToUtf8());
            c.during(list, entry.name.ToUtf8());
            return true;
        });
        EXPECT_EQ(visited, c.visited) << c.what;
        EXPECT_EQ(Names(list), c.after) << c.what;
    }
}

// A key is offered to the console, the behaviours, the script handlers in the order they were
// added, and last the game keys. The console or a script answering true ends the chain: with one
// false and two true, neither three nor GameKeys is called. A handler with no entry in `answers`
// counts as false.
TEST_F(ControlTest, KeyRouting) {
    struct Case {
        const char* what;
        bool console;
        std::map<std::string, bool> answers;
        std::vector<std::string> calls;
        bool consumed;
    };
    const Case cases[] = {
        {"console takes", true, {}, {"Console"}, true},
        {"first script true", false, {{"one", false}, {"two", true}}, {"Console", "Behaviours", "Key one", "Key two"}, true},
        {"all false", false, {}, {"Console", "Behaviours", "Key one", "Key two", "Key three", "GameKeys"}, false},
    };
    control.AddKeyHandler(u"one");
    control.AddKeyHandler(u"two");
    control.AddKeyHandler(u"three");
    for (const Case& c : cases) {
        systems.consoleTakes = c.console;
        scripts.keyAnswers = c.answers;
        log.clear();
        EXPECT_EQ(control.HandleKey(TKeyEvent{1, u"a", 'a', 0, false}), c.consumed) << c.what;
        EXPECT_EQ(log, c.calls) << c.what;
    }
}

TEST_F(ControlTest, EngineEventsAndActionAreasReachEveryHandlerAsText) {
    control.AddEngineEventHandler(u"first");
    control.AddEngineEventHandler(u"second");
    control.AudioEventListener(3, -1);
    control.PushEngineEvent(u"ComposedFileMissing", u"music.ogg;not found");
    // A handler pushing an event meanwhile sees it the next frame.
    scripts.actions["Event first AudioEvent (3,-1)"] = [&] { control.PushEngineEvent(u"TextTransitionIndex", u"2"); };
    std::vector<std::string> events;
    for (const std::string& line : Frame())
        if (line.rfind("Event ", 0) == 0) events.push_back(line);
    // Events form the outer loop and handlers the inner one: both handlers get the first event
    // before either gets the second. The event pushed meanwhile is not among the four.
    EXPECT_EQ(events, (std::vector<std::string>{"Event first AudioEvent (3,-1)", "Event second AudioEvent (3,-1)",
                                                "Event first ComposedFileMissing music.ogg;not found",
                                                "Event second ComposedFileMissing music.ogg;not found"}));
    // Entry 0 of a frame's log is PollDownloads, so the first event stands at index 1.
    EXPECT_EQ(Frame()[1], "Event first TextTransitionIndex 2");

    log.clear();
    control.SendEngineEvent(u"LoadingSavegameSuccess", u""); // at once
    EXPECT_EQ(log.size(), 2u);
    control.AddActionAreaHandler(u"area");
    log.clear();
    control.NotifyActionArea(true, TQelObjRef(), TQelObjRef());
    EXPECT_EQ(log, std::vector<std::string>{"Area area ENTER"});
}

TEST(EngineEvents, TwoThreadsPushingWhileTheMainLoopDrains) {
    // Each event is delivered once and each thread's events arrive in the order pushed.
    constexpr int kPerThread = 10000;
    TEngineEvents events;
    // Counts the producers still pushing; each lowers it after its last push, so zero means
    // nothing more will be queued.
    std::atomic<int> running{2};
    auto producer = [&](int thread) {
        for (int i = 0; i < kPerThread; ++i)
            events.Push(u"AudioEvent", wxString::Format(u"(%d,%d)", thread, i));
        --running;
    };
    std::thread a(producer, 0), b(producer, 1);
    int next[2] = {0, 0};
    bool ordered = true;
    auto drain = [&] {
        for (const TEngineEvent& event : events.TakeAll()) {
            // Starting at -1 makes text that does not parse fail the check below instead of
            // indexing `next`.
            int thread = -1, index = -1;
            std::sscanf(event.data.ToUtf8().c_str(), "(%d,%d)", &thread, &index);
            ASSERT_TRUE(thread == 0 || thread == 1) << event.data.ToUtf8();
            ordered = ordered && event.name == u"AudioEvent" && index == next[thread];
            ++next[thread];
        }
    };
    while (running > 0) drain();
    a.join();
    b.join();
    // The loop can end with events still queued, pushed after its last TakeAll; this drain, after
    // both joins, collects them.
    drain();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(next[0], kPerThread);
    EXPECT_EQ(next[1], kPerThread);
}

TEST_F(ControlTest, AMissingContainerBecomesAnEngineEvent) {
    control.AddEngineEventHandler(u"events");
    TComposedFile container;
    const wxString name = u"/nonexistent-qel-folder/late.qel";
    ASSERT_TRUE(container.Open(name, u"", -2)); // opening is deferred to the first member
    TFile member;
    {
        LogRecorder quiet(LOG_ERROR);
        EXPECT_FALSE(container.OpenMember(member, u"m", 0));
    }
    // The failed open is reported through the event queue, so the handler hears of it in the next
    // frame and not inside OpenMember.
    const std::vector<std::string> events = Only(Frame(), "Event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "Event events ComposedFileMissing " + container.GetFileName().ToUtf8() + ";not found");
    // The check above takes its expected path from the container itself; this one pins the file
    // name on its own.
    EXPECT_NE(events[0].find("late.qel;not found"), std::string::npos);
}
