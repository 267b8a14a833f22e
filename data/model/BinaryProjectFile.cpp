// Writing and reading the binary project body. Every read is bounded by the decoded body:
// a body that ends early, names a table or field this build does not declare, or holds
// counts larger than its remaining bytes fails the load.
#include "data/model/BinaryProjectFile.h"

#include <cstring>
#include <memory>
#include <vector>

#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TDataGroup.h"
#include "data/model/TLoadObserver.h"
#include "data/model/TObjectArena.h"
#include "data/model/TObjectLoader.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "files/TBufferedProjectFileWriter.h"
#include "files/TMemoryBuffer.h"
#include "files/TQedFile.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

// The scrambled variant's masks; writer and reader must agree.
constexpr uint32_t kKeyMask = 0x5A3C96E1;
// Tag ids and child counts are XORed with these two masks in a scrambled tag tree, and XORing
// again gives the value back. Tag 116 (0x0074) is stored as 0x3A28, and a leaf's child count of 0
// is stored as 0x6C93 itself.
constexpr uint16_t kTagMask = 0x3A5C;
constexpr uint16_t kCountMask = 0x6C93;
constexpr uint8_t kPlainMagic[4] = {'V', 'B', 'I', 'N'};
constexpr uint8_t kScrambledMagic[4] = {0x03, 0x00, 0x02, 0x05};
constexpr uint64_t kWriterReserve = 0x1E00000;
// The tree is root, table, object element, fields; anything deeper is forged.
constexpr int kMaxTagDepth = 8;

// These numbers are stored in the files, so changing one makes existing bodies unreadable. Tags
// that are not listed here are looked up as field ids inside a record, or as table element ids
// directly below the root.
enum Tag : uint16_t {
    kTagVersion = 17,
    kTagName = 12,
    kTagId = 13,
    kTagOrder = 14,
    kTagProjectType = 53,
    kTagRevision = 54,
    kTagLastModified = 55,
    kTagRoot = 100,
    kTagGame = 116,
    // Obsolete game-record tags: a skipped 4-byte value, and an old id of the build rules.
    kTagObsolete = 796,
    kTagOldBuildRules = 797,
    // The game record's old tag 797 is mapped to this field id before the lookup, so both numbers
    // reach the same field.
    kFieldBuildRules = 804,
};

// One node of the tree at the start of a body. The tree describes the layout alone: the values
// follow after the whole tree, in the order in which its nodes are visited, without any tags
// between them.
struct TagNode {
    uint16_t tag = 0;
    std::vector<TagNode> children;
};

// The decoded body of the load in progress; a first pass leaves it for the second.
struct DecodedBody {
    // Holds the tag tree and the values, already unscrambled and decompressed when decoding has
    // succeeded.
    TMemoryBuffer body;
    // Still needed after decoding, because the tag ids and counts inside the body carry their own
    // masks, which ReadTagTree removes.
    bool scrambled = false;
};

// The one decoded body of the process. DecodeBinaryProjectFile fills it, ReadDecodedBinaryProject
// reads it and ReleaseBinaryProjectFile frees its bytes, so a second load must not start decoding
// between the two passes of the first.
DecodedBody& SharedBinaryText() {
    static DecodedBody decoded;
    return decoded;
}

// ---- writing ----

class BodyWriter {
public:
    explicit BodyWriter(TMemoryBuffer& buffer) : buffer(buffer) {}
    void U8(uint8_t value) { buffer.Append(&value, 1); }
    // Numbers are stored low byte first, built by shifts so that the host's byte order does not
    // matter. BodyReader puts them together the same way; 0x1234 is stored as 34 12.
    void U16(uint16_t value) {
        const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
        buffer.Append(bytes, 2);
    }
    void U32(uint32_t value) {
        const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                  uint8_t(value >> 24)};
        buffer.Append(bytes, 4);
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    // Copies the bits through an integer, so the float is stored exactly and in the same byte
    // order as U32; F32 of BodyReader reverses it.
    void F32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    // A 32-bit byte length and then the bytes, without a terminator. An empty text is just the
    // length 0, which is why 4 bytes is the least size of a text wherever counts are checked.
    void String(const TUtf8String& text) {
        U32(static_cast<uint32_t>(text.GetSize()));
        if (text.HasText()) buffer.Append(text.Data(), text.GetSize());
    }
    uint64_t Position() const { return buffer.GetSize(); }
    // Overwrites four bytes that were appended earlier, in the byte order of U32. The position
    // must come from Position() before those bytes were appended. The data pointer is fetched anew
    // on each call, so appends made in between do not matter.
    void PatchU32(uint64_t position, uint32_t value) {
        uint8_t* bytes = buffer.GetData() + position;
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(value >> (8 * i));
    }

private:
    // Borrowed, not owned: the buffer must outlive the writer.
    TMemoryBuffer& buffer;
};

// Turns backslashes into slashes in place. The length stays the same, and a path without data is
// left alone by the null check in the loop condition.
void Slashed(TUtf8String& path) {
    for (char* c = path.Data(); c && *c; ++c)
        if (*c == '\\') *c = '/';
}

// The layout must stay in step with ReadBinarySprite, with the sprite steps of ForEachSkipStep and
// with the 28 bytes of MinimumElementSize: two text lengths, the pause, the position and two
// closing words make 4 + 4 + 4 + 8 + 8.
void WriteBinarySprite(BodyWriter& out, const TSprite& sprite) {
    out.String(sprite.GetPathRef());
    out.I32(sprite.GetPause());
    out.String(sprite.GetNameRef());
    out.I32(sprite.GetPosition().x);
    out.I32(sprite.GetPosition().y);
    // These two constant words carry nothing from the sprite. The reader passes over their 8
    // bytes, but they are part of the layout and cannot be left out.
    out.I32(2);
    out.I32(0);
}

// Ten bytes: id, table and two flag bytes. The field that holds the link is not stored;
// ReadBinaryLink gets it from the field being read.
void WriteLink(BodyWriter& out, const TLink& link) {
    out.I32(link.GetTarget().id);
    out.I32(link.GetTarget().table);
    out.U8(link.IsAny() ? 1 : 0);
    out.U8(link.IsOwned() ? 1 : 0);
}

