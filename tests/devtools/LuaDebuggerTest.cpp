// Lua stops against the test peer: breakpoints by chunk name, stepping over, into and out, the
// stop report's frames and values, LSRC, LVAL, the hook's pseudo frame and Lua errors. The
// peer queues its commands before the script runs; each stop takes them in order.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "data/model/TQuelvarineObject.h"
#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "devtools/LuaDebugger.h"
#include "devtools/LuaErrorRecords.h"
#include "devtools/ScriptStops.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"
#include "platform/TMutex.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/devtools/StopReportReader.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// f is called on line 5; its body is lines 2 and 3.
const char kCallScript[] = "local function f()\n"
                           "  local x = 1\n"
                           "  return x\n"
                           "end\n"
                           "local y = f()\n"
                           "local z = y + 1\n";

class LuaDebuggerTest : public LuaGameTest {
protected:
    void SetUp() override {
        LuaGameTest::SetUp();
        ResetDebuggerSession();
        InstallScriptDebuggerFunctions();
        ASSERT_TRUE(peer.ConnectLink());
        InstallLuaDebugHook(state);
    }
    void TearDown() override {
        lua_sethook(state, nullptr, 0, 0);
        TDebuggerLink::Disconnect();
        TScriptDevTools::Install({});
        ResetDebuggerSession();
        LuaGameTest::TearDown();
    }

    // Runs code as the chunk name with "debugfunc" as the message handler, as the engine does.
    void RunChunk(const std::string& code, const std::string& name) {
        lua_getglobal(state, "debugfunc");
        ASSERT_EQ(luaL_loadbuffer(state, code.data(), code.size(), name.c_str()), LUA_OK);
        lua_pcall(state, 0, 0, 1);
        lua_settop(state, 0);
    }
    // The messages of the stops, each LSTA read as a report.
    std::vector<StopReport> Stops(const std::vector<DebuggerMessage>& messages) {
        std::vector<StopReport> stops;
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].code != "LSTA") continue;
            stops.push_back(ReadStopReport(messages[i].payload));
            EXPECT_TRUE(stops.back().complete) << messages[i].payload;
            EXPECT_TRUE(i + 1 < messages.size() && messages[i + 1].code == "LBRK");
        }
        return stops;
    }
    std::vector<int> StopLines(const std::vector<DebuggerMessage>& messages) {
        std::vector<int> lines;
        for (const StopReport& stop : Stops(messages))
            lines.push_back(stop.frames.empty() ? -100 : stop.frames[0].line);
        return lines;
    }

    DebuggerTestPeer peer;
};

TEST_F(LuaDebuggerTest, BreakpointsStopByExactChunkNameAndEachDuplicateStops) {
    Breakpoints().AddFromPayload("Hall.lua;2;Hall.lua;2;hall.lua;3;Hall.lua;6");
    for (int i = 0; i < 3; ++i)
        peer.Send("LCON");
    RunChunk(kCallScript, "Hall.lua");
    EXPECT_EQ(StopLines(peer.ReadUntilQuiet()), (std::vector<int>{2, 2, 6}));
}

TEST_F(LuaDebuggerTest, TheReportListsEveryFrameWithItsUpvaluesAndLocals) {
    Breakpoints().Add("Hall.lua", 3);
    peer.Send("LCON");
    RunChunk("local up = 7\n"
             "local function g(a) local s = 'x\\0y'; local t = {}\n"
             "  return a + up\n"
             "end\n"
             "g(true and 5)\n",
             "Hall.lua");
    const std::vector<StopReport> stops = Stops(peer.ReadUntilQuiet());
    ASSERT_EQ(stops.size(), 1u);
    const StopReport& stop = stops[0];
    EXPECT_EQ(stop.message, "");
    ASSERT_EQ(stop.frames.size(), 2u);
    EXPECT_EQ(stop.frames[0].source, "Hall.lua");
    EXPECT_EQ(stop.frames[0].function, "g");
    EXPECT_EQ(stop.frames[0].line, 3);
    EXPECT_EQ(stop.frames[1].function, "");
    EXPECT_EQ(stop.frames[1].line, 5);
    const StopReportVariable up = FindVariable(stop.frames[0].upvalues, "up");
    EXPECT_EQ(up.type, LUA_TNUMBER);
    EXPECT_EQ(up.value, "7.000000");
    EXPECT_EQ(FindVariable(stop.frames[0].locals, "a").value, "5.000000");
    // The zero byte is sent and counted.
    EXPECT_EQ(FindVariable(stop.frames[0].locals, "s").value, std::string("x\0y", 3));
    EXPECT_EQ(FindVariable(stop.frames[0].locals, "t").value, "{}");
    EXPECT_EQ(FindVariable(stop.frames[0].locals, "t").type, LUA_TTABLE);
    EXPECT_EQ(FindVariable(stop.frames[1].locals, "up").value, "7.000000");
}

