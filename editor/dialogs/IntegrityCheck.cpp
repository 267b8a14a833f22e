#include "editor/dialogs/IntegrityCheck.h"

#include <algorithm>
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
    skipped.clear();
    writes.clear();
    const auto finish = [&](bool done) {
        if (!done) {
            orphans.clear();
            writes.clear();
        }
        report(u"Check finished");
        return done;
    };
    // Every step walks the same objects: each table's list is taken once.
    std::vector<std::vector<TQelObjRef>> tables(TableId::kGameTableCount);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) project.GetObjects(table, tables[table], false);
    const auto objectsOf = [&](int32_t table) -> const std::vector<TQelObjRef>& { return tables[table]; };

    for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
        for (const TQelObjRef& object : objectsOf(table)) {
            if (cancelled()) return finish(false);
            if (object.GetId().id == -1)
                report(wxString::Format(u"object '%d' '%s' in table %d has id -1", -1, Named(object), table));
        }
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        // Ids held twice are found in a sorted copy, which stays fast however large the table;
        // the objects are then walked in their order and each later holder of such an id named.
        const std::vector<TQelObjRef>& objects = objectsOf(table);
        std::vector<int32_t> ids;
        ids.reserve(objects.size());
        for (const TQelObjRef& object : objects) ids.push_back(object.GetId().id);
        std::sort(ids.begin(), ids.end());
        std::unordered_set<int32_t> repeated;
        for (size_t i = 1; i < ids.size(); ++i)
            if (ids[i] == ids[i - 1]) repeated.insert(ids[i]);
        std::unordered_set<int32_t> seen;
        for (const TQelObjRef& object : objects) {
            if (cancelled()) return finish(false);
            const int32_t id = object.GetId().id;
            if (repeated.count(id) && !seen.insert(id).second)
                report(wxString::Format(u"double id '%d' '%s' in table %d", id, Named(object), table));
        }
    }
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        if (table == TableId::ActiveTexts || table == TableId::ActiveActions || table == TableId::ActiveAnimations)
            continue;
        const TTable* tableObject = project.GetTable(table);
        for (const TQelObjRef& object : objectsOf(table)) {
            if (cancelled()) return finish(false);
            const TObjectId parentId = object->GetParentId();
            const TQelObjRef parent = object.GetParent();
            if (!(parentId.id == -1 && parentId.table == -1) && parent.IsSet() && !parent->IsEmpty()) continue;
            report(wxString::Format(u"object '%s' (id: %d) in table %s (id: %d) does not have a valid parent",
                                    Named(object), object.GetId().id, TableName(*tableObject),
                                    tableObject->GetXmlId()));
            if (deleteOrphans) {
                orphans.push_back(object);
                skipped.insert({object.GetId().id, table});
            }
        }
    }
    for (int32_t table : {0, 1, 3, 4, 10, 15, 16, 17, 20, 29}) {
        const TTable* tableObject = project.GetTable(table);
        for (const TQelObjRef& object : objectsOf(table)) {
            if (cancelled()) return finish(false);
            if (skipped.count({object.GetId().id, table})) continue;
            std::vector<TQelObjRef> holders;
            std::vector<int32_t> fields;
            object.GetBackReferences(holders, fields);
            if (holders.empty())
                report(wxString::Format(u"object '%s' (id: %d) in table %s (id: %d) is not linked anywhere",
                                        Named(object), object.GetId().id, TableName(*tableObject),
                                        tableObject->GetXmlId()));
        }
    }
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
        for (const TQelObjRef& object : objectsOf(table)) {
            if (cancelled()) return finish(false);
            if (!skipped.count({object.GetId().id, table})) CheckFields(object, report);
        }
    std::unordered_set<int32_t> languages;
    std::vector<TQelObjRef> gameLanguages;
    project.GetGameObject().GetLinks(XmlId::GameLanguages, 0, gameLanguages);
    for (const TQelObjRef& language : gameLanguages)
        languages.insert(language.GetId().id);
    for (const TQelObjRef& text : objectsOf(TableId::Texts)) {
        if (cancelled()) return finish(false);
        if (skipped.count({text.GetId().id, TableId::Texts})) continue;
        TTextList* entries = nullptr;
        text.GetTextListRef(XmlId::TextTextLanguages, entries);
        if (entries)
            for (const TextValue& entry : *entries)
                if (!languages.count(entry.language))
                    report(wxString::Format(u"%d '%s' links to dead language %d", text.GetId().id, Named(text),
                                            entry.language));
    }
    if (!orphans.empty()) report(wxString::Format(u"%d objects deleted", static_cast<int32_t>(orphans.size())));
    return finish(true);
}

void IntegrityCheck::CheckFields(const TQelObjRef& object, const std::function<void(const wxString&)>& report) {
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
            if (target.id != -1 && !project.GetObject(target))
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