// Writes one value without its type or size, so the reader must know the type from the field's
// descriptor. A change to a case here needs the same change in ReadValue, ForEachSkipStep,
// FixedValueSize and MinimumElementSize, or every later value in the body is read from the wrong
// place.
void WriteValue(BodyWriter& out, int32_t type, void* slot) {
    switch (type) {
    case eDataBool:
        // Any non-zero value is stored as 1, so the byte in the file is either 0 or 1.
        out.U8(ValueAsBool(slot) != 0 ? 1 : 0);
        break;
    case eDataInt:
        out.I32(ValueAsInt(slot));
        break;
    case eDataFloat:
        out.F32(ValueAsFloat(slot));
        break;
    case eDataString:
        out.String(ValueAsString(slot));
        break;
    case eDataPath:
        // Converts the object's own path value, not a copy, so after a save the project in memory
        // holds slashes too.
        Slashed(ValueAsPath(slot));
        out.String(ValueAsPath(slot));
        break;
    case eDataPoint:
        out.I32(ValueAsPoint(slot).x);
        out.I32(ValueAsPoint(slot).y);
        break;
    case eDataRect: {
        const TRect& rect = ValueAsRect(slot);
        out.I32(rect.x);
        out.I32(rect.y);
        out.I32(rect.width);
        out.I32(rect.height);
        break;
    }
    case eDataSprite:
        WriteBinarySprite(out, ValueAsSprite(slot));
        break;
    case eDataLink:
        WriteLink(out, ValueAsLink(slot));
        break;
    // Lists are stored as a 32-bit element count followed by the elements. The reader compares
    // that count with the remaining bytes before it sizes its list.
    case eDataRectList:
        out.U32(static_cast<uint32_t>(ValueAsRectList(slot).size()));
        for (const TRect& rect : ValueAsRectList(slot)) {
            out.I32(rect.x);
            out.I32(rect.y);
            out.I32(rect.width);
            out.I32(rect.height);
        }
        break;
    case eDataSpriteList:
        out.U32(static_cast<uint32_t>(ValueAsSpriteList(slot).size()));
        for (const TSprite& sprite : ValueAsSpriteList(slot))
            WriteBinarySprite(out, sprite);
        break;
    case eDataPointList:
        out.U32(static_cast<uint32_t>(ValueAsPointList(slot).size()));
        for (const wxPoint& point : ValueAsPointList(slot)) {
            out.I32(point.x);
            out.I32(point.y);
        }
        break;
    case eDataStringList:
    case eDataPathList:
        out.U32(static_cast<uint32_t>(ValueAsStringList(slot).size()));
        for (const TUtf8String& text : ValueAsStringList(slot))
            out.String(text);
        break;
    case eDataIntList:
        out.U32(static_cast<uint32_t>(ValueAsIntList(slot).size()));
        for (int32_t value : ValueAsIntList(slot))
            out.I32(value);
        break;
    case eDataFloatList:
        out.U32(static_cast<uint32_t>(ValueAsFloatList(slot).size()));
        for (float value : ValueAsFloatList(slot))
            out.F32(value);
        break;
    case eDataLinkList:
        out.U32(static_cast<uint32_t>(ValueAsLinkList(slot).size()));
        for (const TLink& link : ValueAsLinkList(slot))
            WriteLink(out, link);
        break;
    case eDataTextList:
        out.U32(static_cast<uint32_t>(ValueAsTextList(slot).size()));
        for (const TextValue& text : ValueAsTextList(slot)) {
            out.String(text.text);
            out.String(text.sound);
            out.I32(text.language);
        }
        break;
    case eDataBoolList:
        out.U32(static_cast<uint32_t>(ValueAsBoolList(slot).size()));
        for (bool value : ValueAsBoolList(slot))
            out.U8(value ? 1 : 0);
        break;
    // A type without a case puts no bytes in the body. The reader and the skip steps also take
    // none for it, which keeps the two sides aligned.
    default:
        break;
    }
}

// Writes a node before its children: tag, child count, then each child in the same way. A leaf
// therefore takes 4 bytes, which is the minimum that ReadTagTree counts on for each child.
void WriteTagTree(BodyWriter& out, const TagNode& node, bool scrambled) {
    out.U16(scrambled ? uint16_t(node.tag ^ kTagMask) : node.tag);
    const uint16_t count = static_cast<uint16_t>(node.children.size());
    out.U16(scrambled ? uint16_t(count ^ kCountMask) : count);
    for (const TagNode& child : node.children)
        WriteTagTree(out, child, scrambled);
}

TagNode Leaf(uint16_t tag) {
    return TagNode{tag, {}};
}

// Decides whether a table gets a record at all: it must be stored in this kind of file, and the
// version must lie in the table's range for that kind. Kind 0 is a project and uses the project
// range; the other kind uses the savegame range.
bool TableInFile(const TDataGroup& group, int32_t fileKind, int32_t version) {
    if (!group.IsStoredIn(fileKind)) return false;
    return fileKind == 0 ? VersionInRange(version, group.GetProjectFrom(), group.GetProjectTo())
                         : VersionInRange(version, group.GetSaveFrom(), group.GetSaveTo());
}

// Names and last-modified values go into project bodies, and into savegame bodies only for
// tables that exist in savegames alone.
bool WritesNames(const TDataGroup& group, bool savegame) {
    // The tag tree and the object loop both ask this, so the name and last-modified tags are
    // present exactly when the values are.
    return !savegame || group.GetStorageMode() == 1;
}

// Writes the values in the order of the group's selected fields. SelectFields must have run for
// the same file kind, and the selection must not change between building the tag tree and this
// call, because the tree's field order is the reader's sole guide to these bytes.
void WriteObjectValues(BodyWriter& out, TQuelvarineObject* object, const TDataGroup& group) {
    for (const FieldDescriptor* field : group.GetSelectedFields()) {
        void* slot = object->GetValueAddress(*field);
        WriteValue(out, field->type, slot);
    }
}

// Writes the file at writtenPath; messages name the file the caller saves, path.
bool WriteFile(const wxString& path, const wxString& writtenPath, const TMemoryBuffer& header,
               const TMemoryBuffer& stored) {
    wxFile file;
    if (!file.Open(writtenPath, u"wb")) {
        QEL_LOG(LOG_ERROR, u"can't open %s", ToShownPath(path));
        return false;
    }
    bool ok = file.Write(header.GetData(), uint32_t(header.GetSize())) == header.GetSize() &&
              file.Write(stored.GetData(), uint32_t(stored.GetSize())) == stored.GetSize();
    // Close comes first in the expression so that the file is closed even after a failed write; a
    // failure to close counts as a failed write as well.
    ok = file.Close() && ok;
    if (!ok) QEL_LOG(LOG_ERROR, u"failed to write %s", ToShownPath(path));
    return ok;
}

bool HasExtensionNoCase(const wxString& path, const char16_t* extension) {
    return ExtractExtension(path).CompareNoCase(extension) == 0;
}

// ---- reading ----

