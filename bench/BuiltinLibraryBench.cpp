// The built-in Orvex library's registration at start-up with a game project (enumerations, the
// wrapper classes, one class, list and collection per table, the game global), beside Lua 5.4
// opening its libraries and loading precompiled chunks of about the same size; and a field read
// and write through a script wrapper beside the same through the engine's handle.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/runtime/CompilePluginScripts.h"

namespace {

constexpr int kAccesses = 100000;

TQuelvarineGame& Project() {
    static TQuelvarineGame* game = [] {
        auto* made = new TQuelvarineGame;
        made->NewProject();
        made->CreateObject(TableId::Scenes, made->GetGameObject(), XmlId::GameSceneLinks, false);
        return made;
    }();
    return *game;
}

// Registration happens once per process: the first call is the start-up cost.
void BM_RegisterBuiltinLibrary(benchmark::State& state) {
    TQuelvarineGame& game = Project();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RegisterBuiltinLibrary(game);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RegisterBuiltinLibrary)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int DumpChunk(lua_State*, const void* data, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// About the size of the library's units when inflated: a few hundred small functions.
std::string PrecompiledChunk() {
    std::string source;
    for (int i = 0; i < 400; ++i)
        source += "function f" + std::to_string(i) +
                  "(a, b) local t = {} for i = 1, a do t[i] = i * b end return #t end\n";
    lua_State* lua = luaL_newstate();
    std::string chunk;
    if (luaL_loadbuffer(lua, source.data(), source.size(), "library") == LUA_OK)
        lua_dump(lua, DumpChunk, &chunk, 1);
    lua_close(lua);
    return chunk;
}

void BM_LuaOpenLibsAndChunks(benchmark::State& state) {
    const std::string chunk = PrecompiledChunk();
    for (auto _ : state) {
        lua_State* lua = luaL_newstate();
        luaL_openlibs(lua);
        for (int unit = 0; unit < 4; ++unit)
            if (luaL_loadbuffer(lua, chunk.data(), chunk.size(), "unit") == LUA_OK) lua_pcall(lua, 0, 0, 0);
        lua_close(lua);
    }
    state.counters["chunk_bytes"] = static_cast<double>(chunk.size());
}
BENCHMARK(BM_LuaOpenLibsAndChunks)->Unit(benchmark::kMillisecond);

const char* const AccessUnit = "class Access { static int Run() { Scene s = Scenes.Index(0); int n = 0;"
                               " for (int i = 0; i < 100000; i++) { s.ScrollOnEdges = !s.ScrollOnEdges;"
                               " if (s.ScrollOnEdges) { n++; } } return n; } }";

void BM_FieldThroughWrapper(benchmark::State& state) {
    RegisterBuiltinLibrary(Project());
    std::string source = AccessUnit;
    CheckContext context;
    CompileResult result = ParseSource(source, context);
    if (!context.diagnostics.empty() || !CompilePluginScripts(result, source)) std::abort();
    FunctionDef* run = result.classes.front()->methods.front().get();
    for (auto _ : state)
        benchmark::DoNotOptimize(run->Run());
    state.SetItemsProcessed(state.iterations() * kAccesses);
}
BENCHMARK(BM_FieldThroughWrapper)->Unit(benchmark::kMillisecond);

void BM_FieldThroughHandle(benchmark::State& state) {
    std::vector<TQelObjRef> scenes;
    Project().GetObjects(TableId::Scenes, scenes, true);
    const TQelObjRef scene = scenes.front();
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kAccesses; ++i) {
            scene.SetBool(XmlId::SceneScrollOnEdges, !scene.GetBool(XmlId::SceneScrollOnEdges), 0);
            if (scene.GetBool(XmlId::SceneScrollOnEdges)) ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kAccesses);
}
BENCHMARK(BM_FieldThroughHandle)->Unit(benchmark::kMillisecond);

} // namespace
