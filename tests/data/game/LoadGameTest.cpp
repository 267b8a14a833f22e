// The game load driver: stages, version refusal, layout and flags after a load, folders.
#include <gtest/gtest.h>

#include "GameProjectFixture.h"
#include "data/game/FinalizeLoadedGame.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/BinaryProjectFile.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "files/XmlNameTable.h"
#include "platform/PathFunctions.h"
#include "platform/ProjectRandom.h"
#include "tests/data/model/BinaryBodyBuilder.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Writes small game files, loads them and checks the return value, the posted stages and the
// project that results. The fourth argument of LoadGame picks the pass: 0 and then 1 on the same
// game object for the player, 2 for the editor's single pass. Later tests skip the file and call
// the finalizing and savegame upgrade steps directly on objects made in memory, where the last
// argument of FinalizeLoadedGame tells the single pass from the player.
const char kScene[] = "<Scene name=\"Hall\" id=\"0\" order=\"0\"></Scene>";

TEST(LoadGameTest, CurrentFilePostsThreeStagesAndStaysClean) {
    GameFileFixture files;
    TQuelvarineGame game;
    const wxString path = files.Write("game.qed", ProjectXml(209, "", "", {{"Scenes", 4, {kScene}}}));
    StageRecorder recorder;
    ASSERT_EQ(LoadGame(game, path, u"", 2, false, nullptr, &recorder), 1);
    // The stages reach the recorder as posted events, so the queue has to be run before they are
    // compared.
    ProcessPostedEvents();
    const std::vector<wxString> expected = {u"ProgressLoad", u"ProgressUpdateVersion",
                                            u"ProgressLoadFinalizing"};
    EXPECT_EQ(recorder.stages, expected);
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    // Loading fills the project through the same object model that edits use, so a clean flag here
    // means the load left no trace of a change.
    EXPECT_FALSE(game.IsModified());
    EXPECT_EQ(game.GetObjectCount(TableId::Scenes), 1);
}

TEST(LoadGameTest, VersionBelow99IsRefused) {
    GameFileFixture files;
    TQuelvarineGame game;
    // 98 is the highest version that is still refused. The scene is there so that the file has
    // content that could have been loaded.
    const wxString path = files.Write("game.qed", ProjectXml(98, "", "", {{"Scenes", 4, {kScene}}}));
    StageRecorder recorder;
    LogRecorder log;
    EXPECT_EQ(LoadGame(game, path, u"", 2, false, nullptr, &recorder), 0);
    ProcessPostedEvents();
    EXPECT_EQ(
        log.Matching("only games in Version >= 99 are supported... (please convert your game from 2.x to 3.0 "
                     "with the converter tool)")
            .size(),
        1u);
    // The last stage is still posted and the project is back on the current layout.
    EXPECT_EQ(recorder.stages.size(), 3u);
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    EXPECT_FALSE(game.IsModified());
}

TEST(LoadGameTest, OlderFileEndsOnCurrentLayoutUnmodified) {
    GameFileFixture files;
    TQuelvarineGame game;
    // Version 150 has to pass through the upgrade steps. Their changes must not mark the project
    // as modified, or a game just opened would look edited.
    ASSERT_EQ(files.Load(game, ProjectXml(150, "", "", {{"Scenes", 4, {kScene}}})), 1);
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    EXPECT_FALSE(game.IsModified());
}

TEST(LoadGameTest, MissingFileFailsBeforeAnyStage) {
    GameFileFixture files;
    TQuelvarineGame game;
    StageRecorder recorder;
    const wxString before = GetCurrentDirectory();
    // The folder change is requested here, yet a load that fails on a missing file has to leave
    // the working folder alone.
    EXPECT_EQ(LoadGame(game, files.folder.Engine("absent.qed"), u"", 2, true, nullptr, &recorder), 0);
    ProcessPostedEvents();
    // Even after the queue has run there is nothing recorded, so the missing file is noticed
    // before the first stage is posted.
    EXPECT_TRUE(recorder.stages.empty());
    EXPECT_EQ(GetCurrentDirectory(), before);
}