class BodyReader {
public:
    // Reads from memory it does not own, so the bytes must outlive the reader and every Text taken
    // from it. Errors are sticky: after the first failure each number reads as 0 and nothing
    // advances, so callers can read a whole group of values and test Failed once.
    BodyReader(const uint8_t* data, uint64_t size) : p(data), end(data + size) {}

    bool Failed() const { return failed; }
    uint64_t Remaining() const { return failed ? 0 : uint64_t(end - p); }
    // Compares with the bytes left before moving, so the position cannot pass the end. Skipping 0
    // bytes succeeds even after a failure, but leaves the failure set.
    bool Skip(uint64_t n) {
        if (n > Remaining()) return Fail();
        p += n;
        return true;
    }
    // Take moves the position first, so the bytes just taken lie behind it at negative offsets.
    uint8_t U8() { return Take(1) ? p[-1] : 0; }
    uint16_t U16() { return Take(2) ? uint16_t(p[-2] | (p[-1] << 8)) : 0; }
    uint32_t U32() {
        if (!Take(4)) return 0;
        return uint32_t(p[-4]) | (uint32_t(p[-3]) << 8) | (uint32_t(p[-2]) << 16) | (uint32_t(p[-1]) << 24);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // The bytes of a stored text, to be placed now or later.
    struct Text {
        // Points into the body itself and is not terminated, so it needs size with it and is valid
        // only while the body is kept.
        const char* bytes = nullptr;
        uint32_t size = 0;
    };
    // Takes the length and steps over that many bytes without copying them. If the length exceeds
    // what is left, the reader fails and the result is an empty Text, which Place then ignores
    // because of the failure.
    Text TextBytes() {
        const uint32_t size = U32();
        if (!Take(size)) return Text();
        return Text{reinterpret_cast<const char*>(p - size), size};
    }
    void String(TUtf8String& out) { Place(TextBytes(), out); }
    // With an arena the text is copied there and lent to out.
    void Place(const Text& text, TUtf8String& out) {
        // After a failure the target keeps its old text rather than being emptied.
        if (failed) return;
        if (text.size == 0)
            out.Free();
        else
            PlaceText(texts, out, text.bytes, text.bytes + text.size);
    }
    // Where the texts of the objects being read go; null puts each on the heap.
    void SetTexts(TObjectArena* arena) { texts = arena; }
    void SkipString() { Skip(U32()); }
    // A list count that the remaining bytes can hold, at minimum bytes per element.
    uint32_t Count(uint32_t minimum) {
        // Multiplied in 64 bits so that a large count cannot wrap to a small product. With 100
        // bytes left and a minimum of 28, a count of 3 needs 84 and passes, while 4 needs 112 and
        // fails. A failed check returns 0, so the caller's list ends up empty.
        const uint32_t count = U32();
        if (uint64_t(count) * minimum > Remaining()) {
            Fail();
            return 0;
        }
        return count;
    }

private:
    bool Take(uint64_t n) {
        if (failed || n > uint64_t(end - p)) return Fail();
        p += n;
        return true;
    }
    // Moving to the end and setting the flag makes every later read of one or more bytes fail as
    // well. Returns false so that callers can return it directly.
    bool Fail() {
        failed = true;
        p = end;
        return false;
    }
    const uint8_t* p;
    const uint8_t* end;
    bool failed = false;
    TObjectArena* texts = nullptr;
};

// Smallest stored size of one list element of each kind.
uint32_t MinimumElementSize(int32_t type) {
    // These must not exceed what WriteValue stores for an element, or valid lists near the end of
    // a body would be refused. For lists of fixed-size elements the number is also the exact
    // element size used to skip them. A link is 4 + 4 + 1 + 1 = 10 and a text entry, with both
    // texts empty, 4 + 4 + 4 = 12.
    switch (type) {
    case eDataRectList:
        return 16;
    case eDataSpriteList:
        return 28;
    case eDataPointList:
        return 8;
    case eDataLinkList:
        return 10;
    case eDataTextList:
        return 12;
    case eDataBoolList:
        return 1;
    default:
        return 4;
    }
}

void ReadBinarySprite(BodyReader& in, TSprite& sprite) {
    in.String(sprite.GetPathRef());
    sprite.SetPause(in.I32());
    in.String(sprite.GetNameRef());
    // The coordinates are read in separate statements because C++ does not fix the order in which
    // arguments are evaluated; two reads inside one call could swap x and y.
    const int32_t x = in.I32();
    const int32_t y = in.I32();
    sprite.SetPosition(wxPoint(x, y));
    in.Skip(8);
}

// The stored bytes name only the target and the flags; the field id comes from the caller and is
// narrowed to 16 bits for the link. Registration is left to the caller, once the whole record has
// been read.
void ReadBinaryLink(BodyReader& in, TLink& link, int32_t fieldId) {
    const int32_t id = in.I32();
    const int32_t table = in.I32();
    const bool any = in.U8() != 0;
    const bool owned = in.U8() != 0;
    link.Set(id, table, static_cast<int16_t>(fieldId), owned, any);
}

TRect ReadBinaryRect(BodyReader& in) {
    TRect rect;
    rect.x = in.I32();
    rect.y = in.I32();
    rect.width = in.I32();
    rect.height = in.I32();
    return rect;
}

// Inline in the readers' loops: a call per value cost more than most values' reading.
[[gnu::always_inline]] inline void ReadValue(BodyReader& in, int32_t type, void* slot, int32_t fieldId) {
    // The mirror of WriteValue. The type comes from the field's descriptor and slot must be that
    // field's storage. It reports no errors itself: on a short body the values become zeros or
    // stay as they were, so the caller must test Failed before it uses the object.
    switch (type) {
    case eDataBool:
        ValueAsBool(slot) = in.U8() != 0 ? 1 : 0;
        break;
    case eDataInt:
        ValueAsInt(slot) = in.I32();
        break;
    case eDataFloat:
        ValueAsFloat(slot) = in.F32();
        break;
    case eDataString:
        in.String(ValueAsString(slot));
        break;
    case eDataPath:
        in.String(ValueAsPath(slot));
        break;
    case eDataPoint: {
        const int32_t x = in.I32();
        ValueAsPoint(slot) = wxPoint(x, in.I32());
        break;
    }
    case eDataRect:
        ValueAsRect(slot) = ReadBinaryRect(in);
        break;
    case eDataSprite:
        ReadBinarySprite(in, ValueAsSprite(slot));
        break;
    case eDataLink:
        ReadBinaryLink(in, ValueAsLink(slot), fieldId);
        break;
    case eDataRectList: {
        TRectList& list = ValueAsRectList(slot);
        list.resize(in.Count(16));
        for (TRect& rect : list)
            rect = ReadBinaryRect(in);
        break;
    }
    case eDataSpriteList: {
        TSpriteList& list = ValueAsSpriteList(slot);
        // Lists whose elements hold texts are emptied before they are sized, so each element is
        // read into a fresh one. Lists of plain numbers can skip this because every element is
        // overwritten.
        list.clear();
        list.resize(in.Count(28));
        for (TSprite& sprite : list)
            ReadBinarySprite(in, sprite);
        break;
    }
    case eDataPointList: {
        TPointList& list = ValueAsPointList(slot);
        list.resize(in.Count(8));
        for (wxPoint& point : list) {
            const int32_t x = in.I32();
            point = wxPoint(x, in.I32());
        }
        break;
    }
    case eDataStringList:
    case eDataPathList: {
        TStringList& list = ValueAsStringList(slot);
        list.clear();
        list.resize(in.Count(4));
        for (TUtf8String& text : list)
            in.String(text);
        break;
    }
    case eDataIntList: {
        TIntList& list = ValueAsIntList(slot);
        list.resize(in.Count(4));
        for (int32_t& value : list)
            value = in.I32();
        break;
    }
    case eDataFloatList: {
        TFloatList& list = ValueAsFloatList(slot);
        list.resize(in.Count(4));
        for (float& value : list)
            value = in.F32();
        break;
    }
    case eDataLinkList: {
        TLinkList& list = ValueAsLinkList(slot);
        list.resize(in.Count(10));
        for (TLink& link : list)
            ReadBinaryLink(in, link, fieldId);
        break;
    }
    case eDataTextList: {
        TTextList& list = ValueAsTextList(slot);
        list.clear();
        list.resize(in.Count(12));
        for (TextValue& text : list) {
            in.String(text.text);
            in.String(text.sound);
            text.language = in.I32();
        }
        break;
    }
    case eDataBoolList: {
        TBoolList& list = ValueAsBoolList(slot);
        list.resize(in.Count(1));
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = in.U8() != 0;
        break;
    }
    default:
        break;
    }
}

// Stored bytes of a value kind whose size never varies; 0 for texts, sprites and lists.
uint32_t FixedValueSize(int32_t type) {
    // Must agree with WriteValue byte for byte, since a skipped value moves the position by
    // exactly this much. A result of 0 sends ForEachSkipStep on to the types that need more than
    // one fixed run.
    switch (type) {
    case eDataBool:
        return 1;
    case eDataInt:
    case eDataFloat:
        return 4;
    case eDataPoint:
        return 8;
    case eDataLink:
        return 10;
    case eDataRect:
        return 16;
    default:
        return 0;
    }
}

// Passes over count elements of a list whose elements vary in size.
void SkipElements(BodyReader& in, int32_t listType, uint32_t count) {
    // Stops at the first failure instead of running through the rest of the count on a body that
    // has ended.
    for (; count > 0 && !in.Failed(); --count) {
        switch (listType) {
        case eDataSpriteList:
            in.SkipString();
            in.Skip(4);
            in.SkipString();
            // The position and the two closing words, 8 + 8 bytes.
            in.Skip(16);
            break;
        case eDataTextList:
            in.SkipString();
            in.SkipString();
            in.Skip(4);
            break;
        default: // texts and paths
            in.SkipString();
            break;
        }
    }
}

// How a value is passed over: runs of fixed-size bytes are skipped at once, texts and lists of
// fixed-size elements by their stored length, other lists element by element.
struct SkipStep {
    enum Kind : uint8_t { kFixed, kText, kFixedList, kVaryingList };
    // Selects which of the other two fields count: a text uses neither, a fixed run uses bytes, a
    // fixed list uses bytes, and a varying list uses both.
    Kind kind;
    uint32_t bytes; // of a fixed run, or the least of one list element
    int32_t type;   // of a list
};

// The steps that pass over one value of the type, in order; a type without stored bytes has none.
template <class Visit> void ForEachSkipStep(int32_t type, Visit visit) {
    // Describes a type's layout as steps instead of skipping it, so that SkipValue can run the
    // steps at once while MakeSkipPlan collects them for a whole record.
    if (const uint32_t size = FixedValueSize(type)) {
        visit(SkipStep{SkipStep::kFixed, size, 0});
        return;
    }
    switch (type) {
    case eDataString:
    case eDataPath:
        visit(SkipStep{SkipStep::kText, 0, type});
        break;
    // A sprite is the one single value that takes several steps: path, pause, name, then 16 bytes
    // of position and closing words. Each text has its own length, so the fixed parts between them
    // cannot be merged.
    case eDataSprite:
        visit(SkipStep{SkipStep::kText, 0, type});
        visit(SkipStep{SkipStep::kFixed, 4, 0});
        visit(SkipStep{SkipStep::kText, 0, type});
        visit(SkipStep{SkipStep::kFixed, 16, 0});
        break;
    case eDataRectList:
    case eDataPointList:
    case eDataIntList:
    case eDataFloatList:
    case eDataLinkList:
    case eDataBoolList:
        visit(SkipStep{SkipStep::kFixedList, MinimumElementSize(type), type});
        break;
    case eDataSpriteList:
    case eDataStringList:
    case eDataPathList:
    case eDataTextList:
        visit(SkipStep{SkipStep::kVaryingList, MinimumElementSize(type), type});
        break;
    default:
        break;
    }
}

void Skip(BodyReader& in, const SkipStep& step) {
    switch (step.kind) {
    case SkipStep::kFixed:
        in.Skip(step.bytes);
        break;
    case SkipStep::kText:
        in.SkipString();
        break;
    case SkipStep::kFixedList:
        // Count has already checked that the elements fit, so this product stays within the body;
        // a count that fails the check becomes a skip of 0 bytes with the failure kept.
        in.Skip(uint64_t(in.Count(step.bytes)) * step.bytes);
        break;
    case SkipStep::kVaryingList:
        // Most lists are empty: only a filled one is walked.
        if (const uint32_t count = in.Count(step.bytes)) SkipElements(in, step.type, count);
        break;
    }
}

// Passes over a value without storing it.
void SkipValue(BodyReader& in, int32_t type) {
    ForEachSkipStep(type, [&](const SkipStep& step) { Skip(in, step); });
}

// A discarded record's steps, with neighbouring fixed runs joined into one.
std::vector<SkipStep> MakeSkipPlan(const std::vector<const FieldDescriptor*>& fields) {
    std::vector<SkipStep> plan;
    for (const FieldDescriptor* field : fields)
        ForEachSkipStep(field->type, [&](const SkipStep& step) {
            if (step.kind == SkipStep::kFixed && !plan.empty() && plan.back().kind == SkipStep::kFixed)
                plan.back().bytes += step.bytes;
            else
                plan.push_back(step);
        });
    return plan;
}

void SkipRecord(BodyReader& in, const std::vector<SkipStep>& plan) {
    for (const SkipStep& step : plan) Skip(in, step);
}

// Lends the texts of one table's objects from its arena while it is read.
class TextsInArena {
public:
    // The destructor sets the reader back to the heap on every way out, including the early
    // failure returns. Texts read later, such as the game's name, therefore do not land in a
    // table's arena.
    TextsInArena(BodyReader& in, TObjectArena* arena) : in(in) { in.SetTexts(arena); }
    ~TextsInArena() { in.SetTexts(nullptr); }
    TextsInArena(const TextsInArena&) = delete;
    TextsInArena& operator=(const TextsInArena&) = delete;

private:
    BodyReader& in;
};

// Reads one decoded body into the project. The tag tree comes first and then steers the rest: each
// child of the root either stands for a header value or names the next record. Pass 0 stores the
// game object and the first-pass table, pass 1 the other tables, and any other pass stores them
// all in one run.
class BinaryProjectReader {
public:
    BinaryProjectReader(TQuelvarine& project, bool savegame, bool scrambled, int32_t pass,
                        int32_t* outVersion, EventHandler* handler)
        : project(project), loader(project, savegame), savegame(savegame), scrambled(scrambled), pass(pass),
          outVersion(outVersion), handler(handler) {}

