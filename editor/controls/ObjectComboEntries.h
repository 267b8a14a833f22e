// ObjectComboEntries: the entries of the object combo boxes, each a text with a heap object
// handle that the combo owns and frees when the entry goes.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

class ComboBox;

void AppendObjectEntry(ComboBox& combo, const std::string& text, const TQelObjRef& object);
void InsertObjectEntry(ComboBox& combo, const std::string& text, int32_t index, const TQelObjRef& object);
void RemoveObjectEntry(ComboBox& combo, int32_t index);
void ClearObjectEntries(ComboBox& combo);
// An empty handle for an index without an entry.
TQelObjRef EntryObject(const ComboBox& combo, int32_t index);
// The first entry whose object has this table and id; -1 when none.
int32_t FindEntryById(const ComboBox& combo, const TObjectId& id);