TEST(LoadGameTest, PathsOutsideTheWorkingFolderLoad) {
    GameFileFixture files;
    const wxString path = files.Write("elsewhere.qed", ProjectXml(209, "", "", {{"Scenes", 4, {kScene}}}));
    TQuelvarineGame game;
    // Without a folder change the given path is opened, not its bare name in the working folder.
    EXPECT_EQ(LoadGame(game, path, u"", 2, false, nullptr, nullptr), 1);
    EXPECT_EQ(game.GetObjectCount(TableId::Scenes), 1);

    const wxString before = GetCurrentDirectory();
    TQuelvarineGame changed;
    EXPECT_EQ(LoadGame(changed, path, u"", 2, true, nullptr, nullptr), 1);
    EXPECT_EQ(changed.GetObjectCount(TableId::Scenes), 1);
    // With the folder change on, the load leaves the process in the folder of the game file.
    // Joining that folder with the bare file name must give the original path again; both sides go
    // through ToNativePath so that separators compare equal.
    wxString folder = GetCurrentDirectory();
    EXPECT_EQ(ToNativePath(folder + u"\\elsewhere.qed"), ToNativePath(path));
    // The working folder belongs to the whole process, so it is put back for the tests that run
    // after this one.
    SetCurrentDirectoryFromNativePath(before);
}

TEST(LoadGameTest, LoadingTwiceGivesTheSameProjectExceptRandomValues) {
    GameFileFixture files;
    const std::string xml = ProjectXml(209, "", "",
                                       {{"Scenes", 4, {kScene}},
                                        {"Values",
                                         20,
                                         {"<Value name=\"dice\" id=\"0\" order=\"0\" ValueRandom=\"T\" "
                                          "ValueRandomMin=\"1\" ValueRandomMax=\"1000000\" "
                                          "ValueInt=\"0\"></Value>"}}});
    SeedProjectRandom(1);
    auto loadAsText = [&](int seed) {
        // Each load gets its own seed, so that a random value that stayed in the saved text would
        // make the two results differ.
        SeedProjectRandom(seed);
        TQuelvarineGame game;
        EXPECT_EQ(files.Load(game, xml), 1);
        TQelObjRef dice;
        game.FindObjectByName(u"dice", TableId::Values, dice);
        // The file stores 0, which lies below the minimum of 1. A result from 1 to 1000000
        // therefore shows that the load drew a new value instead of keeping the stored one.
        const int32_t drawn = dice.GetInt(XmlId::ValueInt);
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 1000000);
        // The drawn number is the one difference to expect between two loads, so it is levelled
        // before the project is turned into text.
        dice.SetInt(XmlId::ValueInt, 0, 2);
        return game.SaveToString();
    };
    const wxString first = loadAsText(3);
    // Two empty strings would also be equal, so the comparison below needs a text with content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, loadAsText(4));
}

