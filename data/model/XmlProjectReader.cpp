// Reading XML project documents as the text is parsed, element by element: the root, the game
// object, the tables and their objects, and every field form. Elements with unknown names are
// skipped one by one with a warning.
#include "data/model/XmlProjectReader.h"

#include <emmintrin.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TDataGroup.h"
#include "data/model/TObjectArena.h"
#include "data/model/TObjectLoader.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "files/BaseXmlNames.h"
#include "files/TXmlPullParser.h"
#include "files/XmlNameTable.h"
#include "files/XmlReadHelpers.h"
#include "platform/MessageLog.h"

namespace {

constexpr const char16_t* kPrefix = u"Error reading project file. ";

// Game names the reader knows besides the base names.
constexpr int32_t kGame = 116;
constexpr int32_t kTextSecond = 209;

struct LegacyName {
    std::string_view name;
    int32_t id;
};
// Names of older savegames that the name table no longer holds.
constexpr LegacyName kLegacyNames[] = {{"TextsSave", 532}, {"ActionsSave", 534}, {"AnimationsSave", 536},
                                       {"TextSave", 531},  {"ActionSave", 533},  {"AnimationSave", 535}};

wxString WideName(std::string_view name) {
    wxString text;
    text.AssignUtf8(name.data(), static_cast<int>(name.size()));
    return text;
}
uint64_t EightBytes(const char* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}
uint32_t FourBytes(const char* p) {
    uint32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}
__m128i SixteenBytes(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Names are short: a name is compared in place as two pieces that overlap, whatever its length
// up to 32, so that no loop runs a number of rounds the processor has to guess name by name.
[[gnu::always_inline]] inline bool SameName(const char* a, const char* b, size_t length) {
    if (length >= 16) {
        if (length > 32) return std::memcmp(a, b, length) == 0;
        const __m128i head = _mm_cmpeq_epi8(SixteenBytes(a), SixteenBytes(b));
        const __m128i tail = _mm_cmpeq_epi8(SixteenBytes(a + length - 16), SixteenBytes(b + length - 16));
        return _mm_movemask_epi8(_mm_and_si128(head, tail)) == 0xFFFF;
    }
    if (length >= 8)
        return ((EightBytes(a) ^ EightBytes(b)) | (EightBytes(a + length - 8) ^ EightBytes(b + length - 8))) == 0;
    if (length >= 4)
        return ((FourBytes(a) ^ FourBytes(b)) | (FourBytes(a + length - 4) ^ FourBytes(b + length - 4))) == 0;
    if (length == 0) return true;
    // The first, the middle and the last byte are all the bytes of one to three.
    return ((a[0] ^ b[0]) | (a[length / 2] ^ b[length / 2]) | (a[length - 1] ^ b[length - 1])) == 0;
}

// Names repeat throughout a document: a small cache, keyed by a name's length, its first byte
// and its last eight bytes (names of one element kind share long beginnings) and checked
// against the registered text, answers most lookups without the table's hash. Two names per
// key, the last found first, so that a pair that meets on one key does not evict itself at
// every element. Each thread reads with its own, zeroed at its start: an empty entry matches
// no name, since empty names are not cached.
class NameCache {
public:
    int32_t Lookup(const char* name, size_t length) {
        if (length == 0) return GetXMLNameIdChars(name, length);
        Entry* pair = &entries[Slot(name, length) * 2];
        for (int i = 0; i < 2; ++i)
            if (pair[i].length == length && SameName(pair[i].text, name, length)) return pair[i].id;
        const int32_t id = GetXMLNameIdChars(name, length);
        // Only names that are the registered text itself; the compact "T" form is not cached.
        if (const char* text = RegisteredText(id, name, length)) {
            pair[1] = pair[0];
            pair[0] = Entry{text, length, id};
        }
        return id;
    }
    // The registered text of the id when the name is that text; null otherwise.
    static const char* RegisteredText(int32_t id, const char* name, size_t length) {
        const char* text = id > 0 ? GetXMLNameChars(id) : "";
        return std::strlen(text) == length && SameName(text, name, length) ? text : nullptr;
    }

private:
    static constexpr int kKeyBits = 9;
    static size_t Slot(const char* name, size_t length) {
        uint64_t tail = 0;
        if (length >= sizeof tail)
            tail = EightBytes(name + length - sizeof tail);
        else
            for (size_t i = 0; i < length; ++i)
                tail = tail << 8 | uint8_t(name[i]);
        const uint64_t key = length ^ (uint64_t(uint8_t(name[0])) << 8) ^ (tail << 16);
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kKeyBits));
    }
    struct Entry {
        const char* text;
        size_t length;
        int32_t id;
    };
    Entry entries[size_t(2) << kKeyBits];
};

