// Orvex beside Lua 5.4 and C++ in one run: the compiles of two generated units of about 20,000
// lines, one of plain integer functions and one written as a game's scripts are (classes,
// properties, virtual methods, containers, strings, switch, foreach, closures), each beside
// luac5.4 -p of the same program in Lua (the program, started per run). Each is compiled
// repeatedly in this process and once in a fresh one (this program started with
// --compile-once, reading the unit from a file), as a game's load compiles it, its machine code
// written at first calls; and repeatedly with all of its machine code written at once
// (EagerCompile). Then four container kernels on machine code beside the same work on Lua 5.4
// tables (the library the lua5.4 program runs on, in this process) and on the C++ standard
// library at -O2: a List of 1,000,000 Adds, the indexed sum of a List of 1,000,000 ints, a
// Map<int,int> of 200,000 sets and gets (spread keys, so that Lua's table hashes them too), and
// 1,000,000 one-byte string appends (table.concat of the pieces in Lua). Every benchmark is
// repeated 5 times in random order; the table at the end gives the medians and the ratios. The
// process's heaps are set up as the player's are.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "bench/CompiledBenchUnit.h"
#include "bench/GeneratedUnits.h"
#include "platform/ChildProcess.h"
#include "platform/MemoryFunctions.h"
#include "platform/wxFile.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

// A kernel that grows a container to megabytes would otherwise have the C library map its
// largest blocks from the system and give them back when freed, or keep them, as the sizes freed
// before moved its threshold: each side then paid for its pages again or not by the order the
// cases ran in (the C++ List of Adds from 0.5 to 5.4 ms between processes). The heap keeps what
// is freed, for every side alike.
[[maybe_unused]] const bool kHeapKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

constexpr int kItems = 1000000;
constexpr int kKeys = 200000;
constexpr int kAppends = 1000000;

// Odd multiplier modulo 2^30: distinct keys spread over the range.
int32_t KeyOf(int32_t i) {
    return static_cast<int32_t>((static_cast<uint32_t>(i) * 40503u) & 0x3FFFFFFFu);
}

// ---- Orvex ----

const char* const KernelUnit = R"(
class Kernels {
    static List<int> filled;
    static int[] keys;
    static int Prepare() {
        filled = new List<int>();
        for (int i = 0; i < 1000000; i++) { filled.Add(i); }
        keys = new int[](200000);
        for (int i = 0; i < keys.Len; i++) { keys[i] = (i * 40503) & 1073741823; }
        return 1;
    }
    static int ListAdd() {
        List<int> l = new List<int>();
        for (int i = 0; i < 1000000; i++) { l.Add(i); }
        return l.Len;
    }
    static int ListIndex() {
        List<int> l = filled;
        int s = 0;
        int n = l.Len;
        for (int i = 0; i < n; i++) { s += l[i]; }
        return s;
    }
    static int MapSetGet() {
        Map<int, int> m = new Map<int, int>();
        int n = keys.Len;
        for (int i = 0; i < n; i++) { m[keys[i]] = i; }
        int s = 0;
        for (int i = 0; i < n; i++) { s += m[keys[i]]; }
        return s;
    }
    static int StringAppend() {
        string s = "";
        for (int i = 0; i < 1000000; i++) { s += "x"; }
        return s.Len;
    }
}
)";

CompiledBenchUnit& Orvex() {
    static CompiledBenchUnit* kernels = new CompiledBenchUnit(KernelUnit, "Kernels", "Prepare");
    return *kernels;
}

void RunOrvex(benchmark::State& state, const char* kernel) {
    FunctionDef& work = Orvex().Function(kernel);
    for (auto _ : state)
        benchmark::DoNotOptimize(work.Run());
}

// ---- Lua 5.4 ----

