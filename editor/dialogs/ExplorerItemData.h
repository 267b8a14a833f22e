// ExplorerItemData: what one item of the data explorer's tree stands for: a table, an object
// or a data field of the object above it.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

struct TreeItem;

enum ExplorerItemKind : int32_t { qiNone = 0, qiTable = 1, qiObject = 2, qiField = 3 };

struct ExplorerItemData {
    TreeItem* item = nullptr;
    int32_t kind = qiNone;
    // The table id of a table item, the field id of a field item.
    int32_t id = 0;
    int32_t valueType = -1;
    TObjectId objectId;
    TQelObjRef object;
};

// "qiNone", "qiTable", "qiObject" or "qiField".
const char16_t* ExplorerItemKindName(int32_t kind);
