// CmdTextUpdate: the working form, the checked edit and the stored-byte undo.
#include "editor/commands/CmdTextUpdate.h"

#include <algorithm>
#include <string_view>

#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/TArgParser.h"

namespace {

// Both the plain string and the text list branch of WriteStored pass this mode, so the two kinds
// of field are written under the same notification rule.
constexpr int32_t kTextWriteMode = TQuelvarineObject::kNotifyIfDifferent;

// Copies the stretches between matches and puts the replacement in place of each match; what was
// put in is not searched again. The searched string must not be empty, since the scan advances by
// its length and would otherwise stay on the same spot forever.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size())
        result.append(text, start, found - start).append(to);
    return result.append(text, start, std::string::npos);
}

// Shrinks every five-byte "<br/>" to one byte, so "a<br/>b" is 7 bytes stored and 3 in working
// form. Offsets of one form therefore don't fit the other once a break precedes them.
std::string ToWorkingForm(const std::string& stored) {
    return ReplaceAll(stored, "<br/>", "\n");
}

std::string ToStoredForm(const std::string& working) {
    return ReplaceAll(working, "\n", "<br/>");
}

// A position between two characters: not on a UTF-8 continuation byte.
bool IsCharacterBoundary(const std::string& text, size_t position) {
    // The end of the text, or anything past it, counts as a boundary. In "é", stored as C3 A9,
    // position 1 is refused because A9 masked with C0 gives 80.
    return position >= text.size() || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80;
}

// Where a working-form position lies in the stored text, walking its "<br/>" from a known
// pair of offsets; false, with the end, when the working text is shorter.
bool StoredOffsetOf(std::string_view stored, size_t working, size_t& offset, size_t storedFrom = 0,
                    size_t workingFrom = 0) {
    constexpr std::string_view kBreak = "<br/>";
    // With "ab<br/>cd", working position 2 gives offset 2, in front of the break, and position 3
    // gives 7, behind it. Position 4 exceeds the 2 plain bytes, so the walk resumes at stored 7
    // and working 3 and ends at offset 8.
    for (size_t at = storedFrom;;) {
        const size_t found = stored.find(kBreak, at);
        const size_t plain = (found == std::string_view::npos ? stored.size() : found) - at;
        if (working - workingFrom <= plain) {
            offset = at + (working - workingFrom);
            return true;
        }
        if (found == std::string_view::npos) {
            offset = stored.size();
            return false;
        }
        // The extra one is the "\n" that stands for the break in working form, while the stored
        // offset moves on by the whole tag.
        workingFrom += plain + 1;
        at = found + kBreak.size();
    }
}

} // namespace

bool CmdTextUpdate::Prepare() {
    TScriptValue flag;
    index = parser.GetFlagArgument(u"index", &flag) ? flag.GetInt() : -1;
    undoing = false;
    flush = false;
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    GetArgument(2, argument);
    text = argument.GetString().ToUtf8();
    // A missing object argument, or one that names no object, falls back to the selected object;
    // with no selection either, the command is refused before anything is edited.
    if (!GetObjectArgument(1, objectId) || objectId.IsNone()) {
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'textUpdate', there is no currently selected object.");
            return false;
        }
    }
    GetArgument(3, argument);
    deletion = argument.GetBool();
    GetArgument(4, argument);
    position = argument.GetInt();
    GetArgument(5, argument);
    length = argument.GetInt();
    SetUndoLabel(u"CmdSetValue%s%s", GetFieldLabelText(fieldId), GetObjectLabelText(objectId));
    savedRevision = -1;
    return Execute();
}

// A text without raw line feeds is edited where the edit lands; one with them is converted
// whole, as its line feeds are stored anew as "<br/>".
bool CmdTextUpdate::ApplyEdit(const std::string& stored, std::string& result) {
    if (stored.find('\n') == std::string::npos) return ApplyEditInPlace(stored, result);
    std::string working = ToWorkingForm(stored);
    const size_t at = static_cast<size_t>(position);
    // Checked before any member changes, so a refused position leaves the text as it came. A
    // position equal to the size is allowed and appends.
    if (position < 0 || length < 0 || at > working.size() || !IsCharacterBoundary(working, at)) return false;
    if (deletion) {
        const size_t end = std::min(working.size(), at + static_cast<size_t>(length));
        if (!IsCharacterBoundary(working, end)) return false;
        // The real deleted bytes, which undo inserts again.
        text = working.substr(at, end - at);
        // The deletion may have been cut off at the end of the text, so the length becomes the
        // number of bytes really taken and agrees with text.
        length = static_cast<int32_t>(end - at);
        working.erase(at, end - at);
    } else {
        // An inserted "<br/>" becomes one "\n" here, so the length counts it as a single byte, as
        // positions do.
        const std::string inserted = ToWorkingForm(text);
        length = static_cast<int32_t>(inserted.size());
        working.insert(at, inserted);
    }
    result = ToStoredForm(working);
    // The stored bytes that changed: what lies between the common head and tail.
    const size_t limit = std::min(stored.size(), result.size());
    size_t head = 0;
    while (head < limit && stored[head] == result[head])
        ++head;
    size_t tail = 0;
    // Limiting the tail to what the head left over keeps the two from overlapping in the shorter
    // string, which would make the subtractions below wrap around.
    while (tail < limit - head && stored[stored.size() - 1 - tail] == result[result.size() - 1 - tail])
        ++tail;
    storedAt = head;
    storedRemoved = stored.substr(head, stored.size() - head - tail);
    storedInserted = result.size() - head - tail;
    return true;
}