    bool Read(const TMemoryBuffer& body);

private:
    // Logs the message and returns false, so that a failing step can be written as one return
    // statement.
    template <class... Args> bool Fail(const char16_t* format, const Args&... args) {
        QEL_LOG(LOG_ERROR, format, args...);
        return false;
    }
    bool ReadTagTree(TagNode& node, int depth);
    bool ReadGameRecord(const TagNode& node, bool discard);
    // Asks the loader about a value that has already been stored in its slot; an empty reason
    // accepts it, and any other reason is logged and ends the load.
    bool SavegameValueStands(const FieldDescriptor& field, void* slot) {
        const wxString refused = loader.RefuseSavegameValue(field, slot);
        return refused.empty() || Fail(u"%s", refused);
    }
    bool ReadTableRecord(const TagNode& node, int32_t tableId, bool discard);
    bool ReadGameName();
    bool Truncated() { return Fail(u"Binary project file is corrupt: the data ends early."); }

    TQuelvarine& project;
    TObjectLoader loader;
    // Points to a local of Read and is therefore valid only while Read runs.
    BodyReader* in = nullptr;
    bool savegame;
    bool scrambled;
    int32_t pass;
    int32_t* outVersion;
    EventHandler* handler;
    // Whether the body starts with the marker word. ReadGameRecord needs it too, because the
    // game's last-modified value is present only in such bodies.
    bool hasMarker = false;
};

// Reads a node and its children in the order WriteTagTree wrote them. Tag, count, depth and
// remaining bytes are all checked before the children are allocated, so a wrong count cannot cause
// a large allocation. The root has depth 0 and a field tag depth 3, well inside the limit on the
// recursion.
bool BinaryProjectReader::ReadTagTree(TagNode& node, int depth) {
    const uint16_t rawTag = in->U16();
    const uint16_t rawCount = in->U16();
    if (in->Failed()) return Truncated();
    node.tag = scrambled ? uint16_t(rawTag ^ kTagMask) : rawTag;
    const uint16_t count = scrambled ? uint16_t(rawCount ^ kCountMask) : rawCount;
    if (node.tag > kMaxBinaryTag) return Fail(u"tag id %d is out of range", int32_t(node.tag));
    if (count > kMaxBinaryTagChildren) return Fail(u"subtags count %d is out of range", int32_t(count));
    if (depth >= kMaxTagDepth && count > 0)
        return Fail(u"Binary project file is corrupt: tags nested too deeply.");
    // Each child takes at least 4 bytes, so a count of 100 needs 400 bytes still to come.
    if (uint64_t(count) * 4 > in->Remaining()) return Truncated();
    node.children.resize(count);
    for (TagNode& child : node.children)
        if (!ReadTagTree(child, depth + 1)) return false;
    return true;
}

// Reads the game object's values, which follow the body's header values directly. With discard the
// bytes are still walked value by value, because no record stores its length and the next one
// starts where this one ends.
bool BinaryProjectReader::ReadGameRecord(const TagNode& node, bool discard) {
    PostProgress(handler, u"ProgressLoad%s", -1, 1);
    TQuelvarineObject* game = project.GetGameObject().Get();
    TDataGroup* group = game ? game->GetDataGroup() : nullptr;
    if (!group) return Fail(u"Binary project file: the project has no game object.");
    int32_t lastModified = game->GetLastModified();
    // Without the marker the value is not in the body, and the object keeps the one it has.
    if (hasMarker) lastModified = in->I32();
    std::vector<std::pair<int32_t, void*>> links;
    for (const TagNode& child : node.children) {
        int32_t tag = child.tag;
        // These tags bring no value of their own in a game record, so no bytes are taken for them.
        if (tag == kTagName || tag == kTagId || tag == kTagOrder || tag == kTagLastModified) continue;
        if (tag == kTagObsolete) {
            in->Skip(4);
            continue;
        }
        if (tag == kTagOldBuildRules) tag = kFieldBuildRules;
        const FieldDescriptor* field = group->FindField(tag);
        if (!field)
            return Fail(u"Binary project file names field %d, which the game object does not have.", tag);
        // No slot means the value is passed over: either the whole record is discarded, or the
        // loader does not let this field be set. The bytes must be consumed in both cases.
        void* slot = discard || !loader.MaySet(*field) ? nullptr : game->GetValueAddress(*field);
        if (!slot) {
            SkipValue(*in, field->type);
            continue;
        }
        // Must come before ReadValue, which overwrites the links: the game object exists before
        // the load and its old links may already be registered.
        loader.PrepareLinkField(game, field->type, slot);
        ReadValue(*in, field->type, slot, field->id);
        if (!SavegameValueStands(*field, slot)) return false;
        if (field->type == eDataLink || field->type == eDataLinkList) links.emplace_back(field->type, slot);
    }
    // The one check for all the reads above. It stands before the registration of links, so that
    // no link from a record cut short is registered.
    if (in->Failed()) return Truncated();
    if (discard) return true;
    if (pass != 1)
        for (const auto& [type, slot] : links)
            loader.RegisterLinkField(game, type, slot);
    game->LoadHeader(1, 1, lastModified, TUtf8String());
    loader.EndObject(nullptr, game);
    return true;
}

// Reads one table's record: an optional versioned id, the object count, then the objects. The tags
// under the table's single element tell which values each object has and in what order, and all of
// them are resolved to fields before the first object is read.
bool BinaryProjectReader::ReadTableRecord(const TagNode& node, int32_t tableId, bool discard) {
    TTable* table = project.GetTable(tableId);
    TDataGroup* group = table ? table->GetDataGroup() : nullptr;
    if (!group)
        return Fail(u"Binary project file names table %d, which this project does not have.", tableId);
    if (node.children.size() != 1)
        return Fail(u"Binary project file is corrupt: table %d has no object tags.", tableId);
    // A savegame carries state only: a table of the project's own is passed over.
    if (savegame && !group->IsStoredIn(1)) discard = true;
    if (!discard) PostProgress(handler, u"ProgressLoad%s", tableId, 1);
    const std::vector<TagNode>& tags = node.children[0].children;
    size_t first = 0;
    // Name and last-modified are optional, while id and order are required, in the order name, id,
    // order, last-modified. For the tags 12, 13, 14, 55 and 200, first goes 1, 3, 4 and the fields
    // start at index 4 with 200.
    const bool hasName = !tags.empty() && tags[0].tag == kTagName;
    if (hasName) first = 1;
    if (tags.size() < first + 2 || tags[first].tag != kTagId || tags[first + 1].tag != kTagOrder)
        return Fail(u"Binary project file is corrupt: table %d lacks the id and order tags.", tableId);
    first += 2;
    const bool hasLastModified = first < tags.size() && tags[first].tag == kTagLastModified;
    if (hasLastModified) ++first;
    std::vector<const FieldDescriptor*> fields;
    for (size_t i = first; i < tags.size(); ++i) {
        // An unknown field ends the load even when the record is discarded, since without its type
        // the size of its values is not known.
        const FieldDescriptor* field = group->FindField(tags[i].tag);
        if (!field)
            return Fail(u"Binary project file names field %d, which table %d does not have.",
                        int32_t(tags[i].tag), tableId);
        fields.push_back(field);
    }

    // This word is consumed whether or not it is the marker; a versioned id follows it only when
    // it is. The object count comes next in both cases.
    if (in->U32() == kBinaryBodyMarker) {
        const int32_t versionedId = in->I32();
        if (!discard && !savegame) table->SetVersionedId(versionedId);
    }
    // Every object has at least an id and an order, 8 bytes together. The check also bounds the
    // reservation made from this count.
    const uint32_t count = in->Count(8);
    if (in->Failed()) return Truncated();
    if (!discard) table->ReserveObjects(count);
    const std::vector<SkipStep> skipPlan = discard ? MakeSkipPlan(fields) : std::vector<SkipStep>();
    // A project's new objects and their texts share one arena per table; a savegame updates
    // objects that exist already.
    const ArenaHold arena(!discard && !savegame && count > 0 ? TObjectArena::Create() : nullptr);
    // Declared after the arena hold, so it is destroyed before it: the reader stops pointing to
    // the arena before the hold lets go of it.
    const TextsInArena textsInArena(*in, arena.get());
    std::vector<std::pair<int32_t, void*>> links;
    wxString reason;
    for (uint32_t i = 0; i < count; ++i) {
        // The name is stored before the id, but its object does not exist until the id and order
        // are known. Until then only its place in the body is remembered.
        const BodyReader::Text nameText = hasName ? in->TextBytes() : BodyReader::Text();
        const int32_t id = in->I32();
        const int32_t order = in->I32();
        const int32_t lastModified = hasLastModified ? in->I32() : -1;
        // Checked before the object is created, so that a body that ends here does not add an
        // object with zeros for id and order.
        if (in->Failed()) return Truncated();
        if (discard) {
            SkipRecord(*in, skipPlan);
            continue;
        }
        // A text lent from the arena must not move: the name goes straight into the object.
        TUtf8String name;
        // Without an arena the name owns its text and can be moved into BeginObject. With one,
        // BeginObject gets an empty name and the text is placed afterwards, once the object
        // exists.
        if (!arena) in->Place(nameText, name);
        TQuelvarineObject* object =
            loader.BeginObject(*table, id, order, lastModified, std::move(name), true, reason, arena.get());
        if (!object) return Fail(u"Binary project file: object of table %d: %s.", tableId, reason);
        if (arena) in->Place(nameText, object->GetLoadedName());
        links.clear();
        for (const FieldDescriptor* field : fields) {
            void* slot = loader.MaySet(*field) ? object->GetValueAddress(*field) : nullptr;
            if (!slot) {
                SkipValue(*in, field->type);
                continue;
            }
            const bool link = field->type == eDataLink || field->type == eDataLinkList;
            // Only a savegame's link values replace links that were registered before.
            if (link && savegame) loader.PrepareLinkField(object, field->type, slot);
            ReadValue(*in, field->type, slot, field->id);
            if (!SavegameValueStands(*field, slot)) return false;
            if (link) links.emplace_back(field->type, slot);
        }
        // Stands before the registration below, so that links read as zeros from a body that has
        // ended are not registered.
        if (in->Failed()) return Truncated();
        for (const auto& [type, slot] : links)
            loader.RegisterLinkField(object, type, slot);
        loader.EndObject(table, object);
    }
    // Runs once after the loop rather than once per object.
    if (!discard) table->IndexAppendedObjects();
    return !in->Failed() || Truncated();
}

// The order of the steps is fixed by the layout: tag tree, project type, revision and version,
// then one record for each remaining child of the root. The version must be settled before the
// records, because the layout of the project's values is chosen by it.
bool BinaryProjectReader::Read(const TMemoryBuffer& body) {
    BodyReader reader(body.GetData(), body.GetSize());
    in = &reader;
    TagNode root;
    if (!ReadTagTree(root, 0)) return false;

    const uint32_t first = in->U32();
    // Bodies without the marker begin with the project type itself, so the word just read is then
    // used as that value instead of being dropped.
    hasMarker = first == kBinaryBodyMarker;
    const int32_t projectType = hasMarker ? in->I32() : static_cast<int32_t>(first);
    const int32_t revision = in->I32();
    const int32_t version = in->I32();
    if (in->Failed()) return Truncated();
    // Newer files are refused, as by the XML reader: saved again they would lose what this
    // build does not know under an older version number.
    const int32_t current = project.GetCurrentFileVersion();
    if (version < 0 || version > current)
        return Fail(u"Binary project file has unsupported version %d.", version);
    // Set before any record is read, so the caller learns the version even when a later record
    // fails the load.
    if (outVersion) *outVersion = version;
    // A second pass keeps the file's layout from its first pass, with the old-only values of
    // the game object and the loading screens in it: the upgrade after it still reads them.
    const bool laidOut = pass == 1 && project.GetSelectedFileVersion() == version;
    if (version != current && !laidOut) {
        project.SelectFileVersion(version);
        project.FreeExtraValues();
        project.AllocateExtraValues();
    }
    project.SetProjectType(projectType);
    project.SetRevision(revision);

    for (const TagNode& node : root.children) {
        switch (node.tag) {
        // The three values were read above in their fixed order; their tags need no further work.
        case kTagVersion:
        case kTagProjectType:
        case kTagRevision:
            break;
        case kTagGame:
            if (!ReadGameRecord(node, pass == 1)) return false;
            break;
        default: {
            // Table tags are element ids, not table ids, so they are translated first; a negative
            // result means that no table matches.
            const int32_t tableId = project.GetTableIdByDescription(node.tag, true);
            if (tableId < 0)
                return Fail(u"Binary project file names table element %d, which this project does not have.",
                            int32_t(node.tag));
            const bool firstPassTable = tableId == kFirstPassTable;
            // Pass 0 passes over the tables that come before the first-pass table, and pass 1
            // passes over that table itself. Passed-over records are still walked, because the
            // position of the next record is known only from the end of this one.
            const bool discard = (pass == 0 && !firstPassTable) || (pass == 1 && firstPassTable);
            if (!ReadTableRecord(node, tableId, discard)) return false;
            // The first pass needs nothing beyond this table and leaves the rest of the body to
            // the second.
            if (pass == 0 && firstPassTable) return true;
        }
        }
    }
    // For a project the body must end here or hold exactly the game's name; a savegame body is
    // accepted without looking at what follows its last table.
    return savegame || in->Remaining() == 0 || ReadGameName();
}

// The game object's name follows the tables in a project body; older bodies end before it, and
// older readers stop before it.
bool BinaryProjectReader::ReadGameName() {
    if (in->U32() != kBinaryBodyMarker)
        return Fail(u"Binary project file is corrupt: bytes follow the last table.");
    const BodyReader::Text name = in->TextBytes();
    if (in->Failed()) return Truncated();
    // Checked before the name is placed, so a body with further bytes leaves the game's name
    // unchanged.
    if (in->Remaining() != 0) return Fail(u"Binary project file is corrupt: bytes follow the game's name.");
    in->Place(name, project.GetGameObject().Get()->GetLoadedName());
    return true;
}

} // namespace

