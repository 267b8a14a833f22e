// FieldDescriptor: one declared field of a table: id, kind, link target table, the file
// versions that hold it, the file kinds it is stored in and its place in the value blocks.
#pragma once

#include <cstdint>

// A version range [from, to) holds v when v >= from and (to == -1 or v < to).
inline bool VersionInRange(int32_t version, int32_t from, int32_t to) {
    return version >= from && (to == -1 || version < to);
}

// Storage modes: 0 project files only, 1 savegames only, 2 both. File kind 0 is a project
// file; any other kind is a savegame.
inline bool StorageModeHoldsKind(int32_t storageMode, int32_t fileKind) {
    return storageMode == 2 || (storageMode == 1 ? fileKind != 0 : (storageMode == 0 && fileKind == 0));
}

struct FieldDescriptor {
    int32_t id = -1;
    int32_t targetTable = -2;
    int32_t type = -1;
    int32_t projectFrom = 0;
    int32_t projectTo = 0;
    int32_t saveFrom = -1;
    int32_t saveTo = -1;
    int32_t storageMode = 0;
    int32_t offset = -1;
    uint8_t inSecondBlock = 0;
    uint8_t inFileVersion = 0;

    FieldDescriptor() = default;
    FieldDescriptor(int32_t id, int32_t type, int32_t projectFrom, int32_t projectTo)
        : id(id), type(type), projectFrom(projectFrom), projectTo(projectTo) {}
    FieldDescriptor(int32_t id, int32_t type, int32_t targetTable, int32_t projectFrom, int32_t projectTo)
        : id(id), targetTable(targetTable), type(type), projectFrom(projectFrom), projectTo(projectTo) {}
    FieldDescriptor(int32_t id, int32_t type, int32_t storageMode, int32_t projectFrom, int32_t projectTo,
                    int32_t saveFrom, int32_t saveTo, int32_t targetTable)
        : id(id), targetTable(targetTable), type(type), projectFrom(projectFrom), projectTo(projectTo),
          saveFrom(saveFrom), saveTo(saveTo), storageMode(storageMode) {}

    int32_t GetId() const { return id; }
    int32_t GetType() const { return type; }
    int32_t GetTargetTable() const { return targetTable; }
    int32_t GetOffset() const { return offset; }
    int32_t GetStorageMode() const { return storageMode; }
    int32_t GetProjectFrom() const { return projectFrom; }
    int32_t GetProjectTo() const { return projectTo; }
    int32_t GetSaveFrom() const { return saveFrom; }
    int32_t GetSaveTo() const { return saveTo; }
    bool IsInSecondBlock() const { return inSecondBlock != 0; }
    bool IsInFileVersion() const { return inFileVersion != 0; }
    bool IsStoredIn(int32_t fileKind) const { return StorageModeHoldsKind(storageMode, fileKind); }
};

// The field index of a project holds one entry per field id.
struct FieldIndexEntry {
    int32_t tableId = -1;
    int32_t position = -1;
    uint8_t present = 0;
};
