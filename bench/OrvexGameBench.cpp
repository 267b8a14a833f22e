// A game's Orvex code in the player's terms. Frame work: 500 scene objects each moved by the
// Update of an Orvex behaviour, beside the same movement done by one Lua main-loop function over
// the objects' handles. Game load: 1,000 action-part bodies and 200 classes compiled from their
// block containers, beside inflating the same packed bytes with zlib alone.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/ScriptBehaviour.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

namespace {

// Both frame benchmarks move the objects of one shared game, and both load benchmarks work on one
// shared set of units, so each pair measures the same data. Unit turns source text into its
// precompiled form, Container stores that in the game, and CompileGameScripts builds from the
// containers. Each benchmark calls Game or Load before its timed loop, so building the data is not
// measured. Whichever benchmark compiles scripts also unloads them, leaving none for the next.
constexpr int kObjects = 500;
constexpr int kBodies = 1000;
constexpr int kClasses = 200;
constexpr int32_t kSetValueCommand = 70;

struct BenchGame {
    TQuelvarineGame game;
    TQelObjRef scene;
    std::vector<TQelObjRef> objects;
    BenchGame() {
        game.NewProject();
        scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        for (int i = 0; i < kObjects; ++i) {
            objects.push_back(game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false));
            objects.back().SetPoint(XmlId::ObjectPosition, wxPoint(i, 0), 0);
        }
        // Both users of Unit obtain the game first, so the library is registered before any Orvex
        // source is compiled.
        RegisterBuiltinLibrary(game);
    }
};

BenchGame& Game() {
    // Allocated once and not deleted, so the game and its handles take no part in static
    // destruction at exit.
    static BenchGame* game = new BenchGame;
    return *game;
}

// The "#" text of a unit: classes (bareStatements false) or one body.
std::string Unit(const std::string& source, bool body) {
    CheckContext context;
    // A body is bare statements outside any class, which ParseTolerant accepts; it gets only the
    // context's diagnostics, while ParseSource gets the whole context.
    CompileResult result = body ? ParseTolerant(source, true, context.diagnostics) : ParseSource(source, context);
    std::string unit;
    WriteScriptUnit(result, {}, unit);
    return "#" + unit;
}

TQelObjRef Container(const TQelObjRef& parent, int32_t field, const std::string& unit) {
    const TQelObjRef container = Game().game.CreateObject(TableId::BlockContainers, parent, field, false);
    container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), 0);
    return container;
}

void BM_OrvexBehavioursMoveObjects(benchmark::State& state) {
    BenchGame& game = Game();
    const TQelObjRef mover =
        Container(game.game.GetGameObject(), XmlId::GameBlockContainers,
                  Unit("class Mover : ObjectBehaviour { Mover(Object owner, int id) : ObjectBehaviour(owner, id) {}\n"
                       "  override void Update(float delta) { point p = Owner.Position; Owner.Position = point(p.x + 1, p.y); } }",
                       false));
    // Behaviours are created by class name, so Mover has to be compiled before the first Create.
    CompileGameScripts({mover});
    std::vector<std::unique_ptr<ScriptBehaviour>> behaviours;
    for (int i = 0; i < kObjects; ++i)
        behaviours.push_back(ScriptBehaviour::Create("Mover", game.objects[i], static_cast<uint32_t>(i), "{}"));
    for (auto _ : state)
        for (auto& behaviour : behaviours) behaviour->CallUpdate(0.016f);
    // The behaviours are instances of a script class, so they are destroyed while that class is
    // still loaded.
    behaviours.clear();
    UnloadGameScripts();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OrvexBehavioursMoveObjects)->Unit(benchmark::kMicrosecond);

int MoveObject(lua_State* state) {
    // Zero-based index into the shared objects. The caller has to keep it within 0 to 499, as
    // mainLoop does when n is 500; an argument that is not an integer raises a Lua error here.
    const auto index = static_cast<size_t>(luaL_checkinteger(state, 1));
    const TQelObjRef& object = Game().objects[index];
    const wxPoint p = object.GetPoint(XmlId::ObjectPosition);
    object.SetPoint(XmlId::ObjectPosition, wxPoint(p.x + 1, p.y), 0);
    return 0;
}

void BM_LuaMainLoopMovesObjects(benchmark::State& state) {
    Game();
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_register(lua, "move", MoveObject);
    luaL_dostring(lua, "function mainLoop(n) for i = 0, n - 1 do move(i) end end");
    for (auto _ : state) {
        // lua_call removes the function and its argument and leaves no result, so the stack is as
        // high after a frame as before it.
        lua_getglobal(lua, "mainLoop");
        lua_pushinteger(lua, kObjects);
        lua_call(lua, 1, 0);
    }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LuaMainLoopMovesObjects)->Unit(benchmark::kMicrosecond);

struct LoadGame {
    std::vector<TQelObjRef> containers;
    std::vector<std::string> packed;
    LoadGame() {
        BenchGame& game = Game();
        const TQelObjRef action =
            game.game.CreateObject(TableId::Actions, game.game.GetGameObject(), XmlId::GameActions, false);
        for (int c = 0; c < kClasses; ++c)
            Add(Container(game.game.GetGameObject(), XmlId::GameBlockContainers,
                          Unit("class C" + std::to_string(c) + " { static int n; int v; static int Add(int x) { n = n + x; return n; }\n"
                               "  int Twice() { return v * 2; } }",
                               false)));
        for (int b = 0; b < kBodies; ++b) {
            const TQelObjRef part =
                game.game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
            part.SetInt(XmlId::ActionPartCommand, kSetValueCommand, 0);
            // The remainder spreads the bodies evenly: b = 203 gives "C3.Add(203);", and 1,000
            // bodies over 200 classes make five callers for each class.
            Add(Container(part, XmlId::ActionPartLink,
                          Unit("C" + std::to_string(b % kClasses) + ".Add(" + std::to_string(b) + ");", true)));
        }
    }
    // Both lists grow together, so one index names the same unit in each, and the two load
    // benchmarks go through the units in the same order.
    void Add(const TQelObjRef& container) {
        containers.push_back(container);
        std::string bytes;
        DecodePrecompiledText(container.GetString(XmlId::BlockContainerCode).ToUtf8(), bytes);
        packed.push_back(bytes);
    }
};

LoadGame& Load() {
    static LoadGame* load = new LoadGame;
    return *load;
}

void BM_CompileGameScripts(benchmark::State& state) {
    LoadGame& load = Load();
    for (auto _ : state) {
        CompileGameScripts(load.containers);
        // Unloading with the timer stopped keeps it out of the result and lets the next iteration
        // compile from an unloaded state.
        state.PauseTiming();
        UnloadGameScripts();
        state.ResumeTiming();
    }
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations() * (kClasses + kBodies)), benchmark::Counter::kIsRate);
    // Counts three functions for each class and one for each body: 3 * 200 + 1000 = 1,600 per
    // iteration, against 1,200 units.
    state.counters["functions/s"] = benchmark::Counter(double(state.iterations() * (3 * kClasses + kBodies)),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileGameScripts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InflateTheSameUnits(benchmark::State& state) {
    LoadGame& load = Load();
    std::string inflated;
    for (auto _ : state)
        for (const std::string& bytes : load.packed) benchmark::DoNotOptimize(InflatePrecompiledUnit(bytes, inflated));
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations() * (kClasses + kBodies)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InflateTheSameUnits)->Unit(benchmark::kMillisecond);

} // namespace
