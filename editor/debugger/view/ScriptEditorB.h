// ScriptEditorB: the debugger's read-only view of the stopped script. A click in the gutter
// sets or clears the line's breakpoint of the source shown; the word under the pointer shows
// its value from the selected frame's variables (in the status row and a tooltip), or asks the
// player for it (LVAL) when the frame has no such variable. The call stack puts the
// current-line marker.
#pragma once

#include <functional>
#include <string>

#include "editor/controls/ScriptBreakpointGutter.h"
#include "gui/widgets/ScriptEditor.h"

class LangInterfaceSwitch;

constexpr char kCurrentLineMarker[] = "png/toolbar/play16.png";

class ScriptEditorB : public ScriptEditor {
public:
    ScriptEditorB();
    bool HandleEvent(Event* event) override;
    void Layout() override;

    LangInterfaceSwitch* Languages() const;
    // The whole text, scrolled to the top.
    void ShowSource(const std::string& text);
    // The current-line marker on the 1-based line only, scrolled into view; none for a line
    // below 1.
    void MarkCurrentLine(int32_t line);

    std::string sourceName;
    // The status row of the editor's main window; empty shows nothing.
    static std::function<void(const std::string& text)>& StatusText();

private:
    void Hover(Event* event);
    void CentreCurrentLine();

    int32_t currentLine = 0;
    // The current line was marked before the view had its size: its first layout centres it.
    bool centreOnLayout = false;
};

// The breakpoint markers of the editor's source, from the editor's breakpoint table.
void ShowBreakpointMarkers(ScriptEditorB& editor);
