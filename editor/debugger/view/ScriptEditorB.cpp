/*
 * Shows a script's source with its breakpoints, the current line and the value of the word under
 * the pointer. HandleEvent takes gutter clicks first, changing the editor's breakpoint table and
 * telling the player, then lets mouse moves run the hover lookup before the base editor sees them.
 * The current line is remembered 1-based, 0 for none, because its icon has to be put back after
 * each analysis and its centring may have to wait for a layout.
 */
#include "editor/debugger/view/ScriptEditorB.h"

#include <algorithm>

#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/LangInterfaceSwitch.h"
#include "platform/Event.h"
#include "platform/TDebuggerLink.h"

namespace {
// The last word found under the pointer, shared by every view.
std::string& HoverWord() {
    static std::string word;
    return word;
}
} // namespace

ScriptEditorB::ScriptEditorB() {
    // The language service's analysis drops every line icon: the markers come back after it.
    analysedCallbacks.push_back([this] {
        ShowBreakpointMarkers(*this);
        RemoveLineIcon(kCurrentLineMarker);
        if (currentLine >= 1) SetLineIcon(currentLine - 1, kCurrentLineMarker);
    });
}

std::function<void(const std::string&)>& ScriptEditorB::StatusText() {
    static std::function<void(const std::string&)> status;
    return status;
}

LangInterfaceSwitch* ScriptEditorB::Languages() const {
    // Null when there is no language service or it is of another type.
    return dynamic_cast<LangInterfaceSwitch*>(languageService.get());
}

void ScriptEditorB::ShowSource(const std::string& text) {
    // Forgotten before the text changes, so that an analysis of the new text cannot put the marker
    // back at the old line.
    currentLine = 0;
    ResetText(text);
}

void ScriptEditorB::MarkCurrentLine(int32_t line) {
    currentLine = line;
    // Drops a centring still pending from an earlier mark, which matters when the new line is
    // below 1.
    centreOnLayout = false;
    RemoveLineIcon(kCurrentLineMarker);
    if (line < 1) return;
    SetLineIcon(line - 1, kCurrentLineMarker);
    // A view built while the player is stopped has no height yet: centred in none, the line
    // would be scrolled past the end of the text.
    if (rect.height <= 0)
        centreOnLayout = true;
    else
        CentreCurrentLine();
}

void ScriptEditorB::Layout() {
    ScriptEditor::Layout();
    if (!centreOnLayout || rect.height <= 0) return;
    // Centres once; later layouts leave the user's scroll position alone.
    centreOnLayout = false;
    CentreCurrentLine();
}

void ScriptEditorB::CentreCurrentLine() {
    if (currentLine < 1 || GetLines().empty()) return;
    CenterRow(GetLastRowOfLine(std::min<int32_t>(currentLine - 1, int32_t(GetLines().size()) - 1)));
}

bool ScriptEditorB::HandleEvent(Event* event) {
    if (const int32_t line = GutterBreakpointLine(*this, *event)) {
        const bool set = ToggleEditorBreakpoint(sourceName, line);
        // The toggle returns the new state, which picks the message: LSET when the breakpoint is
        // now set, LDEL when it was cleared.
        SendToPlayer(set ? TDebuggerLink::Code("LSET") : TDebuggerLink::Code("LDEL"), BreakpointPayload(sourceName, line));
        ShowBreakpointMarkers(*this);
        return true;
    }
    if (event->type == kEventMouseMove) {
        SetCursor(event->x < kBreakpointGutterWidth ? 1 : 2);
        Hover(event);
    }
    return ScriptEditor::HandleEvent(event);
}

void ScriptEditorB::Hover(Event* event) {
    const std::string word = GetNameAtPoint(event->x, event->y);
    if (word.empty()) {
        HoverWord().clear();
        SetTooltip("");
        return;
    }
    // Moves within one word stop here, so the player is not asked again at each pixel. Leaving for
    // a place without a name clears the word, and coming back looks it up afresh.
    if (word == HoverWord()) return;
    HoverWord() = word;
    SetTooltip("");
    const auto& status = StatusText();
    const std::vector<DebugStackVariable>* variables = Debugger().SelectedVariables();
    if (!variables) {
        if (status) status(word + " not in scope");
        return;
    }
    const auto found = std::find_if(variables->begin(), variables->end(),
                                    [&](const DebugStackVariable& variable) { return variable.name == word; });
    if (found != variables->end()) {
        const std::string value(found->value);
        if (status) status(word + " = " + value);
        SetTooltip(value);
        return;
    }
    if (status) status(word + " not in scope");
    // Reached only when a variable list exists and lacks the word; with no list the function has
    // returned without asking.
    SendToPlayer(TDebuggerLink::Code("LVAL"), word);
}

void ShowBreakpointMarkers(ScriptEditorB& editor) {
    ShowScriptBreakpoints(editor, editor.sourceName);
}
