// ScriptBreakpointGutter: what every script editor with breakpoints shares: a left press in
// the 30-unit gutter names a line (below the last line: the last), and the breakpoint markers
// of a source go on its lines.
#pragma once

#include <cstdint>
#include <string>

class Event;
class ScriptEditor;

constexpr float kBreakpointGutterWidth = 30;
constexpr char kBreakpointMarker[] = "breakpoint.png";

// The 1-based line of a left press in the gutter; 0 for any other event or an empty text.
int32_t GutterBreakpointLine(ScriptEditor& editor, const Event& event);
// Only the source's markers: every breakpoint marker of the editor is replaced.
void ShowScriptBreakpoints(ScriptEditor& editor, const std::string& source);
// Sets or clears the source's breakpoint on the line, tells a connected player (LSET or LDEL),
// saves the breakpoints and shows the markers.
void ToggleScriptBreakpoint(ScriptEditor& editor, const std::string& source, int32_t line);
