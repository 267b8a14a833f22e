// The engine calling Orvex code compiled through the whole driver, native and interpreted, beside
// Lua 5.4 in the same process: guarded calls of an empty method through its method-table slot
// against lua_pcall of an empty function; constructions from JSON through CallScriptFunction; and
// building a text of 100,000 interpolated pieces with += against the same loop in Lua.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// Calls in one timed iteration. The loops multiply it by the iteration count for
// SetItemsProcessed, so the reported rate is per call and not per batch.
constexpr int kCalls = 100000;
constexpr int kConstructions = 10000;

// The empty Tick leaves only the cost of the call. The constructor of Config reads n and the
// length of s, so with the JSON used below it adds 3 + 4 = 7 to the static total.
const char* const BenchUnit =
    "class Ticker { virtual void Tick() { } }\n"
    "class Config { static int total; Config(int n, float f, string s, int[] a) { total += n + s.Len; } }\n"
    "class Text { static int Build() { string s = \"\"; for (int i = 0; i < 100000; i++) { s += \"${i},\"; } "
    "return s.Len; } }\n";

struct Unit {
    std::string source = BenchUnit;
    CheckContext context;
    CompileResult result;

    // Compiles the source in one mode. The interpreter switch is global, so it is set before the
    // compile and put back to native afterwards; each benchmark then sets it again around its own
    // calls. Any diagnostic at all ends the process.
    explicit Unit(bool interpreted) {
        RegisterOrvexLibrary();
        SetScriptInterpreterMode(interpreted);
        result = ParseSource(source, context);
        if (!context.diagnostics.empty() || !CompilePluginScripts(result, source)) std::abort();
        SetScriptInterpreterMode(false);
    }
    // Skips empty entries in the class list and aborts when no name matches, so callers can use
    // the reference without a check.
    ClassDef& Class(const char* name) {
        for (auto& cls : result.classes)
            if (cls && std::string(GetSymbolName(cls->symbol)) == name) return *cls;
        std::abort();
    }
};

// Both units are compiled on the first call, whichever mode is asked for, and they are never
// deleted. Callers fetch their unit before the timed loop, which keeps compilation out of the
// results.
Unit& CompiledUnit(bool interpreted) {
    static Unit* native = new Unit(false);
    static Unit* interpretedUnit = new Unit(true);
    return interpreted ? *interpretedUnit : *native;
}

// The guard passes a single pointer to the function it runs, so the slot's code address and its
// object travel together in this struct.
struct SlotCall {
    void (*entry)(void*);
    void* object;
};

int64_t CallSlot(void* argument) {
    const auto& call = *static_cast<const SlotCall*>(argument);
    call.entry(call.object);
    return 0;
}

// Creates the object and looks up the slot once, before timing, so that the loop measures the
// guard and the indirect call alone.
void BM_GuardedSlotCalls(benchmark::State& state) {
    const bool interpreted = state.range(0) != 0;
    Unit& unit = CompiledUnit(interpreted);
    ClassDef& ticker = unit.Class("Ticker");
    SetScriptInterpreterMode(interpreted);
    void* object = ticker.constructors->functions.front()->New();
    FunctionDef* tick = nullptr;
    for (auto& m : ticker.methods)
        if (std::string(GetSymbolName(m->symbol)) == "Tick") tick = m.get();
    // The first pointer stored in a script object leads to its method table, and virtualSlot is
    // the index of Tick in it. The entry takes the object as its only argument.
    void** table = *static_cast<void***>(object);
    SlotCall call{reinterpret_cast<void (*)(void*)>(table[tick->virtualSlot]), object};
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
            RunUnderScriptGuard(CallSlot, &call);
    SetScriptInterpreterMode(false);
    ReleaseScriptObject(object);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_GuardedSlotCalls)->Arg(0)->Arg(1)->ArgName("interpreted")->Unit(benchmark::kMillisecond);

