// Object-path filters: the text form both ways, membership, enumeration and ownership paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"
#include "files/TXMLStringWriter.h"
#include "files/TXmlDocument.h"
#include "tests/platform/TempFolder.h"

namespace {

// Turns path texts into filters and checks them against a small game with two scenes, where the
// hall owns a door, a key and an action. A text is parsed into a chain of segments; that chain is
// then written back as text or XML, asked whether an object belongs to it, or used to collect
// objects. Several tests parse what was written a second time, since a filter has to survive the
// round trip. The XML test also depends on the editor's current game, which it sets and clears
// itself.
class ObjFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        menu = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        menu.SetBool(XmlId::SceneIsMenu, true, 0);
        door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        key = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        key.SetBool(XmlId::ObjectIsItem, true, 0);
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    }

    // Parses the path anew for each call, so results of different conditions cannot influence each
    // other.
    std::vector<TQelObjRef> Collect(const std::string& path) {
        TQelObjFilter filter(&game, path);
        std::vector<TQelObjRef> found;
        filter.CollectObjects(found, 0, false);
        return found;
    }

    TQuelvarineGame game;
    TQelObjRef hall, menu, door, key, action;
};

TEST_F(ObjFilterTest, TextsParseWriteAndParseBackUnchanged) {
    // These are already in the form the writer produces, as the written text is compared character
    // by character. A text with another valid spelling would fail here even if it parsed well.
    static const char* const kTexts[] = {
        "\\eScenes\\VSceneObjects\\eObjects",
        "\\eGame\\VGameItems\\eObjects(VObjectIsItem=true)",
        ".\\eScenes\\VSceneWaySystems\\eWaySystems",
        "\\eTexts\\..VActionPartLink\\eActionParts(VActionPartCommand=23)\\VActionPartLink\\eTexts",
        "\\eTexts\\..VActionPartLink\\eActionParts(VActionPartAltLink=(eCharacters,7)&VActionPartCommand=23)"
        "\\VActionPartLink\\eTexts",
        "\\eTexts\\..VActionPartLink\\eActionParts(VActionPartAltLink=empty&VActionPartCommand=23)"
        "\\VActionPartLink\\eTexts",
        "\\eAudioBusses(VAudioBusType=6)",
        "\\eScenes(VSceneIsMenu=false)",
        "\\eBlocks(VBlockTypeName='ShaderBehaviour')",
        "\\\\eScenes\\VSceneObjects\\eObjects",
        "\\eObjects(ParentTableID=4,VObjectIsItem!=false)",
    };
    for (const char* text : kTexts) {
        TQelObjFilter first;
        ASSERT_TRUE(first.InitPathFromString(&game, text)) << text;
        const wxString written = first.ToString();
        EXPECT_EQ(written.ToUtf8(), text);
        TQelObjFilter second;
        ASSERT_TRUE(second.InitPathFromString(&game, written.ToUtf8())) << text;
        // Compares the parsed filters as well, which would show a difference that the text does
        // not.
        EXPECT_TRUE(TQelObjFilter::Equals(first, second)) << text;
    }
    // And-mode, string and link values, and the result marker tell filters apart.
    TQelObjFilter orMode(&game, "\\eObjects(VObjectIsItem=true,VObjectCenter=3)");
    // The same two conditions, joined by a comma in one and by "&" in the other.
    TQelObjFilter andMode(&game, "\\eObjects(VObjectIsItem=true&VObjectCenter=3)");
    EXPECT_FALSE(TQelObjFilter::Equals(orMode, andMode));
}

TEST_F(ObjFilterTest, SeparatorRulesAndBadTokensAreInvalid) {
    struct Case {
        const char* text;
        bool valid;
        int32_t andMode;
    };
    // Once "&" has been used, a later "," or "|" makes the text invalid. The other way round is
    // allowed: in the third row the comma comes first, the "&" after it is accepted, and the mode
    // ends up as 1. An open quote, a number too large for 64 bits, "!" without "=" and an unknown
    // field are refused.
    const Case cases[] = {
        {"\\eScenes(VSceneIsMenu=true&VSceneIsMenu=false,VSceneIsMenu=true)", false, 0},
        {"\\eScenes(VSceneIsMenu=true&VSceneIsMenu=false|VSceneIsMenu=true)", false, 0},
        {"\\eScenes(VSceneIsMenu=true,VSceneIsMenu=false&VSceneIsMenu=true)", true, 1},
        {"\\eScenes(VSceneIsMenu=')", false, 0},
        {"\\eScenes(VSceneObjects=99999999999999999999)", false, 0},
        {"\\eScenes(VSceneIsMenu!true)", false, 0},
        {"\\eScenes(VNoSuchField=1)", false, 0},
        {"eScenes", false, 0},
        // Texts that stop in the middle keep what was complete.
        {"\\eScenes(", true, 0},
        {"\\eScenes(VSceneIsMenu", true, 0},
        {"\\eScenes(VSceneIsMenu=", true, 0},
        {"\\eScenes\\VSceneObjects", true, 0},
    };
    for (const Case& c : cases) {
        TQelObjFilter filter;
        EXPECT_EQ(filter.InitPathFromString(&game, c.text), c.valid) << c.text;
        // The mode of a refused text is not compared; the 0 in those rows is just a filler.
        if (c.valid) {
            EXPECT_EQ(filter.GetAndMode(), c.andMode) << c.text;
        }
    }
}

