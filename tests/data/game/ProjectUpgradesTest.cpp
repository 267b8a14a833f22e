// Upgrades of old project files: one small file per threshold, written in the old version's
// layout, loaded through the game load driver and checked in the current layout.
#include <gtest/gtest.h>

#include "GameProjectFixture.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAudioBusRebuilder.h"
#include "data/model/TQelObjRef.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Writes small project files in an old layout, loads them into a game and reads the result through
// the current field ids. Load hands the version and tables to the file fixture; the tests then
// look objects up by name with Named and compare action parts with ExpectPart. GoogleTest builds a
// fresh fixture for each test, so no loaded game carries over to the next. A file goes through the
// steps whose threshold lies above its version, so an expected value can be the product of several
// rules in turn.
class ProjectUpgradesTest : public ::testing::Test {
protected:
    // Loads the file of the version with the tables and returns the driver's result.
    int32_t Load(int version, const std::vector<FixtureTable>& tables, const std::string& gameAttributes = "",
                 const std::string& gameChildren = "") {
        return files.Load(game, ProjectXml(version, gameAttributes, gameChildren, tables));
    }
    // A failed lookup is reported but does not stop the test: the unset reference is returned and
    // the caller goes on with it, so the message with the missing name is the one to look at
    // first.
    TQelObjRef Named(int32_t table, const char16_t* name) {
        TQelObjRef object;
        game.FindObjectByName(name, table, object);
        EXPECT_TRUE(object.IsSet()) << "no object named " << wxString(name).ToUtf8();
        return object;
    }
    // An action part element with command, ActionPartInt and ActionPartAltInt.
    static std::string Part(const std::string& name, int id, int command, int i, int a = 0) {
        // The id also serves as the order. The name goes in unescaped, so it must hold no quote,
        // ampersand or angle bracket.
        return "<ActionPart name=\"" + name + "\" id=\"" + std::to_string(id) + "\" order=\"" +
               std::to_string(id) + "\" ActionPartCommand=\"" + std::to_string(command) +
               "\" ActionPartInt=\"" + std::to_string(i) + "\" ActionPartAltInt=\"" + std::to_string(a) +
               "\"></ActionPart>";
    }
    void ExpectPart(const char16_t* name, int command, int i, int a) {
        const TQelObjRef part = Named(TableId::ActionParts, name);
        EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), command) << wxString(name).ToUtf8();
        EXPECT_EQ(part.GetInt(XmlId::ActionPartInt), i) << wxString(name).ToUtf8();
        EXPECT_EQ(part.GetInt(XmlId::ActionPartAltInt), a) << wxString(name).ToUtf8();
    }

    GameFileFixture files;
    TQuelvarineGame game;
};

TEST_F(ProjectUpgradesTest, Version99CommandsPassEveryStep) {
    ASSERT_EQ(
        Load(99, {{"ActionParts", 8, {Part("take", 0, 1, 7), Part("drop", 1, 2, 7), Part("say", 2, 11, 4)}}}),
        1);
    // 1 becomes 139 with 1 (below 101), which the command-139 rule turns into 0 (below 109).
    ExpectPart(u"take", 139, 0, 0);
    // Command 2 ends at 139 as well and differs from take by the 1. The stored 7 is gone from both
    // parts.
    ExpectPart(u"drop", 139, 1, 0);
    // 11 becomes 59 (below 100), whose two numbers swap (below 109); the volume 0 then becomes
    // -100 dB (below 191).
    ExpectPart(u"say", 59, -100, 4);
}

// Version 105 is the last one below the threshold, so the file still takes this step. The first
// five parts carry 5 and 6, which shows where each number lands: from 108 the 5 moves to the
// second field and the 6 to a third, while 65 and 76 also move the 5 to the second field and get 0
// or 2 in the first.
TEST_F(ProjectUpgradesTest, RenumberingBelow106) {
    ASSERT_EQ(
        Load(105, {{"ActionParts",
                    8,
                    {Part("p108", 0, 108, 5, 6), Part("p65", 1, 65, 5, 6), Part("p76", 2, 76, 5, 6),
                     Part("p101", 3, 101, 5, 6), Part("p20", 4, 20, 5, 6), Part("p141", 5, 141, 0, 6)}}}),
        1);
    ExpectPart(u"p108", 143, 0, 5);
    EXPECT_EQ(Named(TableId::ActionParts, u"p108").GetInt(XmlId::ActionPartAltInt2), 6);
    ExpectPart(u"p65", 145, 0, 5);
    ExpectPart(u"p76", 147, 2, 5);
    // Here the 6 keeps its place and the 5 gives way to 1. p20 loses both numbers, and p141 keeps
    // its command while its 0 becomes 1.
    ExpectPart(u"p101", 23, 1, 6);
    ExpectPart(u"p20", 19, 1, 0);
    ExpectPart(u"p141", 141, 1, 6);
}

