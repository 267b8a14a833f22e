// Benchmarks of the scripts and shaders workspaces and the options dialog: one edit's shader
// compile (parse, link, translations, container, text) over the built-in programs beside the
// reference validator on the same files; a one-letter find over a 1 MB script beside
// grep -o -i | wc -l; the options' Apply (a save per key) beside a single settings save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/dialogs/EditorOptionValues.h"
#include "editor/workspaces/ScriptFindBar.h"
#include "graphics/shadercross/CompileShaderProgram.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"

namespace {

// Sets three pieces of editor work beside a yardstick each, on input that both sides of a pair
// take from a shared helper. The two shader benchmarks walk the same sorted program list, one pair
// of files per iteration, and the two find benchmarks search the same megabyte of text. The two
// options benchmarks write to one settings path in the temporary directory, which each of them
// removes after its loop. Input is prepared before the timed loops, so what is timed is the work
// itself, plus the process start where a command line is the yardstick.
const std::string kShaders = QEL_SOURCE_DIR "/graphics/shaders/";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string ReadBenchFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return (std::stringstream() << in.rdbuf()).str();
}

std::vector<std::string> BuiltinProgramNames() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(kShaders))
        if (file.path().extension() == ".vert") names.push_back(file.path().stem().string());
    // A directory iterator promises no order, so sorting makes iteration n compile the same
    // program on each run and in both shader benchmarks.
    std::sort(names.begin(), names.end());
    return names;
}

void BM_CompileShaderProgram(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> programs;
    // The sources are read here, so that file access stays out of the compile time. The fragment
    // text comes first in the pair, matching the argument order of the compile call below.
    for (const std::string& name : BuiltinProgramNames())
        programs.emplace_back(ReadBenchFile(kShaders + name + ".frag"),
                              ReadBenchFile(kShaders + name + ".vert"));
    size_t next = 0;
    for (auto _ : state) {
        // Takes the programs in turn: with three of them, iterations 0 to 4 compile 0, 1, 2, 0, 1.
        // The reported time is therefore a mean over the programs, not the cost of one.
        const auto& [fragment, vertex] = programs[next++ % programs.size()];
        benchmark::DoNotOptimize(CompileShaderProgram(fragment, vertex));
    }
    state.SetLabel(std::to_string(programs.size()) + " built-in programs, one per iteration");
}
BENCHMARK(BM_CompileShaderProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlslangValidatorProgram(benchmark::State& state) {
    const std::vector<std::string> names = BuiltinProgramNames();
    size_t next = 0;
    for (auto _ : state) {
        const std::string& name = names[next++ % names.size()];
        // Both stages go to one process so that it can link them. Its time also holds the shell's
        // start, the process start and the reading of the files, which the compile benchmark does
        // beforehand.
        const std::string command = "glslangValidator -d -l " + kShaders + name + ".vert " + kShaders + name +
                                    ".frag > /dev/null 2>&1";
        benchmark::DoNotOptimize(std::system(command.c_str()));
    }
    state.SetLabel("the validator process on the same pair (parse and link only)");
}
// Real time is needed here because the work happens in a child process, whose CPU time is not
// counted as this process's own.
BENCHMARK(BM_GlslangValidatorProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// A megabyte of real Lua: the tree's corpus repeated.
const std::string& MegabyteScript() {
    // Built on the first call and kept for the rest of the run; callers get a reference to the one
    // copy.
    static const std::string script = [] {
        std::string corpus;
        for (const auto& file : std::filesystem::recursive_directory_iterator(
                 QEL_SOURCE_DIR "/tests/data/lua/lua-script-corpus"))
            if (file.path().extension() == ".lua") corpus += ReadBenchFile(file.path().string());
        std::string text;
        while (text.size() < (1u << 20))
            text += corpus;
        // Cuts the text to exactly 1,048,576 bytes, possibly in the middle of a line. A corpus of
        // 300,000 bytes, for example, is appended four times to 1,200,000 and then cut.
        text.resize(1u << 20);
        return text;
    }();
    return script;
}

void BM_FindOneLetter(benchmark::State& state) {
    const std::string& script = MegabyteScript();
    for (auto _ : state) {
        // A new bar and span list per iteration, so that no result of the previous count can be
        // reused; their construction is part of the time.
        ScriptFindBar bar;
        std::vector<HighlightSpan> spans;
        bar.Recount(script, "e", spans);
        benchmark::DoNotOptimize(bar.GetMatchCount());
    }
}
BENCHMARK(BM_FindOneLetter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepOneLetter(benchmark::State& state) {
    const std::string path = std::filesystem::temp_directory_path() / "qel-bench-find.lua";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // grep opens the file.
    std::ofstream(path, std::ios::binary) << MegabyteScript();
    // With -o grep prints each match on a line of its own, so the line count is the number of
    // matches and not of matching lines.
    const std::string command = "grep -o -i e " + path + " | wc -l > /dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_GrepOneLetter)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::string kBenchSettings = std::filesystem::temp_directory_path() / "qel-bench-options.ini";

void BM_OptionsApply(benchmark::State& state) {
    TIniFile settings(FromOsPath(kBenchSettings));
    const EditorOptionValues values;
    for (auto _ : state)
        WriteEditorOptionValues(settings, values);
    std::filesystem::remove(kBenchSettings);
}
BENCHMARK(BM_OptionsApply)->Unit(benchmark::kMillisecond);

void BM_SingleSettingsSave(benchmark::State& state) {
    TIniFile settings(FromOsPath(kBenchSettings));
    // Fills the settings before the loop, so that each timed save writes the whole set of options
    // and not an empty file.
    WriteEditorOptionValues(settings, EditorOptionValues());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.Save());
    std::filesystem::remove(kBenchSettings);
}
BENCHMARK(BM_SingleSettingsSave)->Unit(benchmark::kMillisecond);

} // namespace