int32_t CachedNameId(const char* name, size_t length) {
    thread_local NameCache cache;
    return cache.Lookup(name, length);
}

// The writer puts the names of each kind of element in one order: the name found at the same
// place of the last element of that kind is compared first, and only a different name is
// looked up. A place also keeps the field its name stood for in the group last asked, and
// where in the document it last matched, so that asking for the same name again costs nothing.
template <size_t Places> class NamesInOrder {
public:
    int32_t Id(size_t place, const char* name, size_t length) {
        if (place >= Places) return CachedNameId(name, length);
        Entry& entry = entries[place];
        if (entry.seen == name) return entry.id;
        if (entry.length == length && SameName(entry.text, name, length)) {
            entry.seen = name;
            return entry.id;
        }
        const int32_t id = CachedNameId(name, length);
        if (const char* text = NameCache::RegisteredText(id, name, length))
            entry = Entry{text, length, id, name};
        return id;
    }
    // The group's field for the id that Id gave for this place; null when none.
    const FieldDescriptor* Field(size_t place, int32_t id, const TDataGroup& group) {
        if (place >= Places || entries[place].id != id) return group.FindField(id);
        Entry& entry = entries[place];
        if (entry.group != &group) {
            entry.group = &group;
            entry.field = group.FindField(id);
        }
        return entry.field;
    }

private:
    struct Entry {
        const char* text = nullptr;
        // No name is this long: an unused place matches none.
        size_t length = SIZE_MAX;
        int32_t id = -1;
        // Where the name stands in the text: a reader reads one document, so meeting the same
        // place again is meeting the same name.
        const char* seen = nullptr;
        const TDataGroup* group = nullptr;
        const FieldDescriptor* field = nullptr;
    };
    Entry entries[Places];
};

int32_t IdOf(const XmlAttributeText& attribute) {
    return CachedNameId(attribute.name, attribute.nameSize);
}
const char* Begin(const XmlAttributeText& attribute) {
    return attribute.value;
}
const char* ElementEnd(const XmlAttributeText& attribute) {
    return attribute.value + attribute.valueSize;
}

// The entries of a list element are read into a list of their own kind first and then added
// in one step, so that a list gets room for exactly what its element holds; a list that
// already holds entries grows as usual, so that many elements for one list cost no more than
// one.
template <class List> class EntryBuffer {
public:
    EntryBuffer() { Entries().clear(); }
    List& operator*() { return Entries(); }
    void MoveInto(List& list) {
        List& entries = Entries();
        if (list.empty()) list.reserve(entries.size());
        for (auto&& entry : entries)
            list.push_back(std::move(entry));
        entries.clear();
    }

private:
    // One per thread and kind; list elements do not nest.
    static List& Entries() {
        thread_local List entries;
        return entries;
    }
};

class XmlProjectReader {
public:
    XmlProjectReader(TXmlPullParser& parser, XmlReadContext& context)
        : parser(parser), context(context), project(*context.project),
          loader(*context.project, context.savegame) {}

