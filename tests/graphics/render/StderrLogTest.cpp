// The standard-error text file of the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/render/StderrLog.h"
#include "tests/platform/TempFolder.h"

// Writes twice in a temporary working folder and checks that the second text replaces the longer
// first one completely.
TEST(StderrLog, TheFileOfTheWorkingFolderHoldsTheLastTextOnly) {
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Os());
    WriteStderrLog(std::string("first text, longer than the second\n"));
    // The explicit length of 12 keeps the zero byte and what follows it.
    WriteStderrLog(std::string("line\r\n\0bytes", 12));
    std::filesystem::current_path(previous);
    EXPECT_EQ(ReadBytes(folder.Os("stderr.log")), std::string("line\r\n\0bytes", 12));
}
