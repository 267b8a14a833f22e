/*
 * Binds a script editor to a string field in both directions. Typed edits reach the project as
 * textUpdate commands through the edit listener, while ReadValue loads the field whole. The
 * reading flag shared by both keeps a load from being sent back as an edit.
 */
#include "editor/workspaces/ScriptFieldEditor.h"

#include <string>

#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"

namespace {

void SendScriptEdit(const TQelObjRef& object, int32_t fieldId, const TextChange& change) {
    wxString fieldName;
    FieldNameById(fieldName, fieldId);
    // The sign of the last argument repeats the removed flag: deleting 3 characters at position 10
    // sends '',true,10,-3, and inserting "abc" there sends 'abc',false,10,3.
    const wxString text =
        u"textUpdate(V" + fieldName + u",'" + GetObjectIdText(object) + u"','" +
        EscapeCommandArgument(Utf8ToWxString(change.removed ? std::string() : change.text)) + u"'," +
        (change.removed ? u"true," : u"false,") + Utf8ToWxString(std::to_string(change.position)) + u"," +
        Utf8ToWxString(std::to_string(change.removed ? -change.length : change.length)) + u")";
    ExecuteCommandString(text, nullptr, 0, wxString());
}

} // namespace

ScriptFieldEditor::ScriptFieldEditor() {
    SetFlags(AutoRefresh | WriteOnChange);
    editListeners.push_back([this](const TextChange& change) {
        if (reading || change.length == 0) return;
        RunWrite([&](bool) { SendScriptEdit(GetObject(), fieldId, change); });
    });
}

bool ScriptFieldEditor::ReadValue() {
    const TQelObjRef object = GetObject();
    reading = true;
    if (object.IsEmpty() || fieldId < 0) {
        ResetText(std::string());
    } else {
        // Line breaks are stored as <br/> in the field, so they become real newlines before the
        // editor sees the text.
        wxString value = object.GetString(fieldId);
        value.Replace(u"<br/>", u"\n", true);
        ResetText(value.ToUtf8());
    }
    reading = false;
    RunClickCallbacks(reloadedCallbacks);
    return true;
}
