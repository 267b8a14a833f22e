// TQuelvarine: the in-memory database of one project: its tables, the game object, the
// table names, the back-reference registry, the copy protocol and the project state.
// Subclasses declare the tables and lay the field groups out for a file version.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/BackReferenceRegistry.h"
#include "data/model/FieldDescriptor.h"
#include "files/TObjectId.h"
#include "files/TUtf8String.h"
#include "platform/THashMap.h"
#include "platform/wxString.h"

class EventHandler;
class TDataGroup;
class TLoadObserver;
class TProjectFileWriter;
class TQelObjRef;
class TQuelvarineObject;
class TTable;

struct ParentRecord {
    TObjectId parent;
    TObjectId child;
    int32_t field;
};

struct CopyPair {
    TObjectId oldId;
    TObjectId newId;
};

class TQuelvarine {
public:
    TQuelvarine(TDataGroup* gameGroup, int32_t currentVersion);
    virtual ~TQuelvarine();
    TQuelvarine(const TQuelvarine&) = delete;
    TQuelvarine& operator=(const TQuelvarine&) = delete;

    // Lays the field groups out for a file version.
    virtual void SelectFileVersion(int32_t version) = 0;
    // True when the project may be saved.
    virtual bool FixupLinks() { return true; }
    // An empty project of the same schema, into which a load reads before it replaces this
    // project's content; null reads into this project directly.
    virtual TQuelvarine* CreateEmptyProject() const { return nullptr; }

    // Loading and saving whole projects (XML or binary by the file's first bytes or the
    // path's extension). Pass 2 reads everything; the player reads pass 0, then pass 1.
    bool Load(const wxString& path, const wxString& password, bool savegame, int32_t pass,
              int32_t* outVersion, TLoadObserver* observer, EventHandler* handler);
    bool Save(const wxString& path, EventHandler* handler);
    wxString SaveToString();
    bool SaveToWriter(TProjectFileWriter& writer);
    bool WriteProject(TProjectFileWriter& writer, EventHandler* handler, bool forceXml);

    // The player's mode: no back-reference registry.
    static void SetPlayerDataMode(bool on);
    static bool IsPlayerDataMode();
    static int32_t GetLiveProjectCount();

    // Field index: one entry per field id.
    void AllocateFieldIndex(int32_t count);
    void ClearFieldIndexPresence();
    FieldIndexEntry* GetFieldIndexEntry(int32_t fieldId) {
        return fieldId >= 0 && static_cast<size_t>(fieldId) < fieldIndex.size() ? &fieldIndex[static_cast<size_t>(fieldId)]
                                                                                : nullptr;
    }
    int32_t GetFieldIndexSize() const { return static_cast<int32_t>(fieldIndex.size()); }
    int32_t GetCurrentFileVersion() const { return currentFileVersion; }
    int32_t GetSelectedFileVersion() const { return selectedFileVersion; }

    // Tables.
    void ReserveTables(int32_t count);
    bool AddTable(int32_t xmlId, int32_t tableId, const wxString& qelName, const wxString& singularName,
                  const wxString& pluralName, TDataGroup* group, int32_t activeLinkField, bool flag);
    bool GetTable(int32_t tableId, TTable*& out) const;
    TTable* GetTable(int32_t tableId) const;
    const std::vector<TTable*>& GetTablesInOrder() const { return tablesInOrder; }
    TDataGroup* GetDataGroup(int32_t tableId) const;
    TDataGroup* GetTypeGroup(int32_t tableId, int32_t& xmlId) const;

    // Table names; "Game" and "eGame" name the game object (-1), an unknown name gives -2.
    int32_t GetTableIdByDescription(int32_t xmlId, bool log) const;
    int32_t GetTableIdByPluralName(const wxString& name, bool log) const;
    int32_t GetTableIdBySingularName(const wxString& name, bool log) const;
    int32_t GetTableIdByQelName(const wxString& name, bool log) const;
    TUtf8String GetTablePluralName(int32_t tableId, bool log) const;
    TUtf8String GetTableSingularName(int32_t tableId, bool log) const;
    TUtf8String GetTableQelName(int32_t tableId, bool log) const;

    // Objects.
    TQelObjRef GetGameObject() const;
    TQelObjRef GetEmptyObject() const;
    TQelObjRef GetAnyObject() const;
    TQuelvarineObject* GetAnyObjectPointer() const { return anyObject; }
    TQuelvarineObject* GetObject(const TObjectId& id) const;
    bool GetObject(const TObjectId& id, TQelObjRef& out) const;
    bool FindObjectByName(const wxString& name, int32_t tableId, TQelObjRef& out) const;
    bool GetObjects(int32_t tableId, std::vector<TQelObjRef>& out, bool sorted) const;
    int32_t GetObjectCount(int32_t tableId) const;
    int64_t GetTableMemoryUsage(int32_t tableId) const;
    // Empty when the table id is bad or the table has no free id left.
    TQelObjRef CreateObject(int32_t tableId, const TQelObjRef& parent, int32_t parentField, bool notify);
    TQelObjRef CreateActiveObject(int32_t tableId, const TQelObjRef& source);
    TQelObjRef GetActiveObject(int32_t tableId, const TObjectId& source) const;
    TQuelvarineObject* DuplicateObjectTree(TQuelvarineObject* source, TQuelvarineObject* parent,
                                           int32_t parentField, bool keepOrder);
    TQelObjRef DuplicateObjectTree(const TQelObjRef& source, const TQelObjRef& parent, int32_t parentField,
                                   bool keepOrder);
    TQelObjRef RestoreObject(const TQelObjRef& object, bool relink);
    // Kinds: 0 one step to the front, 1 one step to the end, 2 to the front, 3 to the end.
    bool MoveObject(const TQelObjRef& object, int32_t kind);
    bool DeleteObject(TQuelvarineObject* object, bool notify, bool release);
    bool DeleteObjectTree(TQuelvarineObject* object, bool release);
    bool RemoveObject(const TQelObjRef& object);
    bool NewProject();
    void ClearAllObjects();
    // Takes the objects, registry and file state of source, a project of the same schema,
    // into this emptied project; source keeps what this held.
    void AdoptContent(TQuelvarine& source);
    void ClearTable(int32_t tableId);
    void ClearAllTables();

