/*
 * Checks how the player's settings are parsed, layered, applied and written back. Text enters a
 * PlayerConfig through Parse or Load, is looked up by key without regard to case, and leaves
 * through Write. Loading several files into one object merges them key by key, so the order of the
 * loads decides which value wins. The file tests work in a temporary folder and compare whole
 * files byte by byte, including the backup. The log level is shared by the process, so the test
 * that changes it also restores it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TempFolder.h"
#include "platform/MessageLog.h"
#include "player/startup/PlayerConfig.h"

TEST(PlayerConfig, ReadsKeysWithoutRegardToCaseAndUnquotesValues) {
    PlayerConfig config;
    // The input mixes a byte order mark, both kinds of line end, trailing blanks and a last line
    // without a line break. The literal is split after \xA7 because a hex escape takes in every
    // hex digit that follows, and the "a" of "ais" is one.
    config.Parse("\xEF\xBB\xBF# written by the editor\r\n"
                 "File = \"My Game.qel\"\r\n"
                 "FULLSCREEN=no\r\n"
                 "  # indented comment = not a key\r\n"
                 "resolution = 800x600   \r\n"
                 "\r\n"
                 "LANGUAGE = Fran\xC3\xA7" "ais\n"
                 "no equals sign\n"
                 "LogLevel = Warning");
    wxString value;
    ASSERT_TRUE(config.Get(u"FILE", value));
    EXPECT_EQ(value, u"My Game.qel");
    ASSERT_TRUE(config.Get(u"Resolution", value));
    EXPECT_EQ(value, u"800x600");
    ASSERT_TRUE(config.Get(u"language", value));
    EXPECT_EQ(value, u"Fran\u00E7ais");
    ASSERT_TRUE(config.Get(u"LOGLEVEL", value));
    EXPECT_EQ(value, u"Warning");
    // Starts as true so that the "no" from the file has to change it.
    bool fullscreen = true;
    ASSERT_TRUE(config.GetBool(u"fullscreen", fullscreen));
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(config.Get(u"# indented comment", value));
    EXPECT_FALSE(config.Get(u"no equals sign", value));
    // The key exists, but 800x600 is neither yes nor no, so reading it as a flag fails.
    EXPECT_FALSE(config.GetBool(u"RESOLUTION", fullscreen));
}

TEST(PlayerConfig, TheUserFileOverridesTheGameFileAndAMissingFileChangesNothing) {
    TempFolder folder;
    std::ofstream(folder.Os("game.ini")) << "FILE = demo.qel\nFULLSCREEN = yes\n";
    std::ofstream(folder.Os("user.ini")) << "fullscreen = NO\n";
    PlayerConfig config;
    EXPECT_FALSE(config.Load(folder.Engine("missing.ini")));
    ASSERT_TRUE(config.Load(folder.Engine("game.ini")));
    // Only FULLSCREEN is replaced, whatever the case of its name; FILE keeps the value from the
    // first file.
    ASSERT_TRUE(config.Load(folder.Engine("user.ini")));
    bool fullscreen = true;
    ASSERT_TRUE(config.GetBool(u"FULLSCREEN", fullscreen));
    EXPECT_FALSE(fullscreen);
    wxString file;
    ASSERT_TRUE(config.Get(u"File", file));
    EXPECT_EQ(file, u"demo.qel");
}

TEST(PlayerConfig, SettingTheLogLevelAppliesItReadingDoesNot) {
    const int32_t saved = GetLogLevel();
    SetLogLevel(LOG_INFO);
    PlayerConfig config;
    // Parsing stores the text without touching the running log level, which therefore stays at the
    // LOG_INFO set above.
    config.Parse("LOGLEVEL = Error\n");
    EXPECT_EQ(GetLogLevel(), LOG_INFO);
    // The word "max" stands for the most detailed level, LOG_DEBUG.
    config.Set(u"LogLevel", u"max");
    EXPECT_EQ(GetLogLevel(), LOG_DEBUG);
    config.Set(u"LogLevel", u"nonsense"); // kept as text, level unchanged
    EXPECT_EQ(GetLogLevel(), LOG_DEBUG);
    SetLogLevel(saved);
}

TEST(PlayerConfig, WritingKeepsTheFileAndItsBackup) {
    TempFolder folder;
    // The old text holds a comment, an unknown key, a second spelling of the same key and Windows
    // line ends, to show what a rewrite keeps.
    const std::string old =
        "# my settings\r\nFULLSCREEN = yes\r\nMyModSetting = 3\r\nfullscreen = again\r\n\r\n";
    std::ofstream(folder.Os("config.ini"), std::ios::binary) << old;
    PlayerConfig config;
    ASSERT_TRUE(config.Load(folder.Engine("config.ini")));
    config.Set(u"Fullscreen", u"no");
    config.Set(u"FILE", u"My Game.qel");
    ASSERT_TRUE(config.Write(folder.Engine("config.ini")));
    // The changed value goes into the first FULLSCREEN line under its old spelling, and the later
    // duplicate is dropped. The new key is added at the end, quoted because its value has a space,
    // and the \r\n line ends stay.
    EXPECT_EQ(ReadBytes(folder.Os("config.ini")),
              "# my settings\r\nFULLSCREEN = no\r\nMyModSetting = 3\r\n\r\nFILE = \"My Game.qel\"\r\n");
    EXPECT_EQ(ReadBytes(folder.Os("config.ini.bak")), old);
    EXPECT_FALSE(std::filesystem::exists(folder.Os("config.ini.tmp")));
    PlayerConfig again;
    ASSERT_TRUE(again.Load(folder.Engine("config.ini")));
    wxString file;
    ASSERT_TRUE(again.Get(u"file", file));
    EXPECT_EQ(file, u"My Game.qel");

    // A first write makes the file; a write that cannot finish leaves the old one.
    ASSERT_TRUE(config.Write(folder.Engine("new.ini")));
    // With no old file to follow, there are just the keys in their order, ended by \n; the comment
    // and the blank line belonged to the other file.
    EXPECT_EQ(ReadBytes(folder.Os("new.ini")), "FULLSCREEN = no\nMyModSetting = 3\nFILE = \"My Game.qel\"\n");
    // A directory under the temporary file's name makes the write fail before config.ini is
    // touched.
    std::filesystem::create_directory(folder.Os("config.ini.tmp"));
    const std::string before = ReadBytes(folder.Os("config.ini"));
    EXPECT_FALSE(config.Write(folder.Engine("config.ini")));
    EXPECT_EQ(ReadBytes(folder.Os("config.ini")), before);
}

// A player that died between the two renames of its old writer left config.ini.tmp and
// config.ini.bak but no config.ini: the next start reads the settings back from them.
TEST(PlayerConfig, AFileLostInADeathIsTakenBackAtTheNextLoad) {
    TempFolder folder;
    std::ofstream(folder.Os("config.ini.tmp"), std::ios::binary) << "FULLSCREEN = no\nMyModSetting = 4\n";
    std::ofstream(folder.Os("config.ini.bak"), std::ios::binary) << "FULLSCREEN = yes\n";
    PlayerConfig config;
    ASSERT_TRUE(config.Load(folder.Engine("config.ini")));
    wxString value;
    // MyModSetting is only in the temporary file, so finding 4 shows that the complete temporary
    // file is preferred to the backup.
    ASSERT_TRUE(config.Get(u"MyModSetting", value));
    EXPECT_EQ(value, u"4");
    EXPECT_EQ(ReadBytes(folder.Os("config.ini.bak")), "FULLSCREEN = yes\n");
    // A temporary file cut while it was written gives way to the backup.
    std::filesystem::remove(folder.Os("config.ini"));
    // This text breaks off inside the value and has no closing line break. The backup says yes, so
    // the result tells which of the two was read.
    std::ofstream(folder.Os("config.ini.tmp"), std::ios::binary) << "FULLSCREEN = n";
    PlayerConfig fromBackup;
    ASSERT_TRUE(fromBackup.Load(folder.Engine("config.ini")));
    ASSERT_TRUE(fromBackup.Get(u"FULLSCREEN", value));
    EXPECT_EQ(value, u"yes");
}