TEST_F(LuaDebuggerTest, StepOverAStepAndStepOut) {
    const struct {
        const char* name;
        int breakpoint;
        std::vector<const char*> commands; // then LCON
        std::vector<int> lines;            // frame 0's line at each stop
        std::vector<size_t> depths;        // frames at each stop
    } kCases[] = {
        // Over the call on line 5: the next line of the same function, never inside f.
        {"step over a call", 5, {"LSTO"}, {5, 6}, {1, 1}},
        // Over a line of f: its next line.
        {"step over in f", 2, {"LSTO"}, {2, 3}, {2, 2}},
        // Out of f: the first line after it returned.
        {"step out", 2, {"LRET"}, {2, 6}, {2, 1}},
        // A step on the calling line stops at f's call event, before the line event of its
        // first line, which the next step reaches.
        {"step into", 5, {"LSTP", "LSTP"}, {5, 2, 2}, {1, 2, 2}},
    };
    for (const auto& c : kCases) {
        Breakpoints().Clear();
        Breakpoints().Add("Hall.lua", c.breakpoint);
        for (const char* command : c.commands)
            peer.Send(command);
        peer.Send("LCON");
        RunChunk(kCallScript, "Hall.lua");
        const std::vector<DebuggerMessage> messages = peer.ReadUntilQuiet();
        EXPECT_EQ(StopLines(messages), c.lines) << c.name;
        std::vector<size_t> depths;
        for (const StopReport& stop : Stops(messages))
            depths.push_back(stop.frames.size());
        EXPECT_EQ(depths, c.depths) << c.name;
    }
}

TEST_F(LuaDebuggerTest, SourceAndValueRequestsAreAnsweredWhileStopped) {
    TQelObjRef script =
        game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    script.SetString(XmlId::ScriptScript, TUtf8String("a = 1<br/>b = 2"),
                     TQuelvarineObject::kQuietIfDifferent);
    Run("answer = 42");
    Breakpoints().Add("Hall.lua", 1);
    peer.Send("LSRC", wxString(GetObjectIdText(script)).ToUtf8());
    peer.Send("LSRC", "(30,99999)");
    peer.Send("LSRC", std::string(1 << 20, '('));
    peer.Send("LVAL", "1+1");
    peer.Send("LVAL", "answer");
    peer.Send("LVAL", "1+");
    peer.Send("LVAL", "error('no')");
    peer.Send("LCON");
    RunChunk("local q = 1\n", "Hall.lua");
    std::vector<DebuggerMessage> answers;
    for (const DebuggerMessage& message : peer.ReadUntilQuiet())
        if (message.code == "LSRC" || message.code == "LVAL") answers.push_back(message);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].code, "LSRC");
    EXPECT_EQ(answers[0].payload, "a = 1\nb = 2");
    EXPECT_EQ(answers[1].payload, "3;1+1;8;2.000000;");
    EXPECT_EQ(answers[2].payload, "6;answer;9;42.000000;");
    EXPECT_EQ(answers[3].payload.rfind("2;1+;", 0), 0u) << answers[3].payload;
    EXPECT_NE(answers[3].payload.find("near <eof>"), std::string::npos) << answers[3].payload;
    EXPECT_NE(answers[4].payload.find("no;"), std::string::npos) << answers[4].payload;
}