    void ReadDocument();

private:
    template <class... Args> void Fail(const char16_t* format, const Args&... args) {
        QEL_LOG(LOG_ERROR, format, kPrefix, args...);
        context.error = true;
    }
    void SkipUnknown() {
        QEL_LOG(LOG_WARNING, u"%sFound unknown tag: %s.", kPrefix, WideName(parser.Name()));
    }
    template <size_t Places> int32_t IdOf(NamesInOrder<Places>& names, size_t place) const;
    // Calls read for each child element of the current element, entered; what read leaves
    // of the child is passed over.
    template <class Read> void ForEachChild(Read&& read);

    void ReadRoot();
    void ReadTopLevel();
    void ReadRootObject();
    void ReadTable(int32_t tableId);
    void RefuseSavegameValue(const FieldDescriptor& field, void* slot) {
        if (const wxString refused = loader.RefuseSavegameValue(field, slot); !refused.empty())
            Fail(u"%s%s", refused);
    }
    void ReadObject(TTable& table, TDataGroup& group, TObjectArena* arena);
    // Texts go to the arena when one is given.
    void ReadAttributeFields(TQuelvarineObject* object, const TDataGroup& group, TObjectArena* texts);
    void ReadFieldElements(TQuelvarineObject* object, const TDataGroup& group);
    void ReadField(TQuelvarineObject* object, const FieldDescriptor& field, void* slot);
    void ReadLink(TLink& link, int32_t fieldId, bool listEntry);
    void ReadRect(TRect& rect);
    wxPoint ReadPoint(int32_t fallback);
    bool ReadSprite(TSprite& sprite);
    template <class List, class Read> void ReadListEntries(List& list, Read&& read);

    TXmlPullParser& parser;
    XmlReadContext& context;
    TQuelvarine& project;
    TObjectLoader loader;
    // The names of the kinds of element the reader meets, by their place in the element.
    NamesInOrder<1> topElements;
    NamesInOrder<1> objectElements;
    NamesInOrder<32> objectAttributes;
    NamesInOrder<64> fieldElements;
    NamesInOrder<1> entryElements;
    NamesInOrder<4> entryAttributes;
    NamesInOrder<4> linkAttributes;
    NamesInOrder<4> rectAttributes;
    NamesInOrder<2> pointAttributes;
    NamesInOrder<4> spriteAttributes;
    NamesInOrder<1> spriteElements;
};

template <size_t Places> int32_t XmlProjectReader::IdOf(NamesInOrder<Places>& names, size_t place) const {
    const int32_t id = names.Id(place, parser.NameData(), parser.NameSize());
    if (id != -1 || !context.savegame) return id;
    for (const LegacyName& legacy : kLegacyNames)
        if (legacy.name == parser.Name()) return legacy.id;
    return -1;
}

template <class Read> void XmlProjectReader::ForEachChild(Read&& read) {
    const int level = parser.Depth();
    while (parser.NextChild()) {
        read();
        parser.SkipTo(level);
    }
}

void XmlProjectReader::ReadDocument() {
    if (!parser.NextChild()) {
        Fail(u"%sMissing root element.");
        return;
    }
    ReadRoot();
}

