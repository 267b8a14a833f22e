// CommandStringBuilders: texts are joined piece by piece, never used as a format, so a percent
// sign in a value stays text.
#include "editor/objects/CommandStringBuilders.h"

#include <charconv>
#include <cmath>

#include "editor/objects/FieldHelpers.h"
#include "lua/ObjectPaths.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"

namespace {

// The longest value, "-2147483648", takes 11 of the 16 bytes. std::to_chars writes no terminating
// zero, so the text is built from the pointer range and not from the buffer as a C string.
wxString IntText(int32_t value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return Utf8ToWxString(std::string(buffer, end));
}

// The quotes go on after the escaping. Quoting first would have the two outer apostrophes escaped
// as well, and Lua would no longer see a string.
wxString QuotedText(const wxString& text) {
    return u"'" + EscapeCommandArgument(text) + u"'";
}

// A Lua table with named fields, such as {x=3,y=-4}. The numbers need no quoting or escaping.
wxString PointText(const wxPoint& point) {
    return u"{x=" + IntText(point.x) + u",y=" + IntText(point.y) + u"}";
}

wxString RectText(const TRect& rect) {
    return u"{x=" + IntText(rect.x) + u",y=" + IntText(rect.y) + u",width=" + IntText(rect.width) +
           u",height=" + IntText(rect.height) + u"}";
}

// Joins the items into a Lua table: 4, 5 and 6 give "{4,5,6}", an empty list gives "{}". Nothing
// is escaped here, so itemText must return a complete Lua expression for its element.
template <class List, class ItemText> wxString ListText(const List& list, ItemText itemText) {
    wxString text = u"{";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += u",";
        text += itemText(list[i]);
    }
    return text + u"}";
}

// The common end of the ExecSetValue functions. valueText goes into the command as it stands, so
// the caller must pass finished Lua: 5 for field F of object (3,17) gives setValue(VF,5,'(3,17)'),
// while a text must already be quoted and escaped. The result of ExecuteCommandString is dropped,
// so these callers do not learn of a failed command; ExecSetName reports it.
void RunSetValue(const TQelObjRef& object, int32_t fieldId, const wxString& valueText, int32_t groupMark,
                 const wxString& groupLabel) {
    wxString fieldName;
    FieldNameById(fieldName, fieldId);
    const wxString text =
        u"setValue(V" + fieldName + u"," + valueText + u",'" + GetObjectIdText(object) + u"')";
    ExecuteCommandString(text, nullptr, groupMark, groupLabel);
}

} // namespace

// Tries levels "", "=", "==" and so on until the closing bracket is first found where the text
// ends. For "a]" the plain level finds "]]" at index 1, before the end at 2, so it is refused;
// with "=" the first "]=]" is at 2, and the result is "[=[", a line break, "a]]=]". The loop ends
// because a finite text cannot hold brackets of every level.
wxString LuaLongString(const wxString& text) {
    wxString level;
    // The text followed by the closing bracket must hold it only at its end.
    while ((text + u"]" + level + u"]").find(u"]" + level + u"]") < text.size())
        level += u"=";
    // Lua drops a line break right after the opening bracket: one of ours goes first.
    return u"[" + level + u"[\n" + text + u"]" + level + u"]";
}

// Works on a copy, and replaces before LuaLongString runs, so that the bracket level is chosen for
// the text that is really sent.
wxString PastedXmlArgument(const wxString& xml) {
    wxString kept = xml;
    kept.Replace(kClosingBracketEscape, u"_&#92;]&#92;]_");
    return LuaLongString(kept);
}