// A game's own volume buses are read, never refused, whichever way it is loaded; the missing
// ones are made once, after everything was read.
TEST(LoadGameTest, OwnVolumeBusesLoadInEveryPassAndMissingOnesAreAdded) {
    // The order matters: missing buses are appended in this order behind the game's own ones. With
    // eSoundVolume and eMovieVolume present, eMusicVolume and then eSpeechVolume follow.
    const std::vector<std::string> allFour = {"eMusicVolume", "eSoundVolume", "eSpeechVolume",
                                              "eMovieVolume"};
    const struct {
        std::vector<std::string> own;
        std::vector<std::string> expected; // in table order
    } cases[] = {
        {allFour, allFour},
        {{}, allFour},
        {{"eSoundVolume", "eMovieVolume"}, {"eSoundVolume", "eMovieVolume", "eMusicVolume", "eSpeechVolume"}},
    };
    // Names are read from the table and not from the game's link list, so the table order is what
    // gets compared. The link list is counted separately below.
    auto busNames = [](TQuelvarineGame& game) {
        std::vector<TQelObjRef> buses;
        game.GetObjects(TableId::AudioBusses, buses, false);
        std::vector<std::string> names;
        for (const TQelObjRef& bus : buses)
            names.push_back(bus.GetName().ToStdString());
        return names;
    };
    for (const auto& c : cases) {
        GameFileFixture files;
        wxString path;
        {
            TQuelvarineGame made;
            // The game gets a scene, and outside the single pass FinalizeLoadedGame refuses scenes
            // without a first character. The hero is linked as first character so that the
            // player's passes can succeed.
            const TQelObjRef hero = made.CreateObject(TableId::Characters, made.GetGameObject(),
                                                      XmlId::GameCharacterLinks, false);
            made.CreateObject(TableId::Scenes, made.GetGameObject(), XmlId::GameSceneLinks, false);
            made.GetGameObject().StoreLink(XmlId::GameFirstCharacter, hero, false, false);
            for (const std::string& name : c.own) {
                const TQelObjRef bus = made.CreateObject(TableId::AudioBusses, made.GetGameObject(),
                                                         XmlId::GameAudioMixLinks, false);
                bus.SetName(TUtf8String(name.c_str()));
                bus.SetInt(XmlId::AudioBusType, 1, 2);
            }
            // The path is declared outside this block because it outlives the game that is saved;
            // the loads below work from the file alone.
            path = files.folder.Engine("game.qed");
            ASSERT_TRUE(made.Save(path, nullptr));
        }
        const std::string label = std::to_string(c.own.size()) + " own buses";
        // The player: the first pass as it runs it, then the second.
        TQuelvarineGame played;
        ASSERT_EQ(LoadGame(played, path, u"", 0, false, nullptr, nullptr), 1) << label;
        // The second pass runs on the object that the first pass filled. If both passes added the
        // missing buses, the table would hold more names than expected.
        ASSERT_EQ(LoadGame(played, path, u"", 1, false, nullptr, nullptr), 1) << label;
        EXPECT_EQ(busNames(played), c.expected) << label;
        // The buses must also hang on the game object, four in all, whether they were read from
        // the file or added.
        EXPECT_EQ(played.GetGameObject().GetListCount(XmlId::GameAudioMixLinks), 4) << label;
        // The editor's single pass.
        TQuelvarineGame edited;
        ASSERT_EQ(LoadGame(edited, path, u"", 2, false, nullptr, nullptr), 1) << label;
        EXPECT_EQ(busNames(edited), c.expected) << label;
        // A savegame of the played game read back into it keeps the four buses.
        const wxString savegame = files.folder.Engine("savegame01.qeb");
        ASSERT_TRUE(WriteBinaryProject(played, savegame, nullptr, true, nullptr)) << label;
        // The savegame is read back into the game that wrote it, which already holds four buses.
        // They have to be neither doubled nor lost.
        ASSERT_TRUE(LoadSavegameState(played, savegame, u"")) << label;
        EXPECT_EQ(busNames(played), c.expected) << label;
    }
}

// An old game file, XML or binary, with the given int fields on its game object and no tables.
std::string OldGameFile(const std::string& format, int32_t version,
                        const std::vector<std::pair<int32_t, int32_t>>& fields) {
    // The XML form writes each field as an attribute of the game object, named by the name table.
    // For example, value 5 of one field gives its name, then =\"5\" and a space.
    if (format == "qed") {
        std::string attributes;
        for (const auto& [id, value] : fields)
            attributes += std::string(GetXMLNameChars(id)) + "=\"" + std::to_string(value) + "\" ";
        return ProjectXml(version, attributes, "", {});
    }
    BodyBuilder body;
    // The last node of this row carries the number of fields, so it has to agree with the loop
    // that adds one node per field.
    body.Node(100, 4).Node(53, 0).Node(54, 0).Node(17, 0).Node(116, uint16_t(fields.size()));
    for (const auto& field : fields)
        body.Node(uint16_t(field.first), 0);
    body.U32(kBinaryBodyMarker).U32(0).U32(0).U32(uint32_t(version)).U32(0);
    // The values carry no ids of their own here. They have to follow in the same order as the
    // field nodes above, or a value would land in another field.
    for (const auto& field : fields)
        body.U32(uint32_t(field.second));
    return body.File();
}

