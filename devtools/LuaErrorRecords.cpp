/*
 * Holds the Lua errors in one list made on first use; at 1001 records the oldest is erased before
 * the next is added.
 */
#include "devtools/LuaErrorRecords.h"

#include <utility>

namespace {
std::vector<LuaErrorRecord>& LuaErrorStore() {
    static std::vector<LuaErrorRecord> records;
    return records;
}
} // namespace

void AddLuaErrorRecord(LuaErrorRecord record) {
    auto& records = LuaErrorStore();
    if (records.size() >= kMaxLuaErrorRecords) records.erase(records.begin());
    records.push_back(std::move(record));
}

const std::vector<LuaErrorRecord>& LuaErrorRecords() {
    return LuaErrorStore();
}