// A wait stored in milliseconds gets the largest unit that divides it: 120000 is 2 whole minutes
// (unit 2), 3000 is 3 seconds (unit 1), and 1500 fits neither, so it stays as it is (unit 0). Zero
// divides evenly too and therefore ends at unit 2. The stored 9 is overwritten in all four.
TEST_F(ProjectUpgradesTest, WaitsGetUnitsBelow110) {
    ASSERT_EQ(Load(109, {{"ActionParts",
                          8,
                          {Part("minutes", 0, 30, 120000, 9), Part("millis", 1, 30, 1500, 9),
                           Part("seconds", 2, 30, 3000, 9), Part("zero", 3, 30, 0, 9)}}}),
              1);
    ExpectPart(u"minutes", 30, 2, 2);
    ExpectPart(u"millis", 30, 1500, 0);
    ExpectPart(u"seconds", 30, 3, 1);
    ExpectPart(u"zero", 30, 0, 2);
}

TEST_F(ProjectUpgradesTest, LanguageTextsAndAboutBelow100) {
    ASSERT_EQ(Load(99,
                   {{"TextLanguages",
                     19,
                     {"<TextLanguage name=\"word\" id=\"0\" order=\"0\" TextLanguageText=\"word&lt;br&gt;  "
                      "&#10;\"/>",
                      "<TextLanguage name=\"space\" id=\"1\" order=\"1\" TextLanguageText=\" \"/>"}}},
                   "GameAbout=\"a&lt;br&gt;b\""),
              1);
    // An attribute cannot hold a raw opening angle bracket, so the file escapes the tag. The
    // loader sees the open form and stores the self-closed one.
    EXPECT_EQ(game.GetGameObject().GetString(XmlId::GameAbout), u"a<br/>b");
    EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GameDisableInteractionDuringAnim), 0);
}

// The space width is the width of a letter's rectangle plus one. In withA the letter a is second
// in the alphabet, so the second rectangle counts: 5 - 0 + 1 = 6. The alphabet of withoutA has no
// a, and its one rectangle gives 7 + 1 = 8. The last font lists an a but has no rectangle for it,
// which leaves 10.
TEST_F(ProjectUpgradesTest, FontSpaceWidthBelow100) {
    ASSERT_EQ(
        Load(99, {{"Fonts",
                   3,
                   {"<Font name=\"withA\" id=\"0\" order=\"0\" FontAlphabet=\"xa\"><FontLetters>"
                    "<rect top=\"0\" left=\"0\" bottom=\"9\" right=\"3\"/><rect top=\"0\" left=\"0\" "
                    "bottom=\"9\" right=\"5\"/></FontLetters></Font>",
                    "<Font name=\"withoutA\" id=\"1\" order=\"1\" FontAlphabet=\"xyz\"><FontLetters>"
                    "<rect top=\"0\" left=\"0\" bottom=\"9\" right=\"7\"/></FontLetters></Font>",
                    "<Font name=\"empty\" id=\"2\" order=\"2\" FontAlphabet=\"a\"><FontLetters/></Font>"}}}),
        1);
    EXPECT_EQ(Named(TableId::Fonts, u"withA").GetInt(XmlId::FontSpaceWidth), 6);
    EXPECT_EQ(Named(TableId::Fonts, u"withoutA").GetInt(XmlId::FontSpaceWidth), 8);
    EXPECT_EQ(Named(TableId::Fonts, u"empty").GetInt(XmlId::FontSpaceWidth), 10);
}

