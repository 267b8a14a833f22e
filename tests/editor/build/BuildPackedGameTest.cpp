// The build worker over a small project on disk: containers and members as the player reads
// them, the report, config.ini, a second build, bad projects and cancels.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PictureConversion.h"
#include "editor/build/QelPlatformExporter.h"
#include "editor/objects/LanguageTexts.h"
#include "files/ContainerPassword.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TMemoryFile.h"
#include "files/TSprite.h"
#include "platform/ContainerMode.h"
#include "platform/PathFunctions.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

class PackedGameBuild : public ::testing::Test {
protected:
    void SetUp() override { MakeProject(); }
    void TearDown() override { CloseContainers(); }

    std::string Project(const std::string& name) { return folder.Os("project/" + name); }

    // Two scenes sharing a picture, a JPEG and a PCX, a speech file with its cues, a script and
    // a plug-in naming files by "qelpath:", and a music file that does not exist.
    void MakeProject() {
        MakePicture(Project("graphics/shared.png"), 16, 12, "png");
        MakePicture(Project("graphics/photo.jpg"), 16, 12, "jpg");
        MakePicture(Project("graphics/panel.pcx"), 16, 12, "pcx");
        WriteTextFile(Project("sounds/birds.wav"), "RIFF birds");
        WriteTextFile(Project("speech/hello.wav"), "RIFF hello");
        WriteTextFile(Project("speech/hello.wav.tsv"), "0.1\t0.2\tA\n");
        WriteTextFile(Project("data/notes.txt"), "notes");
        WriteTextFile(Project("data/readme.txt"), "readme");
        WriteTextFile(Project("plugins/hello/config.ini"), "name = hello\n");
        WriteTextFile(Project("plugins/hello/editor.lua"), "-- editor\n");
        WriteTextFile(Project("plugins/hello/player.lua"), "dofile('qelpath:data/readme.txt')\n");
        WriteTextFile(Project("extras/docs/credits.txt"), "credits");
        WriteTextFile(Project("models/hero.json"), "{\"bones\":[]}");
        WriteTextFile(Project("models/hero.atlas"), "\nhero.png\nsize: 16,12\n");
        MakePicture(Project("models/hero.png"), 16, 12, "png");
        WriteTextFile(Project("models/plain.json"), "{\"skins\":{\"path\":\"skin\",\"x\":1}}");
        MakePicture(Project("models/skin.png"), 16, 12, "png");

        TQuelvarineGame game;
        const TQelObjRef gameObject = game.GetGameObject();
        SetDefaultRules(game);
        TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        hall.SetSprite(XmlId::SceneSprite, TSprite(u"graphics\\shared.png"), 0);
        hall.SetPath(XmlId::SceneBackgroundMusic, u"sounds\\theme.ogg", 0);
        TQelObjRef door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        door.SetPath(XmlId::ObjectModel, u"models\\hero.json", 0);
        TQelObjRef statue = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        statue.SetPath(XmlId::ObjectModel, u"models\\plain.json", 0);
        gameObject.SetPathList(XmlId::GameAdditionalFolders, TStringList{TUtf8String("extras")}, 0);
        TQelObjRef sprite = game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false);
        sprite.SetSprite(XmlId::SpriteSprite, TSprite(u"graphics\\photo.jpg"), 0);
        TQelObjRef garden = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        garden.SetName(TUtf8String("Garden"));
        garden.SetSprite(XmlId::SceneSprite, TSprite(u"graphics\\shared.png"), 0);
        garden.SetPath(XmlId::SceneBackgroundMusic, u"Sounds\\Birds.wav", 0);
        // The player starts no game with scenes that names no first character.
        TQelObjRef hero =
            game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
        TQelObjRef panel = game.CreateObject(TableId::Interfaces, TQelObjRef(), -1, false);
        panel.SetSprite(XmlId::InterfaceSprite, TSprite(u"graphics\\panel.pcx"), 0);
        std::vector<TQelObjRef> languages;
        gameObject.GetLinks(XmlId::GameLanguages, 0, languages);
        ASSERT_FALSE(languages.empty());
        language = languages[0];
        TQelObjRef text = game.CreateObject(TableId::Texts, TQelObjRef(), -1, false);
        text.SetTextList(
            XmlId::TextTextLanguages,
            TTextList{{TUtf8String("Hello"), TUtf8String("speech\\hello.wav"), language.GetId().id}}, 0);
        TQelObjRef script = game.CreateObject(TableId::Scripts, TQelObjRef(), -1, false);
        script.SetString(XmlId::ScriptScript, wxString(u"notes = \"qelpath:data/notes.txt\""), 0);
        TQelObjRef plugin = game.CreateObject(TableId::Plugins, TQelObjRef(), -1, false);
        plugin.SetBool(XmlId::PluginActive, true, 0);
        plugin.SetString(XmlId::PluginDirectory, wxString(u"hello"), 0);
        projectFile = folder.Engine("project/Game.qed");
        // Saving an XML project moves the working folder to it; the test keeps its own.
        const std::filesystem::path cwd = std::filesystem::current_path();
        ASSERT_TRUE(game.Save(projectFile, nullptr));
        std::filesystem::current_path(cwd);
        languageContainer = "Lang_";
        for (char c : std::string(language.GetName().CStr()))
            if (std::isalnum(static_cast<unsigned char>(c))) languageContainer += c;
        languageContainer += ".qt";
    }

    // A fresh copy of the project, as the build thread loads it.
    bool Build(const std::string& output, RecordingTarget& target, const ExporterSettings& settings = {},
               wxPoint size = wxPoint(-1, -1), const wxString& password = DefaultContainerPassword()) {
        TQuelvarineGame game;
        if (LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr) != 1) return false;
        BuildContext context;
        context.containerPassword = password;
        QelPlatformExporter exporter;
        const bool built = BuildPackedGame(context, game, folder.Engine(output), exporter, u"", settings,
                                           size, false, false, &target);
        written.clear();
        for (const wxString& file : context.writtenFiles)
            written.push_back(file.ToUtf8());
        target.Deliver();
        return built;
    }

    // The packed game as the player opens it: the main container, game.qxx, the companions.
    void OpenAsPlayer(const std::string& output, TQuelvarineGame& game,
                      const wxString& password = DefaultContainerPassword()) {
        TQuelvarine::SetPlayerDataMode(true);
        ASSERT_TRUE(OpenGameContainer(folder.Engine(output), password));
        ASSERT_EQ(LoadGame(game, u"game.qeb", password, 2, false, nullptr, nullptr), 1);
        TStringList names;
        game.GetGameObject().GetStringList(XmlId::GameContainers, names);
        std::vector<std::string> paths;
        const std::string outFolder = std::filesystem::path(folder.Os(output)).parent_path().string() + "/";
        for (const TUtf8String& name : names)
            paths.push_back(outFolder + name.CStr());
        OpenCompanionContainers(password, paths);
    }
    void CloseContainers() {
        TQuelvarine::SetPlayerDataMode(false);
        OpenCompanionContainers(u"", {});
        TComposedFile::ClearMainTable();
        SetContainerMode(false);
    }
    std::string Member(const std::string& path) {
        TMemoryFile file;
        if (!TMemoryFile::Load(file, Utf8ToWxString(path))) return "<none>";
        return std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetLength()));
    }
    // Every file reference of the game's objects, game object included.
    std::vector<std::string> References(TQuelvarineGame& game) {
        std::vector<std::string> paths;
        std::vector<TQelObjRef> objects{game.GetGameObject()};
        for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
            // GetObjects replaces the list's content.
            std::vector<TQelObjRef> ofTable;
            game.GetObjects(table, ofTable, false);
            objects.insert(objects.end(), ofTable.begin(), ofTable.end());
        }
        for (const TQelObjRef& object : objects) {
            for (const FieldDescriptor& field : game.GetDataGroup(object.GetId().table)->GetFields()) {
                const int32_t type = object.GetFieldType(field.GetId());
                if (type == eDataPath) paths.push_back(object.GetPath(field.GetId()).ToUtf8());
                if (type == eDataSprite) paths.push_back(object.GetSprite(field.GetId()).GetPathRef().CStr());
                if (type == eDataTextList) {
                    TTextList texts;
                    object.GetTextList(field.GetId(), texts);
                    for (const TextValue& text : texts)
                        paths.push_back(text.sound.CStr());
                }
            }
        }
        paths.erase(std::remove(paths.begin(), paths.end(), std::string()), paths.end());
        return paths;
    }

    TempFolder folder;
    wxString projectFile;
    TQelObjRef language;
    std::string languageContainer;
    std::vector<std::string> written;
};

