// The platform exporters: each kind's exporter, rows and settings check; the platform folder and
// its package check; the Linux zip with its start script patched (the names taken as text by
// sh, shellcheck and a run); and the macOS zip with its bundle renamed, its property list read by
// plistutil and its icon file read by icnsutils.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/build/AndroidPlaformExporter.h"
#include "editor/build/AndroidProjectPlaformExporter.h"
#include "editor/build/AppleIconFile.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/HTML5PlaformExporter.h"
#include "editor/build/IOSPlaformExporter.h"
#include "editor/build/LinuxPlaformExporter.h"
#include "editor/build/MacPlaformExporter.h"
#include "editor/build/MatchesPattern.h"
#include "editor/build/PatchInfoPlist.h"
#include "editor/build/PatchStartScript.h"
#include "editor/build/PlatformFolder.h"
#include "editor/build/QelPlatformExporter.h"
#include "editor/build/WindowsPlaformExporter.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/ClockFunctions.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/editor/build/ExporterTestFixture.h"
#include "tests/editor/build/ZipTestSupport.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The descriptor array ends at a row whose key is null, so an exporter without settings gives an
// empty list. The order of the rows is kept and is part of what the tests compare.
std::vector<std::string> RowKeys(PlatformExporter& exporter) {
    std::vector<std::string> keys;
    for (const ExporterSettingDescriptor* row = exporter.GetSettingDescriptors(); row->key; ++row)
        keys.push_back(row->key);
    return keys;
}

// Runs the patcher with just the two names set. The script goes in as pointer and length, so a NUL
// inside it reaches the patcher as part of the text instead of ending it at the call.
std::string PatchedScript(const std::string& script, const std::string& company, const std::string& game) {
    ExporterSettings settings;
    settings.Set("company", company);
    settings.Set("gamename", game);
    std::string output;
    PatchStartScript(output, script.data(), script.size(), settings);
    return output;
}

TEST_F(PlatformExporters, EachKindHasItsExporterRowsAndAvailability) {
    struct Case {
        int32_t kind;
        // A type_info cannot be copied, so the case holds a reference; the object behind typeid
        // lives until the program ends.
        const std::type_info& exporter;
        std::vector<std::string> rows;
        int32_t state;
    };
    const std::vector<std::string> windows = {"windows/versionCode", "windows/changeIcon", "windows/changeManifest"};
    const std::vector<std::string> android = {"android/package",     "android/versionCode", "android/versionName",
                                              "android/orientation", "android/obb",         "android/obbLicense",
                                              "android/obbVersion"};
    // The Windows player program is not beside the test's program.
    const Case cases[] = {
        {-1, typeid(WindowsPlaformExporter), windows, PlatformStateNotAvailable},
        {0, typeid(WindowsPlaformExporter), windows, PlatformStateNotAvailable},
        {1, typeid(MacPlaformExporter), {"mac/identifier"}, PlatformStateNotAvailable},
        {2, typeid(LinuxPlaformExporter), {}, PlatformStateNotAvailable},
        {3, typeid(AndroidPlaformExporter), android, PlatformStateNotAvailable},
        {4, typeid(AndroidProjectPlaformExporter), {}, PlatformStateNotAvailable},
        {5, typeid(IOSPlaformExporter), {}, PlatformStateNotAvailable},
        {6, typeid(HTML5PlaformExporter), {}, PlatformStateNotAvailable},
        {7, typeid(QelPlatformExporter), {}, PlatformStateAvailable},
        {8, typeid(WindowsPlaformExporter), windows, PlatformStateNotAvailable},
    };
    // Kinds -1 and 8 lie outside the range 0 to 7 and must give the Windows exporter, just as 0
    // does. Kind 7 is the one that is available from the start, as it needs no player package.
    for (const Case& c : cases) {
        const std::unique_ptr<PlatformExporter> exporter = CreatePlatformExporter(c.kind);
        // The dereferenced pointer makes typeid give the type of the object itself, not of the
        // base class. The comparison is exact, so a class derived from the expected one would not
        // pass.
        EXPECT_EQ(typeid(*exporter), c.exporter) << c.kind;
        EXPECT_EQ(RowKeys(*exporter), c.rows) << c.kind;
        EXPECT_EQ(exporter->GetPlatformState(), c.state) << c.kind;
        // An answer that contradicts the state adds 0, so a count of 1 needs the callback to have
        // run with the right value before ObtainPlatform returns. The callback holds references to
        // locals of this loop and must not be kept for later.
        int32_t answers = 0;
        exporter->ObtainPlatform([&](bool available) { answers += available == (c.state == PlatformStateAvailable); });
        EXPECT_EQ(answers, 1) << c.kind;
    }
    // The first package check made the folder; a package placed there makes its kind available.
    EXPECT_TRUE(fs::is_directory(platformFolder));
    // Three letters are no zip archive, yet the kind becomes available: the state tells that the
    // file is there, not that it can be unpacked. A damaged package would first show in the
    // export.
    WriteTextFile(platformFolder + "/qelplayer_linux.zip", "zip");
    EXPECT_EQ(CreatePlatformExporter(kPlatformLinux)->GetPlatformState(), PlatformStateAvailable);
    // The packages are looked up one by one, so the Linux package just written changes nothing for
    // the Mac.
    EXPECT_EQ(GetPlatformPackageState(u"qelplayer_macos.zip"), PlatformStateNotAvailable);
    EXPECT_EQ(GetPlatformPackagePath(u"qelplayer_linux.zip"), FromOsPath(platformFolder + "/qelplayer_linux.zip"));
    EXPECT_EQ(CreatePlatformExporter(kPlatformLinux)->GetPlayerFile(),
              FromOsPath(platformFolder + "/qelplayer_linux.zip"));

    // Windows follows its player program as the others follow their packages.
    TempFolder program;
    // The folder to search is given here, so the player program can be missing first and present
    // later without touching the folder of the test's own program.
    WindowsPlaformExporter windowsHere(program.Engine());
    EXPECT_EQ(windowsHere.GetPlayerFile(), program.Engine("qelplayer.exe"));
    EXPECT_EQ(windowsHere.GetPlatformState(), PlatformStateNotAvailable);
    // The same exporter is asked before and after this write, so its state has to be looked up
    // anew at each call and not remembered from the first answer.
    WriteTextFile(program.Os("qelplayer.exe"), "MZ");
    EXPECT_EQ(windowsHere.GetPlatformState(), PlatformStateAvailable);
    bool obtained = false;
    windowsHere.ObtainPlatform([&](bool available) { obtained = available; });
    EXPECT_TRUE(obtained);
    EXPECT_TRUE(QelPlatformExporter().GetPlayerFile().empty());
}