const char* const LuaKernels = R"(
filled = {} for i = 1, 1000000 do filled[i] = i - 1 end
keys = {} for i = 1, 200000 do keys[i] = ((i - 1) * 40503) & 1073741823 end
function ListAdd() local t = {} for i = 1, 1000000 do t[i] = i - 1 end return #t end
function ListIndex() local t = filled local s = 0 for i = 1, #t do s = s + t[i] end return s end
function MapSetGet()
  local m = {} local k = keys local n = #k
  for i = 1, n do m[k[i]] = i - 1 end
  local s = 0 for i = 1, n do s = s + m[k[i]] end
  return s
end
function StringAppend()
  local t = {} for i = 1, 1000000 do t[i] = "x" end
  return #table.concat(t)
end
)";

lua_State* LuaState() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        if (luaL_dostring(state, LuaKernels) != LUA_OK) std::abort();
        return state;
    }();
    return L;
}

void RunLua(benchmark::State& state, const char* kernel) {
    lua_State* L = LuaState();
    for (auto _ : state) {
        lua_getglobal(L, kernel);
        if (lua_pcall(L, 0, 1, 0) != LUA_OK) std::abort();
        lua_pop(L, 1);
    }
}

// ---- C++ ----

const std::vector<int32_t>& Filled() {
    static const std::vector<int32_t> filled = [] {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < kItems; ++i)
            v.push_back(i);
        return v;
    }();
    return filled;
}

const std::vector<int32_t>& Keys() {
    static const std::vector<int32_t> keys = [] {
        std::vector<int32_t> v(kKeys);
        for (int32_t i = 0; i < kKeys; ++i)
            v[i] = KeyOf(i);
        return v;
    }();
    return keys;
}

int64_t CppListAdd() {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < kItems; ++i)
        v.push_back(i);
    return static_cast<int64_t>(v.size());
}

int64_t CppListIndex() {
    const std::vector<int32_t>& v = Filled();
    uint32_t s = 0;
    for (size_t i = 0; i < v.size(); ++i)
        s += static_cast<uint32_t>(v[i]);
    return s;
}

int64_t CppMapSetGet() {
    const std::vector<int32_t>& keys = Keys();
    std::unordered_map<int32_t, int32_t> m;
    for (int32_t i = 0; i < kKeys; ++i)
        m[keys[i]] = i;
    uint32_t s = 0;
    for (int32_t i = 0; i < kKeys; ++i)
        s += static_cast<uint32_t>(m[keys[i]]);
    return s;
}

int64_t CppStringAppend() {
    std::string s;
    for (int i = 0; i < kAppends; ++i)
        s += "x";
    return static_cast<int64_t>(s.size());
}

void RunCpp(benchmark::State& state, int64_t (*kernel)()) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kernel());
}

// ---- the compiles of the generated units ----

// The plain unit (integer functions) and the game's unit (classes, containers, strings, closures).
struct GeneratedProgram {
    const char* name;
    std::string (*orvex)(int& lines);
    std::string (*lua)(int& lines);
};

const GeneratedProgram Programs[] = {{"plain", &GeneratedOrvexUnit, &GeneratedLuaChunk},
                                     {"game", &GeneratedOrvexGameUnit, &GeneratedLuaGameChunk}};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program without a shell to its end and returns what it printed; a program that
// fails ends the benchmark, whose figures would mean nothing.
std::string RunToEnd(const std::vector<wxString>& words) {
    std::string output;
    if (RunProgram(words, {}, output) != 0) std::abort();
    return output;
}

