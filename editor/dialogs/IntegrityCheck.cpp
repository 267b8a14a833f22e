#include "editor/dialogs/IntegrityCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/OutfitDirections.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "editor/dialogs/PathRelocation.h"
#include "editor/objects/LanguageTexts.h"
#include "files/TextValue.h"
#include "files/XmlNameTable.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr int32_t kActionPartScriptCommand = 138;
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

bool IsScannedStringField(int32_t field) {
    return field == XmlId::ScriptScript || field == XmlId::ParticleContainerSettings ||
           field == XmlId::AudioBusSettings || field == XmlId::ComponentData || field == XmlId::ActionPartString;
}

// An action part's text holds file references only when the part runs a script command.
bool IsScannedString(TQuelvarineObject& object, int32_t field) {
    return field != XmlId::ActionPartString || object.GetInt(XmlId::ActionPartCommand) == kActionPartScriptCommand;
}

// The fields of a group that the check reads, in the group's order: file references and links.
// Walking these alone keeps each object's other values out of the cache.
std::vector<const FieldDescriptor*> CheckedFields(const TDataGroup& group) {
    std::vector<const FieldDescriptor*> checked;
    for (const FieldDescriptor& field : group.GetFields())
        switch (field.type) {
        case eDataString:
            if (IsScannedStringField(field.id)) checked.push_back(&field);
            break;
        case eDataPath:
        case eDataSprite:
        case eDataSpriteList:
        case eDataPathList:
        case eDataLink:
        case eDataTextList:
            checked.push_back(&field);
            break;
        default:
            break;
        }
    return checked;
}

// Once a project outgrows the caches the walk waits on memory for each object in turn: asking
// for the header and the checked values of an object this many places ahead lets those waits
// overlap.
constexpr size_t kPrefetchDistance = 32;

void Prefetch(const TQuelvarineObject* object, const std::vector<const FieldDescriptor*>& fields) {
    __builtin_prefetch(object);
    for (const FieldDescriptor* field : fields)
        if (!field->IsInSecondBlock()) __builtin_prefetch(object->GetValueAddress(*field));
}

wxString Named(const TQuelvarineObject& object) {
    return object.GetName().ToWxString();
}

wxString TableName(const TTable& table) {
    return GetXMLName(table.GetXmlId());
}

// A copy of the list with the file of each element that isMissing finds cleared, or nothing
// when no file is missing. The list is only read until then.
template <class List, class PathOf, class IsMissing>
std::optional<List> ClearMissingFiles(const List& stored, PathOf pathOf, IsMissing isMissing) {
    std::optional<List> cleared;
    for (size_t i = 0; i < stored.size(); ++i)
        if (isMissing(stored[i])) {
            if (!cleared) cleared = stored;
            pathOf((*cleared)[i]) = TUtf8String();
        }
    return cleared;
}

} // namespace

// Which objects exist, answered from one bit per id of each game table: a large project's links
// and parents are checked without reaching into the objects they name. Ids outside the range a
// table hands out come only from damaged files; they are kept sorted beside the bits.
// A table's ids are gathered by the check's own walk over it (Walked, then TableWalked), so that
// its objects are read once; a table asked about before that is read for its ids alone.
class IntegrityCheck::ObjectIds {
public:
    ObjectIds(const TQuelvarine& project, const std::vector<const std::vector<TQuelvarineObject*>*>& tables)
        : project(project), tables(tables), known(tables.size()), present(tables.size()), outside(tables.size()),
          repeated(tables.size()) {
        if (const TQuelvarineObject* game = project.GetGameObject().Get()) gameId = game->GetId();
    }
    // The walk over the table met an object with the id; the objects come in the table's order.
    void Walked(size_t table, int32_t id) {
        if (!known[table]) Add(table, id);
    }
    // The walk has met every object of the table.
    void TableWalked(size_t table) {
        if (!known[table]) Finish(table);
    }
    bool Contains(const TObjectId& id) {
        if (gameId && id == *gameId) return true;
        if (id.table < 0 || static_cast<size_t>(id.table) >= present.size()) return project.GetObject(id) != nullptr;
        if (!known[id.table]) Learn(id.table);
        const std::vector<bool>& bits = present[id.table];
        if (InRange(id.id)) return static_cast<size_t>(id.id) < bits.size() && bits[id.id];
        return std::binary_search(outside[id.table].begin(), outside[id.table].end(), id.id);
    }
    // The ids that more than one object of the table holds.
    const std::unordered_set<int32_t>& RepeatedIds(int32_t table) {
        if (!known[table]) Learn(table);
        return repeated[table];
    }

private:
    static bool InRange(int32_t id) { return id >= 0 && id <= TTable::kMaxObjectId; }
    // Reads the table's ids; what a walk in progress gathered is dropped.
    void Learn(size_t table) {
        present[table].clear();
        outside[table].clear();
        repeated[table].clear();
        const std::vector<TQuelvarineObject*>& objects = *tables[table];
        for (size_t at = 0; at < objects.size(); ++at) {
            if (at + kPrefetchDistance < objects.size()) __builtin_prefetch(objects[at + kPrefetchDistance]);
            Add(table, objects[at]->GetId().id);
        }
        Finish(table);
    }
    void Finish(size_t table) {
        std::vector<int32_t>& others = outside[table];
        std::sort(others.begin(), others.end());
        for (size_t i = 1; i < others.size(); ++i)
            if (others[i] == others[i - 1]) repeated[table].insert(others[i]);
        known[table] = true;
    }
    void Add(size_t table, int32_t id) {
        if (!InRange(id)) {
            outside[table].push_back(id);
            return;
        }
        std::vector<bool>& bits = present[table];
        // Grown by halves at least, as the ids mostly come one after the other.
        if (static_cast<size_t>(id) >= bits.size())
            bits.resize(std::max(static_cast<size_t>(id) + 1, bits.size() * 3 / 2));
        if (bits[id])
            repeated[table].insert(id);
        else
            bits[id] = true;
    }