// A quoted value with a zero byte, or with bytes that are no UTF-8, did not read back as it was
// written: the wide text form lost the zero and all after it, or the bytes. Such texts are
// refused; other text, accents included, reads back unchanged.
TEST_F(ObjFilterTest, QuotedValuesThatTheTextFormCannotHoldAreRefused) {
    const std::string prefix = "\\eBlocks(VBlockTypeName='", suffix = "')";
    // The first value gives its length, since a plain literal would end at the zero byte. The
    // others are not valid UTF-8: a byte that never occurs, a two-byte sequence cut short, an
    // encoded surrogate and an overlong form.
    for (const std::string& value : {std::string("a\0b", 3), std::string("\xff"), std::string("\xc3("),
                                     std::string("\xed\xa0\x80"), std::string("\xc0\xaf")}) {
        TQelObjFilter filter;
        EXPECT_FALSE(filter.InitPathFromString(&game, prefix + value + suffix)) << value;
    }
    // One two-byte and one four-byte character; the latter does not fit into a single 16-bit unit.
    const std::string accented = prefix + "caf\xc3\xa9 \xf0\x9f\x8e\xb2" + suffix;
    TQelObjFilter filter;
    ASSERT_TRUE(filter.InitPathFromString(&game, accented));
    EXPECT_EQ(filter.ToString().ToUtf8(), accented);
}

TEST_F(ObjFilterTest, UnknownTableIsRefusedWithTwoLogLines) {
    // Has to exist before the parse, so that both lines end up in it.
    LogFileCapture log;
    TQelObjFilter filter;
    EXPECT_FALSE(filter.InitPathFromString(&game, "\\eNoTable"));
    const std::string text = log.Text();
    // The unknown name is reported as well as the whole path it stood in, each on its own line.
    EXPECT_NE(text.find("eNoTable"), std::string::npos);
    EXPECT_NE(text.find("Invalid path \"\\eNoTable\""), std::string::npos);
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 2u) << text;
}

TEST_F(ObjFilterTest, ConditionsSelectAndAlternativesJoin) {
    // The hall's menu flag was never written and counts as false.
    EXPECT_EQ(Collect("\\eScenes(VSceneIsMenu=false)"), std::vector<TQelObjRef>{hall});
    // Either condition is enough, so both scenes are found.
    EXPECT_EQ(Collect("\\eScenes(VSceneIsMenu=false|VSceneIsMenu=true)").size(), 2u);
    EXPECT_EQ(Collect("\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)"),
              std::vector<TQelObjRef>{key});
    // The condition's value may be a table name. Door and key both lie directly in a scene.
    EXPECT_EQ(Collect("\\eObjects(ParentTableID=eScenes)").size(), 2u);
    EXPECT_EQ(Collect("\\eGame"), std::vector<TQelObjRef>{game.GetGameObject()});
    TQelObjFilter outfits(&game, "\\eCharacters\\VCharacterOutfits\\eOutfits");
    // The table of a path is that of its last segment. The field between the tables is not counted
    // as a segment of its own.
    EXPECT_EQ(outfits.GetTableID(), TableId::Outfits);
    EXPECT_EQ(outfits.GetSegmentCount(), 2);
}

TEST_F(ObjFilterTest, MembershipFollowsTheOwningField) {
    TQelObjFilter objects(&game, "\\eScenes\\VSceneObjects\\eObjects");
    EXPECT_TRUE(objects.MatchesObject(door));
    // The same scene owns the action through another field.
    TQelObjFilter actionsAsObjects(&game, "\\eScenes\\VSceneObjects\\eActions");
    EXPECT_FALSE(actionsAsObjects.MatchesObject(action));
    TQelObjFilter actions(&game, "\\eScenes\\VSceneActions\\eActions");
    EXPECT_TRUE(actions.MatchesObject(action));
    // A step with ".." leads from an object up to its owner. The door is tested at the start of
    // this path, although the path ends at a scene.
    TQelObjFilter up(&game, "\\eObjects\\..VSceneObjects\\eScenes");
    EXPECT_TRUE(up.MatchesObject(door));
}

