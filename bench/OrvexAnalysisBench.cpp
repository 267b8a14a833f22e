// Benchmarks of the Orvex analysis of the script editor on generated scripts of 1,000, 5,000
// and 20,000 lines: the compile driver's parse and check of the text alone (the floor), a full
// Analyse of the language service, and a member and a name completion (after an analysis),
// beside luaL_loadbuffer of Lua 5.4 on a Lua script of the same size.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <map>

#include "bench/GeneratedLuaHandlers.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/ScriptEditor.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "script/services/OrvexLangInterface.h"

namespace {

// Eleven lines per class: fields, locals, branches, loops, calls and strings.
std::string GeneratedOrvex(int lines) {
    std::string text;
    for (int i = 0; i * 11 < lines; i++) {
        const std::string n = std::to_string(i);
        text += "class Item" + n +
                " {\n"
                "  int count;\n"
                "  string name = \"item" +
                n +
                "\";\n"
                "  int Add(int value) {\n"
                "    int total = count + value * 2;\n"
                "    if (total > " +
                n +
                ") { count = total; } else { count = count - 1; }\n"
                "    while (total < 100) { total += 3; }\n"
                "    name = name + \"!\";\n"
                "    return total + Add(value - 1);\n"
                "  }\n"
                "}\n";
    }
    return text;
}

const std::string& Orvex(int64_t lines) {
    static std::map<int64_t, std::string> scripts;
    std::string& text = scripts[lines];
    if (text.empty()) text = GeneratedOrvex(int(lines));
    return text;
}

void BM_OrvexParseAndCheck(benchmark::State& bench) {
    const std::string& text = Orvex(bench.range(0));
    RegisterOrvexLibrary();
    for (auto _ : bench) {
        CheckContext parsing;
        CompileResult unit = ParseSource(text, parsing);
        CheckContext context;
        CheckUnit(unit, context);
        if (!parsing.diagnostics.empty() || !context.diagnostics.empty()) bench.SkipWithError("messages");
        DetachUnit(unit);
    }
    bench.SetBytesProcessed(bench.iterations() * int64_t(text.size()));
}

struct EditedScript {
    explicit EditedScript(const std::string& text) {
        root.SetRect({0, 0, 1200, 900});
        editor = new ScriptEditor;
        root.GetChildren().push_back(editor);
        editor->SetParent(&root);
        editor->SetRect({0, 0, 1000, 800});
        auto owned = std::make_unique<OrvexLangInterface>(editor, false, 0, false);
        service = owned.get();
        service->diagnosticsCallback = [this](const std::string& all) { messages = all; };
        editor->languageService = std::move(owned);
        editor->ResetText(text);
    }
    BaseContainer root;
    ScriptEditor* editor;
    OrvexLangInterface* service;
    std::string messages;
};

void BM_OrvexAnalyse(benchmark::State& bench) {
    EditedScript edited(Orvex(bench.range(0)));
    for (auto _ : bench)
        edited.service->Analyse();
    if (!edited.messages.empty()) bench.SkipWithError(edited.messages.c_str());
    bench.SetBytesProcessed(bench.iterations() * int64_t(Orvex(bench.range(0)).size()));
}

// A '.' typed after a field in the script's last method: the analysis is made beforehand, as
// the editor makes it before it asks for the completion.
void BM_OrvexMemberCompletion(benchmark::State& bench) {
    std::string text = Orvex(bench.range(0));
    const std::string statement = "    return total + Add(value - 1);\n";
    const size_t at = text.rfind(statement);
    text.insert(at, "    this.\n");
    const uint64_t caret = at + 9;
    EditedScript edited(text);
    for (auto _ : bench) {
        edited.editor->carets[0] = {caret, caret, caret, 0};
        edited.service->GetPopup().Close();
        edited.service->Complete('.');
    }
    if (edited.service->GetPopup().GetEntries().size() < 4) bench.SkipWithError("no members listed");
}

// A letter typed at the start of a statement in the script's last method: everything visible
// there is listed (locals, members, the unit's and the library's names, keywords).
void BM_OrvexNameCompletion(benchmark::State& bench) {
    const std::string& text = Orvex(bench.range(0));
    const uint64_t caret = text.rfind("count = total") + 1;
    EditedScript edited(text);
    for (auto _ : bench) {
        edited.editor->carets[0] = {caret, caret, caret, 0};
        edited.service->GetPopup().Close();
        edited.service->Complete('c');
    }
    if (edited.service->GetPopup().GetEntries().size() < 100) bench.SkipWithError("names not listed");
}

void BM_LuaLoadBufferOfTheSameSize(benchmark::State& bench) {
    const std::string text = GeneratedLuaHandlers(Orvex(bench.range(0)).size());
    lua_State* state = luaL_newstate();
    for (auto _ : bench) {
        if (luaL_loadbuffer(state, text.data(), text.size(), "=bench") != LUA_OK)
            bench.SkipWithError("not loaded");
        lua_settop(state, 0);
    }
    lua_close(state);
    bench.SetBytesProcessed(bench.iterations() * int64_t(text.size()));
}

#define ORVEX_SIZES Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OrvexParseAndCheck)->ORVEX_SIZES;
BENCHMARK(BM_OrvexAnalyse)->ORVEX_SIZES;
BENCHMARK(BM_OrvexMemberCompletion)->ORVEX_SIZES;
BENCHMARK(BM_OrvexNameCompletion)->ORVEX_SIZES;
BENCHMARK(BM_LuaLoadBufferOfTheSameSize)->ORVEX_SIZES;

} // namespace