    // Back references, sorted by target table, target id, source table, source id, field.
    void AddBackReference(const TObjectId& source, const TObjectId& target, int32_t field, bool keepSorted);
    bool RemoveBackReference(const TObjectId& source, const TObjectId& target, int32_t field);
    void CollectBackReferences(const TObjectId& target, std::vector<BackReference>& out) const;
    // The whole registry in its order: the sorted entries, then those a load appended.
    std::vector<BackReference> GetBackReferenceRegistry() const { return backReferences.Entries(); }
    void AddParentRecord(const TObjectId& parent, const TObjectId& child, int32_t field);
    void SetupParents();
    void SortBackReferences();

    // Copying: BeginCopy, CopyObject for each object, then FinishCopy.
    void BeginCopy();
    TQelObjRef CopyObject(const TQelObjRef& source, const TObjectId& parentId, int32_t parentField);
    TQuelvarineObject* CopyObject(TQuelvarineObject* source, const TObjectId& parentId, int32_t parentField);
    TObjectId LookupCopiedId(const TObjectId& oldId) const;
    void FinishCopy(bool notify);

    // Project state.
    bool IsModified() const { return modified; }
    // Every write is counted, so that the undo history can tell its own writes from others.
    void SetModified(bool value) {
        modified = value;
        if (value) ++writeCount;
    }
    uint32_t GetWriteCount() const { return writeCount; }
    // Puts back what GetWriteCount and IsModified read before changes no project file holds.
    void RestoreModified(bool value, uint32_t writes) {
        modified = value;
        writeCount = writes;
    }
    bool IsClosing() const { return closing; }
    bool IsImporting() const { return importing; }
    void SetImporting(bool value) { importing = value; }
    const wxString& GetFileName() const { return fileName; }
    bool HasFileName() const { return !fileName.empty(); }
    void SetFileName(const wxString& value) { fileName = value; }
    int32_t GetInstanceNumber() const { return instanceNumber; }
    int32_t GetRevision() const { return revision; }
    void SetRevision(int32_t value) { revision = value; }
    int32_t GetProjectType() const { return projectType; }
    void SetProjectType(int32_t value) { projectType = value; }
    bool IsMasterProject() const { return projectType == 0; }
    bool IsTeamProject() const { return projectType == 1; }

    // Second value blocks for the fields of an older file version.
    void AllocateExtraValues();
    void FreeExtraValues();

protected:
    void SetSelectedFileVersion(int32_t version) { selectedFileVersion = version; }
    TDataGroup* GetGameGroup() const { return gameGroup; }

private:
    struct TableNames {
        TUtf8String qelName;
        TUtf8String singularName;
        TUtf8String pluralName;
    };
    using NameMap = THashMap<wxString, int32_t>;

    bool IsValidTableId(int32_t tableId) const;
    int32_t LookupName(const NameMap& map, const wxString& name, const char16_t* gameName,
                       const char16_t* message, bool log) const;
    TUtf8String TableName(int32_t tableId, TUtf8String TableNames::*member, const char* gameName,
                          bool log) const;
    void ResetGameObject();
    void ClearObjectsClosing();

    std::vector<FieldIndexEntry> fieldIndex;
    int32_t instanceNumber;
    int32_t currentFileVersion;
    int32_t selectedFileVersion = 0;
    int32_t projectType = -1;
    int32_t revision = -1;
    wxString projectPath;
    std::vector<ParentRecord> parentRecords;
    BackReferenceRegistry backReferences;
    mutable std::vector<CopyPair> copyPairs;
    mutable bool copyPairsSorted = true;
    bool importing = false;
    wxString fileName;
    bool modified = false;
    uint32_t writeCount = 0;
    bool closing = false;
    std::vector<TTable*> tablesById;
    std::vector<TTable*> tablesInOrder;
    TQuelvarineObject* gameObject = nullptr;
    TDataGroup* gameGroup;
    TDataGroup* privateGroup;
    TQuelvarineObject* emptyObject;
    TQuelvarineObject* anyObject;
    NameMap qelNames{128};
    NameMap singularNames{128};
    NameMap pluralNames{128};
    std::vector<TableNames> tableNames;
};
