// Benchmarks of the Lua analysis of the script editor on generated scripts of 1,000, 5,000 and
// 20,000 lines and on the largest Lua file under /usr/share/lua: the grammar's parse alone (SLL),
// a full Analyse of the language service, and a completion (a letter typed after Analyse, the
// popup filled, 10,000 names in the project index), beside luaL_loadbuffer of Lua 5.4 on the
// same text (what luac -p does).
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bench/GeneratedLuaHandlers.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/ScriptEditor.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/services/LuaLangInterface.h"
#include "script/services/LuaProjectIndex.h"

namespace {

// Only the error_code overload of the iterator is used, so a missing /usr/share/lua gives a loop
// without passes and an empty string, not an exception. The comparison is strict: of several files
// of the same size the one visited first stays. The file is read in binary, so its size equals the
// byte count used for the throughput.
std::string LargestCorpusFile() {
    std::filesystem::path largest;
    uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/lua", error))
        if (entry.path().extension() == ".lua" && entry.file_size(error) > size) {
            size = entry.file_size(error);
            largest = entry.path();
        }
    std::ifstream in(largest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the text for a line count on first use and keeps it for the process, so the benchmarks
// that share a size work on identical text. Callers may hold the reference while other sizes are
// added, because a std::map never moves its entries. For 1000 lines the generator gets 40000 and
// 1000; 0 selects the corpus file.
const std::string& Script(int64_t lines) {
    static std::map<int64_t, std::string> scripts;
    std::string& text = scripts[lines];
    if (text.empty()) text = lines == 0 ? LargestCorpusFile() : GeneratedLuaHandlers(size_t(lines) * 40, int(lines));
    return text;
}

void BM_LuaGrammarParse(benchmark::State& bench) {
    const std::string& text = Script(bench.range(0));
    for (auto _ : bench) {
        // Declared first and so released last: the lexer, the streams and the parser below are
        // destroyed while the lock is still held.
        std::lock_guard<std::mutex> lock(RecognizerMutex());
        // Everything is built anew in each pass, so the measured time covers lexing, parsing and
        // the release of the objects. Each object points to the one before it, which makes this
        // order of declaration necessary.
        Utf8CharStream input(text);
        LuaLexer lexer(&input);
        // ANTLR's default listener prints syntax errors to the console, which would be timed too.
        lexer.removeErrorListeners();
        TTokenStream::TokenList tokens = LexAllTokens(lexer);
        TTokenStream stream(tokens, &lexer);
        LuaParser parser(&stream);
        // As the scope tree's parse.
        CachedParserSimulator::Install(parser);
        parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
        // Set after Install, so that the mode lands on the interpreter the parser will really use.
        parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
            antlr4::atn::PredictionMode::SLL);
        parser.removeErrorListeners();
        // The tree belongs to the parser and goes with it at the end of the pass.
        benchmark::DoNotOptimize(parser.chunk());
    }
    bench.SetBytesProcessed(bench.iterations() * int64_t(text.size()));
}

void BM_LuaLoadBuffer(benchmark::State& bench) {
    const std::string& text = Script(bench.range(0));
    lua_State* state = luaL_newstate();
    for (auto _ : bench) {
        // Compiles the text without running it. The leading '=' makes Lua use the rest as the
        // chunk name unchanged.
        if (luaL_loadbuffer(state, text.data(), text.size(), "=bench") != LUA_OK)
            bench.SkipWithError("not loaded");
        // Drops the compiled function or the error message; otherwise the stack of the one shared
        // state would grow with every pass.
        lua_settop(state, 0);
    }
    lua_close(state);
    bench.SetBytesProcessed(bench.iterations() * int64_t(text.size()));
}

// A project index of fixed content: projectName0 to projectName9999. All begin with 'p', the
// letter that the completion benchmark types, so that each one is a candidate.
class NameIndex : public LuaProjectIndex {
public:
    NameIndex() {
        for (int i = 0; i < 10000; i++)
            names.push_back("projectName" + std::to_string(i));
    }
    bool IsAssigned(const std::string&) override { return false; }
    void ForEachName(const std::function<void(const std::string&)>& visit) override {
        for (const auto& name : names)
            visit(name);
    }
    void ForEachChildName(const std::vector<std::string>&,
                          const std::function<void(const std::string&)>&) override {}
    std::vector<std::string> names;
};

// A script editor in a plain container with a language service attached. The editor owns the
// service, and the pointer kept here only gives access to it. The index is declared before the
// container, so it is destroyed after it.
struct EditedScript {
    explicit EditedScript(const std::string& text) {
        root.SetRect({0, 0, 1200, 900});
        editor = new ScriptEditor;
        root.GetChildren().push_back(editor);
        editor->SetParent(&root);
        editor->SetRect({0, 0, 1000, 800});
        auto owned = std::make_unique<LuaLangInterface>(editor, &index, nullptr);
        // Taken before the move, which leaves the unique_ptr empty.
        service = owned.get();
        editor->languageService = std::move(owned);
        editor->ResetText(text);
    }
    NameIndex index;
    BaseContainer root;
    ScriptEditor* editor;
    LuaLangInterface* service;
};

void BM_LuaAnalyse(benchmark::State& bench) {
    EditedScript edited(Script(bench.range(0)));
    for (auto _ : bench)
        edited.service->Analyse();
    bench.SetBytesProcessed(bench.iterations() * int64_t(Script(bench.range(0)).size()));
}

void BM_LuaCompletion(benchmark::State& bench) {
    EditedScript edited(Script(bench.range(0)) + "\n");
    // With a script of 100 bytes this is 101, the position after the added line break. The text
    // set in each pass has a 'p' there, so the caret belongs at 102, just behind the letter.
    const uint64_t end = edited.editor->GetText().size();
    for (auto _ : bench) {
        bench.PauseTiming();
        // Untimed: every pass starts from the same text and caret and a closed popup, so that
        // Complete never continues from the pass before.
        edited.editor->ResetText(Script(bench.range(0)) + "\np");
        edited.editor->carets[0] = {end + 1, end + 1, end + 1, 0};
        edited.service->GetPopup().Close();
        bench.ResumeTiming();
        edited.service->Complete('p');
    }
    // Checks the popup of the last pass. It may hold more than the index's 10,000 names, hence a
    // lower bound.
    if (edited.service->GetPopup().GetEntries().size() < 10000) bench.SkipWithError("popup not filled");
}

// 0 is the largest file of the corpus.
#define LUA_SIZES Arg(1000)->Arg(5000)->Arg(20000)->Arg(0)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LuaGrammarParse)->LUA_SIZES;
BENCHMARK(BM_LuaLoadBuffer)->LUA_SIZES;
BENCHMARK(BM_LuaAnalyse)->LUA_SIZES;
BENCHMARK(BM_LuaCompletion)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
