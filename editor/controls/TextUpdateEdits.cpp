/*
 * Builds the command text for edits of scripts and language texts, and applies a replayed edit to
 * a text box. A single edit becomes a textUpdate command; a language text without a pending edit
 * is stored whole by setValue. On replay the box is told of the change first, then the caret is
 * placed.
 */
#include "editor/controls/TextUpdateEdits.h"

#include <cstdlib>
#include <string>

#include "editor/commands/CmdTextUpdate.h"
#include "editor/objects/CommandStringBuilders.h"
#include "files/TextValue.h"
#include "gui/widgets/TextBox.h"

// For field F and reference r, inserting "ab" at position 5 gives
// textUpdate(VF,'r','ab',false,5,2); index 3 adds ,{flags=1,index=3} before the bracket.
wxString TextUpdateCommand(const wxString& fieldName, const wxString& reference, const TextChange& change,
                           int32_t index) {
    // The command counts the bytes a removal takes: the box's negative length loses its sign.
    wxString command = u"textUpdate(V" + fieldName + u",'" + reference + u"','" +
                       EscapeCommandArgument(Utf8ToWxString(change.text)) + u"'," +
                       (change.removed ? u"true" : u"false") + u"," +
                       Utf8ToWxString(std::to_string(change.position)) + u"," +
                       Utf8ToWxString(std::to_string(std::abs(change.length)));
    if (index >= 0) command += u",{flags=1,index=" + Utf8ToWxString(std::to_string(index)) + u"}";
    return command + u")";
}

// Inserted text is not searched again, so a replacement may contain the searched text. The
// searched text must not be empty, or the loop would not advance.
std::string ReplaceEveryText(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        result.append(text, start, at - start);
        result += to;
    }
    result.append(text, start, std::string::npos);
    return result;
}

void PlaceCaretAfterTextUpdate(TextBox& box, const CmdTextUpdate& command) {
    // True when the text is present afterwards: an insertion done or a deletion undone. At
    // position 5 with length 3 the caret goes to 8 then, otherwise to 5.
    const bool afterEdit = command.IsDeletion() == command.IsUndoing();
    const uint64_t caret = uint64_t(command.GetPosition() + (afterEdit ? std::abs(command.GetLength()) : 0));
    box.carets.assign(1, TextBox::Caret{caret, caret, caret, 0});
}

void ReplayTextUpdateInBox(TextBox& box, const CmdTextUpdate& command) {
    box.Reflow();
    // Undoing reverses the sign: an insertion of 3 is reported as a removal of 3.
    box.TextChanged(command.GetPosition(), command.IsUndoing() ? -command.GetLength() : command.GetLength());
    PlaceCaretAfterTextUpdate(box, command);
}

wxString LanguageTextEntryCommand(const wxString& reference, int32_t index, const TextValue& entry,
                                  const wxString& text, const TextChange* pendingChange) {
    if (pendingChange) return TextUpdateCommand(u"TextTextLanguages", reference, *pendingChange, index);
    // Works on a copy, so the caller's entry keeps its text and its other values are written
    // along.
    TextValue written = entry;
    written.text = TUtf8String(ReplaceEveryText(text.ToUtf8(), "\n", "<br/>").c_str());
    return u"setValue(VTextTextLanguages," + TextValueCommandText(written) + u",'" + reference +
           u"',{flags=1,index=" + Utf8ToWxString(std::to_string(index)) + u"})";
}