TEST_F(PlatformExporters, SettingsAreCheckedByPatternsOverValidUtf8) {
    // The pattern is searched for and need not cover the whole text: "^a" is found in "abc" though
    // "bc" is left over. A check of a whole value therefore needs both anchors.
    EXPECT_TRUE(MatchesPattern("^a", "abc"));
    EXPECT_FALSE(MatchesPattern("^a", ""));
    // An opening bracket alone is not a valid pattern. One that does not compile counts as no
    // match, even for a text equal to it.
    EXPECT_FALSE(MatchesPattern("(", "("));
    // PCRE2 checks the text: invalid UTF-8 matches nothing, not even everything.
    EXPECT_FALSE(MatchesPattern(".*", "a\xff"));
    // The byte C3 announces a two-byte character whose second byte is absent here. With A4 after
    // it, as in the next check, the two bytes are one character, so a single dot between the
    // anchors matches them.
    EXPECT_FALSE(MatchesPattern("^.+$", "\xc3"));
    EXPECT_TRUE(MatchesPattern("^.$", "\xc3\xa4"));

    MacPlaformExporter mac;
    // The last value ends in a newline and still passes. In PCRE2 a dollar sign also matches just
    // before a final newline, so a valid identifier may carry one.
    for (const char* valid : {"com.example.game", "my-studio.games.harbour-2", "com.example.game\n"}) {
        ExporterSettings settings;
        settings.Set("mac/identifier", valid);
        std::string message;
        EXPECT_TRUE(mac.ValidateSettings(settings, message)) << valid;
    }
    // In turn these have two parts instead of three, an empty part, an underscore, a letter
    // outside ASCII, no text and a byte that is not UTF-8. They all get the same message, in the
    // editor's language.
    for (const char* invalid : {"com.example", "com..example.game", "com.example.game_1", "com.exämple.game", "",
                                "com.example.\xff"}) {
        ExporterSettings settings;
        settings.Set("mac/identifier", invalid);
        std::string message;
        EXPECT_FALSE(mac.ValidateSettings(settings, message)) << invalid;
        EXPECT_EQ(message, GetLanguageText("#ExportIdentifierInvalid"));
    }
    // An exporter without rows accepts empty settings, and a successful check leaves the caller's
    // message alone. The text put in beforehand would show a write that an empty string could
    // hide.
    std::string untouched = "kept";
    EXPECT_TRUE(LinuxPlaformExporter().ValidateSettings(ExporterSettings(), untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST_F(PlatformExporters, TheStartScriptGetsTheNamesAsQuotedAssignments) {
    // A line that holds a key is replaced whole, whatever stands before the key or after it. The
    // company is put in first and the result is searched for the game key: "COMPANY_NAME=" with
    // the company "xGAME_NAME=y" becomes COMPANY_NAME="xGAME_NAME=y", which now holds the game key
    // and ends as GAME_NAME="Game". With both keys on one line the company's replacement removes
    // the game key, so the company's line stays.
    struct Case {
        const char* label;
        std::string script, company, game, expected;
    } cases[] = {
        {"three lines, no final newline", "A=1\nCOMPANY_NAME=x\nGAME_NAME=y", "Co", "Game",
         "A=1\nCOMPANY_NAME=\"Co\"\nGAME_NAME=\"Game\"\n"},
        {"both on one line", "GAME_NAME= COMPANY_NAME=\n", "Co", "Game", "COMPANY_NAME=\"Co\"\n"},
        {"company holding the game key", "COMPANY_NAME=\n", "xGAME_NAME=y", "Game", "GAME_NAME=\"Game\"\n"},
        {"empty names", "COMPANY_NAME=a\n  GAME_NAME=b\n", "", "", "COMPANY_NAME=\"\"\nGAME_NAME=\"\"\n"},
        {"CR LF", "A=1\r\nCOMPANY_NAME=x\r\n\r\nB=2", "Co", "G", "A=1\r\nCOMPANY_NAME=\"Co\"\n\r\nB=2\n"},
        {"empty lines and a NUL", std::string("\n\nGAME_NAME=\n") + '\0' + "COMPANY_NAME=x\n", "Co", "G",
         "\n\nGAME_NAME=\"G\"\n"},
        {"shell characters", "COMPANY_NAME=\nGAME_NAME=\n", "$(touch x) `touch y`", "a\"b\\c$HOME",
         "COMPANY_NAME=\"\\$(touch x) \\`touch y\\`\"\nGAME_NAME=\"a\\\"b\\\\c\\$HOME\"\n"},
    };
    // Replaced lines end in a plain newline while untouched ones keep their CR LF, and a last line
    // without a newline gets one. A line that begins with a NUL ends the output, so the
    // COMPANY_NAME after it is lost. Within the quotes the dollar sign, backquote, double quote
    // and backslash each get a backslash, as these keep a meaning there for sh.
    for (const Case& c : cases)
        EXPECT_EQ(PatchedScript(c.script, c.company, c.game), c.expected) << c.label;
}

TEST_F(PlatformExporters, HostileNamesInThePlayersStartScriptStayText) {
    // The script is read from the source tree, so a change to it is tested here as well.
    const std::string script = ReadBytes(std::string(QEL_SOURCE_DIR) + "/player/linux/start.sh");
    // Without the key the patcher would have no line to replace, and the checks below would pass
    // without testing the names at all.
    ASSERT_NE(script.find("COMPANY_NAME="), std::string::npos);
    // Run as commands, the names would create files that can be seen afterwards. The backslash at
    // the end is a case of its own: unescaped, it would take the closing quote with it and the
    // string would run on into the next line.
    const std::string company = "$(touch made-by-dollar) \"quoted\" \\";
    const std::string game = "`touch made-by-backquote`";
    fs::create_directories(folder.Os("game"));
    WriteBytes(folder.Os("game/start.sh"), PatchedScript(script, company, game));
    // The player stand-in prints what it was given.
    WriteBytes(folder.Os("game/qelplayer"), "#!/bin/sh\necho \"player $*\"\n");
    fs::permissions(folder.Os("game/qelplayer"), fs::perms::owner_all);
    // The normal start needs libc6 to be found installed, so this test expects a Debian-like
    // system. With it found, the player's line is the whole output.
    WriteBytes(folder.Os("game/debian-packages.txt"), "libc6\n");

    std::string output;
    // With -n the shell parses the script without running it, so a broken quote shows here before
    // anything is executed.
    EXPECT_EQ(RunShell("sh -n '" + folder.Os("game/start.sh") + "'", &output), 0) << output;
    EXPECT_EQ(RunShell("shellcheck '" + folder.Os("game/start.sh") + "'", &output), 0) << output;
    // The shell changes into the folder first, so a touch hidden in a name would leave its file
    // there, where the listing at the end of the test finds it.
    EXPECT_EQ(RunShell("cd '" + folder.Os("game") + "' && sh start.sh -w", &output), 0) << output;
    EXPECT_EQ(output, "player -w\n");
    // A missing package stops the start and names the game, its names printed as they are.
    WriteBytes(folder.Os("game/debian-packages.txt"), "libc6\nqel-no-such-package\n");
    EXPECT_NE(RunShell("cd '" + folder.Os("game") + "' && sh start.sh", &output), 0);
    EXPECT_EQ(output, game + " of " + company + " needs these packages: qel-no-such-package\n"
                      "Install them with: sudo apt-get install qel-no-such-package\n");
    // The listing proves that neither touch ran in either start: just the three files written by
    // this test may be present.
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(folder.Os("game")))
        files.push_back(item.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"debian-packages.txt", "qelplayer", "start.sh"}));
}

