// Benchmarks of the script debugger: fib(27) and a 10,000-deep recursion in the engine's Lua
// state with no hook, an empty hook, the debug hook without breakpoints and the Lua call
// profile; and a frame of 500 profiler sections built and sent as "PFFR".
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <lua.hpp>

#include <string>
#include <thread>

#include "devtools/LuaDebugger.h"
#include "devtools/LuaProfiler.h"
#include "devtools/TFrameProfiler.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

// Times Lua calls under four hook settings, and the sending of profiler frames over a loopback
// socket. A HookMode value travels as the benchmark's argument: DenseRange hands out 0 to 3,
// BenchState prepares the Lua state for it, and RunCall uses it as the index of the label, so the
// order here must match kNames. Hook and profiling modes outlast a run, so RunCall clears them
// afterwards.
enum HookMode : int64_t { kNoHook, kEmptyHook, kDebugHook, kLuaProfile };

// The addition after the inner call keeps deep from being a tail call, so deep(10000) really holds
// 10,001 calls open at once. fib(27) makes 635,621 calls but never nests deeply.
const char kFunctions[] = "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
                          "function deep(n) if n == 0 then return 0 end return 1 + deep(n - 1) end\n";

void EmptyHook(lua_State*, lua_Debug*) {}

lua_State* BenchState(HookMode mode) {
    SetLogLevel(LOG_ERROR);
    lua_State* state = OpenLuaState();
    // The functions are loaded once, which relies on OpenLuaState handing back the same state each
    // time. A failed load leaves the flag false and is tried again on the next call.
    static bool loaded = false;
    if (!loaded) loaded = luaL_dostring(state, kFunctions) == LUA_OK;
    SetProfilingModes(false, mode == kLuaProfile);
    ResetLuaProfile();
    if (mode == kEmptyHook) lua_sethook(state, EmptyHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE, 0);
    // Both modes install the same hook; they differ only in the profiling flag set above.
    if (mode == kDebugHook || mode == kLuaProfile) InstallLuaDebugHook(state);
    return state;
}

void RunCall(benchmark::State& bench, const char* function, int argument) {
    const HookMode mode = HookMode(bench.range(0));
    lua_State* state = BenchState(mode);
    for (auto _ : bench) {
        lua_getglobal(state, function);
        lua_pushinteger(state, argument);
        if (lua_pcall(state, 1, 1, 0) != LUA_OK) bench.SkipWithError(lua_tostring(state, -1));
        benchmark::DoNotOptimize(lua_tointeger(state, -1));
        // Clears the result or the error message, so the stack does not grow from pass to pass.
        lua_settop(state, 0);
        LuaProfileEndCall();
    }
    lua_sethook(state, nullptr, 0, 0);
    SetProfilingModes(false, false);
    ResetLuaProfile();
    static const char* const kNames[] = {"no hook", "empty hook", "debug hook", "Lua profile"};
    bench.SetLabel(kNames[mode]);
}

void BM_Fib27(benchmark::State& bench) {
    RunCall(bench, "fib", 27);
}
BENCHMARK(BM_Fib27)->DenseRange(kNoHook, kLuaProfile)->Unit(benchmark::kMillisecond);

void BM_Recursion10000(benchmark::State& bench) {
    RunCall(bench, "deep", 10000);
}
BENCHMARK(BM_Recursion10000)->DenseRange(kNoHook, kLuaProfile)->Unit(benchmark::kMillisecond);

// A frame of 500 main-thread sections (nested ten deep in fifty groups) to a reading peer.
void BM_FrameReport500Sections(benchmark::State& bench) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    // The listener was bound to port 0, so the system chose the port and getsockname read it back.
    // The listen queue lets connecting and accepting happen on one thread.
    TDebuggerLink::Connect("127.0.0.1", ntohs(address.sin_port));
    const int peer = accept(listener, nullptr, nullptr);
    // Keeps draining the socket so that a full buffer does not stall the sender.
    std::thread reader([peer] {
        char buffer[65536];
        while (read(peer, buffer, sizeof buffer) > 0) {
        }
    });
    TFrameProfiler profiler;
    for (auto _ : bench) {
        bench.PauseTiming();
        for (int group = 0; group < 50; ++group) {
            for (int level = 0; level < 10; ++level)
                profiler.BeginSection(level, "section " + std::to_string(level), -1);
            for (int level = 0; level < 10; ++level)
                profiler.EndSection(level, -1);
        }
        bench.ResumeTiming();
        profiler.EndFrame();
    }
    TDebuggerLink::Disconnect();
    // Ends the reader's blocking read; the descriptor is closed only after the join, when no
    // thread uses it.
    shutdown(peer, SHUT_RDWR);
    reader.join();
    close(peer);
    close(listener);
}
BENCHMARK(BM_FrameReport500Sections)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