TEST_F(PackedGameBuild, GoldenBuildOpensAsThePlayerOpensIt) {
    RecordingTarget target;
    ASSERT_TRUE(Build("out/Main.qel", target));
    EXPECT_EQ(written, (std::vector<std::string>{languageContainer, "Scene000.qs", "Scene001.qs",
                                                 "Interfaces.qi", "Main.qel", "config.ini"}));
    EXPECT_TRUE(target.Has(kBuildDone));
    EXPECT_FALSE(target.Has(kBuildCancelled));
    // Paths are named as the system writes them.
    EXPECT_TRUE(target.HasStatus("Missing: sounds/theme.ogg"));
    EXPECT_TRUE(target.HasStatus("Doing rule 6"));

    const std::string report = ReadTextFile(folder.Os("out/report.txt"));
    EXPECT_EQ(report.rfind("Missing: sounds/theme.ogg\r\nContainer '", 0), 0u) << report;
    for (const char* line :
         {"graphics/shared.png\r\n", "tmp/graphics/photo_jpg.webp\r\n", "Sounds/Birds.wav\r\n",
          "game.qxx\r\n", "\nContainers:\n\n\r\n", "Scene000.qs 0 Hall\n\r\n", "speech/hello.wav\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
    EXPECT_EQ(ReadTextFile(folder.Os("out/config.ini")).rfind("FILE = Main.qel\r\n# \r\n# FULLSCREEN", 0),
              0u);

    TQuelvarineGame packed;
    OpenAsPlayer("out/Main.qel", packed);
    TStringList names;
    packed.GetGameObject().GetStringList(XmlId::GameContainers, names);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_STREQ(names.back().CStr(), "Main.qel");
    // Members from every container, read through the main container's index.
    // A picture stored as it is keeps its bytes but for the protected header.
    const std::string picture = Member("graphics/shared.png");
    const std::string original = ReadTextFile(Project("graphics/shared.png"));
    ASSERT_EQ(picture.size(), original.size());
    EXPECT_EQ(picture.substr(0, 16), original.substr(0, 16));
    EXPECT_EQ(picture.substr(33), original.substr(33));
    EXPECT_EQ(Member("Sounds/Birds.wav"), "RIFF birds");
    EXPECT_EQ(Member("data/notes.txt"), "notes");
    EXPECT_EQ(Member("data/readme.txt"), "readme");
    EXPECT_EQ(Member("plugins/hello/config.ini"), "name = hello\n");
    EXPECT_EQ(Member("tmp/graphics/photo_jpg.webp").substr(0, 4), "RIFF");
    EXPECT_EQ(Member("tmp/graphics/panel_pcx.webp").substr(0, 4), "RIFF");
    EXPECT_EQ(Member("speech/hello.wav").substr(0, 10), "RIFF hello");
    EXPECT_EQ(Member("extras/docs/credits.txt"), "credits");
    // A model with its atlas becomes one member; one without has its pictures named by member.
    EXPECT_EQ(Member("models/hero.m.json"), std::string("{\"bones\":[]}\x01\nhero.png\nsize: 16,12\n"));
    EXPECT_TRUE(GameFileExists(u"models/hero.png"));
    EXPECT_EQ(Member("models/plain.json"), "{\"skins\":{\"path\":\"models/skin.png\",\"x\":1}}");
    EXPECT_TRUE(GameFileExists(u"models/skin.png"));
    int32_t flags = 0;
    ASSERT_TRUE(GetMemberFlags(u"speech/hello.wav", flags));
    EXPECT_TRUE(flags & 0x40);
    // Every reference names a member, but the file that was missing.
    ASSERT_GT(References(packed).size(), 5u);
    for (const std::string& path : References(packed))
        if (path != "sounds\\theme.ogg") {
            EXPECT_TRUE(GameFileExists(Utf8ToWxString(path))) << path;
        }
    std::vector<TQelObjRef> scripts;
    packed.GetObjects(TableId::Scripts, scripts, false);
    EXPECT_EQ(scripts[0].GetString(XmlId::ScriptScript).ToUtf8(), "notes = \"data/notes.txt\"");
    std::vector<TQelObjRef> plugins;
    packed.GetObjects(TableId::Plugins, plugins, false);
    EXPECT_EQ(plugins[0].GetString(XmlId::PluginDirectory).ToUtf8(), "plugins/hello/config.ini");
    EXPECT_EQ(plugins[0].GetString(XmlId::PluginData).ToUtf8(), "dofile('data/readme.txt')\n");
}

// The build dialog keeps its output file in the project as the author's own path. The packed
// game leaves it out: a savegame holds the game object's state, and one naming a file outside
// the game is refused, so every savegame of a game built from the dialog failed to load.
TEST_F(PackedGameBuild, TheAuthorsOutputPathStaysOutOfThePackedGameSoItsSavegamesLoad) {
    {
        TQuelvarineGame game;
        ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
        game.GetGameObject().SetPath(XmlId::GameComposedFile, ToNativePath(folder.Engine("out/Main.qel")), 0);
        const std::filesystem::path cwd = std::filesystem::current_path();
        ASSERT_TRUE(game.Save(projectFile, nullptr));
        std::filesystem::current_path(cwd);
    }
    RecordingTarget target;
    ASSERT_TRUE(Build("out/Main.qel", target));
    TQuelvarineGame packed;
    OpenAsPlayer("out/Main.qel", packed);
    EXPECT_EQ(packed.GetGameObject().GetPath(XmlId::GameComposedFile).ToUtf8(), "");
    CloseContainers();
    const wxString savegame = folder.Engine("bookmark01.qeb");
    ASSERT_TRUE(packed.Save(savegame, nullptr));
    EXPECT_TRUE(packed.Load(savegame, u"", true, 2, nullptr, nullptr, nullptr));
}

TEST_F(PackedGameBuild, SecondBuildConvertsNothingAndKeepsTheUsersLines) {
    RecordingTarget first;
    ASSERT_TRUE(Build("out/Main.qel", first));
    std::vector<std::string> firstReferences;
    {
        TQuelvarineGame packed;
        OpenAsPlayer("out/Main.qel", packed);
        firstReferences = References(packed);
        CloseContainers();
    }
    WriteTextFile(folder.Os("out/config.ini"),
                  ReadTextFile(folder.Os("out/config.ini")) + "LANGUAGE = English\r\n");
    const uint64_t jobs = ConversionJobsStarted();
    RecordingTarget second;
    ASSERT_TRUE(Build("out/Main.qel", second));
    EXPECT_EQ(ConversionJobsStarted(), jobs);
    TQuelvarineGame packed;
    OpenAsPlayer("out/Main.qel", packed);
    EXPECT_EQ(References(packed), firstReferences);
    const std::string config = ReadTextFile(folder.Os("out/config.ini"));
    EXPECT_EQ(config.rfind("FILE = Main.qel\r\n# \r\n", 0), 0u) << config;
    EXPECT_EQ(config.find("FILE", 1), std::string::npos) << config;
    EXPECT_NE(config.find("\r\nLANGUAGE = English\r\n"), std::string::npos) << config;
    EXPECT_TRUE(std::filesystem::exists(folder.Os("out/config.ini.bak")));
}

TEST_F(PackedGameBuild, ContainersAreWrittenWithTheBuildsPassword) {
    RecordingTarget target;
    ASSERT_TRUE(Build("out/Main.qel", target, {}, wxPoint(-1, -1), u"Another12pw"));
    {
        LogFileCapture log;
        TQuelvarine::SetPlayerDataMode(true);
        EXPECT_FALSE(OpenGameContainer(folder.Engine("out/Main.qel"), DefaultContainerPassword()));
        CloseContainers();
    }
    TQuelvarineGame packed;
    OpenAsPlayer("out/Main.qel", packed, u"Another12pw");
    EXPECT_FALSE(References(packed).empty());
    CloseContainers();
}

TEST_F(PackedGameBuild, MainContainerNameWithBlankIsQuoted) {
    RecordingTarget target;
    ASSERT_TRUE(Build("out/My Game.qel", target));
    EXPECT_EQ(written.back(), "config.ini");
    EXPECT_EQ(written[written.size() - 2], "My Game.qel");
    EXPECT_EQ(ReadTextFile(folder.Os("out/config.ini")).rfind("FILE = \"My Game.qel\"\r\n", 0), 0u);
}

TEST_F(PackedGameBuild, BadProjectsFailClearly) {
    {
        // The output folder cannot be made: a file stands where it should be.
        WriteTextFile(folder.Os("blocked"), "x");
        RecordingTarget target;
        EXPECT_FALSE(Build("blocked/out/Main.qel", target));
        // The author reads where and why.
        const std::string expected =
            GetLanguageTextWith("#BuildReportNotCreated%s", folder.Os("blocked/out/report.txt") + ": Not a directory");
        EXPECT_TRUE(target.HasStatus(expected)) << expected;
        EXPECT_TRUE(target.Has(kBuildDone));
    }
    {
        TQuelvarineGame game;
        ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
        game.GetGameObject().SetStringList(XmlId::GameBuildRules, TStringList(), 0);
        RecordingTarget target;
        BuildContext context;
        QelPlatformExporter exporter;
        EXPECT_FALSE(BuildPackedGame(context, game, folder.Engine("norules/Main.qel"), exporter, u"", {},
                                     wxPoint(-1, -1), false, false, &target));
        target.Deliver();
        EXPECT_TRUE(target.HasStatus("Missing build rules. Build stopped."));
        EXPECT_TRUE(target.Has(kBuildDone));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("norules/Main.qel")));
        EXPECT_TRUE(context.writtenFiles.empty());
    }
    {
        // A game with scenes and no first character, which the player would refuse, is not
        // built: the author reads why.
        ASSERT_TRUE(
            LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
        TQuelvarineGame game;
        ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
        game.GetGameObject().StoreLink(XmlId::GameFirstCharacter, TQelObjRef(), false, false);
        RecordingTarget target;
        BuildContext context;
        QelPlatformExporter exporter;
        EXPECT_FALSE(BuildPackedGame(context, game, folder.Engine("nohero/Main.qel"), exporter, u"", {},
                                     wxPoint(-1, -1), false, false, &target));
        target.Deliver();
        EXPECT_TRUE(target.HasStatus(GetLanguageText("#BuildNoFirstCharacter")));
        EXPECT_FALSE(target.HasStatus("\"Hero\" has no font: its lines are not seen."))
            << "a refused build says only why";
        EXPECT_NE(GetLanguageText("#BuildNoFirstCharacter"), "#BuildNoFirstCharacter");
        EXPECT_TRUE(target.Has(kBuildDone));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("nohero/Main.qel")));
        EXPECT_TRUE(context.writtenFiles.empty());
        ClearLanguageTexts();
    }
    // Rules from the project may not write outside the output folder, also not by overlong dots
    // that the conversion to the engine's text turns into "..".
    for (const char* climb : {"..", ".\xC0\xAE."}) {
        SCOPED_TRACE(climb);
        TQuelvarineGame game;
        ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
        const std::string pattern = std::string(climb) + "/escape<3c>.qs";
        TStringList rules{TUtf8String(("\\eScenes;" + pattern).c_str()), TUtf8String("\\eGame;<Main.qel>")};
        game.GetGameObject().SetStringList(XmlId::GameBuildRules, rules, 0);
        RecordingTarget target;
        BuildContext context;
        QelPlatformExporter exporter;
        EXPECT_TRUE(BuildPackedGame(context, game, folder.Engine("inside/Main.qel"), exporter, u"", {},
                                    wxPoint(-1, -1), false, false, &target));
        target.Deliver();
        EXPECT_TRUE(
            target.HasStatus("Rule 0: the container '../escape<3c>.qs' is not a name inside the output "
                             "folder; the rule is skipped."));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("escape000.qs")));
    }
    {
        // A picture that cannot be converted leaves its container without a member: the
        // container is not written, and the build stops there, saying once that it failed.
        WriteTextFile(Project("graphics/panel.pcx"), "not a picture");
        RecordingTarget target;
        EXPECT_FALSE(Build("unreadable/Main.qel", target));
        EXPECT_TRUE(target.HasStatus("Could not load: " + folder.Os("project/graphics/panel.pcx")));
        EXPECT_TRUE(target.HasStatus("Failed to write Interfaces.qi."));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("unreadable/Interfaces.qi")));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("unreadable/Main.qel")));
        EXPECT_FALSE(std::filesystem::exists(folder.Os("unreadable/config.ini")));
        const std::vector<std::wstring> statuses = target.Statuses();
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back(), L"#ProgressFailed");
        EXPECT_FALSE(target.HasStatus("Platform Export"));
        EXPECT_FALSE(target.HasStatus("Finished"));
        EXPECT_FALSE(target.HasStatus("#ProgressFinished"));
        EXPECT_EQ(target.Count(kBuildDone), 1);
    }
}