// Its counters give each stage's milliseconds: the parse (with the syntax tree), the
// declaration passes, the checks, and code generation with linking. Every compile after the
// process's first finds the library's generic classes made and its caches warm.
void OrvexCompile(benchmark::State& state, const GeneratedProgram* program) {
    int lines = 0;
    const std::string source = program->orvex(lines);
    Orvex(); // the library is registered, as for a game's scripts
    double parse = 0;
    CompilePhaseTimes phases;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CheckContext context;
        CompileResult unit = ParseSource(source, context);
        parse += Seconds(start);
        if (!context.diagnostics.empty() || !CompilePluginScripts(unit, source, &phases)) std::abort();
        state.PauseTiming();
        UnloadPluginScripts(unit);
        unit = CompileResult{};
        state.ResumeTiming();
    }
    const double perRun = 1000 / double(state.iterations());
    state.counters["lines"] = lines;
    state.counters["parse_ms"] = parse * perRun;
    state.counters["passes_ms"] = phases.passes * perRun;
    state.counters["check_ms"] = phases.check * perRun;
    state.counters["gen_link_ms"] = phases.generate * perRun;
}

// The compile above with every module's machine code written as it links, as if each class were
// called once: what the load no longer pays is paid there, later, at the first calls.
void OrvexEagerCompile(benchmark::State& state, const GeneratedProgram* program) {
    MirSession::Get().eagerWriting = true;
    OrvexCompile(state, program);
    MirSession::Get().eagerWriting = false;
}

// The parse alone: lexer, parser and tree creator, as the compile above starts.
void OrvexParse(benchmark::State& state, const GeneratedProgram* program) {
    int lines = 0;
    const std::string source = program->orvex(lines);
    Orvex();
    for (auto _ : state) {
        CheckContext context;
        CompileResult unit = ParseSource(source, context);
        if (!context.diagnostics.empty()) std::abort();
        state.PauseTiming(); // the syntax tree goes as the compile's does, untimed
        unit = CompileResult{};
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

// A file of its own holding the text, removed with it: what a fresh process reads its program from.
struct ProgramFile {
    explicit ProgramFile(const std::string& text) {
        const int file = ::mkstemp(path);
        if (file < 0 || ::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::abort();
        ::close(file);
    }
    ~ProgramFile() { std::remove(path); }
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    char path[28] = "/tmp/qel-bench-unit-XXXXXX";
};

// What --compile-once=<file> runs in a fresh process, as a game's load does: the library loaded,
// then the unit read from its file, parsed and compiled once. Prints the milliseconds of the
// library's load, the parse and the compile after it, and leaves without tearing anything down.
int CompileOnce(const char* path) {
    const auto start = std::chrono::steady_clock::now();
    CompiledBenchUnit::LoadLibrary();
    const double library = Seconds(start);
    const std::string source = ReadFileToString(path);
    const auto parsing = std::chrono::steady_clock::now();
    CheckContext context;
    CompileResult unit = ParseSource(source, context);
    const double parse = Seconds(parsing);
    const auto compiling = std::chrono::steady_clock::now();
    if (source.empty() || !context.diagnostics.empty() || !CompilePluginScripts(unit, source)) return 1;
    std::printf("%g %g %g\n", library * 1000, parse * 1000, Seconds(compiling) * 1000);
    std::fflush(stdout);
    std::_Exit(0);
}

// The whole process of --compile-once, timed from its start to its end like luac5.4 -p below;
// the counters are the child's own milliseconds.
void OrvexFirstCompile(benchmark::State& state, const GeneratedProgram* program) {
    int lines = 0;
    const ProgramFile unit(program->orvex(lines));
    double library = 0, parse = 0, compile = 0;
    for (auto _ : state) {
        const std::string report =
            RunToEnd({u"/proc/self/exe", Utf8ToWxString(std::string("--compile-once=") + unit.path)});
        double l = 0, p = 0, c = 0;
        if (std::sscanf(report.c_str(), "%lf %lf %lf", &l, &p, &c) != 3) std::abort();
        library += l, parse += p, compile += c;
    }
    const double perRun = 1 / double(state.iterations());
    state.counters["library_ms"] = library * perRun;
    state.counters["parse_ms"] = parse * perRun;
    state.counters["compile_ms"] = compile * perRun;
}

// luac5.4 -p of the same program in Lua, a fresh process per run.
void LuacParse(benchmark::State& state, const GeneratedProgram* program) {
    int lines = 0;
    const ProgramFile chunk(program->lua(lines));
    for (auto _ : state)
        RunToEnd({u"luac5.4", u"-p", Utf8ToWxString(chunk.path)});
    state.counters["lines"] = lines;
}

struct Kernel {
    const char* name;
    int64_t (*cpp)();
};

const Kernel Kernels[] = {{"ListAdd", &CppListAdd},
                          {"ListIndex", &CppListIndex},
                          {"MapSetGet", &CppMapSetGet},
                          {"StringAppend", &CppStringAppend}};

void RegisterAll() {
    for (const GeneratedProgram& p : Programs) {
        const std::string prefix = p.name == std::string("game") ? "Game" : "";
        benchmark::RegisterBenchmark((prefix + "Compile/Orvex").c_str(), OrvexCompile, &p)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "EagerCompile/Orvex").c_str(), OrvexEagerCompile, &p)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "FirstCompile/Orvex").c_str(), OrvexFirstCompile, &p)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "Parse/Orvex").c_str(), OrvexParse, &p)
            ->Iterations(5)
            ->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "Compile/luac5.4 -p").c_str(), LuacParse, &p)
            ->Iterations(20)
            ->UseRealTime();
    }
    // 0.3 s per kernel and repetition keeps the default run of five repetitions within a minute.
    for (const Kernel& k : Kernels) {
        const std::string name = k.name;
        benchmark::RegisterBenchmark((name + "/Orvex").c_str(), RunOrvex, k.name)
            ->MinTime(0.3)
            ->UseRealTime();
        benchmark::RegisterBenchmark((name + "/Lua 5.4").c_str(), RunLua, k.name)
            ->MinTime(0.3)
            ->UseRealTime();
        benchmark::RegisterBenchmark((name + "/g++ -O2").c_str(), RunCpp, k.cpp)->MinTime(0.3)->UseRealTime();
    }
}