// Both extensions name a binary project, compared without regard to case; the scrambled one is a
// special case of it.
bool IsBinaryProjectPath(const wxString& path) {
    return HasExtensionNoCase(path, u"qeb") || IsScrambledProjectPath(path);
}

bool IsScrambledProjectPath(const wxString& path) {
    return HasExtensionNoCase(path, u"qxx");
}

// Builds the tag tree first and then the values in the same order, compresses the body and puts a
// 16-byte header before it. The result goes into target's buffer when there is one, otherwise into
// writtenPath, or into path when writtenPath is empty. It selects the current version and the
// fields for this file kind on the project, and that selection is still in place when it returns.
bool WriteBinaryProject(TQuelvarine& project, const wxString& path, EventHandler* handler, bool savegame,
                        TBufferedProjectFileWriter* target, const wxString& writtenPath) {
    const int32_t version = project.GetCurrentFileVersion();
    // Values kept for an older file's layout cannot outlive the change of layout.
    if (project.GetSelectedFileVersion() != version) project.FreeExtraValues();
    project.SelectFileVersion(version);
    TQuelvarineObject* game = project.GetGameObject().Get();
    TDataGroup* gameGroup = game ? game->GetDataGroup() : nullptr;
    if (!gameGroup) return false;
    const int32_t fileKind = savegame ? 1 : 0;
    // Output to a target is written plain, whatever the extension of path.
    const bool scrambled = !target && IsScrambledProjectPath(path);

    // The order matters twice: the game leaf must be last, because its fields are added through
    // children.back() below, and its record must come before those of the tables.
    TagNode root{kTagRoot, {Leaf(kTagProjectType), Leaf(kTagRevision), Leaf(kTagVersion), Leaf(kTagGame)}};
    gameGroup->SelectFields(fileKind, false, true);
    for (const FieldDescriptor* field : gameGroup->GetSelectedFields())
        root.children.back().children.push_back(Leaf(static_cast<uint16_t>(field->id)));
    // Remembers exactly the tables that got a tag, so that the loop over the values visits the
    // same ones in the same order.
    std::vector<TTable*> tables;
    for (TTable* table : project.GetTablesInOrder()) {
        TDataGroup* group = table->GetDataGroup();
        if (!group || !TableInFile(*group, fileKind, version)) continue;
        group->SelectFields(fileKind, false, true);
        TagNode element{static_cast<uint16_t>(group->GetXmlId()), {}};
        if (WritesNames(*group, savegame)) element.children.push_back(Leaf(kTagName));
        element.children.push_back(Leaf(kTagId));
        element.children.push_back(Leaf(kTagOrder));
        if (WritesNames(*group, savegame)) element.children.push_back(Leaf(kTagLastModified));
        for (const FieldDescriptor* field : group->GetSelectedFields())
            element.children.push_back(Leaf(static_cast<uint16_t>(field->id)));
        // One element below the table describes all its objects; ReadTableRecord refuses a table
        // with any other number of children.
        root.children.push_back(TagNode{static_cast<uint16_t>(table->GetXmlId()), {std::move(element)}});
        tables.push_back(table);
    }

    TMemoryBuffer body;
    if (!body.Reset(kWriterReserve)) return false;
    BodyWriter out(body);
    WriteTagTree(out, root, scrambled);
    // The marker tells the reader that the project type comes in the next word and that the game's
    // last-modified value is present.
    out.U32(kBinaryBodyMarker);
    out.I32(project.GetProjectType());
    out.I32(project.GetRevision());
    out.I32(version);
    PostProgress(handler, u"ProgressSave%s", -1, 1);
    out.I32(game->GetLastModified());
    WriteObjectValues(out, game, *gameGroup);

    uint32_t objectCount = 0;
    for (TTable* table : tables) {
        PostProgress(handler, u"ProgressSave%s", table->GetTableId(), 1);
        const TDataGroup& group = *table->GetDataGroup();
        const bool names = WritesNames(group, savegame);
        out.U32(kBinaryBodyMarker);
        out.I32(table->GetVersionedId());
        const uint64_t countPosition = out.Position();
        // A placeholder, filled in after the loop, because temporary objects are left out and the
        // table's own count would be too high. With 5 objects of which 2 are temporary, the 0
        // becomes 3.
        out.U32(0);
        uint32_t written = 0;
        for (int32_t i = 0; i < table->GetObjectCount(); ++i) {
            TQuelvarineObject* object = nullptr;
            table->GetObjectAt(i, object);
            if (object->IsTemporary()) continue;
            if (names) out.String(object->GetName());
            out.I32(object->GetId().id);
            out.I32(object->GetOrder());
            if (names) out.I32(object->GetLastModified());
            WriteObjectValues(out, object, group);
            ++written;
        }
        out.PatchU32(countPosition, written);
        objectCount += written;
    }
    // A project keeps its game's name, as its XML file does; a savegame changes no name.
    if (!savegame) {
        out.U32(kBinaryBodyMarker);
        out.String(game->GetName());
    }
    PostProgress(handler, u"Saving", -1, 0);

    // Taken before Compress replaces the buffer's content; the reader needs this length to
    // decompress.
    const uint32_t rawLength = static_cast<uint32_t>(body.GetSize());
    if (!body.Compress()) return false;
    const uint32_t storedLength = static_cast<uint32_t>(body.GetSize());
    TMemoryBuffer header;
    if (scrambled) {
        // The object count, which covers the tables but not the game object, supplies the key. The
        // key is stored in the header's second word and both lengths are XORed with it, so the
        // reader must take that word first.
        const uint32_t key = objectCount ^ kKeyMask;
        body.Scramble(key);
        header.Append(kScrambledMagic, 4);
        BodyWriter headerOut(header);
        headerOut.U32(key);
        headerOut.U32(rawLength ^ key);
        headerOut.U32(storedLength ^ key);
    } else {
        header.Append(kPlainMagic, 4);
        BodyWriter headerOut(header);
        headerOut.U32(objectCount);
        headerOut.U32(rawLength);
        headerOut.U32(storedLength);
    }
    if (target) {
        // Replaces whatever the target's buffer held with the header and the body, and no file is
        // written.
        TMemoryBuffer& buffer = target->GetOutputBuffer();
        buffer.Clear();
        buffer.Append(header.GetData(), header.GetSize());
        buffer.Append(body.GetData(), body.GetSize());
        return true;
    }
    return WriteFile(path, writtenPath.empty() ? path : writtenPath, header, body);
}

