// CommandStringBuilders: the setValue and setName command strings that editor controls run
// in place of writing to the data model, and the escaping of texts inside them. Each builder
// runs its text through ExecuteCommandString with the group mark and label.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

// The text as the body of a single-quoted Lua string: backslash, apostrophe, CR, LF and NUL
// are written as escapes, so that no text can end the string or the chunk.
wxString EscapeCommandArgument(const wxString& text);
// The text as a Lua long string ("[==[" ... "]==]") whose level no closing bracket inside the
// text has, so that a text with "]]" or ending in "]" comes through; Lua reads its line ends
// as "\n".
wxString LuaLongString(const wxString& text);
// "]]" written inside a plain Lua long string ("[[" ... "]]") of a pasteObjectsFromString
// command, which turns it back.
inline constexpr char16_t kClosingBracketEscape[] = u"_\\]\\]_";
// Project XML as the text argument of pasteObjectsFromString: a long string as above, in which
// an escape that the text itself holds is kept from being turned into "]]" (its backslashes
// written as character references, which the XML reader turns back).
wxString PastedXmlArgument(const wxString& xml);
// One entry of a text list as a command argument: "{text='%s',sound='%s',language=%d}" with
// the texts escaped.
wxString TextValueCommandText(const TextValue& entry);
// A float as a Lua number that reads back to the same 32-bit value.
wxString FormatCommandFloat(float value);

void ExecSetValueInt(const TQelObjRef& object, int32_t fieldId, int32_t value, int32_t groupMark,
                     const wxString& groupLabel);
void ExecSetValueFloat(const TQelObjRef& object, int32_t fieldId, float value, int32_t groupMark,
                       const wxString& groupLabel);
void ExecSetValueBool(const TQelObjRef& object, int32_t fieldId, bool value, int32_t groupMark,
                      const wxString& groupLabel);
void ExecSetValueString(const TQelObjRef& object, int32_t fieldId, const wxString& value, int32_t groupMark,
                        const wxString& groupLabel);
// Written with forward slashes; setValue stores the native form.
void ExecSetValuePath(const TQelObjRef& object, int32_t fieldId, const wxString& value, int32_t groupMark,
                      const wxString& groupLabel);
void ExecSetValuePoint(const TQelObjRef& object, int32_t fieldId, const wxPoint& value, int32_t groupMark,
                       const wxString& groupLabel);
void ExecSetValueRect(const TQelObjRef& object, int32_t fieldId, const TRect& value, int32_t groupMark,
                      const wxString& groupLabel);
// An empty target clears the link.
void ExecSetValueLink(const TQelObjRef& object, int32_t fieldId, const TQelObjRef& target, int32_t groupMark,
                      const wxString& groupLabel);
// The targets as a list of reference texts, "{'(3,17)','(3,18)'}", or "{}".
void ExecSetValueLinkList(const TQelObjRef& object, int32_t fieldId, const std::vector<TQelObjRef>& targets,
                          int32_t groupMark, const wxString& groupLabel);
void ExecSetValueIntList(const TQelObjRef& object, int32_t fieldId, const TIntList& value, int32_t groupMark,
                         const wxString& groupLabel);
void ExecSetValueFloatList(const TQelObjRef& object, int32_t fieldId, const TFloatList& value,
                           int32_t groupMark, const wxString& groupLabel);
void ExecSetValueStringList(const TQelObjRef& object, int32_t fieldId, const TStringList& value,
                            int32_t groupMark, const wxString& groupLabel);
void ExecSetValueRectList(const TQelObjRef& object, int32_t fieldId, const TRectList& value,
                          int32_t groupMark, const wxString& groupLabel);

// Renames through the undoable setName command; false when the command failed.
bool ExecSetName(const TQelObjRef& object, const wxString& name, int32_t groupMark,
                 const wxString& groupLabel);
