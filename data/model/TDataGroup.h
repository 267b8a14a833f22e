// TDataGroup: the field group of one table: its declared fields for one version window, the
// layout of their values in the objects' value blocks, and the table's object hooks.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/model/FieldDescriptor.h"
#include "platform/wxString.h"

class TProjectFileWriter;
class TQuelvarine;
class TQuelvarineObject;

class TDataGroup {
public:
    using ObjectHook = void (*)(TQuelvarineObject* object);
    using NameProvider = wxString (*)(TQuelvarineObject* object);

    TDataGroup(TQuelvarine* project, int32_t xmlId, int32_t tableId, int32_t projectFrom, int32_t projectTo);
    TDataGroup(TQuelvarine* project, int32_t xmlId, int32_t tableId, int32_t storageMode, int32_t projectFrom,
               int32_t projectTo, int32_t saveFrom, int32_t saveTo);

    // Forgets every field and sets the version window (file version, current version).
    void Reset(int32_t fileVersion, int32_t currentVersion);
    void AddField(const FieldDescriptor& descriptor);

    const std::deque<FieldDescriptor>& GetFields() const { return fields; }
    // Where each field's value lives, in field order, for a pass over all of an object's values.
    struct ValueSlot {
        uint32_t offset;
        int32_t type;
        bool inSecondBlock;
    };
    const std::vector<ValueSlot>& GetValueSlots() const { return valueSlots; }
    // Unique to this group's declaration since the last Reset: while it holds, descriptors
    // found earlier stay valid (appending keeps them in place).
    uint64_t GetLayoutStamp() const { return layoutStamp; }
    const std::vector<const FieldDescriptor*>& GetSelectedFields() const { return selection; }
    void SelectFields(int32_t fileKind, bool linksOnly, bool skipSecondBlock);

    // -1 when the group lacks the field; with log set, a warning names it.
    int32_t GetFieldType(int32_t id, bool log) const;
    // The shared invalid descriptor (with a warning) when the group lacks the field.
    const FieldDescriptor& GetField(int32_t id) const;
    const FieldDescriptor* FindField(int32_t id) const;
    int32_t GetLinkTargetTable(int32_t id) const;
    // The value slot of the field in the object, or null with a warning.
    void* GetValue(TQuelvarineObject* object, int32_t id, int32_t type) const;

    bool IsStoredIn(int32_t fileKind) const { return StorageModeHoldsKind(storageMode, fileKind); }
    // Whether the table exists in the kind and version of the file being written.
    bool IsInFile(const TProjectFileWriter& file) const;

    TQuelvarine* GetProject() const { return project; }
    int32_t GetTableId() const { return tableId; }
    int32_t GetXmlId() const { return xmlId; }
    int32_t GetStorageMode() const { return storageMode; }
    uint32_t GetMainSize() const { return mainSize; }
    uint32_t GetSecondSize() const { return secondSize; }
    int32_t GetProjectFrom() const { return projectFrom; }
    int32_t GetProjectTo() const { return projectTo; }
    int32_t GetSaveFrom() const { return saveFrom; }
    int32_t GetSaveTo() const { return saveTo; }
    int32_t GetFileVersion() const { return fileVersion; }
    int32_t GetCurrentVersion() const { return currentVersion; }

    void SetCreateHook(ObjectHook hook) { createHook = hook; }
    void SetDefaultsHook(ObjectHook hook) { defaultsHook = hook; }
    void SetNameProvider(NameProvider provider) { nameProvider = provider; }
    void RunCreateHook(TQuelvarineObject* object) const {
        if (createHook) createHook(object);
    }
    void RunDefaultsHook(TQuelvarineObject* object) const {
        if (defaultsHook) defaultsHook(object);
    }
    bool GetDisplayName(TQuelvarineObject* object, wxString& out) const;

private:
    // The descriptor the project's field index gives for the id, when this group declared it.
    const FieldDescriptor* Lookup(int32_t id) const;
    void WarnInvalidField(int32_t id) const;

    // A deque keeps the selection's pointers valid while fields are appended.
    std::deque<FieldDescriptor> fields;
    // The fields by position, for look-ups that indexing the deque would slow.
    std::vector<const FieldDescriptor*> fieldAt;
    std::vector<ValueSlot> valueSlots;
    std::vector<const FieldDescriptor*> selection;
    uint32_t mainSize = 0;
    uint32_t secondSize = 0;
    int32_t fileVersion = 0;
    int32_t currentVersion = 0;
    int32_t tableId;
    int32_t storageMode;
    int32_t xmlId;
    int32_t projectFrom;
    int32_t projectTo;
    int32_t saveFrom;
    int32_t saveTo;
    ObjectHook createHook = nullptr;
    ObjectHook defaultsHook = nullptr;
    NameProvider nameProvider = nullptr;
    TQuelvarine* project;
    uint64_t layoutStamp;
};