// Reads the 16-byte header and the stored body from the file's current position into the shared
// body. It frees the previous body first, so one load's bytes cannot be taken for another's.
bool DecodeBinaryProjectFile(TQedFile& file) {
    TMemoryBuffer& body = SharedBinaryText().body;
    body.Free();
    uint8_t header[16];
    uint32_t got = 0;
    // A read may deliver fewer bytes than asked for, so the header is gathered until it is full or
    // a read yields nothing.
    while (got < sizeof header) {
        const uint32_t n = file.Read(header + got, sizeof header - got);
        if (n == 0) break;
        got += n;
    }
    if (got < sizeof header) {
        QEL_LOG(LOG_ERROR, u"Binary project file is corrupt: the header is incomplete.");
        return false;
    }
    const bool scrambled = std::memcmp(header, kScrambledMagic, 4) == 0;
    if (!scrambled && std::memcmp(header, kPlainMagic, 4) != 0) {
        QEL_LOG(LOG_ERROR, u"Binary project file is corrupt: unknown magic.");
        return false;
    }
    if (scrambled && !TQuelvarine::IsPlayerDataMode()) {
        QEL_LOG(LOG_ERROR, u"The scrambled project file can be read by the player only.");
        return false;
    }
    auto word = [&](int at) {
        return uint32_t(header[at]) | (uint32_t(header[at + 1]) << 8) | (uint32_t(header[at + 2]) << 16) |
               (uint32_t(header[at + 3]) << 24);
    };
    // For a plain file the key is 0, and XOR with 0 leaves the two lengths as they are, so both
    // kinds share the lines below. A plain header's second word, the object count, is not used for
    // reading.
    const uint32_t key = scrambled ? word(4) : 0;
    const uint32_t rawLength = word(8) ^ key;
    const uint32_t storedLength = word(12) ^ key;
    const int64_t available = file.GetLength() - file.GetPosition();
    // Compared before the body is read, so a length beyond the end of the file is refused without
    // allocating memory for it.
    if (int64_t(storedLength) > available) {
        QEL_LOG(LOG_ERROR, u"Binary project file is corrupt: %d bytes stored, %lld present.",
                static_cast<int32_t>(storedLength), available);
        return false;
    }
    if (file.ReadInto(body, storedLength) != int64_t(storedLength)) {
        QEL_LOG(LOG_ERROR, u"Binary project file is corrupt: the data ends early.");
        body.Free();
        return false;
    }
    SharedBinaryText().scrambled = scrambled;
    if (rawLength != storedLength) {
        if (scrambled) body.Scramble(key);
        if (!body.Deompress(rawLength)) {
            QEL_LOG(LOG_ERROR, u"Failed to uncompress buffer of project file. File is corrupt.");
            body.Free();
            return false;
        }
    }
    return true;
}