bool CmdTextUpdate::ApplyEditInPlace(const std::string& stored, std::string& result) {
    const size_t at = static_cast<size_t>(position);
    size_t from = 0;
    // The offset is looked up before the boundary test because that test needs a stored position;
    // a position beyond the end of the text makes StoredOffsetOf return false.
    if (position < 0 || length < 0 || !StoredOffsetOf(stored, at, from) || !IsCharacterBoundary(stored, from))
        return false;
    result.clear();
    if (deletion) {
        size_t to = 0;
        // The walk goes on from the start already found. Its result is ignored on purpose: a
        // length past the end leaves the end of the text in the offset, which shortens the
        // deletion. Deleting 1 byte at 2 from "ab<br/>cd" yields 2 to 7, so the whole tag goes.
        StoredOffsetOf(stored, at + static_cast<size_t>(length), to, from, at);
        if (!IsCharacterBoundary(stored, to)) return false;
        storedRemoved = stored.substr(from, to - from);
        text = ToWorkingForm(storedRemoved);
        length = static_cast<int32_t>(text.size());
        storedInserted = 0;
        result.reserve(stored.size() - storedRemoved.size());
        result.append(stored, 0, from).append(stored, to, std::string::npos);
    } else {
        const std::string inserted = ToWorkingForm(text);
        length = static_cast<int32_t>(inserted.size());
        const std::string insertedStored = ToStoredForm(inserted);
        storedRemoved.clear();
        storedInserted = insertedStored.size();
        result.reserve(stored.size() + insertedStored.size());
        result.append(stored, 0, from).append(insertedStored).append(stored, from, std::string::npos);
    }
    storedAt = from;
    return true;
}

// A negative index selects the field's whole string. Otherwise the index is checked against the
// list as it is now, which may have become shorter since the edit was made.
bool CmdTextUpdate::ReadStored(const TQelObjRef& object, std::string& stored) const {
    if (index < 0) {
        stored = object.GetUtf8String(fieldId).ToStdString();
        return true;
    }
    TTextList texts;
    object.GetTextList(fieldId, texts);
    if (static_cast<size_t>(index) >= texts.size()) {
        QEL_LOG(LOG_ERROR, u"Index out of bounds.");
        return false;
    }
    stored = texts[index].text.ToStdString();
    return true;
}

bool CmdTextUpdate::WriteStored(const TQelObjRef& object, const std::string& stored) const {
    if (index < 0) {
        const bool written = object.SetString(
            fieldId, TUtf8String(stored.data(), stored.data() + stored.size()), kTextWriteMode);
        QelObjectChanged(object, fieldId, const_cast<CmdTextUpdate*>(this));
        return written;
    }
    TTextList texts;
    object.GetTextList(fieldId, texts);
    // The index isn't checked again here: callers must have had a successful ReadStored on the
    // same object first, as Execute and Undo do. The whole list is then written back with this one
    // element changed.
    texts[index].text = TUtf8String(stored.data(), stored.data() + stored.size());
    const bool written = object.SetTextList(fieldId, texts, kTextWriteMode);
    QelObjectChangedIdx(object, fieldId, index, const_cast<CmdTextUpdate*>(this));
    return written;
}

bool CmdTextUpdate::Execute() {
    // Set before the write, because WriteStored hands this command to the change notification and
    // receivers can ask it for the direction of the edit.
    undoing = false;
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"setValue failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    std::string stored, result;
    if (!ReadStored(object, stored)) return false;
    if (!ApplyEdit(stored, result)) {
        QEL_LOG(LOG_ERROR, u"textUpdate failed: an edit of %d bytes at byte %d does not fit the text.",
                length, position);
        return false;
    }
    if (!WriteStored(object, result)) {
        QEL_LOG(LOG_ERROR, u"Can't set field '%d', target-object \"%s\" doesn't contain that field?", fieldId,
                object.GetName().ToWxString());
        return false;
    }
    // Read before the touch below, so that Undo can put this value back.
    savedRevision = object.GetLastModified();
    object.TouchLastModified();
    return true;
}

bool CmdTextUpdate::Undo() {
    undoing = true;
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of setValue failed: could not find object '(%s)'",
                wxString(objectId.ToText()));
        return false;
    }
    std::string stored;
    if (!ReadStored(object, stored)) return false;
    // The recorded range must still lie inside the text, which may have changed since the edit.
    // After an insertion of 3 bytes at 5, at least 8 bytes are needed.
    if (storedAt + storedInserted > stored.size()) {
        QEL_LOG(LOG_ERROR, u"Index out of bounds.");
        return false;
    }
    // Works on stored bytes and not on the working form, so breaks and raw line feeds return
    // exactly as they were.
    stored.replace(storedAt, storedInserted, storedRemoved);
    WriteStored(object, stored);
    if (flush) FlushLinkNotifications();
    object.SetLastModified(savedRevision);
    return true;
}