// The hero has no font: the build names it, since its lines would not be seen, and builds.
TEST_F(PackedGameBuild, ACharacterWithoutAFontIsNamedAndTheGameStillBuilds) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    RecordingTarget target;
    EXPECT_TRUE(Build("unfonted/Main.qel", target));
    EXPECT_TRUE(target.HasStatus("\"Hero\" has no font: its lines are not seen."));
    ClearLanguageTexts();
}

// The language's text of a key with one "%s", as the build shows it.
std::string LanguageTextWith(const char* key, const std::string& value) {
    std::string text = GetLanguageText(key);
    text.replace(text.find("%s"), 2, value);
    return text;
}

// A stranger's project holds a FIFO under a picture's name and a link to a device that never
// ends under a script's file: the build reads neither, says what they are and ends.
TEST_F(PackedGameBuild, AFifoOrDeviceUnderAFilesNameIsNamedAndTheBuildEnds) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    const std::string fifo = Project("graphics/shared.png");
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::remove(Project("data/notes.txt"));
    std::filesystem::create_symlink("/dev/zero", Project("data/notes.txt"));
    RecordingTarget target;
    std::future<bool> built = std::async(std::launch::async, [&] { return Build("out/Main.qel", target); });
    const bool ended = built.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!ended) {
        // The other end lets a build that waits for it go.
        const int end = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (end >= 0) close(end);
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(built.get());
    EXPECT_TRUE(target.Has(kBuildDone));
    const std::string report = ReadTextFile(folder.Os("out/report.txt"));
    for (const char* name : {"graphics/shared.png", "data/notes.txt"}) {
        const std::string line = LanguageTextWith("#BuildNoFile%s", name);
        EXPECT_TRUE(target.HasStatus(line)) << line;
        EXPECT_NE(report.find(line + "\r\n"), std::string::npos) << line << report;
    }
    EXPECT_TRUE(target.HasStatus("Missing: sounds/theme.ogg"));

    // Converted to WebP, the picture that is no file is named the same way, by its path on disk.
    TQuelvarineGame game;
    ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
    BuildContext context;
    QelPlatformExporter exporter;
    RecordingTarget converting;
    BuildPackedGame(context, game, folder.Engine("webp/Main.qel"), exporter, u"", {}, wxPoint(-1, -1), true,
                    false, &converting);
    converting.Deliver();
    EXPECT_TRUE(converting.HasStatus(LanguageTextWith("#BuildNoFile%s", fifo))) << fifo;
    EXPECT_TRUE(converting.Has(kBuildDone));
    ClearLanguageTexts();
}

