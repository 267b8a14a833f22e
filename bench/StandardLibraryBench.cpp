// The Orvex standard library on machine code beside Lua 5.4 in the same process and beside the
// C++ standard library: 1,000,000 Map<string,int> insertions, look-ups and removals against a Lua
// table and std::unordered_map, and List.Sort of 100,000 random ints against table.sort and
// std::sort. Keys and numbers are made once, outside the timed loops.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/CompiledBenchUnit.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

// Three map benchmarks and three sort benchmarks, each iteration doing one whole pass: a new map
// filled, read and emptied, or a new copy of the numbers sorted. The Orvex and Lua sides reach
// their work by function name, the two Orvex ones through one shared unit, while the C++ sides
// fill local vectors ahead of their loops. The two counts appear again as literals in the Orvex
// and Lua sources, so a new size has to be entered in all of them.
constexpr int kKeys = 1000000;
constexpr int kSorted = 100000;

// MapWork ends with found + m.Len. The values are 0 to 999999, half of them odd, so found reaches
// 500000 and the emptied map adds 0.
const char* const BenchUnit =
    "class Bench { static string[] keys; static int[] numbers;\n"
    "  static int Make() { keys = new string[](1000000); for (int i = 0; i < keys.Len; i++) { keys[i] = "
    "\"key\" + "
    "i.ToString(); }\n"
    "    Random r = new Random(7); numbers = new int[](100000); for (int i = 0; i < numbers.Len; i++) { "
    "numbers[i] = "
    "r.Next(); }\n"
    "    return 1; }\n"
    "  static int MapWork() { Map<string, int> m = new Map<string, int>(); int n = keys.Len;\n"
    "    for (int i = 0; i < n; i++) { m.Add(keys[i], i); }\n"
    "    int found = 0; for (int i = 0; i < n; i++) { found += m[keys[i]] & 1; }\n"
    "    for (int i = 0; i < n; i++) { m.Remove(keys[i]); }\n"
    "    return found + m.Len; }\n"
    "  static int SortWork() { List<int> l = new List<int>(numbers); l.Sort(); return l[0]; } }\n";


// The unit is built on the first call, by whichever Orvex benchmark runs first, and reused by the
// other. It is never deleted, so no destructor runs for it at exit.
CompiledBenchUnit& BenchScripts() {
    static CompiledBenchUnit* unit = new CompiledBenchUnit(BenchUnit, "Bench", "Make");
    return *unit;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("key" + std::to_string(i));
    return keys;
}

std::vector<int> Numbers() {
    std::mt19937 random(7);
    std::vector<int> numbers(kSorted);
    // The mask clears the top bit, so the cast cannot give a negative number: 0xFFFFFFFF becomes
    // 2147483647. The fixed seed repeats the same sequence in each run.
    for (int& n : numbers)
        n = static_cast<int>(random() & 0x7FFFFFFF);
    return numbers;
}

void BM_OrvexMap(benchmark::State& state) {
    // Looked up before the loop, so neither building the unit nor finding the function is timed.
    FunctionDef& work = BenchScripts().Function("MapWork");
    for (auto _ : state)
        benchmark::DoNotOptimize(work.Run());
}
BENCHMARK(BM_OrvexMap)->Unit(benchmark::kMillisecond);

void BM_CppUnorderedMap(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        // Constructed inside the loop, so growth from empty and the destructor are part of the
        // measured time.
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < kKeys; ++i)
            m.emplace(keys[i], i);
        int found = 0;
        // operator[] would insert a missing key with the value 0, but every key was added above,
        // so this only looks up.
        for (const std::string& key : keys)
            found += m[key] & 1;
        for (const std::string& key : keys)
            m.erase(key);
        benchmark::DoNotOptimize(found + static_cast<int>(m.size()));
    }
}
BENCHMARK(BM_CppUnorderedMap)->Unit(benchmark::kMillisecond);

// Runs the chunk once, which leaves its data and the work function as globals in the new state.
// The caller owns the state and closes it with lua_close.
lua_State* LuaWith(const char* chunk) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, chunk) != LUA_OK) std::abort();
    return L;
}

void RunLua(lua_State* L, const char* function) {
    lua_getglobal(L, function);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) std::abort();
    // Drops the one result that lua_pcall left; otherwise the Lua stack would grow by a slot with
    // each iteration.
    lua_pop(L, 1);
}

void BM_LuaTable(benchmark::State& state) {
    // Lua arrays start at 1, so keys[1] is 'key0' and i - 1 is stored, giving the same pairs as
    // the other maps. Assigning nil removes an entry.
    lua_State* L = LuaWith("keys = {} for i = 0, 999999 do keys[i + 1] = 'key' .. i end\n"
                           "function work() local m = {} local n = #keys\n"
                           "  for i = 1, n do m[keys[i]] = i - 1 end\n"
                           "  local found = 0 for i = 1, n do found = found + (m[keys[i]] & 1) end\n"
                           "  for i = 1, n do m[keys[i]] = nil end return found end");
    for (auto _ : state)
        RunLua(L, "work");
    lua_close(L);
}
BENCHMARK(BM_LuaTable)->Unit(benchmark::kMillisecond);

void BM_OrvexListSort(benchmark::State& state) {
    FunctionDef& work = BenchScripts().Function("SortWork");
    for (auto _ : state)
        benchmark::DoNotOptimize(work.Run());
}
BENCHMARK(BM_OrvexListSort)->Unit(benchmark::kMillisecond);

void BM_CppSort(benchmark::State& state) {
    const std::vector<int> numbers = Numbers();
    for (auto _ : state) {
        // std::sort works in place, so without a new copy the second iteration would get sorted
        // input. The copy is timed, as table.move is on the Lua side.
        std::vector<int> copy = numbers;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.front());
    }
}
BENCHMARK(BM_CppSort)->Unit(benchmark::kMillisecond);

void BM_LuaTableSort(benchmark::State& state) {
    // The product stays below 2^62, so Lua's 64-bit integers do not overflow. From x = 7 the first
    // number is 7724619060 % 2147483648 = 1282168116.
    lua_State* L =
        LuaWith("numbers = {} local x = 7 for i = 1, 100000 do x = (x * 1103515245 + 12345) % 2147483648 "
                "numbers[i] = x end\n"
                "function work() local copy = table.move(numbers, 1, #numbers, 1, {}) table.sort(copy) "
                "return copy[1] end");
    for (auto _ : state)
        RunLua(L, "work");
    lua_close(L);
}
BENCHMARK(BM_LuaTableSort)->Unit(benchmark::kMillisecond);

} // namespace