// The player's two passes upgrade an old game as the editor's single pass does, and the
// settings its window takes between the passes are already the upgraded ones.
TEST(LoadGameTest, TwoPassesUpgradeOldGamesAsTheSinglePassDoes) {
    const struct {
        int32_t version;
        std::vector<std::pair<int32_t, int32_t>> fields;
    } cases[] = {
        // Before the preload settings existed: the upgrade gives them.
        {146, {}},
        // The texture counts by depth, which only files of 151 to 153 hold, are added up.
        {151, {{XmlId::GamePreallocatedTextures3Bpt, 5}, {XmlId::GamePreallocatedTextures4Bpt, 7}}},
    };
    // These fields are compared between the passes as well as at the end, since a window created
    // after the first pass already works with them.
    const int32_t windowFields[] = {XmlId::GamePreloadPicThreads, XmlId::GamePreloadedPicBufferSize,
                                    XmlId::GamePicBufferSize, XmlId::GamePreallocatedTextures};
    for (const auto& c : cases) {
        // Both formats hold the same version and fields, so a difference between them points to
        // the reader and not to the upgrade.
        for (const std::string format : {"qed", "qeb"}) {
            const std::string label = std::to_string(c.version) + " " + format;
            GameFileFixture files;
            const wxString path = files.Write("game." + format, OldGameFile(format, c.version, c.fields));
            TQuelvarineGame edited;
            ASSERT_EQ(LoadGame(edited, path, u"", 2, false, nullptr, nullptr), 1) << label;

            TQuelvarineGame played;
            ASSERT_EQ(LoadGame(played, path, u"", 0, false, nullptr, nullptr), 1) << label;
            // The upgraded values are read from a separate object. The played game itself goes on
            // to the second pass below and must still be upgradable there.
            const std::unique_ptr<TQuelvarine> firstPass = UpgradeFirstPassCopy(played);
            ASSERT_TRUE(firstPass) << label;
            for (int32_t field : windowFields)
                EXPECT_EQ(firstPass->GetGameObject().GetInt(field), edited.GetGameObject().GetInt(field))
                    << label << " between the passes: " << GetXMLNameChars(field);
            ASSERT_EQ(LoadGame(played, path, u"", 1, false, nullptr, nullptr), 1) << label;
            // The saved text covers far more than the four window fields, so any other difference
            // between the two ways of loading shows up here too.
            EXPECT_EQ(played.SaveToString().ToUtf8(), edited.SaveToString().ToUtf8()) << label;
        }
    }
    // What the single pass gives.
    for (const std::string format : {"qed", "qeb"}) {
        // The comparison above would also hold if both ways gave the same wrong value, so the
        // results are checked against fixed numbers here.
        GameFileFixture files;
        TQuelvarineGame old;
        const wxString path = files.Write("game." + format, OldGameFile(format, 146, {}));
        ASSERT_EQ(LoadGame(old, path, u"", 2, false, nullptr, nullptr), 1) << format;
        EXPECT_EQ(old.GetGameObject().GetInt(XmlId::GamePreloadPicThreads), 3) << format;
        // The second file takes the same name and is loaded into the game that still holds the
        // first one, so its values have to replace the earlier ones.
        files.Write("game." + format, OldGameFile(format, 151, cases[1].fields));
        ASSERT_EQ(LoadGame(old, path, u"", 2, false, nullptr, nullptr), 1) << format;
        // The counts by depth are 5 and 7, which add up to 12.
        EXPECT_EQ(old.GetGameObject().GetInt(XmlId::GamePreallocatedTextures), 12) << format;
    }
}

TEST(FinalizeLoadedGameTest, PlayerRefusesScenesWithoutFirstCharacter) {
    TQuelvarineGame game;
    // An empty game has no first character either, but without scenes it is accepted.
    EXPECT_TRUE(FinalizeLoadedGame(game, 209, false));
    game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    LogRecorder log;
    EXPECT_FALSE(FinalizeLoadedGame(game, 209, false));
    EXPECT_EQ(
        log.Matching("The game must have one character activated as first character in the game settings")
            .size(),
        1u);
    // The single pass accepts the same game, so an unfinished project can still be opened for
    // editing.
    EXPECT_TRUE(FinalizeLoadedGame(game, 209, true));
}