// The build's temporary writes stay in the project: a "tmp" that links out of it, or is a file,
// stops the build before it writes; a folder inside it that links out keeps the converted
// pictures from going there.
TEST_F(PackedGameBuild, TemporaryWritesThatWouldLeaveTheProjectAreRefused) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    const std::string stopped = LanguageTextWith("#BuildTemporaryFolderOutside%s", Project("tmp"));
    struct Case {
        const char* what;
        void (*make)(const std::string& tmp, const std::string& outside);
        bool built;
        std::string said;
    } cases[] = {
        {"tmp links outside",
         [](const std::string& tmp, const std::string& outside) {
             std::filesystem::create_directory_symlink(outside, tmp);
         },
         false, stopped},
        {"tmp is a file", [](const std::string& tmp, const std::string&) { WriteTextFile(tmp, "x"); }, false,
         stopped},
        {"a folder in tmp links outside",
         [](const std::string& tmp, const std::string& outside) {
             std::filesystem::create_directory(tmp);
             std::filesystem::create_directory_symlink(outside, tmp + "/graphics");
         },
         true, LanguageTextWith("#BuildConvertedPictureOutside%s", "tmp/graphics/photo_jpg.webp")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Project("tmp"));
        std::filesystem::remove_all(folder.Os("outside"));
        std::filesystem::create_directory(folder.Os("outside"));
        c.make(Project("tmp"), folder.Os("outside"));
        RecordingTarget target;
        EXPECT_EQ(Build("out/Main.qel", target), c.built) << c.what;
        EXPECT_TRUE(target.HasStatus(c.said)) << c.what << ": " << c.said;
        EXPECT_TRUE(target.Has(kBuildDone)) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Os("outside"))) << c.what;
    }
    ClearLanguageTexts();
}

