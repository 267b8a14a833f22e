// ScriptStops: what Lua and Orvex stops share: the stepping state, the current script and line,
// the current hook name, the stop report's fields and the command loop that serves the editor
// while a script is stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ScriptStopState {
    bool pauseRequested = false; // LPAU, LSTP: stop at the next script event
    bool stepOver = false;
    bool stepOut = false;
    int32_t stepDepth = 0;
    int32_t stepLine = 0;
    int32_t currentLine = 0;
    std::string currentScript;
    int32_t eventCounter = 0; // hook events since the last poll, Lua and Orvex together
};

ScriptStopState& StopState();

// Counts a hook event; every 10001st polls the editor's commands.
void CountScriptEvent();

// The hook running now: a constant text kept by pointer; null or empty for none.
void SetCurrentHookName(const char* name);
const char* GetCurrentHookName();

// Payload fields: "%d;" and the counted text "%d;%s;" (the byte count of exactly the bytes sent).
void AppendIntField(std::string& out, int64_t value);
void AppendCountedText(std::string& out, std::string_view text);
// "%f" of any double, however long its text.
std::string FormatFixed(double value);
// One frame's header: counted source, counted function name (empty for none), line.
void AppendFrameHeader(std::string& out, std::string_view source, std::string_view function, int32_t line);
// One variable entry: counted name, type code, counted value text.
void AppendVariableEntry(std::string& out, std::string_view name, int32_t type, std::string_view value);
// The pseudo frame of the hook running now, when one is; nothing otherwise.
void AppendHookPseudoFrame(std::string& out);

// The object an object reference "(table,id)" names, looked up without a log line (a stop
// may not log); false for any other text.
class TQelObjRef;
bool FindReferencedObject(std::string_view reference, TQelObjRef& object);

// What a language does with the stop's step commands and LVAL.
struct StopCommandHandlers {
    int32_t stepDepth = 0; // the depth LSTO and LRET record
    // LVAL's payload; null: the language answers nothing.
    std::function<void(const std::string& expression)> evaluate;
};

// Sends the report as LSTA, clears the pause and steps, sends LBRK, and serves the editor until
// it lets the script go on. Call with DebuggerLinkLock held; logs nothing.
void RunScriptStop(const std::string& report, const StopCommandHandlers& handlers);

// Forgets the steps, the pause and the current script (tests).
void ResetScriptStops();
