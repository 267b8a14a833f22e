// Regular expressions of scripts: a walk over every match of a 4 KB subject through the Regex
// class (the interpreter, no JIT), the same walk straight on PCRE2 with and without its JIT,
// and pcre2test's own match times for the walk as the reference.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "script/orvex/classes/oq_Regex.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

const char* const Pattern = "(\\w+)@(\\w+)\\.com";

std::string Subject() {
    std::string text;
    for (int i = 0; text.size() < 4096; ++i)
        text += "name" + std::to_string(i) + "@host" + std::to_string(i % 7) + ".com, ";
    return text;
}

// The sum of pcre2test's per-match times of the walk, in milliseconds; -1 without pcre2test.
// It averages each match over 20,000 loops (its default of 500,000 takes 14 s).
double RunPcre2Test(const std::string& subject, bool jit) {
    char path[] = "/tmp/qel-regex-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    FILE* file = fdopen(fd, "w");
    std::fprintf(file, "/%s/g%s\n    %s\n", Pattern, jit ? ",jit" : "", subject.c_str());
    std::fclose(file);
    FILE* out = popen(("pcre2test -q -tm 20000 '" + std::string(path) + "' 2>/dev/null").c_str(), "r");
    double total = -1;
    char line[512];
    while (out && std::fgets(line, sizeof line, out)) {
        double ms = 0;
        if (std::sscanf(line, "Match time %lf", &ms) == 1) total = (total < 0 ? 0 : total) + ms;
    }
    if (out) pclose(out);
    std::remove(path);
    return total;
}

// pcre2test runs once per program and mode, not on every call of a case (each repetition calls
// it several times).
double Pcre2TestWalkMs(bool jit) {
    if (jit) {
        static const double withJit = RunPcre2Test(Subject(), true);
        return withJit;
    }
    static const double interpreted = RunPcre2Test(Subject(), false);
    return interpreted;
}

void BM_RegexClassWalk(benchmark::State& state) {
    char error[RegexErrorSize];
    oq_Regex* regex = RegexCompile(Pattern, "", error);
    ScriptString text{};
    text.Set(Subject());
    int64_t matches = 0;
    for (auto _ : state) {
        regex->position = 0;
        while (RegexMatch(regex, &text))
            ++matches;
    }
    state.counters["matches"] = benchmark::Counter(double(matches) / double(state.iterations()));
    state.counters["pcre2test_walk_ms"] = Pcre2TestWalkMs(false);
    text.Clear();
    ReleaseScriptObject(regex);
}
BENCHMARK(BM_RegexClassWalk)->Unit(benchmark::kMicrosecond);

void Pcre2Walk(benchmark::State& state, bool jit) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                                         &code, &offset, nullptr);
    if (jit) pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled, nullptr);
    const std::string subject = Subject();
    for (auto _ : state) {
        // The subject's UTF-8 is checked by the first search only, as the Regex class does.
        PCRE2_SIZE at = 0;
        uint32_t options = 0;
        while (pcre2_match(compiled, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), at, options, data,
                           nullptr) > 0) {
            at = pcre2_get_ovector_pointer(data)[1];
            options = PCRE2_NO_UTF_CHECK;
        }
    }
    state.counters["pcre2test_walk_ms"] = Pcre2TestWalkMs(jit);
    pcre2_match_data_free(data);
    pcre2_code_free(compiled);
}

void BM_Pcre2Walk(benchmark::State& state) {
    Pcre2Walk(state, false);
}
void BM_Pcre2JitWalk(benchmark::State& state) {
    Pcre2Walk(state, true);
}
BENCHMARK(BM_Pcre2Walk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pcre2JitWalk)->Unit(benchmark::kMicrosecond);

} // namespace
