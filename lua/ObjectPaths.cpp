// ObjectPaths: resolving reference texts and object paths.
#include "lua/ObjectPaths.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

namespace {

// Turns texts into object handles and handles back into texts, looking names and ids up in one
// project pointer that the functions here share. ResolveObjectReference picks the form by its
// outer parentheses: a number pair goes through ScanIdPair to ResolveIdPair, while other text goes
// to ParseObjectPath, which finds the first object and hands the remaining steps to
// ParseFieldPath. SetObjectPathGame has to supply the project first, since without one the path
// functions return false. GetObjectIdText and GetObjectPathText go the other way, from handle to
// text.
TQuelvarine* pathProject = nullptr;

// The constant false result lets a caller log and leave in one statement, "return Fail(...)".
bool Fail(const char16_t* message) {
    if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"%s", message);
    return false;
}

bool IsCapital(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

// The capital after the "V" decides: "VName" becomes "Name", while "Value" and a lone "V" stay
// whole.
wxString WithoutV(const wxString& name) {
    if (name.size() >= 2 && name[0] == u'V' && IsCapital(name[1])) return name.substr(1);
    return name;
}

// The low byte of every character.
std::string ToByteText(const wxString& name) {
    std::string bytes;
    // A character above 0xFF loses its high byte, so U+0141 gives 0x41, the same byte as "A".
    for (char16_t c : name) bytes.push_back(static_cast<char>(c & 0xff));
    return bytes;
}

// An unset handle gives -1, which is also the table number of the game object.
int32_t TableOf(const TQelObjRef& object) {
    return object.IsSet() ? object.GetId().table : -1;
}

// The field id of a name for objects of the table: the singular table name plus the name
// first, then the name alone ("T" + digits included).
int32_t FieldIdForName(TQuelvarine& project, int32_t table, const wxString& name) {
    TDataGroup* group = project.GetDataGroup(table);
    const std::string bytes = ToByteText(name);
    const std::string qualified = project.GetTableSingularName(table, false).ToStdString() + bytes;
    const int32_t prefixed = GetXMLNameIdChars(qualified.data(), qualified.size());
    // The prefixed id counts only if this table really has the field. The id returned below for
    // the bare name is not checked against the table, so the caller must still look the field up.
    // With a singular table name "Scene", "Name" is tried as "SceneName" first.
    if (prefixed >= 0 && group && group->FindField(prefixed)) return prefixed;
    return GetXMLNameIdChars(bytes.data(), bytes.size());
}

// Reads "[name]" at pos; false with the bracket message when "]" is missing.
bool ReadBracketName(const wxString& text, size_t& pos, wxString& name) {
    // The first "]" ends the name, so a name that contains "]" cannot be written. For
    // "[Door].Name" at pos 0, close is 5, the name is "Door" and pos moves to 6; on failure pos
    // stays on the "[".
    const size_t close = text.find(u']', pos + 1);
    if (close == wxString::npos) return Fail(u"Missing closing bracket.");
    name = text.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    return true;
}

} // namespace

void SetObjectPathGame(TQuelvarine* project) {
    pathProject = project;
}

TQuelvarine* GetObjectPathGame() {
    return pathProject;
}

// Each round consumes one ".Field" or ".Field[name]" and moves current to the object it leads to;
// an empty rest succeeds with current unchanged. For ".SceneObjects[Door]" the name ends at 13,
// the bracket yields "Door" and pos reaches 19, the end. The report flag silences just the warning
// for an object that is not found, not the errors about the form of the path.
bool ParseFieldPath(const wxString& rest, TQelObjRef& current, bool report) {
    if (!pathProject) return false;
    size_t pos = 0;
    while (pos < rest.size()) {
        if (rest[pos] != u'.') return Fail(u"Expecting '.' before next field-name in path.");
        const size_t start = pos + 1;
        size_t end = rest.find_first_of(u"[.", start);
        if (end == wxString::npos) end = rest.size();
        const wxString name = WithoutV(rest.substr(start, end - start));
        pos = end;
        // The table is read again in each round, because the previous step may have moved current
        // to an object of another table.
        const int32_t table = TableOf(current);
        const int32_t field = FieldIdForName(*pathProject, table, name);
        TDataGroup* group = pathProject->GetDataGroup(table);
        const FieldDescriptor* descriptor = field >= 0 && group ? group->FindField(field) : nullptr;
        if (!descriptor) {
            if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"Unknown data-field \"%s\".", name);
            return false;
        }
        const bool indexed = pos < rest.size() && rest[pos] == u'[';
        if (descriptor->type == eDataLink) {
            if (indexed) {
                if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"Field \"%s\" must not be indexed.", name);
                return false;
            }
            TQelObjRef linked = current.GetLink(field);
            // An unset link is no failure: the walk goes on from the project's empty object, and a
            // path may end there.
            current = linked.IsSet() ? linked : pathProject->GetEmptyObject();
            continue;
        }
        if (descriptor->type != eDataLinkList) {
            if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"Field \"%s\" is not a link-field.", name);
            return false;
        }
        if (!indexed)
            return Fail(u"Field is missing \"index\". You must give an object-name or a number in square-brackets.");
        wxString objectName;
        if (!ReadBracketName(rest, pos, objectName)) return false;
        // The lookup fills a separate handle, so that current still holds the last object reached
        // if nothing is found.
        TQelObjRef found;
        if (!current.FindLinkedObjectByName(objectName, field, found)) {
            if (report && LogLevelEnabled(LOG_WARNING))
                LogPrintf(LOG_WARNING, u"Can't find object \"%s\" in field \"%s\".", objectName, name);
            return false;
        }
        current = found;
    }
    return true;
}