TEST(FinalizeLoadedGameTest, ScrollDistancesFollowTheWindow) {
    struct Case {
        wxPoint resolution;
        int32_t horizontal, vertical;
    };
    // For 1280 x 720 the results fit a sixth of the width, rounded down to 213, and a sixteenth of
    // the height, 45. With a width of 0 the fixed pair 100 and 30 is used, although a height is
    // given.
    for (const Case& c : {Case{{0, 600}, 100, 30}, Case{{1280, 720}, 213, 45}}) {
        TQuelvarineGame game;
        game.GetGameObject().SetPoint(XmlId::GameWindowResolution, c.resolution, 2);
        EXPECT_TRUE(FinalizeLoadedGame(game, 209, true));
        EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GameHorizontalScrollDistance), c.horizontal);
        EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GameVerticalScrollDistance), c.vertical);
    }
}

TEST(FinalizeLoadedGameTest, UnplacedObjectsStandOnTheirWaySystem) {
    TQuelvarineGame game;
    const TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    const TQelObjRef waySystem = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
    const TQelObjRef point = game.CreateObject(TableId::Points, waySystem, XmlId::WaySystemPoints, false);
    point.SetPoint(XmlId::PointPosition, wxPoint(30, 40), 2);
    // The position comes from the way system that the scene links as its current one, so this link
    // is needed besides the way system itself.
    scene.StoreLink(XmlId::SceneCurrentWaySystem, waySystem, false, false);
    const TQelObjRef lamp = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    // A position of (-1, -1) marks an object as unplaced. The lamp takes the point (30, 40) of the
    // way system.
    lamp.SetPoint(XmlId::ObjectPosition, wxPoint(-1, -1), 2);
    lamp.SetInt(XmlId::ObjectValueOperator, -4, 2);
    const TQelObjRef item = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    item.SetPoint(XmlId::ObjectPosition, wxPoint(-1, -1), 2);
    // An item keeps (-1, -1), because being unplaced is a valid state for it.
    item.SetBool(XmlId::ObjectIsItem, true, 2);
    EXPECT_TRUE(FinalizeLoadedGame(game, 209, true));
    EXPECT_EQ(lamp.GetPoint(XmlId::ObjectPosition), wxPoint(30, 40));
    EXPECT_EQ(item.GetPoint(XmlId::ObjectPosition), wxPoint(-1, -1));
    // The stored operator of -4 is replaced by 0 in the same run.
    EXPECT_EQ(lamp.GetInt(XmlId::ObjectValueOperator), 0);
}

TEST(FinalizeLoadedGameTest, PlayerOnlyRepairs) {
    for (bool singlePass : {true, false}) {
        TQuelvarineGame game;
        const TQelObjRef wait = game.CreateObject(TableId::ActionParts, TQelObjRef(), -1, false);
        wait.SetInt(XmlId::ActionPartCommand, 30, 2);
        wait.SetInt(XmlId::ActionPartAltInt, 0, 2);
        wait.SetInt(XmlId::ActionPartInt, 10, 2);
        const TQelObjRef self = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
        self.SetName(TUtf8String("loop"));
        self.SetInt(XmlId::AnimationPause, 100, 2);
        // An animation linked to itself has no other source to copy from. The player's run logs
        // this once and leaves its pause at 100.
        self.StoreLink(XmlId::AnimationMirror, self, false, false);
        LogRecorder log;
        EXPECT_TRUE(FinalizeLoadedGame(game, 209, singlePass));
        // The editor keeps the short wait; the player raises it and copies mirrored animations.
        EXPECT_EQ(wait.GetInt(XmlId::ActionPartInt), singlePass ? 10 : 15);
        EXPECT_EQ(log.Matching("mirrors itself.").size(), singlePass ? 0u : 1u);
        EXPECT_EQ(self.GetInt(XmlId::AnimationPause), 100);
    }
}