TEST_F(LuaDebuggerTest, AStopInAHookEndsWithTheHooksPseudoFrame) {
    Breakpoints().Add("Hall.lua", 1);
    peer.Send("LCON");
    SetCurrentHookName("MouseEventHandler");
    RunChunk("local q = 1\n", "Hall.lua");
    SetCurrentHookName("");
    const std::vector<DebuggerMessage> messages = peer.ReadUntilQuiet();
    ASSERT_FALSE(messages.empty());
    const std::string& report = messages[0].payload;
    const std::string pseudo = "18;#MouseEventHandler;0;;-1;0;;0;;";
    ASSERT_GE(report.size(), pseudo.size());
    EXPECT_EQ(report.substr(report.size() - pseudo.size()), pseudo);
}

TEST_F(LuaDebuggerTest, PauseStopsAtTheNextEventAndExitEndsTheStop) {
    int exitStatus = -1;
    static int* status = nullptr;
    status = &exitStatus;
    SetDebuggerExitFunction([](int code) { *status = code; });
    peer.Send("LPAU");
    // Polled as the run loop does; the pause waits for the next script event.
    for (int i = 0; i < 200 && !StopState().pauseRequested; ++i) {
        PollDebuggerMessages();
        usleep(1000);
    }
    ASSERT_TRUE(StopState().pauseRequested);
    peer.Send("EXIT");
    RunChunk("local q = 1\nlocal r = 2\n", "Hall.lua");
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(Stops(peer.ReadUntilQuiet()).size(), 1u);
    SetDebuggerExitFunction(nullptr);
}

TEST_F(LuaDebuggerTest, ALuaErrorStopsIsLoggedWithItsTracebackAndRecorded) {
    const std::string kBoom = "[string \"Hall.lua\"]:2: boom";
    LogRecorder log(LOG_INFO);
    SetCurrentHookName("KeyEventHandler");
    peer.Send("LCON");
    RunChunk("local n = 3\nerror('boom')\n", "Hall.lua");
    SetCurrentHookName(nullptr);
    const std::vector<StopReport> stops = Stops(peer.ReadUntilQuiet());
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].message, kBoom);
    // The handler and "debugfunc" come first, then the code that raised the error.
    ASSERT_GE(stops[0].frames.size(), 3u);
    EXPECT_EQ(stops[0].frames[0].source, "=[C]");
    EXPECT_NE(stops[0].frames[1].source.find("function debugfunc"), std::string::npos);

    ASSERT_FALSE(LuaErrorRecords().empty());
    const LuaErrorRecord& record = LuaErrorRecords().back();
    EXPECT_EQ(record.message, kBoom);
    EXPECT_EQ(record.hookName, "KeyEventHandler");
    bool sawChunk = false;
    for (const LuaStackFrameRecord& frame : record.frames)
        if (frame.source == "Hall.lua" && frame.currentLine == 2) {
            sawChunk = true;
            EXPECT_NE(std::find(frame.locals.begin(), frame.locals.end(), "n 3.000000"), frame.locals.end());
        }
    EXPECT_TRUE(sawChunk);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), kBoom), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "stack traceback:"), lines.end());
}

TEST_F(LuaDebuggerTest, WithTheRemoteConsoleOpenErrorsAreRecordedWithoutStopping) {
    peer.Send("CONS", "Console;1");
    for (int i = 0; i < 200 && !IsRemoteConsoleOpen(); ++i) {
        PollDebuggerMessages();
        usleep(1000);
    }
    ASSERT_TRUE(IsRemoteConsoleOpen());
    const size_t before = LuaErrorRecords().size();
    RunChunk("error('quiet')\n", "Hall.lua");
    EXPECT_TRUE(peer.ReadUntilQuiet().empty());
    EXPECT_TRUE(LuaErrorRecords().size() == before + 1 || LuaErrorRecords().size() == kMaxLuaErrorRecords);
    EXPECT_EQ(LuaErrorRecords().back().message, "[string \"Hall.lua\"]:1: quiet");
}