// Reads the body that DecodeBinaryProjectFile left behind, which must have succeeded before. The
// body is not changed or freed, so the call can be repeated for the second pass. The observer is
// told before the first byte is read, and so also for loads that then fail.
bool ReadDecodedBinaryProject(TQuelvarine& project, bool savegame, int32_t pass, TLoadObserver* observer,
                              int32_t* outVersion, EventHandler* handler) {
    if (observer) observer->OnLoadStarting();
    const DecodedBody& decoded = SharedBinaryText();
    BinaryProjectReader reader(project, savegame, decoded.scrambled, pass, outVersion, handler);
    return reader.Read(decoded.body);
}

void ReleaseBinaryProjectFile() {
    SharedBinaryText().body.Free();
}

bool ReadBinaryProject(TQuelvarine& project, TQedFile& file, int32_t pass, TLoadObserver* observer,
                       int32_t* outVersion, EventHandler* handler) {
    // Pass 1 relies on the body that a successful pass 0 has kept; every other pass decodes the
    // file itself.
    if (pass != 1 && !DecodeBinaryProjectFile(file)) return false;
    const bool ok =
        ReadDecodedBinaryProject(project, file.IsSaveGameMode(), pass, observer, outVersion, handler);
    // The body is kept in one case only: after a successful pass 0, for pass 1 to use. A caller
    // that stops after pass 0 must call ReleaseBinaryProjectFile itself to free the memory.
    if (pass != 0 || !ok) ReleaseBinaryProjectFile();
    return ok;
}
