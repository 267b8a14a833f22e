// The player's config.ini beside a build: kept whole, old or new, by a build killed while it
// writes the file, and nothing of a killed write left once the next one is done.
#include "editor/build/BuildConfigIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/KilledAtStep.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(BuildConfigIni, AWriteKilledAtEachStepLeavesTheOldOrTheNewFileWhole) {
    const std::string before = "FILE = Old.qel\r\nLANGUAGE = English\r\n";
    const std::string after = "FILE = New.qel\r\nLANGUAGE = English\r\n";
    TempFolder folder;
    const wxString outputFolder = folder.Engine() + u"\\";
    for (const FileReplaceStep step : kEveryReplaceStep) {
        SCOPED_TRACE(int(step));
        std::filesystem::remove(folder.Os("config.ini.bak"));
        WriteBytes(folder.Os("config.ini"), before);
        ASSERT_TRUE(KilledAtStep(step, [&] { WriteBuildConfigIni(outputFolder, u"New.qel"); }));
        const std::string config = ReadBytes(folder.Os("config.ini"));
        EXPECT_EQ(config, step == FileReplaceStep::Replaced ? after : before);
        if (std::filesystem::exists(folder.Os("config.ini.bak"))) {
            EXPECT_EQ(ReadBytes(folder.Os("config.ini.bak")), before);
        }
        // The next build finds the user's lines and clears what the killed one left.
        ASSERT_TRUE(WriteBuildConfigIni(outputFolder, u"New.qel"));
        EXPECT_EQ(ReadBytes(folder.Os("config.ini")), after);
        EXPECT_EQ(ReadBytes(folder.Os("config.ini.bak")), config);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Os("")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"config.ini", "config.ini.bak"}));
    }
}

} // namespace