// A stranger's project can ship links under the names the build writes its part files under,
// beside a converted picture and beside a container: the new content stays where it belongs.
TEST_F(PackedGameBuild, PartFilesAreWrittenBesideTheirFilesNeverThroughALink) {
    WriteTextFile(folder.Os("victim"), "mine");
    std::filesystem::create_directories(Project("tmp/graphics"));
    std::filesystem::create_directories(folder.Os("out"));
    for (const char* name : {"project/tmp/graphics/photo_jpg.webp.part", "out/Main.qel.part"})
        std::filesystem::create_symlink(folder.Os("victim"), folder.Os(name));
    RecordingTarget target;
    ASSERT_TRUE(Build("out/Main.qel", target));
    EXPECT_EQ(ReadTextFile(folder.Os("victim")), "mine");
    EXPECT_EQ(ReadTextFile(Project("tmp/graphics/photo_jpg.webp")).substr(0, 4), "RIFF");
    EXPECT_EQ(ReadTextFile(folder.Os("out/Main.qel")).substr(0, 4), "QEL5");
}

// An export that fails makes the build fail, and the build still ends.
TEST_F(PackedGameBuild, AFailedExportFailsTheBuild) {
    struct FailingExporter : QelPlatformExporter {
        bool Export(BuildContext&) override {
            PostBuildStatus(u"the export failed");
            return false;
        }
    };
    TQuelvarineGame game;
    ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
    RecordingTarget target;
    BuildContext context;
    FailingExporter exporter;
    EXPECT_FALSE(BuildPackedGame(context, game, folder.Engine("failing/Main.qel"), exporter, u"", {},
                                 wxPoint(-1, -1), false, false, &target));
    target.Deliver();
    EXPECT_TRUE(target.HasStatus("the export failed"));
    // Said once, as the last status: nothing reads as finished.
    EXPECT_EQ(target.Statuses().back(), L"#ProgressFailed");
    EXPECT_FALSE(target.HasStatus("Finished"));
    EXPECT_FALSE(target.HasStatus("#ProgressFinished"));
    EXPECT_EQ(target.Count(kBuildDone), 1);
    for (const BuildProgressEvent& event : target.events)
        EXPECT_FALSE(event.kind == kBuildProgress && event.progressValue == 170);
}

