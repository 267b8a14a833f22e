// Standard paths on XDG folders: composition from the game's names, editor mode, the
// override folder, creation on demand, and names that must not escape their folder.
#include "platform/TStandardPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/ContainerMode.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

// Points both XDG base folders into a temporary folder for each test and afterwards restores the
// environment and the static settings, which would otherwise carry over into later tests.
class StandardPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A variable that was not set leaves its optional empty, which TearDown must tell apart
        // from one set to an empty string.
        for (int i = 0; i < 2; ++i)
            if (const char* v = std::getenv(kVariables[i])) saved_[i] = v;
        setenv("XDG_DATA_HOME", folder_.Os("local").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder_.Os("roaming").c_str(), 1);
    }
    void TearDown() override {
        // Names, modes and the override are static, so destroying paths_ does not reset them.
        TStandardPaths::SetNames(u"", u"", u"");
        TStandardPaths::SetEditorMode(false);
        TStandardPaths::SetConfigDirOverride(u"");
        TStandardPaths::SetUseLocalAppData(true);
        SetContainerMode(false);
        for (int i = 0; i < 2; ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }
    // The rest is appended without a separator and so has to begin with a slash.
    wxString Local(const std::string& rest) { return Utf8ToWxString(folder_.Os("local") + rest); }

    // The order matches saved_, which is indexed alongside it.
    static constexpr const char* kVariables[2] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::optional<std::string> saved_[2];
    TempFolder folder_;
    TStandardPaths paths_;
};

TEST_F(StandardPathsTest, ConfigFolderFromTheGameNames) {
    struct Case {
        const char16_t* company;
        const char16_t* game;
        const char16_t* base;
        const char* folder;
    };
    // Company and game each add a folder when given, and the base name is used only when both are
    // empty. Separators inside a name become underscores, as in a/b\c to a_b_c, and a name of dots
    // alone has its dots replaced, so .. becomes __.
    const Case cases[] = {
        {u"", u"", u"adventure", "/QuelvarineStudio/adventure/"},
        {u"", u"Quest", u"adventure", "/Quest/"},
        {u"Acme", u"Quest", u"adventure", "/Acme/Quest/"},
        {u"Acme", u"", u"adventure", "/Acme/"},
        // Names from a game file stay single folder names below the base.
        {u"..", u"../../etc", u"x", "/__/.._.._etc/"},
        {u"a/b\\c", u".", u"x", "/a_b_c/_/"},
        {u"", u"", u"..", "/QuelvarineStudio/__/"},
    };
    for (const Case& c : cases) {
        TStandardPaths::SetNames(c.company, c.game, c.base);
        const wxString folder = paths_.GetConfigDir();
        EXPECT_EQ(folder, Local(c.folder));
        // Asking for the config folder also creates it, so each row leaves a real folder behind.
        EXPECT_TRUE(IsDirectory(folder)) << c.folder;
        EXPECT_EQ(paths_.GetLogDir(), folder);
    }
    // If the separators of the second name had been kept, its parent steps could have led out of
    // the base folder to here.
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("etc")));
}

TEST_F(StandardPathsTest, SavegameFolderIsNotCreated) {
    TStandardPaths::SetNames(u"Acme", u"Quest", u"q");
    EXPECT_EQ(paths_.GetSavegameDir(), Local("/Acme/Quest/Savegames"));
    // The savegame query creates the config folder that would hold the saves, but not the
    // Savegames folder itself.
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("local/Acme/Quest")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("local/Acme/Quest/Savegames")));
}

TEST_F(StandardPathsTest, RoamingBaseAndEditorMode) {
    TStandardPaths::SetNames(u"Acme", u"Quest", u"q");
    TStandardPaths::SetUseLocalAppData(false);
    // The config folder ends with a slash, while the bare roaming base below comes without one.
    EXPECT_EQ(paths_.GetConfigDir(), Utf8ToWxString(folder_.Os("roaming/Acme/Quest/")));
    EXPECT_EQ(paths_.GetRoamingDir(), Utf8ToWxString(folder_.Os("roaming")));

    TStandardPaths::SetUseLocalAppData(true);
    // Editor mode wins over the names, which are still set to Acme and Quest.
    TStandardPaths::SetEditorMode(true);
    EXPECT_EQ(paths_.GetConfigDir(), Local("/Quelvarine Editor/"));
    EXPECT_EQ(paths_.GetLogDir(), Local("/Quelvarine Editor/"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("local/Quelvarine Editor")));
}

TEST_F(StandardPathsTest, OverrideFolderReplacesEverything) {
    TStandardPaths::SetNames(u"Acme", u"Quest", u"q");
    const wxString saves = folder_.Engine("saves");
    TStandardPaths::SetConfigDirOverride(saves);
    // A separator is added only when the override lacks one. The backslash below already counts as
    // one and is kept, so nothing is doubled.
    EXPECT_EQ(paths_.GetConfigDir(), saves + u"/");
    EXPECT_TRUE(IsDirectory(saves));
    TStandardPaths::SetConfigDirOverride(saves + u"\\");
    EXPECT_EQ(paths_.GetConfigDir(), saves + u"\\");
}

TEST_F(StandardPathsTest, UncreatableFolderIsReportedAndReturned) {
    // A regular file stands where a parent folder is needed, so creating anything below it must
    // fail.
    WriteBytes(folder_.Os("file"), "x");
    TStandardPaths::SetConfigDirOverride(folder_.Engine("file") + u"\\below\\");
    // The capture has to start before the first query, since it sees only what is logged from then
    // on.
    LogFileCapture log;
    EXPECT_EQ(paths_.GetConfigDir(), folder_.Engine("file") + u"\\below\\");
    EXPECT_TRUE(log.Contains(") for config"));
    // The failure does not change the result: the log folder is still returned as configured, with
    // a report of its own.
    EXPECT_EQ(paths_.GetLogDir(), folder_.Engine("file") + u"\\below\\");
    // The log names the folder as the system writes it.
    EXPECT_TRUE(log.Contains("cannot create directory (" + folder_.Os("file") + "/below/) for logfile"));
}

TEST_F(StandardPathsTest, BaseFoldersFallBackToHome) {
    // The XDG rules accept absolute paths only, so a relative value counts as unset and the
    // default below the home folder applies. TearDown restores both variables.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(GetLocalAppDataFolder(), Utf8ToWxString(std::string(home) + "/.local/share"));
    EXPECT_EQ(GetRoamingAppDataFolder(), Utf8ToWxString(std::string(home) + "/.config"));
}

TEST_F(StandardPathsTest, DataProgramAndTemporaryFolders) {
    const wxString program = paths_.GetProgramDir();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), u'/');
    EXPECT_TRUE(IsDirectory(program));

    // Only with a true argument, and with neither container nor editor mode on, is the data folder
    // the working directory; the other cases here give the program's folder.
    EXPECT_EQ(paths_.GetDataDir(true), GetCurrentDirectory());
    EXPECT_EQ(paths_.GetDataDir(false), program);
    SetContainerMode(true);
    EXPECT_EQ(paths_.GetDataDir(true), program);
    // Switched off again so that the next check shows the effect of editor mode alone.
    SetContainerMode(false);
    TStandardPaths::SetEditorMode(true);
    EXPECT_EQ(paths_.GetDataDir(true), program);

    EXPECT_EQ(paths_.GetTempDir().back(), u'/');
}

} // namespace
