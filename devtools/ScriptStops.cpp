// The stepping state, the stop report's fields and the stop's command loop.
#include "devtools/ScriptStops.h"

#include <cstdio>

#include "data/game/ObjectLuaCode.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "lua/ObjectPaths.h"
#include "platform/ThreadServices.h"

namespace {

// While a script runs, counted hook events poll the editor now and then; once it stops,
// RunScriptStop blocks and serves commands until one releases the script. Step commands act only
// by leaving flags, depth and line in the shared state, for the hooks to read after the return.
// The append helpers build the report as text fields that each end in a semicolon.
constexpr int32_t kEventsPerPoll = 10000;
constexpr int kStopWaitMs = 10;

ScriptStopState g_stopState;
const char* g_hookName = nullptr;

// Parses the digits before the end character, then drops them and that character from the view.
// The view is cut last, so a failed parse leaves it unchanged.
bool ParseReferenceNumber(std::string_view& text, char end, int32_t& value) {
    const size_t stop = text.find(end);
    if (stop == std::string_view::npos || !ParseCommandInt(text.substr(0, stop), value)) return false;
    text.remove_prefix(stop + 1);
    return true;
}

// LSRC: the script text of the object the reference names, with "<br/>" as line breaks; no
// answer when it names nothing.
void AnswerSource(const std::string& reference) {
    TQelObjRef object;
    if (!FindReferencedObject(reference, object)) return;
    SendDebuggerMessage(DebuggerCode::Source, ObjectLuaCode(object));
}

} // namespace

bool FindReferencedObject(std::string_view reference, TQelObjRef& object) {
    int32_t table = 0, id = 0;
    TQuelvarine* game = GetObjectPathGame();
    // The size test comes before front() and back(), which need a non-empty view.
    if (!game || reference.size() < 2 || reference.front() != '(' || reference.back() != ')') return false;
    reference.remove_prefix(1);
    // For "(3,17)" the first call reads table 3 and leaves "17)", the second reads id 17 and
    // leaves nothing. The empty() test refuses text such as "(3,17)5)", which passes the bracket
    // test but leaves "5)".
    return ParseReferenceNumber(reference, ',', table) && ParseReferenceNumber(reference, ')', id) &&
           reference.empty() && game->GetObject(TObjectId(id, table), object);
}

ScriptStopState& StopState() {
    return g_stopState;
}

void CountScriptEvent() {
    if (++g_stopState.eventCounter <= kEventsPerPoll) return;
    PollDebuggerMessages();
    g_stopState.eventCounter = 0;
}

void SetCurrentHookName(const char* name) {
    g_hookName = name;
}

const char* GetCurrentHookName() {
    return g_hookName;
}

void AppendIntField(std::string& out, int64_t value) {
    out += std::to_string(value);
    out += ';';
}

void AppendCountedText(std::string& out, std::string_view text) {
    // The count lets the text itself hold semicolons: "a;b" is written as "3;a;b;".
    AppendIntField(out, int64_t(text.size()));
    out += text;
    out += ';';
}

std::string FormatFixed(double value) {
    // The first call only measures. For 1.5 it returns 8, the buffer gets 9 bytes to fit the
    // terminator, and the resize cuts back to "1.500000".
    const int length = std::snprintf(nullptr, 0, "%f", value);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", value);
    text.resize(size_t(length));
    return text;
}

void AppendFrameHeader(std::string& out, std::string_view source, std::string_view function, int32_t line) {
    AppendCountedText(out, source);
    AppendCountedText(out, function);
    AppendIntField(out, line);
}

void AppendVariableEntry(std::string& out, std::string_view name, int32_t type, std::string_view value) {
    AppendCountedText(out, name);
    AppendIntField(out, type);
    AppendCountedText(out, value);
}

void AppendHookPseudoFrame(std::string& out) {
    if (!g_hookName || !*g_hookName) return;
    // A hook named "x" yields "2;#x;0;;-1;" followed by the fixed tail, so it has the same header
    // layout as a real frame.
    AppendFrameHeader(out, std::string("#") + g_hookName, "", -1);
    out += "0;;0;;";
}

void RunScriptStop(const std::string& report, const StopCommandHandlers& handlers) {
    SendDebuggerMessage(DebuggerCode::StopReport, report);
    ScriptStopState& state = g_stopState;
    // Old requests are cleared before any command is read, so Continue leaves none set and a step
    // command leaves just its own.
    state.pauseRequested = state.stepOver = state.stepOut = false;
    SendDebuggerMessage(DebuggerCode::Break, {});
    std::string payload;
    for (;;) {
        uint32_t code = 0;
        if (!ReceiveDebuggerMessage(code, payload)) {
            // The link is gone for good (a failed reconnect also asks the player to end).
            if (!TDebuggerLink::Get()) return;
            // No message is waiting but the link still exists; the sleep keeps the loop from
            // spinning.
            SleepMilliseconds(kStopWaitMs);
            continue;
        }
        switch (code) {
        case DebuggerCode::Exit:
            EndPlayerForDebugger(0);
            return;
        case DebuggerCode::Continue:
            return;
        case DebuggerCode::StepOver:
            // Step over needs both depth and line, step out only the depth. Plain step records
            // neither, because it just asks for a pause at the next event.
            state.stepDepth = handlers.stepDepth;
            state.stepLine = state.currentLine;
            state.stepOver = true;
            return;
        case DebuggerCode::Step:
            state.pauseRequested = true;
            return;
        case DebuggerCode::StepOut:
            state.stepDepth = handlers.stepDepth;
            state.stepOut = true;
            return;
        case DebuggerCode::Set:
            Breakpoints().AddFromPayload(payload);
            break;
        case DebuggerCode::Delete:
            Breakpoints().RemoveFromPayload(payload);
            break;
        case DebuggerCode::Source:
            AnswerSource(payload);
            break;
        case DebuggerCode::Value:
            if (handlers.evaluate) handlers.evaluate(payload);
            break;
        default:
            break;
        }
        // Commands that break out of the switch arrive here and the script stays stopped; those
        // that release it have already returned.
        SleepMilliseconds(kStopWaitMs);
    }
}

void ResetScriptStops() {
    // The hook name lives outside the state struct and needs its own reset. Breakpoints are not
    // touched.
    g_stopState = ScriptStopState();
    g_hookName = nullptr;
}