// Keeps the median of every benchmark for the table printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
    }
    std::map<std::string, double> medians; // milliseconds
};

void PrintTable(const std::map<std::string, double>& ms) {
    auto at = [&](const std::string& name) {
        const auto found = ms.find(name);
        return found == ms.end() ? 0.0 : found->second;
    };
    std::printf("\nmedians, ms\n%-14s %10s %10s %10s %14s\n", "", "Orvex", "Lua 5.4", "g++ -O2",
                "Lua / Orvex");
    for (const Kernel& k : Kernels) {
        const std::string name = k.name;
        const double orvex = at(name + "/Orvex"), lua = at(name + "/Lua 5.4"), cpp = at(name + "/g++ -O2");
        std::printf("%-14s %10.2f %10.2f %10.2f %13.2fx\n", k.name, orvex, lua, cpp,
                    orvex > 0 ? lua / orvex : 0);
    }
    for (const char* prefix : {"", "Game"}) {
        const double luac = at(std::string(prefix) + "Compile/luac5.4 -p");
        for (const char* phase : {"Compile", "EagerCompile", "FirstCompile", "Parse"}) {
            const std::string name = std::string(prefix) + phase;
            const double orvex = at(name + "/Orvex");
            std::printf("%-18s %10.2f %10.2f %10s %13.2fx (Orvex / luac5.4 -p)\n", name.c_str(), orvex, luac,
                        "", luac > 0 ? orvex / luac : 0);
        }
    }
}

} // namespace

// Five repetitions in random order unless the command line says otherwise.
int main(int argc, char** argv) {
    // As the player starts: what is measured here is what its process does.
    BackHeapsWithHugePages();
    const std::string once = "--compile-once=";
    if (argc == 2 && std::string(argv[1]).rfind(once, 0) == 0) return CompileOnce(argv[1] + once.size());
    std::vector<char*> args(argv, argv + argc);
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"};
    for (std::string& option : defaults)
        args.insert(args.begin() + 1, option.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RegisterAll();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter.medians);
    benchmark::Shutdown();
    return 0;
}
