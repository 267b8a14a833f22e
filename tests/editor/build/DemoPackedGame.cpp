// End to end: the demo game's project is built into a packed game with the plain exporter,
// and the player runs the packed Main.qel as it runs the same database unpacked: the hall
// looks the same and no file is missing. The unpacked run reads the project saved in the
// binary form that the build saves as game.qxx: the demo places its characters through
// fields that only savegames and XML project files carry, which neither binary form keeps.
// Its own program: the player starts and stops SDL itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/QelPlatformExporter.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/editor/build/DemoHallRun.h"
#include "tests/platform/TempFolder.h"

namespace {

class DemoPackedGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        const std::string command =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        UsePlayerTestEnvironment(folder.Os());
    }

    TempFolder folder;
};

TEST_F(DemoPackedGame, PackedGameRunsLikeItsProject) {
    {
        TQuelvarineGame project;
        ASSERT_EQ(LoadGame(project, folder.Engine("demo/Demo.qed"), u"", 2, false, nullptr, nullptr), 1);
        SetDefaultRules(project);
        ASSERT_TRUE(project.Save(folder.Engine("demo/Demo.qeb"), nullptr));
        RecordingTarget target;
        ASSERT_TRUE(BuildWithPlainExporter(project, folder.Engine("packed/Main.qel"), target));
        for (const std::wstring& status : target.Statuses())
            EXPECT_EQ(status.find(L"Missing"), std::wstring::npos)
                << std::string(status.begin(), status.end());
    }
    ExpectSameHall(folder.Os("demo/Demo.qeb"), folder.Os("packed/Main.qel"), folder.Os());

    const std::string log = ReadTextFile(folder.Os("packed.log"));
    EXPECT_NE(log.find("Main.qel"), std::string::npos);
    for (const char* failure :
         {"could not be opened", "Could not open file", "Could not find container", "Failed to load"})
        EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log;
}

} // namespace