void XmlProjectReader::ReadRoot() {
    if (IdOf(topElements, 0) != context.rootId) {
        Fail(u"%sExpected tag %s but found %s", GetXMLName(context.rootId), WideName(parser.Name()));
        return;
    }
    int32_t version = -1;
    int32_t projectType = -1;
    int32_t revision = -1;
    bool hasVersion = false;
    for (const XmlAttributeText& attribute : parser.Attributes()) {
        switch (::IdOf(attribute)) {
        case BaseXml::Version:
            version = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            hasVersion = true;
            break;
        case BaseXml::ProjectType:
            projectType = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        case BaseXml::Revision:
            revision = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        default:
            break;
        }
    }
    if (!hasVersion) {
        Fail(u"%sMissing file version.");
        return;
    }
    // A newer file is refused: read with this build's fields, its next save would drop what
    // this build does not know and label the rest with an older version, so that the newer
    // build's upgrades would run over it a second time.
    const int32_t current = project.GetCurrentFileVersion();
    if (version < 0 || version > current) {
        Fail(u"%sUnsupported file version %d.", version);
        return;
    }
    if (context.outVersion) *context.outVersion = version;
    // A second pass keeps the file's layout from its first pass, with the old-only values of
    // the game object in it: the upgrade after the second pass still has to read them.
    const bool laidOut = context.pass == 1 && project.GetSelectedFileVersion() == version;
    if (version != current && !laidOut) {
        project.SelectFileVersion(version);
        if (TQuelvarineObject* game = project.GetGameObject().Get()) {
            game->FreeSecondBlock();
            game->AllocateSecondBlock();
        }
    }
    if (!context.savegame) {
        project.SetProjectType(projectType);
        project.SetRevision(revision);
    } else if (version != current) {
        if (TQuelvarineObject* game = project.GetGameObject().Get()) game->FreeSecondBlock();
        project.AllocateExtraValues();
    }
    ForEachChild([&] { ReadTopLevel(); });
}

void XmlProjectReader::ReadTopLevel() {
    const int32_t id = IdOf(topElements, 0);
    if (id == -1) {
        SkipUnknown();
        return;
    }
    TDataGroup* gameGroup = project.GetDataGroup(-1);
    if (id == kGame || id == BaseXml::Clipboard || (gameGroup && id == gameGroup->GetXmlId())) {
        if (context.pass != 1) ReadRootObject();
        return;
    }
    const int32_t tableId = project.GetTableIdByDescription(id, true);
    if (tableId < 0) {
        Fail(u"%sFailed to get table %s (identifier %d).", WideName(parser.Name()), id);
        return;
    }
    PostProgress(context.handler, u"ProgressLoad%s", tableId, 1);
    if (context.pass == 0 && tableId != kFirstPassTable) {
        // Left to the second pass, which parses it as it reads it.
        parser.PassElement();
        return;
    }
    if (context.pass == 1 && tableId == kFirstPassTable) return;
    ReadTable(tableId);
}

void XmlProjectReader::ReadRootObject() {
    PostProgress(context.handler, u"ProgressLoad%s", -1, 1);
    TQuelvarineObject* game = project.GetGameObject().Get();
    TDataGroup* group = game ? game->GetDataGroup() : nullptr;
    if (!group) {
        Fail(u"%sCould not find type group for game object.");
        return;
    }
    int32_t lastModified = -1;
    // The game's name is kept as the file gives it, so that saving writes it back.
    TUtf8String name;
    for (const XmlAttributeText& attribute : parser.Attributes())
        if (::IdOf(attribute) == BaseXml::LastModified)
            lastModified = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
        else if (::IdOf(attribute) == BaseXml::Name)
            AssignText(name, Begin(attribute), ElementEnd(attribute));
    ReadAttributeFields(game, *group, nullptr);
    game->LoadHeader(1, 1, lastModified, std::move(name));
    ReadFieldElements(game, *group);
    loader.EndObject(nullptr, game);
}

