// Changing an action part's command: the exact command strings with their undo marks, the
// owned text object deleted and a shared link only cleared, one undo restoring everything
// and a redo repeating it; the pause default and the first character of command 23.
#include "ActionTestGame.h"
#include "data/game/TTextRef.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/commands/EditorCommandSystem.h"

namespace {

using namespace action_fixture;

// Each test lets the page change a part's command and then checks the trail it leaves: the command
// strings in the history, their group marks and the state of the game. In the marks 1 opens an
// undo group, 0 continues it and 2 closes it, so a single undo takes back everything between.
// Parts are prepared by direct writes, which stay outside the command queue and are not undone.
class SetCommand : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        page = new EditorActionPartProperties;
        Adopt(root, page);
        SetLanguageText("#CmdActionPartModified%s", "Modified %s");
    }
    // Gives the object's id in the form the command strings use, so that expected strings can be
    // put together from it.
    std::string Text(const TQelObjRef& object) { return WxStringToUtf8(GetObjectIdText(object)); }

    EditorActionPartProperties* page = nullptr;
};

TEST_F(SetCommand, OwnedTextIsDeletedSharedLinkClearedAndOneUndoRestoresAll) {
    TQelObjRef part = NewPart(kSay);
    // The text is linked as owned (third argument true), the door as shared (false). This
    // difference alone decides below between deleting the object and clearing the link.
    const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
    part.StoreLink(XmlId::ActionPartLink, text, true, false);
    part.StoreLink(XmlId::ActionPartAltLink, door, false, false);
    part.SetInt(XmlId::ActionPartAltInt, 9, 0);
    part.SetName(TUtf8String("old name"));
    settings.WriteInt(u"General/DefaultPause", 750);
    page->SetObject(part);
    // Taken after all direct writes, since undo can only return to this point. The text's id is
    // also read now, because the object is gone after the change.
    const std::string before = Snapshot();
    const std::string textRef = Text(text);

    page->SetCommand(part, kPause, false);
    FlushLinkNotifications();
    const std::string p = Text(part);
    // The order counts: the command first, then the numbers, the path, the two links and the name
    // last. The path is cleared although this test never set one, while the alternative number is
    // written because it goes from 9 to 0.
    EXPECT_EQ(History(), (std::vector<std::string>{
                             "setValue(VActionPartCommand,30,'" + p + "')",
                             "setValue(VActionPartInt,750,'" + p + "')",
                             "setValue(VActionPartAltInt,0,'" + p + "')",
                             "clearValue(VActionPartPath,'" + p + "')",
                             "deleteObject('" + textRef + "')",
                             "clearValue(VActionPartAltLink,'" + p + "')",
                             "setName('" + p + "','Pause a while')",
                         }));
    ASSERT_EQ(Marks().size(), 7u);
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 2}));
    EXPECT_TRUE(Find(text.GetId()).IsEmpty());
    EXPECT_FALSE(Find(door.GetId()).IsEmpty()); // shared: only unlinked
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartAltLink).IsEmpty());
    EXPECT_EQ(part.GetInt(XmlId::ActionPartInt), 750);
    const std::string after = Snapshot();

    // Undo has to bring back the deleted text object along with the values and the shared link, or
    // the snapshots would differ.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(SetCommand, PauseDefaultsTo500AndEqualValuesAreNotWritten) {
    TQelObjRef part = NewPart(kChoice);
    // The part already holds the default of 500, so no command may be written for it. The comma in
    // the searched text ends the field name and keeps longer names from matching.
    part.SetInt(XmlId::ActionPartInt, 500, 0);
    page->SetCommand(part, kPause, false);
    for (const std::string& text : History())
        EXPECT_EQ(text.find("VActionPartInt,"), std::string::npos) << text;
    EXPECT_EQ(part.GetInt(XmlId::ActionPartInt), 500);
}

TEST_F(SetCommand, TheSameCommandStillResetsValuesAndTheInitialValuesComeFromTheDefinition) {
    TQelObjRef part = NewPart(kChoice);
    page->SetObject(part);
    // Choosing the command the part already has is not skipped: the numbers return to the
    // definition's 4 and 1, and the path is cleared.
    page->SetCommand(part, kChoice, false);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartInt), 4);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartAltInt), 1);
    EXPECT_NE(std::find(History().begin(), History().end(), "clearValue(VActionPartPath,'" + Text(part) + "')"),
              History().end());
}

TEST_F(SetCommand, CommandTwentyThreeTakesTheFirstCharacterOnlyWithoutAnAlternativeLink) {
    const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    game.GetGameObject().StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    TQelObjRef fresh = NewPart(kPause);
    page->SetCommand(fresh, kSay, false);
    EXPECT_EQ(fresh.GetLink(XmlId::ActionPartAltLink), hero);

    TQelObjRef linked = NewPart(kPause);
    linked.StoreLink(XmlId::ActionPartAltLink, key, false, false);
    // The old link to the key is cleared, yet the hero does not take its place: whether to fill in
    // the first character depends on the link as it was before the reset.
    page->SetCommand(linked, kSay, false);
    EXPECT_TRUE(linked.GetLink(XmlId::ActionPartAltLink).IsEmpty());
}

TEST_F(SetCommand, InAnOpenGroupTheFirstCommandCarriesNoMark) {
    TQelObjRef part = NewPart(kPause);
    ASSERT_TRUE(ExecuteCommandString(wxString(u"setValue(VActionPartDisabled,true,'") + GetObjectIdText(part) + u"')", nullptr,
                                     TCommand::kGroupFirst, wxString()));
    // The group is already open, so the last argument is true and the first command of the change
    // gets 0 where it would otherwise get 1. The final 2 closes the group, and one undo takes back
    // both the new command and the disabled flag.
    page->SetCommand(part, kChoice, true);
    EXPECT_EQ(Marks().front(), 1);
    EXPECT_EQ(Marks()[1], 0);
    EXPECT_EQ(Marks().back(), 2);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), kPause);
    EXPECT_FALSE(part.GetBool(XmlId::ActionPartDisabled));
}

TEST_F(SetCommand, CommandZeroOnlyRereadsTheCombo) {
    TQelObjRef part = NewPart(kPause);
    page->SetObject(part);
    page->SetCommand(part, 0, false);
    // The queue is still empty, which also shows that NewPart does not go through it.
    EXPECT_EQ(Queue().Count(), 0);
}

} // namespace
