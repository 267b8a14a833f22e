// The events at which a chain of steps stops, compared with the events that the Lua 5.4
// interpreter's own debug.sethook reports for the same chunk: every call, return and line, in
// the same order and at the same current lines.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdio>
#include <fstream>

#include "devtools/DebuggerSession.h"
#include "devtools/LuaDebugger.h"
#include "devtools/ScriptStops.h"
#include "platform/TDebuggerLink.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/devtools/StopReportReader.h"
#include "tests/platform/TempFolder.h"

namespace {

const char kStepChunk[] = "local function f(a)\n"
                          "  local b = a + 1\n"
                          "  if b > 2 then\n"
                          "    b = b * 2\n"
                          "  end\n"
                          "  return b\n"
                          "end\n"
                          "local x = f(1)\n"
                          "x = f(x) + f(0)\n"
                          "for i = 1, 2 do x = x + i end\n";

// "event line" per hook event of the chunk, from the lua5.4 program; empty when it cannot run.
std::vector<std::string> InterpreterEvents(const TempFolder& folder) {
    const std::string chunkPath = folder.Os("chunk.lua"), driverPath = folder.Os("driver.lua");
    std::ofstream(chunkPath) << kStepChunk;
    std::ofstream(driverPath) << "local chunk = assert(loadfile(arg[1]))\n"
                                 "local record = false\n"
                                 "debug.sethook(function(event) if record then "
                                 "print((event == 'line' or event == 'count') and 'line' or event, "
                                 "debug.getinfo(2, 'l').currentline) end "
                                 "end, 'crl')\n"
                                 "record = true; chunk(); record = false\n";
    const std::string command = "lua5.4 " + driverPath + " " + chunkPath + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::string> events;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        for (char& c : text)
            if (c == '\t') c = ' ';
        events.push_back(text);
    }
    return pclose(pipe) == 0 ? events : std::vector<std::string>();
}

TEST(LuaHookOrder, StepsStopAtTheEventsTheInterpreterReports) {
    TempFolder folder;
    const std::vector<std::string> expected = InterpreterEvents(folder);
    if (expected.empty()) GTEST_SKIP() << "lua5.4 cannot run here";

    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    ResetDebuggerSession();
    DebuggerTestPeer peer;
    ASSERT_TRUE(peer.ConnectLink());
    InstallLuaDebugHook(state);
    // A pause, then one step per event: each stop is one event.
    for (size_t i = 0; i < expected.size(); ++i)
        peer.Send("LSTP");
    peer.Send("LCON");
    StopState().pauseRequested = true;
    ASSERT_EQ(luaL_loadbuffer(state, kStepChunk, sizeof kStepChunk - 1, "=chunk"), LUA_OK);
    ASSERT_EQ(lua_pcall(state, 0, 0, 0), LUA_OK);
    lua_sethook(state, nullptr, 0, 0);

    std::vector<int> stoppedLines;
    for (const DebuggerMessage& message : peer.ReadUntilQuiet())
        if (message.code == "LSTA") stoppedLines.push_back(ReadStopReport(message.payload).frames.at(0).line);
    std::vector<int> expectedLines;
    for (const std::string& event : expected)
        expectedLines.push_back(std::stoi(event.substr(event.find(' ') + 1)));
    EXPECT_EQ(stoppedLines, expectedLines);

    TDebuggerLink::Disconnect();
    ResetDebuggerSession();
    lua_close(state);
}

} // namespace