void XmlProjectReader::ReadTable(int32_t tableId) {
    TTable* table = project.GetTable(tableId);
    int32_t declaredId = -1;
    int32_t versionedId = -1;
    int32_t nextId = 0;
    for (const XmlAttributeText& attribute : parser.Attributes()) {
        switch (::IdOf(attribute)) {
        case BaseXml::TableId:
            declaredId = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        case BaseXml::VersionedId:
            versionedId = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        case BaseXml::NewId: {
            // Read strictly: a counter that is no number, or none an id can reach, is not taken.
            const auto [end, error] = std::from_chars(Begin(attribute), ElementEnd(attribute), nextId);
            if (error != std::errc() || end != ElementEnd(attribute)) nextId = 0;
            break;
        }
        default:
            break;
        }
    }
    if (declaredId != tableId) {
        Fail(u"%sTable %s has invalid identifier. Expected identifier %d but found %d.", table->GetName(),
             tableId, declaredId);
        return;
    }
    if (!context.savegame) table->SetVersionedId(versionedId);
    // The counter goes on from where it stood when the file was written: an id handed out to an
    // object that an undo took back again is not handed out a second time after a reopen.
    if (!context.savegame && nextId > 0 && nextId <= TTable::kMaxObjectId) table->RaiseNextId(nextId - 1);
    TDataGroup* group = table->GetDataGroup();
    if (!group) {
        Fail(u"%sCould not find type group for table %s", WideName(parser.Name()));
        return;
    }
    // A savegame carries state only: a table of the project's own is passed over.
    if (context.savegame && !group->IsStoredIn(1)) {
        parser.PassElement();
        return;
    }
    // A project's new objects share one arena per table; a savegame updates objects that
    // exist already.
    const ArenaHold arena(context.savegame ? nullptr : TObjectArena::Create());
    ForEachChild([&] {
        if (IdOf(objectElements, 0) == -1)
            SkipUnknown();
        else
            ReadObject(*table, *group, arena.get());
    });
    table->IndexAppendedObjects();
}

void XmlProjectReader::ReadObject(TTable& table, TDataGroup& group, TObjectArena* arena) {
    int32_t id = -1;
    int32_t order = -1;
    int32_t lastModified = -1;
    const XmlAttributeText* name = nullptr;
    size_t place = 0;
    for (const XmlAttributeText& attribute : parser.Attributes()) {
        switch (objectAttributes.Id(place++, attribute.name, attribute.nameSize)) {
        case BaseXml::Name:
            name = &attribute;
            break;
        case BaseXml::Id:
            id = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        case BaseXml::Order:
            order = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        case BaseXml::LastModified:
            lastModified = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
            break;
        default:
            break;
        }
    }
    // The texts of a project's new objects are lent from the table's arena: a text lent to the
    // name given to BeginObject would be copied when it moves, so the name is placed after.
    TUtf8String heapName;
    if (name && !arena) AssignText(heapName, Begin(*name), ElementEnd(*name));
    wxString reason;
    TQuelvarineObject* object =
        loader.BeginObject(table, id, order, lastModified, std::move(heapName), false, reason, arena);
    if (!object) {
        // A savegame may name an object the project no longer has: nothing to restore.
        if (!reason.empty()) Fail(u"%sObject of table %s: %s.", table.GetName(), reason);
        return;
    }
    if (name && arena) PlaceText(arena, object->GetLoadedName(), Begin(*name), ElementEnd(*name));
    ReadAttributeFields(object, group, arena);
    ReadFieldElements(object, group);
    loader.EndObject(&table, object);
}

void XmlProjectReader::ReadAttributeFields(TQuelvarineObject* object, const TDataGroup& group,
                                           TObjectArena* texts) {
    const std::vector<XmlAttributeText>& attributes = parser.Attributes();
    for (size_t place = 0; place < attributes.size(); ++place) {
        const XmlAttributeText& attribute = attributes[place];
        const int32_t id = objectAttributes.Id(place, attribute.name, attribute.nameSize);
        if (id == -1 || id == BaseXml::Name || id == BaseXml::Id || id == BaseXml::Order ||
            id == BaseXml::LastModified)
            continue;
        const FieldDescriptor* field = objectAttributes.Field(place, id, group);
        if (!field || field->type > eDataFloat || !loader.MaySet(*field)) continue;
        if (void* slot = object->GetValueAddress(*field)) {
            ParseDataValueAttribute(Begin(attribute), ElementEnd(attribute), field->type, slot, texts);
            RefuseSavegameValue(*field, slot);
        }
    }
}

