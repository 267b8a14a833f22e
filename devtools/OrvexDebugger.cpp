// The Orvex line hook and the Orvex stop.
#include "devtools/OrvexDebugger.h"

#include <cstdio>
#include <string>

#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "devtools/OrvexValueText.h"
#include "devtools/ScriptStops.h"
#include "files/TObjectId.h"
#include "platform/TDeferredLogLines.h"
#include "platform/TMutex.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

// The deepest call's function at the previous event: the current script is looked up again only
// when it changes.
const MIR_item* g_previousItem = nullptr;

std::string ScriptText(const FunctionDef* function) {
    if (!function || function->scriptTable < 0) return {};
    return TObjectId(function->scriptId, function->scriptTable).ToUtf8Text();
}

// What a stop shows of one call: its script, its name and its variables.
struct OrvexFrame {
    std::string source;
    std::string function;
    const std::vector<DebugVariable>* variables = nullptr;
};

OrvexFrame DescribeCall(const MIR_item* item) {
    OrvexFrame frame;
    const CompiledFunction* entry = FindCompiledFunctionOf(item);
    if (!entry) return frame;
    if (entry->function) {
        frame.source = ScriptText(entry->function);
        frame.function = ScriptFunctionName(entry->owner, *entry->function);
        // A constructor's allocating entry keeps its registers elsewhere.
        if (entry->function->codeItem == item) frame.variables = &entry->function->debugVariables;
    } else if (entry->literal) {
        frame.source = ScriptText(entry->literal->enclosingDefinition);
        char name[48];
        std::snprintf(name, sizeof name, "FunctionNode%x",
                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entry->literal)));
        frame.function = name;
        if (entry->literal->codeItem == item) frame.variables = &entry->literal->debugVariables;
    }
    return frame;
}

// The script of the deepest call, when it has one; otherwise the current script stays.
void UpdateCurrentScript(const MIR_item* item) {
    if (item == g_previousItem) return;
    g_previousItem = item;
    const CompiledFunction* entry = item ? FindCompiledFunctionOf(item) : nullptr;
    if (!entry) return;
    const FunctionDef* definition = entry->function ? entry->function
                                    : entry->literal ? entry->literal->enclosingDefinition
                                                     : nullptr;
    if (definition && definition->scriptTable >= 0) StopState().currentScript = ScriptText(definition);
}

std::string VariableBlock(const OrvexFrame& frame, const MIR_val_t* slots) {
    std::string block;
    if (!frame.variables || !slots) return block;
    for (const DebugVariable& variable : *frame.variables) {
        const MIR_val_t* slot = slots + variable.slot;
        const void* address = variable.byAddress ? slot->a : slot;
        AppendVariableEntry(block, GetSymbolName(variable.symbol), int32_t(variable.type.kind),
                            OrvexValueText(variable.type, address));
    }
    return block;
}

// LVAL in an Orvex stop: the text is parsed as a unit (the parser logs its syntax errors) and
// nothing is answered.
void ParseOrvexExpression(const std::string& expression) {
    CheckContext context;
    ParseSource(expression, context);
}

} // namespace

void InstallOrvexLineHook() {
    TrackScriptObjects(true);
    g_previousItem = nullptr;
    MIR_interp_set_line_hook(MirSession::Get().Context(), OrvexLineHook);
}

void RemoveOrvexLineHook() {
    MIR_interp_set_line_hook(MirSession::Get().Context(), nullptr);
    TrackScriptObjects(false);
    g_previousItem = nullptr;
}

void OrvexLineHook(MIR_context_t context, uint16_t line) {
    CountScriptEvent();
    if (line == 0) return;
    const size_t depth = MIR_interp_depth(context);
    MIR_item_t item = nullptr;
    uint16_t stored = 0;
    // Past the interpreter's record the deepest call is unknown; its script stays as it was.
    if (depth > 0 && MIR_interp_frame(context, depth - 1, &item, &stored)) UpdateCurrentScript(item);
    ScriptStopState& stop = StopState();
    stop.currentLine = line;
    const auto d = static_cast<int32_t>(depth);
    if (stop.pauseRequested) {
        StopInOrvex(context, line);
    } else if (stop.stepOver) {
        if (d < stop.stepDepth || (d == stop.stepDepth && line != stop.stepLine)) StopInOrvex(context, line);
    } else if (!stop.stepOut) {
        if (!Breakpoints().HasLine(line)) return;
        // Each matching breakpoint stops once; the editor may change them while stopped.
        for (size_t n = 0; n < Breakpoints().CountAt(line, stop.currentScript); ++n)
            StopInOrvex(context, line);
    } else if (d < stop.stepDepth) {
        StopInOrvex(context, line);
    }
}

void StopInOrvex(MIR_context_t context, uint16_t line) {
    if (!TDebuggerLink::Get()) return;
    // Declared first, so that the parser's lines are written after the lock is let go.
    TDeferredLogLines deferLog;
    TMutexLock lock(DebuggerLinkLock());
    std::string report = "0;;";
    const size_t depth = MIR_interp_depth(context);
    for (size_t index = depth; index-- > 0;) {
        MIR_item_t item = nullptr;
        uint16_t callLine = 0;
        if (!MIR_interp_frame(context, index, &item, &callLine)) continue;
        const OrvexFrame frame = DescribeCall(item);
        AppendFrameHeader(report, frame.source, frame.function, index + 1 == depth ? line : callLine);
        report += "0;;";
        AppendCountedText(report, VariableBlock(frame, MIR_interp_frame_regs(context, index)));
    }
    AppendHookPseudoFrame(report);
    StopCommandHandlers handlers;
    handlers.stepDepth = static_cast<int32_t>(depth);
    handlers.evaluate = ParseOrvexExpression;
    RunScriptStop(report, handlers);
}
