// StoryOrderTexts: the walk order, name texts with empty entries, repeated texts, the
// "##TEXTS" game and dialogs that lead back to each other.
#include "data/game/StoryOrderTexts.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "files/TextValue.h"

namespace {

// Builds a small story by hand and checks which texts an export collects and in what order. Make
// creates an object below a parent or, with an unset parent and field -1, on its own; Text,
// ActionSaying and Part build on it. Collect then runs the export for the texts table and returns
// object names. Text gives its object the same string as name and content, so an expected list
// reads like the story's lines.
class StoryOrderTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
            game.ClearTable(table);
        // Fetched after the clearing loop, so the reference is not one taken before the tables
        // were emptied.
        root = game.GetGameObject();
    }
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char16_t* name = u"") {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef Text(const char16_t* content) {
        TQelObjRef text = Make(TableId::Texts, TQelObjRef(), -1, content);
        TextValue entry;
        entry.text = TUtf8String(content);
        entry.language = 0;
        text.SetTextList(XmlId::TextTextLanguages, {entry}, 0);
        return text;
    }
    // An action whose one part links the text.
    TQelObjRef ActionSaying(const TQelObjRef& holder, int32_t field, const TQelObjRef& text,
                            const char16_t* name) {
        TQelObjRef action = Make(TableId::Actions, holder, field, name);
        TQelObjRef part = Make(TableId::ActionParts, action, XmlId::ActionActionParts);
        part.StoreLink(XmlId::ActionPartLink, text, false, false);
        return action;
    }
    // A dialog part without the texts its create hook gives it.
    TQelObjRef Part(const TQelObjRef& dialog) {
        TQelObjRef part = Make(TableId::DialogParts, dialog, XmlId::DialogDialogParts);
        // With these links emptied, a text in an expected list is one the test has linked itself.
        for (int32_t field : {XmlId::DialogPartText, XmlId::DialogPartAltText, XmlId::DialogPartAnswerText})
            part.StoreEmptyLink(field, false);
        return part;
    }
    // Order and repeats are kept as the export delivers them, since both are what the tests
    // compare.
    std::vector<wxString> Collect() {
        std::vector<TQelObjRef> out;
        GetObjectsForTextExport(game, TableId::Texts, out, true);
        std::vector<wxString> names;
        for (const TQelObjRef& t : out)
            names.push_back(wxString(t.GetName()));
        return names;
    }

    TQuelvarineGame game;
    TQelObjRef root;
};

TEST_F(StoryOrderTextsTest, WalksScenesItemsCharactersAndGameActionsInOrder) {
    // B is made before A, yet A's texts come first in the expected list, so creation order does
    // not decide between scenes.
    const TQelObjRef sceneB = Make(TableId::Scenes, root, XmlId::GameSceneLinks, u"B");
    const TQelObjRef sceneA = Make(TableId::Scenes, root, XmlId::GameSceneLinks, u"A");
    const TQelObjRef door = Make(TableId::Objects, sceneA, XmlId::SceneObjects, u"door");
    door.StoreLink(XmlId::ObjectName, Text(u"a-door-name"), false, false);
    ActionSaying(door, XmlId::ObjectActions, Text(u"a-door-look"), u"look");
    ActionSaying(sceneA, XmlId::SceneActions, Text(u"a-scene"), u"enter");
    ActionSaying(sceneB, XmlId::SceneActions, Text(u"b-scene"), u"enter");
    const TQelObjRef unnamed = Make(TableId::Objects, sceneB, XmlId::SceneObjects, u"blank");
    const TQelObjRef empty = Make(TableId::Texts, TQelObjRef(), -1, u"empty-name");
    // The list has one entry with nothing in it. As the name of an object such a text is left out:
    // the expected list goes from b-scene straight to shared.
    empty.SetTextList(XmlId::TextTextLanguages, {TextValue{}}, 0);
    unnamed.StoreLink(XmlId::ObjectName, empty, false, false);
    // Linked from an action of the game and from one of the hero, so it is expected twice: a text
    // that was already taken is not dropped.
    const TQelObjRef shared = Text(u"shared");
    ActionSaying(root, XmlId::GameActions, shared, u"z");
    ActionSaying(root, XmlId::GameActions, empty, u"y"); // linked by a part: taken whatever it holds
    const TQelObjRef hero = Make(TableId::Characters, root, XmlId::GameCharacterLinks, u"Hero");
    ActionSaying(hero, XmlId::CharacterActions, shared, u"talk");
    // Nothing links this text, so it must stay out although it lies in the same table as the
    // others.
    Text(u"unreached");
    EXPECT_EQ(Collect(), (std::vector<wxString>{u"a-door-name", u"a-door-look", u"a-scene", u"b-scene",
                                                u"shared", u"empty-name", u"shared"}));
}

// The walk has to end although the dialogs point at each other, and their texts come out once. The
// second dialog and the action have no parent, so they are reached through the links of part1 and
// part2. Within part2 the order is text, answer, then the text of the action.
TEST_F(StoryOrderTextsTest, DialogsThatLeadBackToEachOtherEnd) {
    const TQelObjRef hero = Make(TableId::Characters, root, XmlId::GameCharacterLinks, u"Hero");
    const TQelObjRef first = Make(TableId::Dialogs, hero, XmlId::CharacterDialogs, u"first");
    const TQelObjRef second = Make(TableId::Dialogs, TQelObjRef(), -1, u"second");
    const TQelObjRef part1 = Part(first);
    part1.StoreLink(XmlId::DialogPartText, Text(u"hello"), false, false);
    part1.StoreLink(XmlId::DialogPartNextDialog, second, false, false);
    const TQelObjRef part2 = Part(second);
    part2.StoreLink(XmlId::DialogPartText, Text(u"again"), false, false);
    part2.StoreLink(XmlId::DialogPartAnswerText, Text(u"answer"), false, false);
    part2.StoreLink(XmlId::DialogPartNextDialog, first, false, false);
    part2.StoreLink(XmlId::DialogPartAction, ActionSaying(TQelObjRef(), -1, Text(u"bye"), u"a"), false,
                    false);
    part2.StoreLink(XmlId::DialogPartNextDialog, second, false, false); // and itself
    EXPECT_EQ(Collect(), (std::vector<wxString>{u"hello", u"again", u"answer", u"bye"}));
}

TEST_F(StoryOrderTextsTest, TextsGameAndOtherTables) {
    // two is made first and linked last. The result two, one therefore follows creation and not
    // the order of the links or the alphabet.
    const TQelObjRef two = Text(u"two");
    const TQelObjRef one = Text(u"one");
    root.SetName(TUtf8String(u"##TEXTS"));
    root.AddLink(XmlId::GameSceneLinks, one, false);
    root.AddLink(XmlId::GameSceneLinks, two, false);
    EXPECT_EQ(Collect(), (std::vector<wxString>{u"two", u"one"}));
    std::vector<TQelObjRef> viaExport, direct;
    Make(TableId::Values, TQelObjRef(), -1, u"v");
    // For the values table the export must match a plain GetObjects call, even while the game
    // bears the special name. The size check below keeps two empty lists from passing as equal.
    GetObjectsForTextExport(game, TableId::Values, viaExport, true);
    game.GetObjects(TableId::Values, direct, true);
    EXPECT_EQ(viaExport, direct);
    EXPECT_EQ(viaExport.size(), 1u);
}

} // namespace
