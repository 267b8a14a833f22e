// Field and table helpers: owners and types of field ids, names, the editor's game.
#include "editor/objects/FieldHelpers.h"

#include <iterator>
#include <unordered_map>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kUnknownFieldTable = 44;

TQuelvarineGame*& EditorGameSlot() {
    static TQuelvarineGame* game = nullptr;
    return game;
}

std::unordered_map<wxString, int32_t>& FieldNameMap() {
    static std::unordered_map<wxString, int32_t> map;
    return map;
}

const FieldDescriptor* FindGroupField(const TQuelvarine& project, int32_t tableId, int32_t fieldId) {
    const TDataGroup* group = project.GetDataGroup(tableId);
    if (!group) return nullptr;
    for (const FieldDescriptor& descriptor : group->GetFields())
        if (descriptor.GetId() == fieldId) return &descriptor;
    return nullptr;
}

} // namespace

int32_t FindTableID(const TQuelvarine& project, int32_t fieldId) {
    // A field id belongs to one table, which the project's field index names; every command
    // asks this, so the walk over all tables is left for ids the index does not know.
    if (const FieldIndexEntry* entry = const_cast<TQuelvarine&>(project).GetFieldIndexEntry(fieldId);
        entry && entry->present && entry->tableId >= -1 && entry->tableId < kUnknownFieldTable &&
        FindGroupField(project, entry->tableId, fieldId))
        return entry->tableId;
    for (int32_t table = -1; table < kUnknownFieldTable; ++table)
        if (FindGroupField(project, table, fieldId)) return table;
    QEL_LOG(LOG_ERROR, u"%s %s", u"FindTableID", u"Invalid field-ID.");
    return kUnknownFieldTable;
}

int32_t GetFieldValueTypeInTable(const TQuelvarine& project, int32_t tableId, int32_t fieldId) {
    const FieldDescriptor* descriptor = FindGroupField(project, tableId, fieldId);
    return descriptor ? descriptor->GetType() : -1;
}

int32_t FindLinkListField(const TQuelvarine& project, int32_t tableId, int32_t targetTable) {
    const TDataGroup* group = project.GetDataGroup(tableId);
    if (!group) return -1;
    for (const FieldDescriptor& descriptor : group->GetFields())
        if (descriptor.GetTargetTable() == targetTable && descriptor.GetType() == 17)
            return descriptor.GetId();
    return -1;
}

TQuelvarineGame* GetEditorGame() {
    return EditorGameSlot();
}

std::vector<TQelObjRef> GetEditorGameLanguages() {
    std::vector<TQelObjRef> languages;
    if (TQuelvarineGame* game = GetEditorGame()) game->GetGameObject().GetLinksSorted(XmlId::GameLanguages, languages);
    return languages;
}

void SetEditorGame(TQuelvarineGame* game) {
    EditorGameSlot() = game;
}

int32_t GetFieldValueType(int32_t fieldId) {
    const TQuelvarine* project = GetEditorGame();
    if (!project) return -1;
    const int32_t table = FindTableID(*project, fieldId);
    return table == kUnknownFieldTable ? -1 : GetFieldValueTypeInTable(*project, table, fieldId);
}

wxString& FieldNameById(wxString& out, int32_t fieldId) {
    out = GetXMLName(fieldId);
    return out;
}

wxString FieldTypeName(int32_t typeCode) {
    static const char16_t* const kNames[] = {
        u"BOOL",    u"INT",  u"STRING", u"PATH",   u"FLOAT", u"CONTENT", u"VRECT",  u"VSPRITE", u"VPOINT",
        u"VSTRING", u"VINT", u"VPATH",  u"VFLOAT", u"POINT", u"RECT",    u"SPRITE", u"LINK",    u"LINKS"};
    if (typeCode >= 0 && typeCode < int32_t(std::size(kNames))) return kNames[typeCode];
    return typeCode == 20 ? u"VBOOL" : u"UNKNOWN";
}

bool RegisterFieldName(const wxString& name, int32_t fieldId) {
    FieldNameMap()[name] = fieldId;
    return fieldId != 0;
}

void RegisterEditorFieldNames() {
    for (int32_t id = 101; id <= 960; ++id) {
        const wxString name = GetXMLName(id);
        if (!name.empty()) RegisterFieldName(name, id);
    }
}

int32_t FieldIdByName(const wxString& text) {
    const auto found = FieldNameMap().find(text);
    if (found != FieldNameMap().end()) return found->second;
    int value = 0;
    text.ToInt(value, 10);
    return value;
}

int32_t FieldIdByName(const std::string& text) {
    return FieldIdByName(Utf8ToWxString(text));
}

void DumpObject(const TQelObjRef& object) {
    if (!LogLevelEnabled(LOG_INFO) || object.IsEmpty()) return;
    const TQuelvarine* project = object.GetProject();
    const int32_t table = object.GetId().table;
    QEL_LOG(LOG_INFO, u"*** Object-dump: \"%s\" ***", object.GetName().ToWxString());
    QEL_LOG(LOG_INFO, u" Id: %d, Table: %s (Id: %d)", object.GetId().id,
            project ? project->GetTableQelName(table, false).ToWxString() : wxString(), table);
    const TQelObjRef parent = object.GetParent();
    if (parent.IsEmpty())
        QEL_LOG(LOG_INFO, u" GetParent(): null");
    else
        QEL_LOG(LOG_INFO, u" GetParent(): %s", parent.GetName().ToWxString());
    const int32_t parentField = object.GetParentField();
    QEL_LOG(LOG_INFO, u" ParentField: %d (V%s)", parentField, GetXMLName(parentField));
    QEL_LOG(LOG_INFO, u"*** end of dump ***");
}