void XmlProjectReader::ReadFieldElements(TQuelvarineObject* object, const TDataGroup& group) {
    size_t place = 0;
    ForEachChild([&] {
        const int32_t id = IdOf(fieldElements, place);
        const FieldDescriptor* field = id == -1 ? nullptr : fieldElements.Field(place, id, group);
        ++place;
        if (!field || field->type <= eDataFloat || !loader.MaySet(*field)) {
            SkipUnknown();
            return;
        }
        if (void* slot = object->GetValueAddress(*field)) {
            ReadField(object, *field, slot);
            RefuseSavegameValue(*field, slot);
        }
    });
}

template <class List, class Read> void XmlProjectReader::ReadListEntries(List& list, Read&& read) {
    EntryBuffer<List> entries;
    ForEachChild([&] {
        if (IdOf(entryElements, 0) == -1)
            SkipUnknown();
        else
            read(*entries);
    });
    entries.MoveInto(list);
}

namespace {

// The first attribute of the current element whose name is one of the ids; null when none.
template <size_t Places>
const XmlAttributeText* FirstAttribute(const TXmlPullParser& parser, NamesInOrder<Places>& names, int32_t id,
                                       int32_t other = -2) {
    size_t place = 0;
    for (const XmlAttributeText& attribute : parser.Attributes()) {
        const int32_t attributeId = names.Id(place++, attribute.name, attribute.nameSize);
        if (attributeId == id || attributeId == other) return &attribute;
    }
    return nullptr;
}

// The first attribute of each wanted name, found in one walk over the element's attributes:
// a field element names several, and a search per name would walk them again for each. The
// names are wanted in the writer's order, so that the attribute at each place is looked for
// first among the names wanted there.
template <size_t N> class WantedAttributes {
public:
    template <size_t Places>
    WantedAttributes(const TXmlPullParser& parser, NamesInOrder<Places>& names, const int32_t (&ids)[N]) {
        size_t place = 0;
        for (const XmlAttributeText& attribute : parser.Attributes()) {
            const size_t at = place;
            const int32_t id = names.Id(place++, attribute.name, attribute.nameSize);
            if (at < N && ids[at] == id) {
                if (!found[at]) found[at] = &attribute;
                continue;
            }
            for (size_t i = 0; i < N; ++i)
                if (ids[i] == id) {
                    if (!found[i]) found[i] = &attribute;
                    break;
                }
        }
    }
    const XmlAttributeText* operator[](size_t i) const { return found[i]; }
    int32_t Int(size_t i, int32_t fallback) const {
        return found[i] ? ParseDecimalInt(Begin(*found[i]), ElementEnd(*found[i])) : fallback;
    }
    bool Bool(size_t i) const { return found[i] && ReadXMLBool(Begin(*found[i]), ElementEnd(*found[i])); }

private:
    const XmlAttributeText* found[N] = {};
};

void AssignSlashed(TUtf8String& out, const char* begin, const char* end) {
    AssignText(out, begin, end);
    for (char* c = out.Data(); c && *c; ++c)
        if (*c == '\\') *c = '/';
}

} // namespace

void XmlProjectReader::ReadLink(TLink& link, int32_t fieldId, bool listEntry) {
    const WantedAttributes attributes(parser, linkAttributes,
                                      {BaseXml::ParentLink, BaseXml::Id, BaseXml::TableId, BaseXml::LinkAny});
    const bool any = attributes.Bool(3);
    if (any && listEntry) {
        link = TLink(true);
        return;
    }
    link.Set(attributes.Int(1, -1), attributes.Int(2, -2), static_cast<int16_t>(fieldId), attributes.Bool(0), any);
}