void BM_LuaPcall(benchmark::State& state) {
    lua_State* lua = luaL_newstate();
    luaL_dostring(lua, "function tick() end");
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) {
            // lua_pcall pops the function it calls, so the function has to be pushed again for
            // each call, and the lookup of the global is timed too. With no arguments and no
            // results, the stack is empty again afterwards.
            lua_getglobal(lua, "tick");
            lua_pcall(lua, 0, 0, 0);
        }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_LuaPcall)->Unit(benchmark::kMillisecond);

void BM_ConstructFromJson(benchmark::State& state) {
    const bool interpreted = state.range(0) != 0;
    Unit& unit = CompiledUnit(interpreted);
    FunctionDef& constructor = *unit.Class("Config").constructors->functions.front();
    rapidjson::Document document;
    document.Parse(R"({"n":3,"f":2.5,"s":"name","a":[1,2,3]})");
    SetScriptInterpreterMode(interpreted);
    for (auto _ : state)
        for (int i = 0; i < kConstructions; ++i) {
            // The first entry of params gets no JSON value, so the arguments are shifted down by
            // one: n, f, s and a, at p = 1 to 4, go to args[0] to args[3]. Both vectors are made
            // anew for each construction, and their allocations are timed.
            std::vector<int64_t> args(constructor.params.size() - 1);
            std::vector<ScriptArgTemp> temps;
            for (size_t p = 1; p < constructor.params.size(); ++p) {
                // Members are found by parameter name, so the JSON must hold one for each
                // parameter converted here.
                const auto member = document.FindMember(GetSymbolName(constructor.params[p]->symbol));
                JsonToScriptArgument(&member->value, *constructor.params[p], args, p - 1, temps);
            }
            ReleaseScriptObject(CallScriptFunction(constructor, args.size(), args.data()));
            // The temporaries made during conversion are released only after the constructor has
            // run with the arguments.
            ReleaseScriptArgTemps(temps);
        }
    SetScriptInterpreterMode(false);
    state.SetItemsProcessed(state.iterations() * kConstructions);
}
BENCHMARK(BM_ConstructFromJson)->Arg(0)->Arg(1)->ArgName("interpreted")->Unit(benchmark::kMillisecond);

void BM_StringBuilding(benchmark::State& state) {
    const bool interpreted = state.range(0) != 0;
    Unit& unit = CompiledUnit(interpreted);
    // Build is static and is the sole method of Text, so the first entry is the right one and it
    // runs without an object.
    FunctionDef* build = unit.Class("Text").methods.front().get();
    SetScriptInterpreterMode(interpreted);
    for (auto _ : state)
        benchmark::DoNotOptimize(build->Run());
    SetScriptInterpreterMode(false);
}
BENCHMARK(BM_StringBuilding)->Arg(0)->Arg(1)->ArgName("interpreted")->Unit(benchmark::kMillisecond);

// Lua's own way of adding pieces to a text: parts in a table, joined once.
void BM_LuaStringBuilding(benchmark::State& state) {
    lua_State* lua = luaL_newstate();
    // The script needs table.concat, so the standard libraries are opened here; the empty function
    // of the call benchmark needs none.
    luaL_openlibs(lua);
    luaL_dostring(lua,
                  "function build() local parts = {} for i = 0, 99999 do parts[#parts + 1] = i .. ',' end "
                  "return #table.concat(parts) end");
    for (auto _ : state) {
        lua_getglobal(lua, "build");
        lua_pcall(lua, 0, 1, 0);
        // The result is the length of the text: 10 pieces of 2 characters, 90 of 3, 900 of 4,
        // 9,000 of 5 and 90,000 of 6, together 588,890. Popping it keeps the stack from growing
        // with each iteration.
        benchmark::DoNotOptimize(lua_tointeger(lua, -1));
        lua_pop(lua, 1);
    }
    lua_close(lua);
}
BENCHMARK(BM_LuaStringBuilding)->Unit(benchmark::kMillisecond);

} // namespace
