// The Lua call profile: the tree the hook builds from a script, the report's form with object
// names for references, each call's own time against a busy function, a call path as deep as a
// 100,000-level recursion, the reports while the game runs and the shutdown report.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <sstream>
#include <thread>

#include "devtools/DebuggerSession.h"
#include "devtools/LuaDebugger.h"
#include "devtools/LuaProfiler.h"
#include "platform/TDebuggerLink.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/lua/LuaTestGame.h"

namespace {

std::vector<std::string> ProfileFields(const std::string& report) {
    std::vector<std::string> fields;
    std::stringstream in(report);
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(field);
    return fields;
}

class LuaProfilerTest : public LuaGameTest {
protected:
    void SetUp() override {
        LuaGameTest::SetUp();
        ResetLuaProfile();
        ResetDebuggerSession();
    }
    void TearDown() override {
        lua_sethook(state, nullptr, 0, 0);
        SetProfilingModes(false, false);
        ResetLuaProfile();
        TDebuggerLink::Disconnect();
        LuaGameTest::TearDown();
    }
};

TEST_F(LuaProfilerTest, TheHookBuildsCallPathsKeyedBySourceCallLineAndName) {
    SetProfilingModes(false, true);
    InstallLuaDebugHook(state);
    const std::string code = "local function leaf() return 1 end\n"
                             "local function mid() return leaf() + leaf() end\n"
                             "mid()\n";
    ASSERT_EQ(luaL_loadbuffer(state, code.data(), code.size(), "=game"), LUA_OK);
    ASSERT_EQ(lua_pcall(state, 0, 0, 0), LUA_OK);
    LuaProfileEndCall();
    lua_sethook(state, nullptr, 0, 0);
    const std::vector<std::string> fields = ProfileFields(BuildLuaProfileReport());
    // 1 root (the chunk) with its total, self, counted name and children.
    ASSERT_GE(fields.size(), 8u);
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[4], "=game:0");
    EXPECT_GE(std::stod(fields[1]), std::stod(fields[2]));
    // The chunk's one child: mid called from line 3, whose one child is leaf called from line 2.
    EXPECT_EQ(fields[5], "1");
    EXPECT_EQ(fields[9], "=game:3:mid");
    EXPECT_EQ(fields[10], "1");
    EXPECT_EQ(fields[14], "=game:2:leaf");
    EXPECT_EQ(fields[15], "0");
}

// Total (0) or own (1) times summed over the report's entries, by the end of their names.
double Times(const std::string& report, const std::string& nameEnd, size_t own) {
    const std::vector<std::string> fields = ProfileFields(report);
    double sum = 0;
    // Five fields an entry: total, own, name length, name, child count; the root count first.
    for (size_t i = 1; i + 4 < fields.size(); i += 5)
        if (fields[i + 3].size() >= nameEnd.size() &&
            fields[i + 3].compare(fields[i + 3].size() - nameEnd.size(), nameEnd.size(), nameEnd) == 0)
            sum += std::stod(fields[i + own]);
    return sum;
}

// A frame's hook chunk calls a function that calls one that works 30 ms (reading the clock);
// between the frames the engine works 60 ms outside Lua. Each function's own time is its own:
// the busy one and the clock it reads have it, their callers next to nothing, and the engine's
// time goes to nobody (it went to the last function that returned, or to the chunk until the
// next frame's first call).
TEST_F(LuaProfilerTest, EachCallsOwnTimeIsItsOwnAndTheEngineTimeBetweenFramesIsNobodys) {
    SetProfilingModes(false, true);
    InstallLuaDebugHook(state);
    const auto run = [&](const std::string& code, const char* name) {
        ASSERT_EQ(luaL_loadbuffer(state, code.data(), code.size(), name), LUA_OK);
        ASSERT_EQ(lua_pcall(state, 0, 0, 0), LUA_OK);
    };
    run("function busy() local t = os.clock() while os.clock() - t < 0.03 do end end\n"
        "function frame() busy() end\n",
        "=setup");
    for (int i = 0; i < 3; ++i) {
        run("frame()", "=hook");
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    lua_sethook(state, nullptr, 0, 0);
    const std::string report = BuildLuaProfileReport();
    EXPECT_GE(Times(report, ":busy", 0), 85.0) << report;
    EXPECT_LT(Times(report, ":frame", 1), 20.0) << report;
    EXPECT_LT(Times(report, "=hook:0", 1), 20.0) << report;
    EXPECT_LT(Times(report, "=setup:0", 1), 20.0) << report;
    EXPECT_LT(Times(report, "=hook:0", 0), Times(report, ":busy", 0) + 20.0) << report;
}

TEST_F(LuaProfilerTest, ReferencesInNamesBecomeObjectNames) {
    const std::string door = wxString(GetObjectIdText(this->door)).ToUtf8();
    EnterLuaProfilePath({door + ":14:update", "(5,99999):3:draw", "(bad:1"});
    LuaProfileEndCall();
    const std::string report = BuildLuaProfileReport();
    EXPECT_NE(report.find(";14;Door:14:update;"), std::string::npos) << report;
    EXPECT_NE(report.find(";16;(5,99999):3:draw;"), std::string::npos) << report;
    EXPECT_NE(report.find(";6;(bad:1;0;"), std::string::npos) << report;
}

TEST_F(LuaProfilerTest, AHundredThousandLevelDeepPathIsReportedWithoutRecursion) {
    std::vector<std::string> path(100000, "deep:1:f");
    path.front() = "deep:0";
    EnterLuaProfilePath(path);
    LuaProfileEndCall();
    const std::string report = BuildLuaProfileReport();
    const std::vector<std::string> fields = ProfileFields(report);
    // Five fields a node (total, self, count, name, children) and the root count first.
    EXPECT_EQ(fields.size(), 1u + 5u * path.size());
    EXPECT_EQ(fields.back(), "0");
    // Every total holds the innermost self time, so all are at least the last one.
    EXPECT_GE(std::stod(fields[1]), std::stod(fields[fields.size() - 5]));
}

TEST_F(LuaProfilerTest, ShutdownSendsTheProfileOnlyWhenLuaRan) {
    DebuggerTestPeer peer;
    ASSERT_TRUE(peer.ConnectLink());
    SendLuaProfile(); // nothing ran: nothing sent, no wait
    EXPECT_FALSE(peer.Read(100));
    EnterLuaProfilePath({"=game:0"});
    LuaProfileEndCall();
    const std::string expected = BuildLuaProfileReport();
    std::thread sender(SendLuaProfile);
    const std::optional<DebuggerMessage> message = peer.Read(3000);
    sender.join();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->code, "PFLU");
    EXPECT_EQ(message->payload, expected);
}

} // namespace