TEST_F(ProjectUpgradesTest, CurrentObjectTestBelow124) {
    // The recorder has to exist before the load, because the message it looks for is written
    // during the load.
    LogRecorder log;
    ASSERT_EQ(Load(123, {{"ActionParts",
                          8,
                          {Part("bad", 0, 103, 0, 5), Part("i0a2", 1, 103, 0, 2), Part("i1a7", 2, 103, 1, 7),
                           Part("i2a0", 3, 103, 2, 0), Part("i9", 4, 103, 9, 1)}}}),
              1);
    // Two numbers fold into the first, and the second ends at 0. After a leading 0 the second
    // number decides: 2 gives 3, while 5 is not accepted and gives -1. The pair 1 and 7 gives 0, 2
    // and 0 gives 1, and 9 stays 9.
    ExpectPart(u"bad", 103, -1, 0);
    ExpectPart(u"i0a2", 103, 3, 0);
    ExpectPart(u"i1a7", 103, 0, 0);
    ExpectPart(u"i2a0", 103, 1, 0);
    ExpectPart(u"i9", 103, 9, 0);
    EXPECT_EQ(log.Matching("IF_CURRENT_OBJECT action part (id: 0)").size(), 1u);
    // The other four parts must not log this message, hence one match in total.
    EXPECT_EQ(log.Matching("contains invalid settings").size(), 1u);
}

TEST_F(ProjectUpgradesTest, SmallStepsBelow124) {
    ASSERT_EQ(Load(110, {{"ActionParts", 8, {Part("cmp", 0, 123, 5)}}}, "GameDrawActionText=\"-1\""), 1);
    // Below 122 a non-zero number becomes 2, below 123 a positive one goes up by one.
    ExpectPart(u"cmp", 123, 3, 0);
    // The file names no picture cache size, so the 40 is not read from it. The draw setting is
    // stored as -1 and comes out as 0.
    EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GamePictureCacheSize), 40);
    EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GameDrawActionText), 0);
}

// Stands in for the audio system: a bus of type 2 cannot be built.
class FakeBusRebuilder : public TAudioBusRebuilder {
public:
    // Scene 0 is in the test's file and scene 77 is not, so the result shows what the caller does
    // with a link that leads nowhere. Type 2 returns before either output is touched.
    bool Rebuild(const TQelObjRef& bus, std::string& settings, std::vector<TObjectId>& linked) override {
        if (bus.GetInt(XmlId::AudioBusType) == 2) return false;
        settings = "[{'type':'mixer','v':-3}]";
        linked = {TObjectId(0, TableId::Scenes), TObjectId(77, TableId::Scenes)};
        return true;
    }
};

TEST_F(ProjectUpgradesTest, AudioBusesAreSavedAgainBelow194) {
    const std::vector<FixtureTable> tables = {
        {"Scenes", 4, {"<Scene name=\"s\" id=\"0\" order=\"0\"></Scene>"}},
        {"AudioBusses",
         37,
         {"<AudioBus name=\"mix\" id=\"0\" order=\"0\" AudioBusType=\"1\" "
          "AudioBusSettings=\"old\"></AudioBus>",
          "<AudioBus name=\"broken\" id=\"1\" order=\"1\" AudioBusType=\"2\" "
          "AudioBusSettings=\"old\"></AudioBus>"}}};
    FakeBusRebuilder rebuilder;
    // Install gets a plain pointer to a local object, so it is withdrawn after the load. The
    // second load below also relies on no rebuilder being set.
    TAudioBusRebuilder::Install(&rebuilder);
    ASSERT_EQ(Load(193, tables), 1);
    TAudioBusRebuilder::Install(nullptr);
    const TQelObjRef mix = Named(TableId::AudioBusses, u"mix");
    EXPECT_EQ(mix.GetString(XmlId::AudioBusSettings), u"[{'type':'mixer','v':-3}]");
    std::vector<TQelObjRef> linked;
    mix.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    // Two ids were handed back but one link remains, the one whose scene was loaded.
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].GetId(), TObjectId(0, TableId::Scenes));
    // A bus that cannot be rebuilt keeps its stored settings and does not make the load fail.
    EXPECT_EQ(Named(TableId::AudioBusses, u"broken").GetString(XmlId::AudioBusSettings), u"old");

    // Without an audio system the buses stay as stored.
    TQuelvarineGame other;
    ASSERT_EQ(files.Load(other, ProjectXml(193, "", "", tables)), 1);
    TQelObjRef stored;
    other.FindObjectByName(u"mix", TableId::AudioBusses, stored);
    EXPECT_EQ(stored.GetString(XmlId::AudioBusSettings), u"old");
}

} // namespace
