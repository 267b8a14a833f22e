/*
 * Turns gutter presses into line numbers and redraws a source's markers from the breakpoint table
 * after each toggle.
 */
#include "editor/controls/ScriptBreakpointGutter.h"

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/Event.h"
#include "platform/TDebuggerLink.h"

int32_t GutterBreakpointLine(ScriptEditor& editor, const Event& event) {
    if (event.type != kEventLeftDown || event.x >= kBreakpointGutterWidth || editor.GetLines().empty()) return 0;
    // The press lies left of the text, so the lookup uses the text's left edge and only the height
    // picks the line.
    const uint64_t position = editor.PositionAt(int32_t(kBreakpointGutterWidth) + editor.GetTextLeftOffset(), event.y);
    return editor.GetLineAt(position) + 1;
}

void ShowScriptBreakpoints(ScriptEditor& editor, const std::string& source) {
    // Clearing first leaves no markers when the source has no breakpoints.
    editor.RemoveLineIcon(kBreakpointMarker);
    if (const EditorBreakpointSource* breakpoints = FindBreakpoints(source))
        for (int32_t line : breakpoints->lines)
            editor.SetLineIcon(line - 1, kBreakpointMarker);
}

void ToggleScriptBreakpoint(ScriptEditor& editor, const std::string& source, int32_t line) {
    // The table is changed first, as its answer decides which code is sent.
    const bool set = ToggleEditorBreakpoint(source, line);
    EditorDebugServer().Send(TDebuggerLink::Code(set ? "LSET" : "LDEL"), BreakpointPayload(source, line));
    ShowScriptBreakpoints(editor, source);
}