// The build runs on its own thread while this one delivers its events, as the progress dialog
// does; the cancel is requested when a status arrives.
class CancelledBuild : public PackedGameBuild, public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelledBuild, StopsWithCancelledAndJoinsItsJobs) {
    TQuelvarineGame game;
    ASSERT_EQ(LoadGame(game, projectFile, u"", 2, false, nullptr, nullptr), 1);
    game.GetGameObject().SetPoint(XmlId::GameWindowResolution, wxPoint(640, 480), 0);
    RecordingTarget target;
    target.cancelOnStatus = GetParam();
    BuildContext context;
    QelPlatformExporter exporter;
    std::atomic<bool> finished{false};
    bool built = true;
    std::thread worker([&] {
        built = BuildPackedGame(context, game, folder.Engine("cancel/Main.qel"), exporter, u"", {},
                                wxPoint(320, 240), true, false, &target);
        finished = true;
    });
    while (!finished) {
        target.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    target.Deliver();
    EXPECT_FALSE(built);
    EXPECT_TRUE(target.Has(kBuildCancelled));
    EXPECT_FALSE(target.Has(kBuildDone));
}

INSTANTIATE_TEST_SUITE_P(CheckPoints, CancelledBuild,
                         ::testing::Values("#ProgressRatio", "#ProgressGame", "Doing rule 6",
                                           "#ProgressScripts"));

} // namespace
