#include "editor/debugger/view/DebuggerLists.h"

#include <algorithm>
#include <cstdint>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/LangInterfaceSwitch.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/widgets/ListBox.h"
#include "lua/ObjectPaths.h"
#include "platform/TDebuggerLink.h"
#include "platform/wxFile.h"

namespace {

constexpr int32_t kLuaScriptPart = 138;

std::string ReplaceLineBreakTags(std::string text) {
    for (size_t at; (at = text.find("<br/>")) != std::string::npos;)
        text.replace(at, 5, "\n");
    return text;
}

// The script text a project object holds, and whether it is Lua.
std::string ObjectSource(const TQelObjRef& object, bool& lua) {
    const int32_t table = object.GetId().table;
    int32_t field = XmlId::BlockContainerSource;
    lua = false;
    if (table == TableId::ActionParts) {
        field = XmlId::ActionPartString;
        lua = object.GetInt(XmlId::ActionPartCommand) == kLuaScriptPart;
    } else if (table == TableId::Scripts) {
        field = XmlId::ScriptScript;
        lua = true;
    }
    return ReplaceLineBreakTags(WxStringToUtf8(object.GetString(field)));
}

std::string ReadWholeFile(const std::string& path) {
    wxFile file;
    std::string text;
    if (!file.Open(Utf8ToWxString(path), u"rb")) return text;
    text.resize(size_t(std::clamp<int64_t>(file.Length(), 0, UINT32_MAX)));
    text.resize(file.Read(text.data(), uint32_t(text.size())));
    return text;
}

void ShowNewSource(ScriptEditorB& editor, const std::string& source, const std::string& text) {
    editor.ShowSource(text);
    editor.sourceName = source;
    Debugger().currentSourceName = source;
    ShowBreakpointMarkers(editor);
}

} // namespace

uint64_t CallstackDataProvider::GetCount(bool) {
    return Debugger().callStack.size();
}

const char* CallstackDataProvider::GetText(uint64_t row) {
    const auto& stack = Debugger().callStack;
    return row < stack.size() ? stack[row].title.c_str() : "";
}

void CallstackDataProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    GoToStackFrame(selection);
}

uint64_t VariablesDataProvider::GetCount(bool) {
    const std::vector<DebugStackVariable>* variables = Debugger().SelectedVariables();
    return variables ? variables->size() : 0;
}

const char* VariablesDataProvider::GetText(uint64_t row) {
    const std::vector<DebugStackVariable>* variables = Debugger().SelectedVariables();
    if (!variables || row >= variables->size()) return "";
    const DebugStackVariable& variable = (*variables)[row];
    text.assign(variable.name).append(" = ").append(variable.value);
    return text.c_str();
}

uint64_t LogDataProvider::GetCount(bool) {
    return DebugLogLines().size() + (DroppedDebugLogLines() ? 1 : 0);
}

const char* LogDataProvider::GetText(uint64_t row) {
    const auto& lines = DebugLogLines();
    if (const uint64_t dropped = DroppedDebugLogLines()) {
        if (row == 0) {
            note = GetLanguageTextWith("DebugLogLinesDropped%s", std::to_string(dropped));
            return note.c_str();
        }
        --row;
    }
    return row < lines.size() ? lines[row].c_str() : "";
}

void GoToStackFrame(const std::vector<uint64_t>& selection) {
    DebuggerState& session = Debugger();
    if (selection.size() != 1 || selection[0] >= session.callStack.size()) return;
    session.selectedFrame = int32_t(selection[0]);
    const std::string source(session.callStack[selection[0]].source);
    const int32_t line = session.callStack[selection[0]].line;
    DebuggerViewParts& view = DebuggerView();
    if (view.variables && view.variables->ownerList) view.variables->ownerList->InvalidateItem(-1);
    ScriptEditorB* editor = view.scriptEditor;
    if (source.empty()) return;
    if (source[0] == '#' || source[0] == '=') {
        session.currentSourceName.clear();
        if (editor) {
            editor->ShowSource("");
            editor->sourceName.clear();
        }
        return;
    }
    if (source[0] == '(') {
        TQelObjRef object;
        if (!ResolveObjectReference(std::string_view(source), object, false) || !object.IsSet()) {
            SendToPlayer(TDebuggerLink::Code("LSRC"), source);
            session.currentSourceName = source;
            if (editor) editor->sourceName = source;
            return;
        }
        if (editor && source != session.currentSourceName) {
            bool lua = false;
            const std::string text = ObjectSource(object, lua);
            if (LangInterfaceSwitch* languages = editor->Languages()) languages->UseLua(lua);
            ShowNewSource(*editor, source, text);
        }
    } else if (source[0] == '@') {
        if (editor && source != session.currentSourceName) ShowNewSource(*editor, source, ReadWholeFile(source.substr(1)));
    } else {
        return;
    }
    if (editor) editor->MarkCurrentLine(line);
}