void XmlProjectReader::ReadRect(TRect& rect) {
    const WantedAttributes attributes(parser, rectAttributes,
                                      {BaseXml::Top, BaseXml::Left, BaseXml::Bottom, BaseXml::Right});
    const int32_t top = attributes.Int(0, 0);
    const int32_t left = attributes.Int(1, 0);
    const int32_t bottom = attributes.Int(2, 0);
    const int32_t right = attributes.Int(3, 0);
    rect.x = left;
    rect.y = top;
    if (left <= right) rect.width = static_cast<int32_t>(int64_t(right) - left + 1);
    if (top <= bottom) rect.height = static_cast<int32_t>(int64_t(bottom) - top + 1);
}

wxPoint XmlProjectReader::ReadPoint(int32_t fallback) {
    const WantedAttributes attributes(parser, pointAttributes, {BaseXml::X, BaseXml::Y});
    return wxPoint(attributes.Int(0, fallback), attributes.Int(1, fallback));
}

bool XmlProjectReader::ReadSprite(TSprite& sprite) {
    const WantedAttributes attributes(parser, spriteAttributes, {BaseXml::Name, BaseXml::Pause, BaseXml::Path});
    if (const XmlAttributeText* path = attributes[2])
        AssignSlashed(sprite.GetPathRef(), Begin(*path), ElementEnd(*path));
    if (const XmlAttributeText* name = attributes[0])
        AssignText(sprite.GetNameRef(), Begin(*name), ElementEnd(*name));
    sprite.SetPause(attributes.Int(1, 0));
    bool read = true;
    ForEachChild([&] {
        if (!read) return;
        const int32_t id = IdOf(spriteElements, 0);
        if (id == BaseXml::Position) {
            sprite.SetPosition(ReadPoint(0));
        } else if (id != BaseXml::Cutting && id != BaseXml::Transparent) {
            Fail(u"%sFailed to read sprite. Expected tag %s but found %s.", GetXMLName(BaseXml::Position),
                 WideName(parser.Name()));
            read = false;
        }
    });
    return read;
}