    const TQuelvarine& project;
    const std::vector<const std::vector<TQuelvarineObject*>*>& tables;
    std::vector<char> known;
    std::vector<std::vector<bool>> present;
    std::vector<std::vector<int32_t>> outside;
    std::vector<std::unordered_set<int32_t>> repeated;
    std::optional<TObjectId> gameId;
};

std::vector<std::pair<size_t, size_t>> FindQelPathReferences(const wxString& text) {
    static const wxString kMarker = u"qelpath:";
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t at = text.find(kMarker); at != wxString::npos; at = text.find(kMarker, at + 1)) {
        if (at == 0) continue;
        const char16_t delimiter = text[at - 1];
        const size_t start = at + kMarker.size();
        size_t end = text.find(delimiter, start);
        if (end == wxString::npos) end = text.size();
        if (end > start) found.push_back({start, end - start});
    }
    return found;
}

IntegrityCheck::IntegrityCheck(TQuelvarine& project, bool clearMissingFiles, bool deleteOrphans)
    : project(project), clearMissingFiles(clearMissingFiles), deleteOrphans(deleteOrphans) {}

bool IntegrityCheck::IsMissing(const wxString& path) const {
    const wxString native = ToNativePath(path);
    return !native.empty() && !FileExists(native);
}

bool IntegrityCheck::Run(const std::function<void(const wxString&)>& report, const std::function<bool()>& cancelled) {
    orphans.clear();
    writes.clear();
    deletedCount = 0;
    // One walk over each table's objects serves every step and gathers the table's ids, so that a
    // large project is read from memory once instead of once per step; each step's findings are
    // kept apart and reported in the order of the steps.
    enum Step { kNoId, kDoubleId, kNoParent, kUnlinked, kUnseenCharacter, kFields, kDeadLanguage, kStepCount };
    std::array<std::vector<wxString>, kStepCount> found;
    const auto finish = [&](bool done) {
        for (const std::vector<wxString>& lines : found)
            for (const wxString& line : lines) report(line);
        if (!done) {
            orphans.clear();
            writes.clear();
        }
        if (done && !orphans.empty()) {
            deletedCount = static_cast<int32_t>(CollectRelocationObjects(orphans).size());
            report(wxString::Format(u"%d objects deleted", deletedCount));
        }
        report(u"Check finished");
        return done;
    };
    const std::function<void(const wxString&)> fieldReport = [&](const wxString& line) {
        found[kFields].push_back(line);
    };
    std::unordered_set<int32_t> languages;
    std::vector<TQelObjRef> gameLanguages;
    project.GetGameObject().GetLinks(XmlId::GameLanguages, 0, gameLanguages);
    for (const TQelObjRef& language : gameLanguages)
        languages.insert(language.GetId().id);
    static constexpr std::array<int32_t, 10> kLinkedTables = {0, 1, 3, 4, 10, 15, 16, 17, 20, 29};

    // The objects are walked in place: the check runs while nothing else changes the project,
    // and taking a reference to each would write to every object twice.
    static const std::vector<TQuelvarineObject*> kNoObjects;
    std::vector<const std::vector<TQuelvarineObject*>*> tables(TableId::kGameTableCount, &kNoObjects);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
        if (const TTable* tableObject = project.GetTable(table)) tables[table] = &tableObject->GetObjectList();
    ObjectIds existing(project, tables);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        const std::vector<TQuelvarineObject*>& objects = *tables[table];
        if (objects.empty()) continue;
        const TTable* tableObject = project.GetTable(table);
        const TDataGroup* group = tableObject->GetDataGroup();
        const std::vector<const FieldDescriptor*> fields =
            group ? CheckedFields(*group) : std::vector<const FieldDescriptor*>();
        const FieldDescriptor* languagesField =
            table == TableId::Texts && group ? group->FindField(XmlId::TextTextLanguages) : nullptr;
        const bool parented = table != TableId::ActiveTexts && table != TableId::ActiveActions &&
                              table != TableId::ActiveAnimations;
        const bool mustBeLinked = std::find(kLinkedTables.begin(), kLinkedTables.end(), table) != kLinkedTables.end();
        for (size_t at = 0; at < objects.size(); ++at) {
            if (at + kPrefetchDistance < objects.size()) Prefetch(objects[at + kPrefetchDistance], fields);
            TQuelvarineObject* const object = objects[at];
            if (cancelled()) return finish(false);
            const int32_t id = object->GetId().id;
            existing.Walked(table, id);
            if (id == -1)
                found[kNoId].push_back(
                    wxString::Format(u"object '%d' '%s' in table %d has id -1", -1, Named(*object), table));
            if (parented) {
                // A parent is valid when it exists and is not an object of id -1.
                const TObjectId parentId = object->GetParentId();
                if (parentId.id == -1 || !existing.Contains(parentId)) {
                    found[kNoParent].push_back(wxString::Format(
                        u"object '%s' (id: %d) in table %s (id: %d) does not have a valid parent", Named(*object), id,
                        TableName(*tableObject), tableObject->GetXmlId()));
                    if (deleteOrphans) {
                        orphans.emplace_back(object);
                        continue;
                    }
                }
            }
            if (mustBeLinked) {
                std::vector<TQelObjRef> holders;
                std::vector<int32_t> holderFields;
                object->GetBackReferences(holders, holderFields);
                if (holders.empty())
                    found[kUnlinked].push_back(
                        wxString::Format(u"object '%s' (id: %d) in table %s (id: %d) is not linked anywhere",
                                         Named(*object), id, TableName(*tableObject), tableObject->GetXmlId()));
            }
            // A character nobody drew facing its starting direction: the player turns it.
            if (table == TableId::Characters && StartsFacingNoFrames(TQelObjRef(object)))
                found[kUnseenCharacter].push_back(GetLanguageTextWith("#CharacterStartsUnseen%s", Named(*object)));
            CheckFields(*object, fields, existing, fieldReport);
            if (void* entries = languagesField ? object->GetValueAddress(*languagesField) : nullptr)
                for (const TextValue& entry : ValueAsTextList(entries))
                    if (!languages.count(entry.language))
                        found[kDeadLanguage].push_back(wxString::Format(u"%d '%s' links to dead language %d", id,
                                                                        Named(*object), entry.language));
        }
        existing.TableWalked(table);
        // Each later holder of an id held twice is named, in the objects' order.
        const std::unordered_set<int32_t>& repeated = existing.RepeatedIds(table);
        std::unordered_set<int32_t> seen;
        if (!repeated.empty())
            for (const TQuelvarineObject* object : objects) {
                const int32_t id = object->GetId().id;
                if (repeated.count(id) && !seen.insert(id).second)
                    found[kDoubleId].push_back(
                        wxString::Format(u"double id '%d' '%s' in table %d", id, Named(*object), table));
            }
    }
    return finish(true);
}

