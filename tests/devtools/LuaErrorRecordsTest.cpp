// The process-wide Lua error records keep the newest 1001 errors, oldest first.
#include <gtest/gtest.h>

#include <string>

#include "devtools/LuaErrorRecords.h"

TEST(LuaErrorRecordsTest, KeepsTheNewestRecordsOldestFirst) {
    const std::size_t before = LuaErrorRecords().size();
    for (std::size_t i = 0; i < kMaxLuaErrorRecords + 1; ++i) {
        LuaErrorRecord record;
        record.message = "error " + std::to_string(i);
        record.frames.push_back({"@game.lua", static_cast<int>(i), "f", {}, {"x 1"}});
        AddLuaErrorRecord(std::move(record));
    }
    const auto& records = LuaErrorRecords();
    ASSERT_EQ(records.size(), kMaxLuaErrorRecords);
    // Only this test adds records, so the first kept one is the second added.
    if (before == 0) {
        EXPECT_EQ(records.front().message, "error 1");
    }
    EXPECT_EQ(records.back().message, "error " + std::to_string(kMaxLuaErrorRecords));
    EXPECT_EQ(records.back().frames.front().locals.front(), "x 1");
}
