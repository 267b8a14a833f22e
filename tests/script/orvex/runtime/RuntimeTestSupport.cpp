#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

CompiledUnit::CompiledUnit(const std::string& text, bool interpreted)
    : source(text), interpreted(interpreted) {
    RegisterOrvexLibrary();
    SetScriptInterpreterMode(interpreted);
    result = ParseSource(source, parseContext);
    if (parseContext.diagnostics.empty()) compiled = CompilePluginScripts(result, source);
    SetScriptInterpreterMode(false);
}

CompiledUnit::~CompiledUnit() {
    if (!compiled) return;
    SetScriptInterpreterMode(interpreted);
    UnloadPluginScripts(result);
    SetScriptInterpreterMode(false);
}

FunctionDef& CompiledUnit::Function(const char* clsName, const char* name) {
    for (auto& cls : result.classes)
        if (cls && std::string(GetSymbolName(cls->symbol)) == clsName)
            for (auto& m : cls->methods)
                if (std::string(GetSymbolName(m->symbol)) == name) return *m;
    throw std::runtime_error(std::string("no function ") + clsName + "." + name);
}

int64_t CompiledUnit::Run(const char* cls, const char* function) {
    SetScriptInterpreterMode(interpreted);
    const int64_t result = Function(cls, function).Run();
    SetScriptInterpreterMode(false);
    return result;
}

CapturedLog::CapturedLog(int32_t level) : file(std::tmpfile()), previousLevel(GetLogLevel()) {
    SetLogFile(file);
    SetLogLevel(level);
}

CapturedLog::~CapturedLog() {
    SetLogFile(nullptr);
    SetLogLevel(previousLevel);
    std::fclose(file);
}

std::string CapturedLog::Text() {
    std::fflush(file);
    std::string text;
    std::rewind(file);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

std::string PrintedLines(const std::string& log) {
    std::string lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        const size_t text = line.find(": ");
        lines += (text == std::string::npos ? line : line.substr(text + 2)) + "\n";
        start = end + 1;
    }
    return lines;
}

std::string RunBoth(const std::string& source, int64_t expected, const std::string& lines) {
    std::string printed;
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        EXPECT_TRUE(unit.compiled) << source;
        if (!unit.compiled) return {};
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", "Run"), expected)
            << (interpreted ? "interpreted: " : "native: ") << source;
        const std::string text = PrintedLines(log.Text());
        if (!interpreted) printed = text;
        EXPECT_EQ(text, lines) << (interpreted ? "interpreted: " : "native: ") << source;
    }
    return printed;
}

std::string TopLevelFunctionsUnit(const std::string& source) {
    CheckContext context;
    CompileResult result = ParseSource(source, context);
    EXPECT_TRUE(context.diagnostics.empty());
    EXPECT_EQ(result.classes.size(), 1u);
    if (result.classes.size() != 1) return "";
    for (auto& method : result.classes[0]->methods) {
        method->params.erase(method->params.begin());
        result.functions.push_back(std::move(method));
    }
    result.classes.clear();
    std::vector<int32_t> tokens;
    for (const SourceToken& token : *result.tokens)
        tokens.insert(tokens.end(), {token.line, token.column, static_cast<int32_t>(token.text.size()) - 1});
    std::string unit;
    EXPECT_TRUE(WriteScriptUnit(result, tokens, unit));
    return "#" + unit;
}