// A writer of the log holds LogLock and waits for DebuggerLinkLock, which the stop holds: a line
// that LVAL's code logs must wait until the stop has let the link lock go, or both wait forever.
TEST_F(LuaDebuggerTest, LinesLoggedWhileStoppedAreWrittenAfterTheStop) {
    LogRecorder log(LOG_INFO);
    Breakpoints().Add("Hall.lua", 1);
    std::atomic<bool> writerHoldsLog{false};
    std::thread writer([&] {
        LogLock().Lock();
        writerHoldsLog = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        DebuggerLinkLock().Lock(); // the stop holds it by now
        DebuggerLinkLock().Unlock();
        LogLock().Unlock();
    });
    while (!writerHoldsLog)
        std::this_thread::yield();
    std::thread editor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        peer.Send("LVAL", "print('while stopped')");
        peer.Send("LCON");
    });
    auto run = std::async(std::launch::async, [&] { RunChunk("local q = 1\n", "Hall.lua"); });
    if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the stop and the log writer wait for each other";
        std::_Exit(1);
    }
    editor.join();
    writer.join();
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "while stopped"), lines.end());
}

// The editor's end closes while a script is stopped: the link connects again and the stop takes
// its commands from the new connection.
TEST_F(LuaDebuggerTest, AStopGoesOnOverTheNewConnectionWhenThePeerClosesMidway) {
    Breakpoints().Add("Hall.lua", 1);
    bool continued = false;
    std::thread editor([&] {
        // On a failure the link is dropped, which ends the stop.
        const std::optional<DebuggerMessage> report = peer.Read(5000);
        peer.CloseConnection();
        if (!report || report->code != "LSTA" || !peer.Accept(5000)) return TDebuggerLink::Disconnect();
        peer.Send("LCON");
        continued = true;
    });
    RunChunk("local q = 1\n", "Hall.lua");
    editor.join();
    EXPECT_TRUE(continued);
}

// Value texts of the value on top of the stack.
TEST_F(LuaDebuggerTest, ValueTexts) {
    const struct {
        const char* expression;
        std::string text;
    } kCases[] = {
        {"true", "1"},
        {"false", "0"},
        {"nil", "nil"},
        {"3", "3.000000"},
        {"-0.5", "-0.500000"},
        {"'a\\0b'", std::string("a\0b", 3)},
        {"print", "function"},
        {"coroutine.create(print)", "thread"},
        {"{{1}}", "{1={...}}"},
        // Integer parts of keys: 0 gives no key, huge ones are clamped.
        {"{[0.5]=1}", "{1.000000}"},
        {"{[1e20]=1}", "{2147483647=1.000000}"},
        {"{[-1e20]=1}", "{-2147483648=1.000000}"},
        {"{[true]=1}", "{<key>=1.000000}"},
        {"{x='y'}", "{x=y}"},
    };
    for (const auto& c : kCases) {
        ASSERT_EQ(luaL_dostring(state, (std::string("return ") + c.expression).c_str()), LUA_OK)
            << c.expression;
        EXPECT_EQ(LuaValueText(state, true), c.text) << c.expression;
        lua_settop(state, 0);
    }
}

TEST_F(LuaDebuggerTest, HugeNumbersAreWrittenInFull) {
    lua_pushnumber(state, 1e308);
    const std::string text = LuaValueText(state, true);
    EXPECT_EQ(text.size(), 309u + 7u);
    EXPECT_EQ(text.rfind("100000000000000001097906362944045541740", 0), 0u);
    EXPECT_EQ(text.substr(309), ".000000");
    lua_settop(state, 0);
}

TEST_F(LuaDebuggerTest, ALargeTableStopsGrowingAfterAHundredBytesAndItsNumberKeysStayNumbers) {
    ASSERT_EQ(luaL_dostring(state, "local t = {} for i = 1, 500 do t[i] = i end t.name = 'n' return t"),
              LUA_OK);
    const std::string text = LuaValueText(state, true);
    EXPECT_GE(text.size(), 100u);
    EXPECT_LT(text.size(), 140u);
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.rfind("{1=1.000000,2=2.000000,", 0), 0u) << text;
    // The traversal saw every key as a number: none became a string in the table.
    ASSERT_EQ(lua_gettop(state), 1);
    lua_setglobal(state, "t");
    EXPECT_EQ(Eval("math.type(next(t))"), "integer");
    EXPECT_EQ(Eval("#t"), "500");
}

} // namespace
