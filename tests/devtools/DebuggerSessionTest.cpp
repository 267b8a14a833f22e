// The session start and the per-frame poll against the test peer, and the breakpoint payloads
// with hostile tokens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "data/game/TQuelvarineGame.h"
#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "devtools/ScriptStops.h"
#include "devtools/TDebugConsole.h"
#include "platform/TDebuggerLink.h"
#include "runtime/control/TGameControl.h"
#include "tests/devtools/DebuggerTestPeer.h"

namespace {

// The exit handler set in SetUp captures nothing, so it reports through these two; -1 stands for
// "not called".
int g_exitStatus = -1;
int g_exitCalls = 0;

class DebuggerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDebuggerSession();
        g_exitStatus = -1;
        g_exitCalls = 0;
        SetDebuggerExitFunction([](int status) {
            g_exitStatus = status;
            ++g_exitCalls;
        });
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on an
        // open link.
        ASSERT_TRUE(peer.ConnectLink());
    }
    void TearDown() override {
        TDebuggerLink::Disconnect();
        SetDebuggerExitFunction(nullptr);
        ResetDebuggerSession();
    }
    // Polls as the run loop does until done() or a second passed.
    template <class Done> bool PollUntil(Done done) {
        // The condition is checked before each poll, so nothing more is read once it holds. It is
        // asked again after the loop, so a success on the very last poll still counts.
        for (int i = 0; i < 1000 && !done(); ++i) {
            PollDebuggerMessages();
            usleep(1000);
        }
        return done();
    }
    std::vector<std::pair<std::string, int32_t>> ListBreakpoints() const {
        std::vector<std::pair<std::string, int32_t>> list;
        for (const Breakpoint& breakpoint : Breakpoints().GetBreakpoints())
            list.emplace_back(breakpoint.name, breakpoint.line);
        return list;
    }

    DebuggerTestPeer peer;
};

using BreakpointList = std::vector<std::pair<std::string, int32_t>>;