TEST_F(ObjFilterTest, RelativePathsStartAtTheirOwner) {
    TQelObjFilter relative(&game, ".\\eScenes\\VSceneObjects\\eObjects");
    std::vector<TQelObjRef> found;
    // The leading "." makes the path start at the given scene, so objects of other scenes are left
    // out.
    EXPECT_TRUE(relative.CollectObjectsFrom(found, hall, 0));
    EXPECT_EQ(found, (std::vector<TQelObjRef>{door, key}));
    EXPECT_EQ(relative.GetRelativeDepth(), 1);
    found.clear();
    // The result tells whether the start suits the path, not whether anything was found: the menu
    // is a scene without objects, which gives true and an empty list. The door below is no scene
    // and gives false.
    EXPECT_TRUE(relative.CollectObjectsFrom(found, menu, 0));
    EXPECT_TRUE(found.empty());
    // This is the call that tells whether there is anything to collect.
    EXPECT_FALSE(relative.HasObjectsFrom(menu));
    EXPECT_FALSE(relative.CollectObjectsFrom(found, door, 0));
}

TEST_F(ObjFilterTest, OwnershipFilters) {
    auto ofGame = CreateOwnershipFilter(game.GetGameObject());
    ASSERT_TRUE(ofGame);
    EXPECT_EQ(ofGame->ToString().ToUtf8(), "\\eGame");
    auto ofDoor = CreateOwnershipFilter(door);
    ASSERT_TRUE(ofDoor);
    // The path runs from the game down through each owning field, so it describes the place where
    // the door lives and not the door alone.
    EXPECT_EQ(ofDoor->ToString().ToUtf8(), "\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects");
    EXPECT_TRUE(ofDoor->MatchesObject(door));
    // A corrupt project whose owners run in a circle.
    hall.SetParentId(door.GetId());
    // The walk from door to hall and back to door must end, and gives no filter.
    EXPECT_FALSE(CreateOwnershipFilter(door));
    // Restores the proper owner, so that the fixture is not torn down with the circle still in
    // place.
    hall.SetParentId(game.GetGameObject().GetId());
}

TEST_F(ObjFilterTest, CopiesAreDeep) {
    TQelObjFilter original(&game, "\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)");
    TQelObjFilter copy(original);
    // Cleared before the copy is read: segments shared between the two would now be missing from
    // the copy.
    original.Clear();
    EXPECT_EQ(copy.ToString().ToUtf8(), "\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)");
    TQelObjFilter assigned;
    assigned = copy;
    EXPECT_TRUE(TQelObjFilter::Equals(assigned, copy));
    // With two segments, the one before the last is the filter itself. The back pointer has to
    // lead to the assigned filter and not to the one it was copied from.
    EXPECT_EQ(assigned.GetLast()->GetPrev(), &assigned);
}

TEST_F(ObjFilterTest, ATextEndingInAStepToNoSegmentWritesWhatItParsed) {
    int parsed = 0;
    for (const char* text : {"\\\\eGame\\VGameSceneLinks\\", "\\eGame\\VGameSceneLinks\\\\",
                             "\\\\eScenes\\VSceneObjects\\eObjects\\VObjectSprite\\"}) {
        TQelObjFilter first;
        // A text of this kind may be refused; the rule applies to those that parse.
        if (!first.InitPathFromString(&game, text)) continue;
        ++parsed;
        const std::string written = first.ToString().ToUtf8();
        TQelObjFilter again;
        ASSERT_TRUE(again.InitPathFromString(&game, written)) << text;
        // Compared with the first written form and not with the original text, which may be
        // spelled differently. What matters is that writing settles after one pass.
        EXPECT_EQ(again.ToString().ToUtf8(), written) << text;
    }
    // Keeps the test from passing without having checked a single text.
    EXPECT_GE(parsed, 1);
}

TEST_F(ObjFilterTest, AnXmlElementCarriesTheTextFormBothWays) {
    // Markup characters in a string value must survive the element's escaping.
    const std::string path = "\\eBlocks(VBlockTypeName='<A>\"B\"',VBlockTypeName='>')";
    TQelObjFilter original(&game, path);
    ASSERT_EQ(original.ToString().ToUtf8(), path);
    TXMLStringWriter writer;
    original.WriteXml(writer);
    ASSERT_TRUE(writer.Finish());
    const TMemoryBuffer& buffer = writer.GetOutputBuffer();
    XmlText text(buffer.GetData(), buffer.GetData() + buffer.GetSize());
    TXmlDocument document;
    // The document takes over the text, and the nodes point into it, so it has to stay alive as
    // long as the element is used.
    document.Parse(std::move(text));
    rapidxml::xml_node<char>* element = document.GetFirstNode();
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->name(), "ObjFilter");

    TQelObjFilter read;
    // Reading from XML gets no game as an argument and relies on the editor's current one, so it
    // fails until that is set.
    EXPECT_FALSE(read.ReadXml(*element)) << "no game is open in the editor";
    SetEditorGame(&game);
    ASSERT_TRUE(read.ReadXml(*element));
    EXPECT_TRUE(TQelObjFilter::Equals(read, original));
    EXPECT_EQ(read.ToString().ToUtf8(), path);

    // The name must match as a whole; one that merely begins with "ObjFilter" is refused.
    element->name("ObjFilterArray");
    EXPECT_FALSE(read.ReadXml(*element));
    // The game ends with the fixture, so the editor must not keep pointing to it.
    SetEditorGame(nullptr);
}

} // namespace