// Gives the body only; QuotedText adds the apostrophes. The loop goes through UTF-16 units, and
// units from 0x20 up other than 0x7F, backslash and apostrophe are copied unchanged, so surrogate
// pairs stay together. The reserved size is a lower bound, as escapes make the result longer.
wxString EscapeCommandArgument(const wxString& text) {
    wxString escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'\'':
            escaped += u"\\'";
            break;
        // A raw line break inside a quoted Lua string is a syntax error, so CR and LF must each
        // become an escape.
        case u'\r':
            escaped += u"\\r";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        default:
            // Other control bytes as three-digit escapes: a digit that follows must not join
            // the escape, and no control byte reaches the chunk as it is.
            if (c < 0x20 || c == 0x7F) {
                // Lua reads up to three decimal digits after the backslash, hence decimal and not
                // octal or hex. 0x7F is 127 and gives 1, 2, 7. Byte 1 followed by the character
                // "5" gives "\0015", which reads back as byte 1 and "5"; written as "\15" it would
                // be byte 15.
                escaped += u"\\";
                escaped += char16_t(u'0' + c / 100);
                escaped += char16_t(u'0' + c / 10 % 10);
                escaped += char16_t(u'0' + c % 10);
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

// Each text is quoted and escaped on its own, while the language stays a bare number:
// {text='Hi',sound='',language=2}. An empty text is still written, as ''.
wxString TextValueCommandText(const TextValue& entry) {
    return u"{text=" + QuotedText(entry.text.ToWxString()) + u",sound=" +
           QuotedText(entry.sound.ToWxString()) + u",language=" + IntText(entry.language) + u"}";
}

// std::to_chars always writes a decimal point, whatever the locale, as Lua number syntax needs.
// 0.1f becomes "0.100000001".
wxString FormatCommandFloat(float value) {
    // std::to_chars would write "nan" or "inf", which Lua takes for variable names. 0/0 is
    // evaluated to NaN, and 1e999 is too large for a double and reads as infinity.
    if (std::isnan(value)) return u"(0/0)";
    if (std::isinf(value)) return value > 0 ? u"1e999" : u"-1e999";
    char buffer[32];
    // Nine significant digits bring every float back exactly.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9).ptr;
    return Utf8ToWxString(std::string(buffer, end));
}

void ExecSetValueInt(const TQelObjRef& object, int32_t fieldId, int32_t value, int32_t groupMark,
                     const wxString& groupLabel) {
    RunSetValue(object, fieldId, IntText(value), groupMark, groupLabel);
}

void ExecSetValueFloat(const TQelObjRef& object, int32_t fieldId, float value, int32_t groupMark,
                       const wxString& groupLabel) {
    RunSetValue(object, fieldId, FormatCommandFloat(value), groupMark, groupLabel);
}

// Lua's own words are needed: a 0 in place of false would count as true in a Lua condition.
void ExecSetValueBool(const TQelObjRef& object, int32_t fieldId, bool value, int32_t groupMark,
                      const wxString& groupLabel) {
    RunSetValue(object, fieldId, value ? u"true" : u"false", groupMark, groupLabel);
}

void ExecSetValueString(const TQelObjRef& object, int32_t fieldId, const wxString& value, int32_t groupMark,
                        const wxString& groupLabel) {
    RunSetValue(object, fieldId, QuotedText(value), groupMark, groupLabel);
}

// The path is converted before it is quoted. The other order would hand the conversion backslashes
// that the escaping had already doubled.
void ExecSetValuePath(const TQelObjRef& object, int32_t fieldId, const wxString& value, int32_t groupMark,
                      const wxString& groupLabel) {
    RunSetValue(object, fieldId, QuotedText(ConvertPathStyle(value, 1)), groupMark, groupLabel);
}

void ExecSetValuePoint(const TQelObjRef& object, int32_t fieldId, const wxPoint& value, int32_t groupMark,
                       const wxString& groupLabel) {
    RunSetValue(object, fieldId, PointText(value), groupMark, groupLabel);
}

void ExecSetValueRect(const TQelObjRef& object, int32_t fieldId, const TRect& value, int32_t groupMark,
                      const wxString& groupLabel) {
    RunSetValue(object, fieldId, RectText(value), groupMark, groupLabel);
}

// The reference text, of the form (3,17), is put between apostrophes directly, without the
// escaping that free text needs.
void ExecSetValueLink(const TQelObjRef& object, int32_t fieldId, const TQelObjRef& target, int32_t groupMark,
                      const wxString& groupLabel) {
    RunSetValue(object, fieldId, u"'" + wxString(GetObjectIdText(target)) + u"'", groupMark, groupLabel);
}

// Builds the list itself instead of through ListText, because each reference needs its own
// apostrophes. The comma belongs to the opening piece of every element but the first, so none is
// left at the end.
void ExecSetValueLinkList(const TQelObjRef& object, int32_t fieldId, const std::vector<TQelObjRef>& targets,
                          int32_t groupMark, const wxString& groupLabel) {
    wxString text = u"{";
    for (size_t i = 0; i < targets.size(); ++i)
        text += (i ? u",'" : u"'") + wxString(GetObjectIdText(targets[i])) + u"'";
    RunSetValue(object, fieldId, text + u"}", groupMark, groupLabel);
}

void ExecSetValueIntList(const TQelObjRef& object, int32_t fieldId, const TIntList& value, int32_t groupMark,
                         const wxString& groupLabel) {
    RunSetValue(object, fieldId, ListText(value, IntText), groupMark, groupLabel);
}

// Elements go through FormatCommandFloat, so a NaN or an infinity inside the list is valid Lua
// too.
void ExecSetValueFloatList(const TQelObjRef& object, int32_t fieldId, const TFloatList& value,
                           int32_t groupMark, const wxString& groupLabel) {
    RunSetValue(object, fieldId, ListText(value, FormatCommandFloat), groupMark, groupLabel);
}

// Elements are converted from UTF-8 first, since the escaping works on wxString. Each is quoted on
// its own, so a comma within one does not split it: "a,b" and "c" give {'a,b','c'}.
void ExecSetValueStringList(const TQelObjRef& object, int32_t fieldId, const TStringList& value,
                            int32_t groupMark, const wxString& groupLabel) {
    const auto item = [](const TUtf8String& element) { return QuotedText(element.ToWxString()); };
    RunSetValue(object, fieldId, ListText(value, item), groupMark, groupLabel);
}

void ExecSetValueRectList(const TQelObjRef& object, int32_t fieldId, const TRectList& value,
                          int32_t groupMark, const wxString& groupLabel) {
    RunSetValue(object, fieldId, ListText(value, RectText), groupMark, groupLabel);
}

// The object comes first here, whereas setValue takes it last. An empty name is sent as '' and not
// left out.
bool ExecSetName(const TQelObjRef& object, const wxString& name, int32_t groupMark,
                 const wxString& groupLabel) {
    const wxString text = u"setName('" + wxString(GetObjectIdText(object)) + u"'," + QuotedText(name) + u")";
    return ExecuteCommandString(text, nullptr, groupMark, groupLabel);
}
