// The error list reads the records as they stand, so errors recorded while it is shown appear.
#include "devtools/ExceptionsProvider.h"

#include "devtools/LuaErrorRecords.h"

uint64_t ExceptionsProvider::GetCount(bool) {
    return LuaErrorRecords().size();
}

const char* ExceptionsProvider::GetText(uint64_t row) {
    const std::vector<LuaErrorRecord>& records = LuaErrorRecords();
    return row < records.size() ? records[row].message.c_str() : "";
}

void ExceptionsProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    if (!selection.empty() && int64_t(selection[0]) != -1)
        InvokeCallbacksWithInt(selectionCallbacks, int32_t(selection[0]));
}
