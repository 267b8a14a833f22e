// GameSchema: the field declarations of the game project's groups, written as rows of data
// and laid out for a version window by one routine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"

class TQuelvarine;

// One declared field. Storage mode: 0 project files, 1 savegames, 2 both. Each range is
// [from, to) with -1 for an open end; the mode decides which range counts.
struct FieldRow {
    int32_t id;
    int32_t type;
    int32_t targetTable; // -2 when the field declares none
    int32_t storageMode;
    int32_t projectFrom;
    int32_t projectTo;
    int32_t saveFrom;
    int32_t saveTo;
};

// The declaration of one group: its fields in order and its hooks (null: the hook does nothing).
struct GroupSchema {
    const FieldRow* fields;
    size_t fieldCount;
    TDataGroup::ObjectHook createHook;
    TDataGroup::ObjectHook defaultsHook;
    TDataGroup::NameProvider nameProvider;
};

// The declaration of a table's group, or of the game object's for table -1; null for other ids.
const GroupSchema* GetGroupSchema(int32_t tableId);

// Resets the group to the window, adds the fields in order and installs the hooks.
void DeclareFields(TDataGroup& group, const GroupSchema& schema, int32_t fileVersion, int32_t currentVersion);