TEST_F(PlatformExporters, TheLinuxZipIsThePackageWithTheGameInOneFolderOfItsName) {
    LinuxPlaformExporter exporter;
    // Without the package nothing is written, and the build says so.
    EXPECT_FALSE(exporter.Export(context));
    EXPECT_FALSE(fs::exists(folder.Os("out/Main_linux.zip")));
    EXPECT_TRUE(Said("The player package " + platformFolder + "/qelplayer_linux.zip is missing"));

    const std::string script = ReadBytes(std::string(QEL_SOURCE_DIR) + "/player/linux/start.sh");
    // Each string is a JSON object for one entry. The decimal mode 33261 is octal 0100755, a
    // regular file that may be executed, and is what the checks below expect back from the
    // exported zip.
    MakeZip(platformFolder + "/qelplayer_linux.zip",
            {R"({"name": "qelplayer", "text": "program", "mode": 33261})",
             "{\"name\": \"start.sh\", \"mode\": 33261, \"text\": " + JsonText(script) + "}",
             R"({"name": "bin/restart.sh", "text": "COMPANY_NAME=x\n"})",
             R"({"name": "starter.txt", "text": "GAME_NAME=\n"})", R"({"name": "skins/0/skin.css", "text": "a {}"})"});
    context.exporterSettings = {{"gamename", "Harbour"}, {"company", "Sons & Daughters"}};
    // The first export has left its messages here. Without this, a later check could be met by one
    // of them.
    target.events.clear();
    ASSERT_TRUE(exporter.Export(context));
    EXPECT_TRUE(Said("Creating zip"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_linux.zip"));
    // The package's entries come first and in their own order, then the game's files; each gets
    // the folder's name in front.
    EXPECT_EQ(ZipEntryNames(entries),
              (std::vector<std::string>{"Harbour/qelplayer", "Harbour/start.sh", "Harbour/bin/restart.sh",
                                        "Harbour/starter.txt", "Harbour/skins/0/skin.css", "Harbour/Scene000.qs",
                                        "Harbour/Main.qel", "Harbour/config.ini"}));
    // The mode has to survive the copying from one zip to the other, or the player could not be
    // started after unpacking.
    EXPECT_EQ(FindZipEntry(entries, "Harbour/qelplayer")->mode, 0100755u);
    const ZipEntry& start = *FindZipEntry(entries, "Harbour/start.sh");
    EXPECT_EQ(start.mode, 0100755u);
    // The ampersand needs no escape within double quotes, so the company stands as it was given.
    // The two assignments follow each other because their lines do so in the player's script.
    EXPECT_NE(start.content.find("\nCOMPANY_NAME=\"Sons & Daughters\"\nGAME_NAME=\"Harbour\"\n"), std::string::npos);
    // The patch is not limited to the start script at the top: a script in a subfolder and a text
    // file get the names too.
    EXPECT_EQ(FindZipEntry(entries, "Harbour/bin/restart.sh")->content, "COMPANY_NAME=\"Sons & Daughters\"\n");
    EXPECT_EQ(FindZipEntry(entries, "Harbour/starter.txt")->content, "GAME_NAME=\"Harbour\"\n");
    EXPECT_EQ(FindZipEntry(entries, "Harbour/Main.qel")->content, "main");
    // unzip makes the one folder and nothing beside it.
    std::string output;
    ASSERT_EQ(RunShell("cd '" + folder.Os("out") + "' && mkdir unpacked && cd unpacked && unzip -q ../Main_linux.zip && ls",
                       &output), 0) << output;
    EXPECT_EQ(output, "Harbour\n");

    // A name that is a path still makes one folder.
    context.exporterSettings = {{"gamename", "../AC/DC"}, {"company", "x"}};
    ASSERT_TRUE(exporter.Export(context));
    // The leading ".." is dropped and the slash becomes a hyphen, so "../AC/DC" gives "AC-DC".
    // Left as it was, the name would lead out of the folder or make nested ones.
    for (const std::string& name : ZipEntryNames(ListZip(folder.Os("out/Main_linux.zip"))))
        EXPECT_EQ(name.rfind("AC-DC/", 0), 0u) << name;

    // What a killed export left beside the zip goes with the next one; files of other names stay.
    WriteBytes(folder.Os("out/Main_linux.zip.aB3xY9"), "left by a killed export");
    // Both names begin with the zip's full name and a dot. The one removed has six letters and
    // digits after it, this one has four, and that is enough to keep it.
    WriteBytes(folder.Os("out/Main_linux.zip.keep"), "not ours");
    ASSERT_TRUE(exporter.Export(context));
    EXPECT_FALSE(fs::exists(folder.Os("out/Main_linux.zip.aB3xY9")));
    EXPECT_TRUE(fs::exists(folder.Os("out/Main_linux.zip.keep")));

    // An output name without an extension works too: the kind's ending is added to "mygame" just
    // as it was to "Main".
    context.outputFile = folder.Engine("out/mygame");
    ASSERT_TRUE(exporter.Export(context));
    EXPECT_TRUE(fs::is_regular_file(folder.Os("out/mygame_linux.zip")));
    // The report is closed before it is read, so that its text is in the file. It still holds the
    // message of the first, failed export, since clearing the target's events did not touch it.
    context.CloseReport();
    EXPECT_NE(ReadBytes(folder.Os("out/report.txt")).find("qelplayer_linux.zip is missing"), std::string::npos);
}

TEST_F(PlatformExporters, TheAndroidProjectIsTheTemplateWithTheGameStoredInItsAssets) {
    AndroidProjectPlaformExporter exporter;
    EXPECT_FALSE(exporter.Export(context));
    EXPECT_TRUE(Said("qelplayer_android_project.zip is missing"));
    EXPECT_FALSE(fs::exists(folder.Os("out/Main_androidp.zip")));

    MakeZip(platformFolder + "/qelplayer_android_project.zip",
            {R"({"name": "build.gradle", "text": "apply plugin"})", R"({"name": "app/src/main/assets/", "mode": 16877})",
             R"({"name": "app/src/main/AndroidManifest.xml", "text": "<manifest package=\"com.quelvarine.player\"/>"})"});
    // The written files are named relative to the output folder, so this one has to lie in a real
    // subfolder of it for the exporter to find it.
    fs::create_directories(folder.Os("out/sub"));
    WriteTextFile(folder.Os("out/sub/Scene001.qs"), "deeper");
    // The backslash is the engine's separator and has to become a slash in the zip. The order of
    // this list is the order of the game's entries there.
    context.writtenFiles = {u"sub\\Scene001.qs", u"Scene000.qs", u"Main.qel", u"config.ini"};
    ASSERT_TRUE(exporter.Export(context));
    EXPECT_TRUE(Said("Creating Zip"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_androidp.zip"));
    // The package's entry for the assets folder itself is gone: folders are not carried over, as
    // the names of the files imply them.
    EXPECT_EQ(ZipEntryNames(entries),
              (std::vector<std::string>{"build.gradle", "app/src/main/AndroidManifest.xml",
                                        "app/src/main/assets/sub/Scene001.qs", "app/src/main/assets/Scene000.qs",
                                        "app/src/main/assets/Main.qel", "app/src/main/assets/config.ini"}));
    EXPECT_EQ(FindZipEntry(entries, "app/src/main/AndroidManifest.xml")->content,
              "<manifest package=\"com.quelvarine.player\"/>");
    // Method 0 in a zip means stored without compression, so the game's bytes lie in the archive
    // unchanged.
    for (const char* game : {"app/src/main/assets/sub/Scene001.qs", "app/src/main/assets/Main.qel"})
        EXPECT_EQ(FindZipEntry(entries, game)->method, 0) << game;
    EXPECT_EQ(FindZipEntry(entries, "app/src/main/assets/sub/Scene001.qs")->content, "deeper");
}

// Adds a small player bundle and the Mac settings to the common fixture. No icon is set, so a test
// that wants one has to name it.
class MacExport : public PlatformExporters {
protected:
    void SetUp() override {
        // The base has to come first, since the lines below use its platform folder, temporary
        // folder and context.
        PlatformExporters::SetUp();
        const std::string plist =
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n"
            "\t<key>CFBundleExecutable</key>\n\t<string>qelplayer</string>\n"
            "\t<key>CFBundleIdentifier</key>\n\t<string>com.quelvarine.player</string>\n"
            "\t<!-- the name the Finder shows -->\n"
            "\t<key>CFBundleName</key>\n\t<string>Quelvarine Player</string>\n"
            "\t<key>NSHumanReadableCopyright</key>\n\t<string></string>\n"
            "</dict>\n</plist>\n";
        // The package holds a code signature on purpose. The export changes files the signature
        // covers, so the signature would no longer fit and must not reach the new bundle.
        MakeZip(platformFolder + "/qelplayer_macos.zip",
                {R"({"name": "Quelvarine Player.app/", "mode": 16877})",
                 "{\"name\": \"Quelvarine Player.app/Contents/Info.plist\", \"text\": " + JsonText(plist) + "}",
                 R"({"name": "Quelvarine Player.app/Contents/MacOS/qelplayer", "text": "program", "mode": 33261})",
                 R"({"name": "Quelvarine Player.app/Contents/_CodeSignature/CodeResources", "text": "seal"})",
                 R"({"name": "Quelvarine Player.app/Contents/Resources/qelplayer.icns", "text": "player icon"})"});
        fs::create_directories(folder.Os("project/tmp"));
        // The path names a file, but what the export makes lands beside it in project/tmp, where
        // the icon test reads it.
        context.temporaryFolder = folder.Engine("project/tmp/game.qed");
        settings.Set("mac/identifier", "com.example.harbour");
        // The name has an ampersand and an apostrophe, which have to be escaped in the property
        // list but stay plain in the names of the zip's entries.
        settings.Set("gamename", "Harbour & Sons' Game");
        context.exporterSettings = settings.GetPairs();
    }
    // Kept as a member so that a test can change a value. The context has its own pairs, so a
    // change reaches the export only when they are assigned again.
    ExporterSettings settings;
};

TEST_F(MacExport, TheBundleTakesTheGamesNameFilesIdentityAndIcon) {
    // The picture is wider than high, while the chunks of the icon file must be square, as the
    // checks on their width and height demand.
    MakePicture(folder.Os("icon.png"), 300, 200, "png");
    context.iconFile = folder.Engine("icon.png");
    ASSERT_TRUE(MacPlaformExporter().Export(context));
    EXPECT_TRUE(Said("Creating icns"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_macos.zip"));
    const std::string bundle = "Harbour & Sons' Game.app/Contents/";
    // The bundle's folder entry and the signature are missing from the result, and the game's
    // files go to Resources, after the package's own entries.
    EXPECT_EQ(ZipEntryNames(entries),
              (std::vector<std::string>{bundle + "Info.plist", bundle + "MacOS/qelplayer",
                                        bundle + "Resources/qelplayer.icns", bundle + "Resources/Scene000.qs",
                                        bundle + "Resources/Main.qel", bundle + "Resources/config.ini"}));
    EXPECT_EQ(FindZipEntry(entries, bundle + "MacOS/qelplayer")->mode, 0100755u);

    // The property list as a property-list tool reads it.
    const std::string plist = FindZipEntry(entries, bundle + "Info.plist")->content;
    // The patched list starts at its root element; the byte order mark, XML declaration and
    // document type before it are dropped.
    EXPECT_EQ(plist.rfind("<plist", 0), 0u) << plist;
    EXPECT_NE(plist.find("Harbour &amp; Sons&apos; Game"), std::string::npos) << plist;
    WriteBytes(folder.Os("Info.plist"), plist);
    std::string converted;
    // The way through the binary form and back makes plistutil parse the values and write them
    // itself. That is why the apostrophe is plain in its output although the exporter wrote it as
    // an entity.
    ASSERT_EQ(RunShell("plistutil -i '" + folder.Os("Info.plist") + "' -o '" + folder.Os("Info.bin") + "' -f bin && "
                       "plistutil -i '" + folder.Os("Info.bin") + "' -f xml", &converted), 0) << converted;
    for (const std::string& value :
         {std::string("<string>com.example.harbour</string>"), std::string("<string>Harbour &amp; Sons' Game</string>"),
          "<string>Copyright (c) " + std::to_string(GetCurrentLocalYear()) + "</string>",
          std::string("<string>qelplayer</string>")})
        EXPECT_NE(converted.find(value), std::string::npos) << value << "\n" << converted;

    // The icon file: seven square PNG chunks, largest first, as the icon tools list them.
    const std::string icns = FindZipEntry(entries, bundle + "Resources/qelplayer.icns")->content;
    EXPECT_EQ(icns, ReadBytes(folder.Os("project/tmp/icon.icns")));
    ASSERT_GE(icns.size(), 8u);
    // Reads four bytes as a number with the highest byte first: 00 00 01 2C gives 300. The cast to
    // uint8_t comes first because a char may be signed, and a byte from 80 up would otherwise fill
    // the higher bits with ones.
    const auto big = [&](size_t at) {
        return uint32_t(uint8_t(icns[at])) << 24 | uint32_t(uint8_t(icns[at + 1])) << 16 |
               uint32_t(uint8_t(icns[at + 2])) << 8 | uint32_t(uint8_t(icns[at + 3]));
    };
    EXPECT_EQ(icns.substr(0, 4), "icns");
    // The length in the file's header counts the whole file, its own eight bytes included, so the
    // first chunk starts at 8.
    EXPECT_EQ(big(4), icns.size());
    size_t at = 8;
    for (const AppleIconSize& size : kAppleIconSizes) {
        // Stops the test before a wrong chunk length could lead the reads past the end of the
        // string.
        ASSERT_LE(at + 8, icns.size());
        EXPECT_EQ(icns.substr(at, 4), size.chunkType);
        const std::string png = ReadBytes(folder.Os("project/tmp/" + std::to_string(size.pixels) + ".png"));
        // A chunk's length includes its own type and length fields: a PNG of 1000 bytes gives
        // 1008.
        EXPECT_EQ(big(at + 4), png.size() + 8) << size.chunkType;
        EXPECT_EQ(icns.substr(at + 8, png.size()), png) << size.chunkType;
        // The PNG header's width and height.
        EXPECT_EQ(big(at + 8 + 16), uint32_t(size.pixels));
        EXPECT_EQ(big(at + 8 + 20), uint32_t(size.pixels));
        at += 8 + png.size();
    }
    // The chunks fill the file exactly, with nothing left after the last.
    EXPECT_EQ(at, icns.size());
    WriteBytes(folder.Os("icon.icns"), icns);
    std::string listing;
    RunShell("icns2png -l '" + folder.Os("icon.icns") + "'", &listing);
    for (const char* type : {"'ic10'", "'ic09'", "'ic08'", "'ic07'", "'icp6'", "'icp5'", "'icp4'"})
        EXPECT_NE(listing.find(type), std::string::npos) << type << "\n" << listing;
}

// The editor started in another folder than the project's: the bundle still gets the game's
// icon, read where the project lies, as the icon tools read it.
TEST_F(MacExport, ABundleBuiltFromAnotherFolderCarriesTheGamesIcon) {
    MakePicture(folder.Os("project/pictures/gameicon.png"), 64, 64, "png");
    // The working folder belongs to the whole process, so it is noted here to be put back after
    // the build.
    const fs::path cwd = fs::current_path();
    {
        // This game exists just to write the project file. It is gone before the second one is
        // loaded, so the build knows the icon's path from the file alone.
        TQuelvarineGame game;
        SetDefaultRules(game);
        game.GetGameObject().SetPath(XmlId::GameIconFile, u"pictures\\gameicon.png", 0);
        ASSERT_TRUE(game.Save(folder.Engine("project/Game.qed"), nullptr));
        // Saving may have moved the working folder; what follows should not depend on that.
        fs::current_path(cwd);
    }
    fs::create_directories(folder.Os("elsewhere"));
    TQuelvarineGame game;
    ASSERT_EQ(LoadGame(game, folder.Engine("project/Game.qed"), u"", 2, false, nullptr, nullptr), 1);
    // The change comes after loading and before the build. The icon's path is relative, and from
    // here it leads nowhere unless it is resolved against the project's folder.
    fs::current_path(folder.Os("elsewhere"));
    BuildContext build;
    MacPlaformExporter mac;
    const bool built = BuildPackedGame(build, game, folder.Engine("built/Game.qel"), mac, u"", settings,
                                       wxPoint(-1, -1), false, false, &target);
    // Put back before the result is checked: a failed assertion leaves the test at once, and later
    // tests would then run in a temporary folder that is about to vanish.
    fs::current_path(cwd);
    ASSERT_TRUE(built);
    const std::vector<ZipEntry> entries = ListZip(folder.Os("built/Game_macos.zip"));
    const ZipEntry* icon = FindZipEntry(entries, "Harbour & Sons' Game.app/Contents/Resources/qelplayer.icns");
    ASSERT_NE(icon, nullptr);
    WriteBytes(folder.Os("game.icns"), icon->content);
    std::string listing;
    ASSERT_EQ(RunShell("icns2png -l '" + folder.Os("game.icns") + "'", &listing), 0) << listing;
    for (const char* type : {"'ic10'", "'ic09'", "'ic08'", "'ic07'", "'icp6'", "'icp5'", "'icp4'"})
        EXPECT_NE(listing.find(type), std::string::npos) << type << "\n" << listing;
    // Nothing the build made for itself stays in the project's folder.
    EXPECT_FALSE(fs::exists(folder.Os("project/tmp/icon.icns")));
    EXPECT_FALSE(fs::exists(folder.Os("project/tmp/game.qxx")));
}

TEST_F(MacExport, WithoutAnIconThePackagesOwnStaysAndHostileNamesStayInsideTheBundle) {
    ASSERT_TRUE(MacPlaformExporter().Export(context));
    EXPECT_FALSE(Said("Creating icns"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_macos.zip"));
    const ZipEntry* icon = FindZipEntry(entries, "Harbour & Sons' Game.app/Contents/Resources/qelplayer.icns");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->content, "player icon");

    struct Case {
        const char* name;
        const char* folder;
    } cases[] = {{"Harbour", "Harbour.app/"}, {"../../evil", "evil.app/"}, {"/abs/game", "abs-game.app/"},
                 {"a\\..\\b", "a-b.app/"},      {"AC/DC", "AC-DC.app/"},     {"..", "Game.app/"},
                 {"", "Game.app/"},               {"tab\there", "tab_here.app/"}};
    // Slashes and backslashes both separate parts; empty and ".." parts are dropped and the rest
    // joined with hyphens, so "a\..\b" gives "a-b". If nothing is left the name is "Game", and a
    // control character such as a tab becomes an underscore.
    for (const Case& c : cases)
        EXPECT_EQ(MacBundleFolderName(c.name), c.folder) << c.name;
    settings.Set("gamename", "../../evil");
    context.exporterSettings = settings.GetPairs();
    ASSERT_TRUE(MacPlaformExporter().Export(context));
    for (const std::string& name : ZipEntryNames(ListZip(folder.Os("out/Main_macos.zip")))) {
        // The check covers every entry, the package's as well as the game's, since both get the
        // folder's name in front.
        EXPECT_EQ(name.rfind("evil.app/Contents/", 0), 0u) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    }
}

TEST_F(MacExport, APropertyListThatDoesNotParseStaysAsItIs) {
    ExporterSettings values;
    values.Set("mac/identifier", "com.example.x");
    // The text ends with its elements still open, so the parser has to reject it.
    const std::string broken = "<plist><dict><key>CFBundleName</key>";
    std::string output;
    PatchInfoPlist(output, broken.data(), broken.size(), values, "mac/identifier");
    // On failure the output is the input byte for byte, so the bundle still gets a property list,
    // though without the game's values. The message is then the one sign that they are missing.
    EXPECT_EQ(output, broken);
    EXPECT_TRUE(Said("Info.plist cannot be read"));
}

} // namespace
