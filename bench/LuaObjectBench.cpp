// Benchmarks of the Lua object class and the hook runner: a million field reads and writes
// through an object userdata against a plain Lua table, and a million hook calls with two
// arguments and one result slot against a bare lua_pcall.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/HookCalls.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

namespace {

// Loop rounds or calls in one benchmark pass. The item rate counts these: a pass of 100 ms means
// 10 million items per second, or 100 ns each.
constexpr int kCount = 1000000;

// Both loops have the same body, so their difference in time comes from what o is. Each read sees
// the value written in the round before; a table loop of 1,000,000 rounds returns 49,500,000. The
// literals are joined without a separator, so the space at the end of each line keeps "end" and
// "function" apart.
const char kLoops[] =
    "function objectLoop(n) local o = Scenes.Hall local sum = 0 "
    "  for i = 1, n do sum = sum + o.MusicVolume o.MusicVolume = i % 100 end return sum end "
    "function tableLoop(n) local o = {MusicVolume = 0} local sum = 0 "
    "  for i = 1, n do sum = sum + o.MusicVolume o.MusicVolume = i % 100 end return sum end "
    "function add(a, b) return a + b end";

// A game with one scene, Hall, which objectLoop looks up by name, and the Lua environment set up
// on it. The destructor closes the environment in its body, before the game member is destroyed.
// The state is borrowed from that environment and must not be closed separately.
struct LuaGame {
    LuaGame() {
        SetLogLevel(LOG_ERROR);
        TQelObjRef hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        SetupLuaEnvironment(&game, u"", u"");
        state = GetLuaState();
        luaL_dostring(state, kLoops);
    }
    ~LuaGame() { CloseLuaEnvironment(); }
    TQuelvarineGame game;
    lua_State* state;
};

// Calls the named Lua function once per pass with kCount as its argument. The global lookup and
// the call are thus spread over a million rounds, and the field accesses dominate. The pop keeps
// the stack level between passes.
void RunLoop(benchmark::State& bench, const char* function) {
    LuaGame lua;
    for (auto _ : bench) {
        lua_getglobal(lua.state, function);
        lua_pushinteger(lua.state, kCount);
        lua_call(lua.state, 1, 1);
        benchmark::DoNotOptimize(lua_tointeger(lua.state, -1));
        lua_pop(lua.state, 1);
    }
    bench.SetItemsProcessed(bench.iterations() * kCount);
}

void BM_ObjectFieldReadWrite(benchmark::State& bench) {
    RunLoop(bench, "objectLoop");
}
BENCHMARK(BM_ObjectFieldReadWrite)->Unit(benchmark::kMillisecond);

void BM_PlainTableFieldReadWrite(benchmark::State& bench) {
    RunLoop(bench, "tableLoop");
}
BENCHMARK(BM_PlainTableFieldReadWrite)->Unit(benchmark::kMillisecond);

void BM_HookCall(benchmark::State& bench) {
    LuaGame lua;
    TScriptValue a, b, result;
    a.SetInt(2);
    b.SetInt(3);
    result.SetKind(TScriptValue::kInt);
    const TScriptValueList arguments{&a, &b};
    // Both lists hold pointers, so the three values must outlive them, and the one result slot
    // serves every call.
    const TScriptValueList results{&result};
    for (auto _ : bench) {
        for (int i = 0; i < kCount; ++i) CallHookFunction("add", arguments, results);
        benchmark::DoNotOptimize(result.GetInt());
    }
    bench.SetItemsProcessed(bench.iterations() * kCount);
}
BENCHMARK(BM_HookCall)->Unit(benchmark::kMillisecond);

void BM_RawPcall(benchmark::State& bench) {
    LuaGame lua;
    lua_State* state = lua.state;
    lua_Integer sum = 0;
    for (auto _ : bench) {
        for (int i = 0; i < kCount; ++i) {
            lua_getglobal(state, "add");
            lua_pushinteger(state, 2);
            lua_pushinteger(state, 3);
            // With one result requested, lua_pcall leaves one value on success and one error
            // message on failure, so the single pop below fits both cases. A pass adds 5 a million
            // times, 5,000,000 in all.
            if (lua_pcall(state, 2, 1, 0) == LUA_OK) sum += lua_tointeger(state, -1);
            lua_pop(state, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.SetItemsProcessed(bench.iterations() * kCount);
}
BENCHMARK(BM_RawPcall)->Unit(benchmark::kMillisecond);

} // namespace