void IntegrityCheck::CheckFields(TQuelvarineObject& object, const std::vector<const FieldDescriptor*>& fields,
                                 ObjectIds& existing, const std::function<void(const wxString&)>& report) {
    const auto missing = [&](const wxString& path) {
        if (!IsMissing(path)) return false;
        // The author reads the finding: the path as the system writes it.
        report(u"file missing '" + ToShownPath(path) + u"'");
        return true;
    };
    TQelObjRef held;
    const auto repair = [&](int32_t field, std::function<void(const TQelObjRef&, bool)> write) {
        // The data model writes nothing into an object of id -1: its findings stay reported.
        if (!clearMissingFiles || object.IsEmpty()) return;
        if (!held.IsSet()) held = TQelObjRef(&object);
        writes.push_back({held, field, std::move(write)});
    };
    for (const FieldDescriptor* field : fields) {
        void* const slot = object.GetValueAddress(*field);
        if (!slot) continue;
        const int32_t id = field->id;
        switch (field->type) {
        case eDataString: {
            // A reference in code may be one piece of a path the code puts together, so it is
            // reported and left as written.
            if (!IsScannedString(object, id)) break;
            const wxString text = ValueAsString(slot).ToWxString();
            for (const auto& [start, length] : FindQelPathReferences(text))
                missing(text.substr(start, length));
            break;
        }
        case eDataPath: {
            const TUtf8String& path = ValueAsPath(slot);
            if (path.HasText() && missing(path.ToWxString()))
                repair(id, [id, was = path.ToWxString()](const TQelObjRef& o, bool undo) {
                    o.SetPath(id, undo ? was : wxString(), kNotify);
                });
            break;
        }
        case eDataSprite: {
            const TSprite& stored = ValueAsSprite(slot);
            if (stored.GetPathRef().HasText() && missing(stored.GetPath())) {
                TSprite sprite = stored;
                sprite.GetPathRef() = TUtf8String();
                repair(id, [id, was = stored, sprite](const TQelObjRef& o, bool undo) {
                    o.SetSprite(id, undo ? was : sprite, kNotify);
                });
            }
            break;
        }
        case eDataSpriteList: {
            const TSpriteList& stored = ValueAsSpriteList(slot);
            const auto cleared = ClearMissingFiles(
                stored, [](TSprite& sprite) -> TUtf8String& { return sprite.GetPathRef(); },
                [&](const TSprite& sprite) { return sprite.GetPathRef().HasText() && missing(sprite.GetPath()); });
            if (cleared)
                repair(id, [id, was = stored, sprites = *cleared](const TQelObjRef& o, bool undo) {
                    o.SetSpriteList(id, undo ? was : sprites, kNotify);
                });
            break;
        }
        case eDataPathList: {
            const TStringList& stored = ValueAsPathList(slot);
            const auto cleared = ClearMissingFiles(
                stored, [](TUtf8String& path) -> TUtf8String& { return path; },
                [&](const TUtf8String& path) { return path.HasText() && missing(path.ToWxString()); });
            if (cleared)
                repair(id, [id, was = stored, paths = *cleared](const TQelObjRef& o, bool undo) {
                    o.SetPathList(id, undo ? was : paths, kNotify);
                });
            break;
        }
        case eDataLink: {
            const TObjectId& target = ValueAsLink(slot).GetTarget();
            if (target.id != -1 && !existing.Contains(target)) {
                const TTable& table = *project.GetTable(object.GetId().table);
                report(wxString::Format(
                    u"object '%s' (id: %d) in table %s (id: %d): link to invalid object in field '%s'", Named(object),
                    object.GetId().id, TableName(table), table.GetXmlId(), GetXMLName(id)));
            }
            break;
        }
        case eDataTextList: {
            const TTextList& stored = ValueAsTextList(slot);
            const auto cleared = ClearMissingFiles(
                stored, [](TextValue& entry) -> TUtf8String& { return entry.sound; },
                [&](const TextValue& entry) { return entry.sound.HasText() && missing(entry.sound.ToWxString()); });
            if (cleared)
                repair(id, [id, was = stored, entries = *cleared](const TQelObjRef& o, bool undo) {
                    o.SetTextList(id, undo ? was : entries, kNotify);
                });
            break;
        }
        default:
            break;
        }
    }
}

int32_t IntegrityCheck::ApplyRepairs() {
    const int32_t deleted = orphans.empty() ? 0 : deletedCount;
    if (writes.empty() && orphans.empty()) return 0;
    auto* command = new CmdRepairProject(project, std::move(writes), std::move(orphans));
    writes.clear();
    orphans.clear();
    command->Execute();
    if (deleted) project.SetModified(true);
    if (TCommandQueue* queue = GetCommandQueue())
        queue->Push(command);
    else
        delete command;
    NotifyCommandQueueChanged();
    return deleted;
}