TEST(FinalizeLoadedGameTest, MirroredAnimationsCopyTheirSource) {
    TQuelvarineGame game;
    const TQelObjRef source = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    // The pause of 5 is below the bound that the player's run applies, so the mirrored animation
    // ends with 15 and not 5.
    source.SetInt(XmlId::AnimationPause, 5, 2);
    source.SetInt(XmlId::AnimationDirection, 90, 2);
    source.SetSpriteList(XmlId::AnimationSprites, {TSprite()}, 2);
    const TQelObjRef mirrored = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    // Name, direction and mirror link have to survive the copy; otherwise the animation would take
    // over the direction 90 of its source.
    mirrored.SetName(TUtf8String("left"));
    mirrored.SetInt(XmlId::AnimationDirection, 270, 2);
    mirrored.StoreLink(XmlId::AnimationMirror, source, false, false);
    EXPECT_TRUE(FinalizeLoadedGame(game, 209, false));
    EXPECT_EQ(mirrored.GetName().ToStdString(), "left");
    EXPECT_EQ(mirrored.GetInt(XmlId::AnimationDirection), 270);
    EXPECT_EQ(mirrored.GetInt(XmlId::AnimationPause), 15);
    EXPECT_EQ(mirrored.GetLink(XmlId::AnimationMirror).GetId(), source.GetId());
    TSpriteList sprites;
    mirrored.GetSpriteList(XmlId::AnimationSprites, sprites);
    ASSERT_EQ(sprites.size(), 1u);
    // The mirrored animation had no frames of its own, so this one comes from the source, and it
    // carries the second sprite flag after the copy.
    EXPECT_TRUE(sprites[0].GetFlag2());
}

TEST(LoadSavegameStateTest, OldSavegameIsUpgradedAndLaidOutAgain) {
    GameFileFixture files;
    TQuelvarineGame game;
    const std::string savegame =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<SaveGame version=\"132\">\r\n\t<Game name=\"\" id=\"1\" order=\"1\"></Game>\r\n"
        "\t<ActiveTexts newId=\"1\" tableId=\"24\">\r\n"
        "\t\t<ActiveText name=\"t\" id=\"0\" order=\"0\"></ActiveText>\r\n"
        "\t</ActiveTexts>\r\n</SaveGame>\r\n";
    // The file is XML in its old layout, version 132. After the load the project has to be on
    // layout 209, so that later reads and saves use the current fields.
    ASSERT_TRUE(LoadSavegameState(game, files.Write("savegame01.xml", savegame), u""));
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    TQelObjRef text;
    ASSERT_TRUE(game.FindObjectByName(u"t", TableId::ActiveTexts, text));
    EXPECT_EQ(text.GetInt(XmlId::TextAlignment), 0);
    // A missing savegame is reported by the return value.
    EXPECT_FALSE(LoadSavegameState(game, files.folder.Engine("absent.dat"), u""));
}

TEST(UpgradeSavegameStateTest, OldStateGetsItsDefaults) {
    TQuelvarineGame game;
    const TQelObjRef text = game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false);
    const TQelObjRef animation = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
    // Both fields start on the opposite of what the upgrade gives, so that a step that did nothing
    // would be noticed.
    text.SetInt(XmlId::TextAlignment, 2, 2);
    animation.SetBool(XmlId::AnimationStartedByUser, false, 2);
    EXPECT_TRUE(UpgradeSavegameState(game, 132));
    EXPECT_EQ(text.GetInt(XmlId::TextAlignment), 0);
    EXPECT_TRUE(animation.GetBool(XmlId::AnimationStartedByUser));
    // A newer savegame keeps its state.
    text.SetInt(XmlId::TextAlignment, 2, 2);
    animation.SetBool(XmlId::AnimationStartedByUser, false, 2);
    // Version 155 leaves both values alone, while 132 resets them. The version passed in decides
    // this, not the contents of the objects.
    EXPECT_TRUE(UpgradeSavegameState(game, 155));
    EXPECT_EQ(text.GetInt(XmlId::TextAlignment), 2);
    EXPECT_FALSE(animation.GetBool(XmlId::AnimationStartedByUser));
}

} // namespace
