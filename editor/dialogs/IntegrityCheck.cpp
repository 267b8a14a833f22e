#include "editor/dialogs/IntegrityCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/TextValue.h"
#include "files/XmlNameTable.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

constexpr int32_t kActionPartScriptCommand = 138;
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

bool IsScannedString(const TQelObjRef& object, int32_t field) {
    if (field == XmlId::ScriptScript || field == XmlId::ParticleContainerSettings || field == XmlId::AudioBusSettings ||
        field == XmlId::ComponentData)
        return true;
    return field == XmlId::ActionPartString && object.GetInt(XmlId::ActionPartCommand) == kActionPartScriptCommand;
}

wxString Named(const TQelObjRef& object) {
    return object.GetName().ToWxString();
}

wxString TableName(const TTable& table) {
    return GetXMLName(table.GetXmlId());
}

} // namespace

// Which objects exist, answered from each game table's sorted ids: a large project's links and
// parents are checked without reaching into the objects they name.
class IntegrityCheck::ObjectIds {
public:
    ObjectIds(const TQuelvarine& project, const std::vector<std::vector<TQelObjRef>>& tables)
        : project(project), sorted(tables.size()) {
        for (size_t table = 0; table < tables.size(); ++table) {
            sorted[table].reserve(tables[table].size());
            for (const TQelObjRef& object : tables[table]) sorted[table].push_back(object.GetId().id);
            std::sort(sorted[table].begin(), sorted[table].end());
        }
        if (const TQuelvarineObject* game = project.GetGameObject().Get()) gameId = game->GetId();
    }
    bool Contains(const TObjectId& id) const {
        if (gameId && id == *gameId) return true;
        if (id.table < 0 || static_cast<size_t>(id.table) >= sorted.size()) return project.GetObject(id) != nullptr;
        return std::binary_search(sorted[id.table].begin(), sorted[id.table].end(), id.id);
    }
    const std::vector<int32_t>& SortedIds(int32_t table) const { return sorted[table]; }

private:
    const TQuelvarine& project;
    std::vector<std::vector<int32_t>> sorted;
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
    // One walk over each table's objects serves every step, so that a large project is read from
    // memory once instead of once per step; each step's findings are kept apart and reported in
    // the order of the steps.
    enum Step { kNoId, kDoubleId, kNoParent, kUnlinked, kFields, kDeadLanguage, kStepCount };
    std::array<std::vector<wxString>, kStepCount> found;
    const auto finish = [&](bool done) {
        for (const std::vector<wxString>& lines : found)
            for (const wxString& line : lines) report(line);
        if (!done) {
            orphans.clear();
            writes.clear();
        }
        if (done && !orphans.empty())
            report(wxString::Format(u"%d objects deleted", static_cast<int32_t>(orphans.size())));
        report(u"Check finished");
        return done;
    };
    const auto fieldReport = [&](const wxString& line) { found[kFields].push_back(line); };
    std::unordered_set<int32_t> languages;
    std::vector<TQelObjRef> gameLanguages;
    project.GetGameObject().GetLinks(XmlId::GameLanguages, 0, gameLanguages);
    for (const TQelObjRef& language : gameLanguages)
        languages.insert(language.GetId().id);
    static constexpr std::array<int32_t, 10> kLinkedTables = {0, 1, 3, 4, 10, 15, 16, 17, 20, 29};

    std::vector<std::vector<TQelObjRef>> tables(TableId::kGameTableCount);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) project.GetObjects(table, tables[table], false);
    const ObjectIds existing(project, tables);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        const std::vector<TQelObjRef>& objects = tables[table];
        const TTable* tableObject = project.GetTable(table);
        const bool parented = table != TableId::ActiveTexts && table != TableId::ActiveActions &&
                              table != TableId::ActiveAnimations;
        const bool mustBeLinked = std::find(kLinkedTables.begin(), kLinkedTables.end(), table) != kLinkedTables.end();
        for (const TQelObjRef& object : objects) {
            if (cancelled()) return finish(false);
            const int32_t id = object.GetId().id;
            if (id == -1)
                found[kNoId].push_back(
                    wxString::Format(u"object '%d' '%s' in table %d has id -1", -1, Named(object), table));
            if (parented) {
                // A parent is valid when it exists and is not an object of id -1.
                const TObjectId parentId = object->GetParentId();
                if (parentId.id == -1 || !existing.Contains(parentId)) {
                    found[kNoParent].push_back(wxString::Format(
                        u"object '%s' (id: %d) in table %s (id: %d) does not have a valid parent", Named(object), id,
                        TableName(*tableObject), tableObject->GetXmlId()));
                    if (deleteOrphans) {
                        orphans.push_back(object);
                        continue;
                    }
                }
            }
            if (mustBeLinked) {
                std::vector<TQelObjRef> holders;
                std::vector<int32_t> fields;
                object.GetBackReferences(holders, fields);
                if (holders.empty())
                    found[kUnlinked].push_back(
                        wxString::Format(u"object '%s' (id: %d) in table %s (id: %d) is not linked anywhere",
                                         Named(object), id, TableName(*tableObject), tableObject->GetXmlId()));
            }
            CheckFields(object, existing, fieldReport);
            if (table == TableId::Texts) {
                TTextList* entries = nullptr;
                object.GetTextListRef(XmlId::TextTextLanguages, entries);
                if (entries)
                    for (const TextValue& entry : *entries)
                        if (!languages.count(entry.language))
                            found[kDeadLanguage].push_back(wxString::Format(
                                u"%d '%s' links to dead language %d", id, Named(object), entry.language));
            }
        }
        // Ids held twice are found in a sorted copy, which stays fast however large the table;
        // each later holder of such an id is named, in the objects' order.
        const std::vector<int32_t>& sorted = existing.SortedIds(table);
        std::unordered_set<int32_t> repeated;
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i] == sorted[i - 1]) repeated.insert(sorted[i]);
        std::unordered_set<int32_t> seen;
        if (!repeated.empty())
            for (const TQelObjRef& object : objects) {
                const int32_t id = object.GetId().id;
                if (repeated.count(id) && !seen.insert(id).second)
                    found[kDoubleId].push_back(
                        wxString::Format(u"double id '%d' '%s' in table %d", id, Named(object), table));
            }
    }
    return finish(true);
}