void XmlProjectReader::ReadField(TQuelvarineObject* object, const FieldDescriptor& field, void* slot) {
    switch (field.type) {
    case eDataLink: {
        loader.PrepareLinkField(object, field.type, slot);
        ReadLink(ValueAsLink(slot), field.id, false);
        loader.RegisterLink(object, ValueAsLink(slot));
        break;
    }
    case eDataLinkList: {
        // A savegame's list replaces the old one; otherwise entries are added to the list, and
        // only the added links are registered.
        loader.PrepareLinkField(object, field.type, slot);
        TLinkList& links = ValueAsLinkList(slot);
        const size_t first = links.size();
        ReadListEntries(links, [&](TLinkList& entries) {
            TLink link;
            ReadLink(link, field.id, true);
            entries.push_back(link);
        });
        for (size_t i = first; i < links.size(); ++i)
            loader.RegisterLink(object, links[i]);
        break;
    }
    case eDataPoint:
        ValueAsPoint(slot) = ReadPoint(-1);
        break;
    case eDataRect:
        ReadRect(ValueAsRect(slot));
        break;
    case eDataSprite: {
        TSprite sprite;
        if (ReadSprite(sprite)) ValueAsSprite(slot) = std::move(sprite);
        break;
    }
    case eDataPointList:
        ReadListEntries(ValueAsPointList(slot), [&](TPointList& entries) { entries.push_back(ReadPoint(-1)); });
        break;
    case eDataRectList:
        ReadListEntries(ValueAsRectList(slot), [&](TRectList& entries) {
            TRect rect;
            ReadRect(rect);
            entries.push_back(rect);
        });
        break;
    case eDataSpriteList:
        ReadListEntries(ValueAsSpriteList(slot), [&](TSpriteList& entries) {
            if (!ReadSprite(entries.emplace_back())) entries.pop_back();
        });
        break;
    case eDataStringList:
    case eDataPathList:
        ReadListEntries(ValueAsStringList(slot), [&](TStringList& entries) {
            const XmlAttributeText* attribute =
                field.type == eDataStringList ? FirstAttribute(parser, entryAttributes, BaseXml::Text, BaseXml::Path)
                                              : FirstAttribute(parser, entryAttributes, BaseXml::Path);
            if (!attribute) return;
            entries.emplace_back();
            if (field.type == eDataPathList)
                AssignSlashed(entries.back(), Begin(*attribute), ElementEnd(*attribute));
            else
                AssignText(entries.back(), Begin(*attribute), ElementEnd(*attribute));
        });
        break;
    case eDataIntList:
        ReadListEntries(ValueAsIntList(slot), [&](TIntList& entries) {
            if (const XmlAttributeText* attribute = FirstAttribute(parser, entryAttributes, BaseXml::Int))
                entries.push_back(ParseDecimalInt(Begin(*attribute), ElementEnd(*attribute)));
        });
        break;
    case eDataFloatList:
        ReadListEntries(ValueAsFloatList(slot), [&](TFloatList& entries) {
            if (const XmlAttributeText* attribute = FirstAttribute(parser, entryAttributes, BaseXml::Float))
                entries.push_back(ReadXMLFloat(Begin(*attribute), ElementEnd(*attribute)));
        });
        break;
    case eDataTextList:
        ReadListEntries(ValueAsTextList(slot), [&](TTextList& entries) {
            TextValue entry;
            size_t place = 0;
            for (const XmlAttributeText& attribute : parser.Attributes()) {
                const int32_t id = entryAttributes.Id(place++, attribute.name, attribute.nameSize);
                if (id == BaseXml::Path)
                    AssignText(entry.sound, Begin(attribute), ElementEnd(attribute));
                else if (id == BaseXml::Int)
                    entry.language = ParseDecimalInt(Begin(attribute), ElementEnd(attribute));
                else if (id == BaseXml::TextElement || id == kTextSecond)
                    AssignText(entry.text, Begin(attribute), ElementEnd(attribute));
            }
            entries.push_back(std::move(entry));
        });
        break;
    case eDataBoolList:
        ReadListEntries(ValueAsBoolList(slot), [&](TBoolList& entries) {
            if (const XmlAttributeText* attribute = FirstAttribute(parser, entryAttributes, BaseXml::Value))
                entries.push_back(attribute->valueSize == 1 && *attribute->value == 'T');
        });
        break;
    default:
        break;
    }
}

} // namespace

int32_t ParseDecimalInt(const char* begin, const char* end) {
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    uint32_t value = 0;
    for (; p < end; ++p)
        value = value * 10 + static_cast<uint32_t>(*p - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

void ReadXmlText(const char* text, const char* end, XmlReadContext& context) {
    TXmlPullParser parser(text, end);
    if (context.project) {
        XmlProjectReader(parser, context).ReadDocument();
    } else {
        context.error = true;
    }
    parser.SkipRest();
}

bool LoadXmlProjectText(TQuelvarine& project, const wxString& text) {
    const std::string utf8 = text.ToUtf8();
    XmlReadContext context;
    context.project = &project;
    TObjectLoader::StartRecording();
    bool parsed = true;
    try {
        ReadXmlText(utf8.c_str(), utf8.c_str() + utf8.size(), context);
    } catch (const rapidxml::parse_error& error) {
        const int32_t position = static_cast<int32_t>(error.where<char>() - utf8.c_str());
        QEL_LOG(LOG_ERROR, u"Failed to read buffer from clipboard. Error: %s Position: %d",
                Utf8CStringToWxString(error.what()), position);
        parsed = false;
    }
    // Checked after a syntax error too, so that the links recorded before it are let go.
    wxString reason;
    if (!TObjectLoader::CheckOwnership(reason)) {
        if (parsed) QEL_LOG(LOG_ERROR, u"%s%s.", kPrefix, reason);
        return false;
    }
    return parsed && !context.error;
}
