// The log level names and the message log file chosen at start-up.
#include "platform/LogStartupOptions.h"

#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks how LogLevelFromName maps names to levels, then reopens an existing log through
// OpenMessageLogFile, writes a line and reads the file back once it is closed.
TEST(LogStartupOptionsTest, LevelNames) {
    struct Case {
        const char16_t* name;
        int32_t level; // -1: rejected
    };
    const Case cases[] = {{u"Error", 0},  {u"warning", 1}, {u"INFO", 2},   {u"Max", 3}, {u"mAx", 3},
                          {u"Debug", -1}, {u"", -1},       {u"Info ", -1}, {u"3", -1}};
    for (const Case& c : cases) {
        // Starting at -1 lets one table column serve both checks: a refused name must return false
        // and still read -1. "mAx" gives 3 whatever its case, but "Info " fails because the
        // trailing space is not trimmed.
        int32_t level = -1;
        EXPECT_EQ(LogLevelFromName(c.name, level), c.level >= 0) << WxStringToUtf8(c.name);
        EXPECT_EQ(level, c.level) << WxStringToUtf8(c.name);
    }
}

TEST(LogStartupOptionsTest, NamedLogFileIsEmptiedAndReceivesLines) {
    TempFolder folder;
    WriteBytes(folder.Os("run.log"), "old content\n");
    FILE* file = OpenMessageLogFile(folder.Engine("run.log"));
    ASSERT_NE(file, nullptr);
    LogPrintf(LOG_ERROR, u"line %d", 7);
    CloseMessageLogFile(file);
    const std::string text = ReadBytes(folder.Os("run.log"));
    EXPECT_EQ(text.find("old content"), std::string::npos);
    EXPECT_NE(text.find(": line 7\n"), std::string::npos);

    EXPECT_EQ(OpenMessageLogFile(folder.Engine("no/such/folder/x.log")), nullptr);
}

} // namespace