void IntegrityCheck::CheckFields(const TQelObjRef& object, const ObjectIds& existing,
                                 const std::function<void(const wxString&)>& report) {
    const TDataGroup* group = project.GetDataGroup(object.GetId().table);
    if (!group) return;
    const auto missing = [&](const wxString& path) {
        if (!IsMissing(path)) return false;
        report(u"file missing '" + ToNativePath(path) + u"'");
        return true;
    };
    const auto repair = [&](std::function<void(const TQelObjRef&)> apply) {
        if (clearMissingFiles) writes.push_back({object, std::move(apply)});
    };
    for (const FieldDescriptor& field : group->GetFields()) {
        const int32_t id = field.id;
        switch (field.type) {
        case eDataString: {
            if (!IsScannedString(object, id)) break;
            wxString text = object.GetString(id);
            const auto references = FindQelPathReferences(text);
            bool cleared = false;
            // Back to front, so that earlier positions stay valid while paths are cut out.
            for (auto it = references.rbegin(); it != references.rend(); ++it)
                if (missing(text.substr(it->first, it->second))) {
                    text.erase(it->first, it->second);
                    cleared = true;
                }
            if (cleared) repair([id, text](const TQelObjRef& o) { o.SetString(id, text, kNotify); });
            break;
        }
        case eDataPath:
            if (missing(object.GetPath(id))) repair([id](const TQelObjRef& o) { o.SetPath(id, u"", kNotify); });
            break;
        case eDataSprite: {
            TSprite sprite = object.GetSprite(id);
            if (missing(sprite.GetPath())) {
                sprite.GetPathRef() = TUtf8String();
                repair([id, sprite](const TQelObjRef& o) { o.SetSprite(id, sprite, kNotify); });
            }
            break;
        }
        case eDataSpriteList: {
            TSpriteList sprites;
            object.GetSpriteList(id, sprites);
            bool cleared = false;
            for (TSprite& sprite : sprites)
                if (missing(sprite.GetPath())) {
                    sprite.GetPathRef() = TUtf8String();
                    cleared = true;
                }
            if (cleared) repair([id, sprites](const TQelObjRef& o) { o.SetSpriteList(id, sprites, kNotify); });
            break;
        }
        case eDataPathList: {
            TStringList paths;
            object.GetPathList(id, paths);
            bool cleared = false;
            for (TUtf8String& path : paths)
                if (missing(path.ToWxString())) {
                    path = TUtf8String();
                    cleared = true;
                }
            if (cleared) repair([id, paths](const TQelObjRef& o) { o.SetPathList(id, paths, kNotify); });
            break;
        }
        case eDataLink: {
            const TObjectId target = object->GetLinkValue(id).GetTarget();
            if (target.id != -1 && !existing.Contains(target))
                report(wxString::Format(
                    u"object '%s' (id: %d) in table %s (id: %d): link to invalid object in field '%s'", Named(object),
                    object.GetId().id, TableName(*project.GetTable(object.GetId().table)),
                    project.GetTable(object.GetId().table)->GetXmlId(), GetXMLName(id)));
            break;
        }
        case eDataTextList: {
            TTextList entries;
            object.GetTextList(id, entries);
            bool cleared = false;
            for (TextValue& entry : entries)
                if (missing(entry.sound.ToWxString())) {
                    entry.sound = TUtf8String();
                    cleared = true;
                }
            if (cleared) repair([id, entries](const TQelObjRef& o) { o.SetTextList(id, entries, kNotify); });
            break;
        }
        default:
            break;
        }
    }
}

int32_t IntegrityCheck::ApplyRepairs() {
    for (const Write& write : writes)
        write.apply(write.object);
    writes.clear();
    int32_t deleted = 0;
    for (const TQelObjRef& orphan : orphans)
        if (TTable* table = project.GetTable(orphan.GetId().table); table && table->RemoveObject(orphan.Get(), true))
            ++deleted;
    orphans.clear();
    if (deleted) project.SetModified(true);
    return deleted;
}