// The table name runs to the first "[" or ".", or to the end of the text. The lookup answers -1
// for the game, which takes no index, and -2 for an unknown name; other tables need a bracketed
// object name.
bool ParseObjectPath(const wxString& path, TQelObjRef& result, bool report) {
    if (!pathProject) return false;
    size_t pos = path.find_first_of(u"[.");
    if (pos == wxString::npos) pos = path.size();
    const wxString tableName = path.substr(0, pos);
    const int32_t table = pathProject->GetTableIdByPluralName(tableName, true);
    if (table == -2) return Fail(u"Path must start with a valid table-name.");
    const bool indexed = pos < path.size() && path[pos] == u'[';
    if (table == -1) {
        if (indexed) return Fail(u"Table \"Game\" must not be indexed. There is only one game-object.");
        result = pathProject->GetGameObject();
    } else {
        if (!indexed)
            return Fail(u"Table is missing \"index\". You must give an object-name or a number in square-brackets.");
        wxString name;
        if (!ReadBracketName(path, pos, name)) return false;
        if (!pathProject->FindObjectByName(name, table, result)) {
            if (report && LogLevelEnabled(LOG_WARNING))
                LogPrintf(LOG_WARNING, u"Can't find object \"%s\" in table \"%s\".", name, tableName);
            return false;
        }
    }
    // For "Scenes[Hall]" pos is 12, the length of the text, so the rest is empty and the object
    // just found is the answer.
    return ParseFieldPath(path.substr(pos), result, report);
}

