#include "script/orvex/runtime/CompilePluginScripts.h"

#include <algorithm>
#include <chrono>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/ClassCompileAndLink.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

// Adds the seconds since the last lap to the phase, when times are taken.
class PhaseClock {
public:
    explicit PhaseClock(CompilePhaseTimes* times) : times(times) {}
    void Lap(double CompilePhaseTimes::*phase) {
        const auto now = std::chrono::steady_clock::now();
        if (times) times->*phase += std::chrono::duration<double>(now - last).count();
        last = now;
    }

private:
    CompilePhaseTimes* times;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// Byte offset of the code point at the column of a line.
size_t OffsetOfColumn(const std::string& source, size_t lineStart, int32_t column) {
    size_t at = lineStart;
    for (int32_t c = 0; c < column && at < source.size(); ++c) {
        ++at;
        while (at < source.size() && (static_cast<unsigned char>(source[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

void ReportError(const Diagnostic& error, const std::string& source, const std::vector<SourceToken>& tokens,
                 const std::vector<size_t>& lineTable) {
    const auto count = static_cast<int32_t>(tokens.size());
    if (error.firstToken < 0 || error.firstToken >= count) {
        LogPrintf(LOG_INFO, u"%s: %s", Utf8ToWxString(error.text), wxString(u"<unknown>"));
        return;
    }
    const SourceToken& first = tokens[error.firstToken];
    const SourceToken& last = tokens[std::clamp(error.lastToken, error.firstToken, count - 1)];
    const auto lines = static_cast<int32_t>(lineTable.size());
    const int32_t line = std::clamp(first.line, 1, lines);
    const size_t previous = lineTable[line - 1];
    const size_t lineStart = line == 1 ? 0 : previous + 1;
    const size_t lineEnd = line < lines ? lineTable[line] : source.size();
    const std::string text = source.substr(lineStart, lineEnd - std::min(lineEnd, lineStart));
    const size_t start = OffsetOfColumn(source, lineStart, first.column);
    const size_t lastLineStart = last.line <= 1 ? 0 : lineTable[std::min(last.line, lines) - 1] + 1;
    const size_t end =
        OffsetOfColumn(source, lastLineStart, last.column) + std::max<size_t>(last.text.size(), 1) - 1;
    // Tabs count as four columns.
    int32_t indent = first.column;
    for (int32_t i = 0; i < first.column && i < static_cast<int32_t>(text.size()); ++i)
        if (text[i] == '\t') indent += 3;
    const int64_t lineLength = static_cast<int64_t>(lineEnd) - static_cast<int64_t>(previous);
    const int64_t width =
        std::min<int64_t>(static_cast<int64_t>(end) - static_cast<int64_t>(start) + 1, lineLength - indent);
    const std::string marker = std::string(indent, ' ') + std::string(std::max<int64_t>(width, 1), '#');
    LogPrintf(LOG_INFO, u"line %d: %s:\n%s\n%s", line, Utf8ToWxString(error.text), Utf8ToWxString(text),
              Utf8ToWxString(marker));
}

bool HasErrors(const CheckContext& context) {
    return std::any_of(context.diagnostics.begin(), context.diagnostics.end(),
                       [](const Diagnostic& d) { return d.kind == 1; });
}

void CheckDeclaredTimed(CompileResult& result, CheckContext& context, PhaseClock& clock) {
    context.mode = 1;
    // The names checked are keyed by their first token: with a bucket for each token of the unit
    // no two share one, and the map does not grow while the checks fill it.
    const size_t tokens = result.tokens ? result.tokens->size() : 0;
    if (tokens > context.nodePositions.BucketCount()) context.nodePositions.Rehash(tokens);
    for (auto& cls : result.classes)
        if (cls) cls->Check(context);
    for (auto& extension : result.extensions)
        if (extension) extension->Check(context);
    // Template instances, closures and state machines made by the checks; checking one may make more.
    for (size_t i = 0; i < context.ownedClasses.size(); ++i)
        if (!context.ownedClasses[i]->isChecked) context.ownedClasses[i]->Check(context);
    for (auto& cls : context.ownedClasses)
        result.classes.push_back(std::move(cls));
    context.ownedClasses.clear();
    for (FunctionDef* instance : context.methodInstances) {
        const bool own = std::any_of(result.classes.begin(), result.classes.end(),
                                     [&](const auto& cls) { return cls.get() == instance->ownerClass; });
        // Array classes have no generated code of their own: their instances go with the borrowed.
        if (!own || instance->ownerClass->noSource) result.borrowedInstances.push_back(instance);
    }
    clock.Lap(&CompilePhaseTimes::check);
}

void CheckUnitTimed(CompileResult& result, CheckContext& context, PhaseClock& clock) {
    RunDeclarationPasses(result.classes, result.enums, result.extensions, context);
    clock.Lap(&CompilePhaseTimes::passes);
    CheckDeclaredTimed(result, context, clock);
}

// The extension methods and borrowed instances of the unit: code of its own outside its classes.
std::vector<FunctionDef*> LooseFunctions(CompileResult& result) {
    std::vector<FunctionDef*> loose;
    for (auto& extension : result.extensions)
        if (extension && extension->templateParamNames.empty())
            for (auto& method : extension->methods)
                if (method) loose.push_back(method.get());
    for (FunctionDef* instance : result.borrowedInstances) loose.push_back(instance);
    return loose;
}

// Each class compiled and linked with what its code pulls in, one module per class that makes
// code; then the loose functions that no class pulled in. When code cannot be made, the classes
// linked before stay in the session, but the unit's records for stack traces go, since its
// nodes may be freed with it.
bool GenerateUnit(CompileResult& result, PhaseClock& clock) {
    const std::unique_lock<std::recursive_mutex> held = HoldScriptCalls();
    const std::vector<SourceToken>* tokens = result.tokens.get();
    for (auto& cls : result.classes)
        if (cls) {
            cls->sourceTokens = tokens;
            // Code may test for or name any class of the unit before that class is compiled.
            if (!cls->isStruct && cls->templateParams.empty()) BuildTypeRecords(*cls);
        }
    const std::vector<FunctionDef*> loose = LooseFunctions(result);
    for (FunctionDef* function : loose) function->sourceTokens = tokens;
    std::vector<ClassDef*> classes, waiting;
    for (auto& cls : result.classes) (cls && CodeMadeAtFirstCall(*cls) ? waiting : classes).push_back(cls.get());
    std::string error;
    bool made = true;
    // The stand-ins first, so that no other class's module pulls in their code.
    for (size_t i = 0; i < waiting.size() && made; ++i) made = LinkStandIns(*waiting[i], &error);
    made = made && CompileAndLinkClasses(classes, &error) && CompileAndLinkFunctions(loose, &error);
    // Their tables again, now with the entries of the classes they inherit from.
    if (made)
        for (ClassDef* cls : waiting) InstallMethodTables(*cls);
    clock.Lap(&CompilePhaseTimes::generate);
    if (made) return true;
    QEL_LOG(LOG_ERROR, u"%s", Utf8ToWxString(error));
    for (auto& cls : result.classes)
        if (cls) RemoveCompiledFunctionsOf(*cls);
    for (FunctionDef* function : loose) RemoveCompiledFunction(*function);
    return false;
}

bool CheckWithClock(CompileResult& result, const std::string& source, PhaseClock& clock) {
    RegisterOrvexLibrary();
    CheckContext context;
    CheckUnitTimed(result, context, clock);
    if (!HasErrors(context)) return true;
    ReportErrors(context, source, result.tokens ? *result.tokens : std::vector<SourceToken>{});
    return false;
}

bool LinkAndStartUnit(CompileResult& result, PhaseClock& clock) {
    if (!GenerateUnit(result, clock)) return false;
    for (auto& cls : result.classes) {
        FunctionDef* constructor = cls ? cls->staticConstructor.get() : nullptr;
        if (!constructor || !constructor->codeItem || constructor->hasRun) continue;
        constructor->hasRun = 1;
        constructor->Run();
    }
    return true;
}

} // namespace

void ReportErrors(const CheckContext& context, const std::string& source,
                  const std::vector<SourceToken>& tokens) {
    if (GetLogLevel() <= LOG_WARNING) return;
    std::vector<size_t> lineTable{0};
    for (size_t i = 0; i < source.size(); ++i)
        if (source[i] == '\n') lineTable.push_back(i);
    for (const Diagnostic& d : context.diagnostics)
        if (d.kind == 1) ReportError(d, source, tokens, lineTable);
}

void CheckUnit(CompileResult& result, CheckContext& context) {
    PhaseClock clock(nullptr);
    CheckUnitTimed(result, context, clock);
}

void CheckDeclaredUnit(CompileResult& result, CheckContext& context) {
    PhaseClock clock(nullptr);
    CheckDeclaredTimed(result, context, clock);
}

bool CheckPluginScripts(CompileResult& result, const std::string& source) {
    PhaseClock clock(nullptr);
    return CheckWithClock(result, source, clock);
}

bool CompilePluginScripts(CompileResult& result, const std::string& source, CompilePhaseTimes* times) {
    PhaseClock clock(times);
    if (CheckWithClock(result, source, clock) && LinkAndStartUnit(result, clock)) return true;
    DetachUnit(result);
    return false;
}

bool GenerateAndLinkUnit(CompileResult& result) {
    PhaseClock clock(nullptr);
    return LinkAndStartUnit(result, clock);
}
