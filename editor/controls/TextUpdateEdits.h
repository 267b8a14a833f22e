// TextUpdateEdits: what the controls that write each edit as a "textUpdate" command share:
// the command text of one edit of the text box, the replay of a command in the box, and the
// language text controls' write of one text entry.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxString.h"

class CmdTextUpdate;
class TextBox;
struct TextChange;
struct TextValue;

// "textUpdate(V<field>,'<object>','<text>',<removed>,<position>,<length>[,{flags=1,index=<i>}])"
// with the text escaped (every control byte included) and, for a removal, the number of bytes
// it takes; no option table for an index below 0.
wxString TextUpdateCommand(const wxString& fieldName, const wxString& reference, const TextChange& change,
                           int32_t index);
// Every occurrence replaced in one pass (the stored "<br/>" and the shown line feed; a script
// holds tens of thousands of them).
std::string ReplaceEveryText(const std::string& text, const std::string& from, const std::string& to);
// One empty selection after the change of a done insertion or an undone removal, else at its
// position.
void PlaceCaretAfterTextUpdate(TextBox& box, const CmdTextUpdate& command);
// A replayed command's change told to the box, which already holds the re-read text, with the
// caret after it.
void ReplayTextUpdateInBox(TextBox& box, const CmdTextUpdate& command);
// The command that writes entry <index> of the Texts object <reference>: the box's edit as a
// "textUpdate" while one is pending, else the whole text by "setValue", its line feeds stored
// as "<br/>".
wxString LanguageTextEntryCommand(const wxString& reference, int32_t index, const TextValue& entry,
                                  const wxString& text, const TextChange* pendingChange);
