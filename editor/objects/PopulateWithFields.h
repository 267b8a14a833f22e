// PopulateWithFields: fills a choice list with the fields of a table whose value type the mask
// selects (bit n for type n), each row carrying its field id as data; the filter-path and
// constraint dialogs pick fields from it.
#pragma once

#include <cstdint>

class ComboBox;
class StringVoidVecDataProvider;
class TQuelvarine;

void PopulateWithFields(const TQuelvarine& project, ComboBox& list, int32_t tableId, uint32_t typeMask);
void PopulateWithFields(const TQuelvarine& project, StringVoidVecDataProvider& list, int32_t tableId,
                        uint32_t typeMask);

// The row data of a field id and back.
inline void* FieldIdAsData(int32_t fieldId) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(fieldId));
}
inline int32_t FieldIdFromData(const void* data) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}