TEST_F(DebuggerSessionTest, TheStartSendsInitAndTakesOnlyBreakpointsUntilStart) {
    // Everything is queued on the socket before the start runs, so one thread is enough here. The
    // console word, the pause, the removal and the unknown code must all pass without effect, and
    // the session must still reach the LSETs behind them.
    peer.Send("CONS", "Console;1");
    peer.Send("LPAU");
    peer.Send("LDEL", "a;1");
    peer.Send("\x01\x02\x03\x04", "junk");
    peer.Send("LSET", "a;1");
    peer.Send("LSET", "b;2;c;3");
    peer.Send("STRT");
    peer.Send("LSET", "after;4");
    StartDebuggerSession(false);
    EXPECT_TRUE(IsDebuggingActive());
    // Exactly three entries: "after;4" stood behind STRT and must still be waiting in the
    // connection.
    EXPECT_EQ(ListBreakpoints(), (BreakpointList{{"a", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_FALSE(IsRemoteConsoleOpen());
    EXPECT_FALSE(StopState().pauseRequested);
    const std::optional<DebuggerMessage> init = peer.Read();
    ASSERT_TRUE(init);
    // The length is given because the text contains zero bytes and would otherwise end after INIT.
    // An empty payload leaves four zero bytes behind the code.
    EXPECT_EQ(DebuggerTestPeer::Frame(init->code, init->payload), std::string("INIT\0\0\0\0", 8));
    // What came after STRT is the poll's.
    EXPECT_TRUE(PollUntil([] { return Breakpoints().GetBreakpoints().size() == 4; }));
}

// The start slept after every message: 200,000 breakpoints from an editor held it for 400 s.
TEST_F(DebuggerSessionTest, TheStartTakesAFloodOfBreakpointsWithoutWaitingBetweenThem) {
    std::string flood;
    for (int i = 0; i < 200000; ++i)
        flood += DebuggerTestPeer::Frame("LSET", "(30," + std::to_string(i % 50) + ");" + std::to_string(i));
    flood += DebuggerTestPeer::Frame("STRT", "");
    // Sent from its own thread, because a send this large can block until the other side reads; on
    // the test's thread the start would never get to run.
    std::thread editor([&] { peer.SendBytes(flood); });
    std::future<void> started = std::async(std::launch::async, [] { StartDebuggerSession(false); });
    const bool done = started.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Losing its editor for good ends the start of a player that is still waiting.
    if (!done) {
        peer.CloseListener();
        peer.CloseConnection();
    }
    // The join has to come before the ASSERT, which returns from the test: destroying a thread
    // that is still joinable terminates the process.
    editor.join();
    started.wait();
    ASSERT_TRUE(done);
    EXPECT_EQ(Breakpoints().GetBreakpoints().size(), 200000u);
}

// Each removal rebuilt the whole line index: one LDEL of 20,000 pairs held the player for a
// minute, and of 200,000 pairs far longer.
TEST_F(DebuggerSessionTest, ThePollRemovesAFloodOfBreakpointsWithoutWaiting) {
    std::string pairs;
    // The name follows from i % 1000 as well, so these are 1000 different pairs, each added 200
    // times, and the LDEL has to remove every copy.
    for (int i = 0; i < 200000; ++i)
        pairs += "(30," + std::to_string(i % 50) + ");" + std::to_string(i % 1000) + ";";
    std::thread editor([&] {
        peer.SendBytes(DebuggerTestPeer::Frame("LSET", pairs) + DebuggerTestPeer::Frame("LDEL", pairs) +
                       DebuggerTestPeer::Frame("LSET", "kept;7"));
    });
    // Polls as the run loop does until only the last one is left, for at most a minute.
    std::future<void> polled = std::async(std::launch::async, [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Waiting for exactly one entry works because the table is empty both before the LSET and
        // after the LDEL; a test for "few left" would stop too early.
        while (ListBreakpoints().size() != 1 && std::chrono::steady_clock::now() < end) {
            PollDebuggerMessages();
            usleep(1000);
        }
    });
    const bool done = polled.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Closing the connection releases a sender still blocked in its write, so that the join below
    // can return.
    if (!done) peer.CloseConnection();
    editor.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(ListBreakpoints(), (BreakpointList{{"kept", 7}}));
}

TEST_F(DebuggerSessionTest, ThePollTakesConsoleWordsExactlyAndPauses) {
    // The rows run in order on one session and the flag carries over. "Consolex;0" expects true
    // because "Console;1" opened it and a word that isn't an exact match changes nothing;
    // "Console;2" expects false because it closes what the row before opened.
    const struct {
        const char* payload;
        bool open; // the remote-console flag afterwards
    } kCases[] = {
        {"Console;1", true},
        {"console;0", true},
        {"Consolex;0", true},
        {"Console", true},
        {"Console;x", true},
        {"Console;0", false},
        {"Console;1;", true},
        {"Console;2", false},
        {";1", false},
        {"", false},
        {"Console;99999999999999999999", false},
    };
    for (const auto& c : kCases) {
        peer.Send("CONS", c.payload);
        // The pause serves as a marker. Messages are taken in the order sent, so once the pause
        // shows, the CONS before it has been handled and the flag can be checked.
        peer.Send("LPAU");
        ASSERT_TRUE(PollUntil([] { return StopState().pauseRequested; })) << c.payload;
        // Cleared for the next row, which would otherwise see this pause and check its flag too
        // early.
        StopState().pauseRequested = false;
        EXPECT_EQ(IsRemoteConsoleOpen(), c.open) << c.payload;
    }
    // Words that need a console do nothing without one; missing numbers do nothing at all.
    for (const char* payload :
         {"Down", "Down;13", "Down;x;0", "Char", "Char;a", "Diag;1", "Downx;13;0", "down;13;0"})
        peer.Send("CONS", payload);
    // Arriving at this pause shows that the poll got through all the words above.
    peer.Send("LPAU");
    EXPECT_TRUE(PollUntil([] { return StopState().pauseRequested; }));
}

TEST_F(DebuggerSessionTest, ThePollChangesBreakpointsAndEndsOnExit) {
    // Equal breakpoints are kept as separate entries. The LDEL takes one of the two x;1 away and
    // finds nothing for its second pair, so x;1 and y;2 are left.
    peer.Send("LSET", "x;1;x;1;y;2");
    peer.Send("LDEL", "x;1;nothing;7");
    peer.Send("LSTA", "not for the player");
    peer.Send("EXIT");
    // The handler only records the call, so the process goes on and the table can be inspected
    // after EXIT.
    ASSERT_TRUE(PollUntil([] { return g_exitCalls > 0; }));
    EXPECT_EQ(g_exitStatus, 0);
    EXPECT_EQ(ListBreakpoints(), (BreakpointList{{"x", 1}, {"y", 2}}));
    // CountAt is asked as well as the list, so that the lookup by line is shown to agree with it
    // after a removal.
    EXPECT_EQ(Breakpoints().CountAt(1, "x"), 1u);
    EXPECT_EQ(Breakpoints().CountAt(2, "y"), 1u);
    EXPECT_EQ(Breakpoints().CountAt(2, "x"), 0u);
}

class ConsoleTestClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return 1000; }
};

// The remote console drives the game's console with exactly these words; others, and words
// without their numbers, do nothing.
TEST_F(DebuggerSessionTest, ConsoleWordsDriveTheGamesConsole) {
    // Each object is built on the ones above it, so the order matters; they are destroyed in
    // reverse, the console before the control it refers to.
    TQuelvarineGame game;
    ConsoleTestClock clock;
    TGameControl control{game, clock, nullptr, nullptr};
    TDebugConsole console(control, nullptr, nullptr);
    SetDebuggerConsole(&console);
    // The steps build on each other. "Char;ab" types two letters and "Down;8;0" takes the last one
    // off, which leaves "a". Wrong case, an extra letter or a missing number must leave that "a"
    // and the statistics flag as they were, and closing the console keeps the typed line.
    const struct {
        const char* payload;
        bool open;
        const char* input;
        bool statistics;
    } kSteps[] = {
        {"Console;1", true, "", false},  {"Char;ab", true, "ab", false}, {"Down;8;0", true, "a", false},
        {"Downx;8;0", true, "a", false}, {"down;8;0", true, "a", false}, {"Down;8", true, "a", false},
        {"Down;x;0", true, "a", false},  {"Char", true, "a", false},     {"Diag;1", true, "a", true},
        {"diag;0", true, "a", true},     {"Diag;0", true, "a", false},   {"Console;0", false, "a", false},
    };
    for (const auto& step : kSteps) {
        peer.Send("CONS", step.payload);
        peer.Send("LPAU");
        ASSERT_TRUE(PollUntil([] { return StopState().pauseRequested; })) << step.payload;
        StopState().pauseRequested = false;
        EXPECT_EQ(console.IsOpen(), step.open) << step.payload;
        EXPECT_EQ(console.GetInputLine().ToUtf8(), step.input) << step.payload;
        EXPECT_EQ(console.GetStatisticsOverlay(), step.statistics) << step.payload;
    }
    // The session holds a pointer to a local object, so it is cleared before the console goes out
    // of scope.
    SetDebuggerConsole(nullptr);
}

TEST(BreakpointTableTest, PayloadsWithMissingOrBadTokensChangeNothingForThatPair) {
    // A line number must be a whole int32 and nothing else: 2147483647 is taken and 2147483648 is
    // not, a minus sign is fine, a leading space or trailing letter isn't. The name may be empty
    // or hold bytes that aren't UTF-8. A bad pair is skipped as a pair, so "a;x;b;2" still adds b.
    const struct {
        const char* payload;
        BreakpointList added;
    } kCases[] = {
        {"", {}},
        {"a", {}},
        {"a;", {}},
        {"a;;", {}},
        {"a;x", {}},
        {"a;-3", {{"a", -3}}},
        {"a;3x", {}},
        {"a; 3", {}},
        {"a;2147483647", {{"a", 2147483647}}},
        {"a;2147483648", {}},
        {"a;99999999999999999999", {}},
        {";5", {{"", 5}}},
        {"a;1;b", {{"a", 1}}},
        {"a;x;b;2", {{"b", 2}}},
        {"a\xff;1", {{"a\xff", 1}}},
    };
    for (const auto& c : kCases) {
        BreakpointTable table;
        table.AddFromPayload(c.payload);
        BreakpointList list;
        for (const Breakpoint& breakpoint : table.GetBreakpoints())
            list.emplace_back(breakpoint.name, breakpoint.line);
        EXPECT_EQ(list, c.added) << c.payload;
        // Removing the same payload removes exactly what was added.
        table.RemoveFromPayload(c.payload);
        EXPECT_TRUE(table.GetBreakpoints().empty()) << c.payload;
    }
}

TEST(BreakpointTableTest, RemovalKeepsTheLineIndexOfLaterBreakpoints) {
    BreakpointTable table;
    std::string payload;
    for (int i = 0; i < 10000; ++i)
        payload += "s" + std::to_string(i % 7) + ";" + std::to_string(i % 100) + ";";
    table.AddFromPayload(payload);
    ASSERT_EQ(table.GetBreakpoints().size(), 10000u);
    // s3 on line 3: i = 3, 703, 1403, ... (i % 7 == 3 and i % 100 == 3).
    const size_t before = table.CountAt(3, "s3");
    ASSERT_GT(before, 1u);
    EXPECT_TRUE(table.Remove("s0", 0));
    EXPECT_FALSE(table.Remove("s7", 3)); // no such name
    EXPECT_EQ(table.CountAt(3, "s3"), before);
    EXPECT_TRUE(table.Remove("s3", 3));
    EXPECT_EQ(table.CountAt(3, "s3"), before - 1);
    // Names are compared with their case.
    EXPECT_EQ(table.CountAt(3, "S3"), 0u);

    // Of equal ones the first goes: the others keep their order.
    BreakpointTable ordered;
    ordered.AddFromPayload("x;1;y;2;x;1;z;3");
    EXPECT_TRUE(ordered.Remove("x", 1));
    std::vector<std::pair<std::string, int32_t>> left;
    for (const Breakpoint& breakpoint : ordered.GetBreakpoints())
        left.emplace_back(breakpoint.name, breakpoint.line);
    EXPECT_EQ(left, (std::vector<std::pair<std::string, int32_t>>{{"y", 2}, {"x", 1}, {"z", 3}}));
    EXPECT_EQ(ordered.CountAt(1, "x"), 1u);
    // A second x;1 is still there, so the line must stay known until that one is removed too.
    EXPECT_TRUE(ordered.HasLine(1));
    EXPECT_TRUE(ordered.Remove("x", 1));
    EXPECT_FALSE(ordered.HasLine(1));
}

} // namespace