namespace {

bool IsScanSpace(uint32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%d" of sscanf: white space, a sign, digits; false when no digit follows. Beyond the
// range of long the value saturates, then wraps to int, as the C library stores it.
template <class Char> bool ScanDecimal(const Char*& at, const Char* end, int& out) {
    while (at < end && IsScanSpace(uint32_t(*at)))
        ++at;
    bool negative = false;
    // One sign at most is consumed, so "+-5" fails at the digit test.
    if (at < end && (*at == Char('+') || *at == Char('-'))) negative = *at++ == Char('-');
    if (at == end || *at < Char('0') || *at > Char('9')) return false;
    // This is 2^63, the magnitude of INT64_MIN; kLimit + 1 stands for anything larger.
    constexpr uint64_t kLimit = uint64_t(INT64_MAX) + 1;
    uint64_t magnitude = 0;
    for (; at < end && *at >= Char('0') && *at <= Char('9'); ++at) {
        const uint64_t digit = uint64_t(*at - Char('0'));
        // Comparing with kLimit / 10 before multiplying keeps the product within 64 bits. Once the
        // magnitude passes the limit it stays at kLimit + 1 while the remaining digits are still
        // consumed.
        magnitude = magnitude > kLimit / 10 ? kLimit + 1 : std::min(magnitude * 10 + digit, kLimit + 1);
    }
    int64_t value;
    if (negative)
        value = magnitude >= kLimit ? INT64_MIN : -int64_t(magnitude);
    else
        value = magnitude >= kLimit ? INT64_MAX : int64_t(magnitude);
    // The low 32 bits remain: 4294967297 becomes 1, and a positive value that saturated becomes
    // -1.
    out = static_cast<int>(value);
    return true;
}

// Reads "(%d,%d)" as sscanf does, up to the first NUL: what is not read keeps its value.
template <class Char> void ScanIdPair(const Char* at, const Char* end, int& table, int& id) {
    for (const Char* nul = at; nul < end; ++nul)
        if (*nul == Char(0)) {
            end = nul;
            break;
        }
    // The closing parenthesis is not looked at here, since the callers have tested the last
    // character. "(5)" sets table to 5 and leaves id as the caller set it.
    if (at == end || *at++ != Char('(')) return;
    if (!ScanDecimal(at, end, table)) return;
    if (at == end || *at++ != Char(',')) return;
    ScanDecimal(at, end, id);
}

// The reference form "(table,id)" once its numbers are read.
bool ResolveIdPair(int table, int id, TQelObjRef& result, bool report) {
    // This comes before the project test, so the empty reference succeeds without a project too.
    if (table == -1 && id == -1) return true;
    bool ok;
    if (!pathProject) {
        ok = false;
    } else if (table == -1) {
        // The id plays no part here: "(-1,0)" also gives the game object.
        result = pathProject->GetGameObject();
        ok = true;
    } else if (table == -2 && id == -2) {
        // The text that GetObjectIdText writes for the any-object reads back as it.
        result = pathProject->GetAnyObject();
        ok = result.IsSet();
    } else {
        // TObjectId takes the id first and the table second, the reverse of the text.
        ok = pathProject->GetObject(TObjectId(id, table), result);
        if (!ok && report && LogLevelEnabled(LOG_WARNING))
            LogPrintf(LOG_WARNING, u"Can't find object %ld in table %s", id,
                      pathProject->GetTablePluralName(table, false).ToWxString());
    }
    if (!ok) result.Reset();
    return ok;
}

} // namespace

bool ResolveObjectReference(const wxString& text, TQelObjRef& result, bool report) {
    if (text.empty()) return false;
    if (text.front() == u'(' && text.back() == u')') {
        // Numbers that the scan does not reach keep these values, so "(5)" is looked up as table
        // 5, id -1.
        int table = -1, id = -1;
        ScanIdPair(text.data(), text.data() + text.size(), table, id);
        return ResolveIdPair(table, id, result, report);
    }
    const bool ok = ParseObjectPath(text, result, report);
    // A failed walk leaves the last object it reached in result; emptying it keeps a partial match
    // from passing for the answer.
    if (!ok) result.Reset();
    return ok;
}

bool ResolveObjectReference(std::string_view utf8, TQelObjRef& result, bool report) {
    // Plain ASCII reads the same as its wide form; other bytes go through the conversion,
    // which drops invalid sequences.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) < 0x80; });
    // The empty test must precede front() and back(), which need at least one character. An ASCII
    // pair is scanned in place, without building a wide string.
    if (!ascii || utf8.empty() || utf8.front() != '(' || utf8.back() != ')')
        return ResolveObjectReference(Utf8ToWxString(std::string(utf8)), result, report);
    int table = -1, id = -1;
    ScanIdPair(utf8.data(), utf8.data() + utf8.size(), table, id);
    return ResolveIdPair(table, id, result, report);
}

wxString GetObjectIdText(const TQelObjRef& object) {
    return GetObjectIdText(object.Get());
}

wxString GetObjectIdText(TQuelvarineObject* object) {
    if (!object) return TObjectId().ToText();
    if (object->IsAnyObject()) return TObjectId(-2, -2).ToText();
    return object->GetId().ToText();
}

wxString GetObjectPathText(const TQelObjRef& object, bool full) {
    if (!object.IsSet()) return wxString();
    // Filled from the object upwards, so chain[0] is the object and the last entry is the top of
    // the path. The climb stops at an empty parent or at the game, whose table is negative.
    std::vector<TQelObjRef> chain;
    TQelObjRef current = object;
    while (!current.IsEmpty() && current.GetId().table >= 0) {
        chain.push_back(current);
        if (!full) break;
        current = current.GetParent();
    }
    // The game joins the chain as the top of a full path, or when it is itself the object asked
    // for.
    if (!current.IsEmpty() && current.GetId().table == -1 && (full || chain.empty())) chain.push_back(current);
    if (chain.empty()) return wxString();
    const TQelObjRef& top = chain.back();
    const int32_t topTable = top.GetId().table;
    wxString text = pathProject ? pathProject->GetTablePluralName(topTable, true).ToWxString() : wxString();
    if (topTable != -1) text += u"[" + top.GetName().ToWxString() + u"]";
    // Starts below the top and runs down to 0; for three entries i takes 1, then 0. Testing before
    // the decrement keeps the unsigned index from wrapping inside the loop.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const TQelObjRef& step = chain[i];
        const int32_t field = step.GetParentField();
        text += u"." + GetXMLName(field);
        // The field belongs to the parent, which is the next entry in the chain. Only a list step
        // gets a bracketed name, matching ParseFieldPath, which rejects an index on a single link.
        if (chain[i + 1].GetFieldType(field) == eDataLinkList) text += u"[" + step.GetName().ToWxString() + u"]";
    }
    return text;
}
