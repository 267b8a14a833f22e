// Benchmark of the command entry: a million getObject("(0,3)") calls from Lua against a C
// function in the same state that resolves the same text and pushes the object directly.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandSystem.h"

namespace {

constexpr int kCount = 1000000;

const char kLoops[] =
    "function commandLoop(n) local o for i = 1, n do o = getObject('(0,3)') end return o end "
    "function directLoop(n) local o for i = 1, n do o = directGetObject('(0,3)') end return o end";

int DirectGetObject(lua_State* state) {
    const char* text = luaL_checkstring(state, 1);
    TQuelvarineObject* object = nullptr;
    {
        TQelObjRef found;
        ResolveObjectReference(Utf8CStringToWxString(text), found, true);
        object = found.Get();
    }
    PushLuaObject(state, object);
    return 1;
}

struct CommandGame {
    CommandGame() {
        SetLogLevel(LOG_ERROR);
        // Characters until the one "(0,3)" names exists.
        for (int i = 0; i < 8 && !target.IsSet(); ++i) {
            TQelObjRef character = game.CreateObject(TableId::Characters, game.GetGameObject(),
                                                     XmlId::GameCharacterLinks, false);
            if (character.GetId().id == 3) target = character;
        }
        InitCommandSystem(&game, u"", u"");
        state = GetLuaState();
        lua_register(state, "directGetObject", DirectGetObject);
        luaL_dostring(state, kLoops);
    }
    ~CommandGame() { ShutdownCommandSystem(); }
    TQuelvarineGame game;
    TQelObjRef target;
    lua_State* state;
};

void RunLoop(benchmark::State& bench, const char* function) {
    CommandGame lua;
    if (!lua.target.IsSet()) {
        bench.SkipWithError("no object (0,3)");
        return;
    }
    for (auto _ : bench) {
        lua_getglobal(lua.state, function);
        lua_pushinteger(lua.state, kCount);
        lua_call(lua.state, 1, 1);
        benchmark::DoNotOptimize(lua_touserdata(lua.state, -1));
        lua_pop(lua.state, 1);
    }
    bench.SetItemsProcessed(bench.iterations() * kCount);
}

void BM_GetObjectCommand(benchmark::State& bench) {
    RunLoop(bench, "commandLoop");
}
BENCHMARK(BM_GetObjectCommand)->Unit(benchmark::kMillisecond);

void BM_DirectCFunction(benchmark::State& bench) {
    RunLoop(bench, "directLoop");
}
BENCHMARK(BM_DirectCFunction)->Unit(benchmark::kMillisecond);

} // namespace
