// The edit functions of the dialog, way-system and audio-bus trees and the hooks of the
// object lists: each edit is one undo step, follow-up dialogs come and go with their parts,
// and part numbers stay in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/TTextRef.h"
#include "editor/commands/AudioBusCommands.h"
#include "editor/commands/DialogTreeCommands.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/commands/SceneWayCommands.h"
#include "editor/objects/LanguageTexts.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Calls the functions behind the tree menus and list hooks directly and reads the outcome from the
// game and the command queue. The fixture's own objects are made straight in the game, so they add
// no undo steps and keep unnumbered names until an edit renumbers their dialog. The tests then go
// back with EditorUndo, where one call has to take back a whole edit even if it touched several
// objects. Removals are announced through the link notification queue, so a test flushes it before
// it looks for an object that should be gone.
class ListTreeCommandsTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
        first = AddPart(dialog, "Hello");
    }
    // Name and text start out the same and without a number. A name such as "1. Hello" later
    // therefore shows that an edit renumbered the part, and plain "Hello" that undo put the old
    // name back.
    TQelObjRef AddPart(const TQelObjRef& owner, const char* text) {
        TQelObjRef made = game.CreateObject(TableId::DialogParts, owner, XmlId::DialogDialogParts, false);
        TTextRef(made.GetLink(XmlId::DialogPartText)).GetOrAddLanguageEntry(GetCurrentLanguage()).text =
            TUtf8String(text);
        made.SetName(TUtf8String(text));
        return made;
    }
    // The parts are read in display order, so the result shows moves as well as names.
    std::vector<std::string> PartNames(const TQelObjRef& owner) {
        std::vector<TQelObjRef> parts;
        owner.GetLinks(XmlId::DialogDialogParts, 1, parts);
        std::vector<std::string> names;
        for (const TQelObjRef& part : parts)
            names.push_back(part.GetName().ToStdString());
        return names;
    }
    // Looks the object up by its id instead of asking a reference that was taken before the
    // deletion.
    bool Exists(const TObjectId& id) { return Find(id).IsSet(); }

    TQelObjRef hero, dialog, first;
};

TEST_F(ListTreeCommandsTest, AddingUnderAPartMakesItsFollowUpDialogInOneStep) {
    // The part has no follow-up dialog yet, so this call makes the dialog, names it after the part
    // and puts a first part into it. The second call below finds the dialog and only adds to it.
    AddDialogPart(first);
    const TQelObjRef next = first.GetLink(XmlId::DialogPartNextDialog);
    ASSERT_TRUE(next.IsSet());
    EXPECT_EQ(next.GetName().ToStdString(), "Hello");
    EXPECT_EQ(PartNames(next), std::vector<std::string>{"1.1. "});
    AddDialogPart(first);
    EXPECT_EQ(PartNames(next), (std::vector<std::string>{"1.1. ", "1.2. "}));
    // The id is noted while the dialog still exists, because the check after the second undo has
    // to look for an object that is gone.
    const TObjectId nextId = next.GetId();

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(PartNames(next), std::vector<std::string>{"1.1. "});
    ASSERT_TRUE(EditorUndo()); // the dialog and its first part together
    FlushLinkNotifications();
    EXPECT_FALSE(Exists(nextId));
    EXPECT_FALSE(first.GetLink(XmlId::DialogPartNextDialog).IsSet());
    EXPECT_EQ(first.GetName().ToStdString(), "Hello");
}

// A follow-up dialog doesn't stay behind empty: deleting its only part deletes the dialog too.
// Both go in one step, so a single undo brings back the dialog under its old id with the part in
// it.
TEST_F(ListTreeCommandsTest, DeletingTheLastPartOfAFollowUpDialogTakesTheDialog) {
    AddDialogPart(first);
    const TQelObjRef next = first.GetLink(XmlId::DialogPartNextDialog);
    std::vector<TQelObjRef> inner;
    next.GetLinks(XmlId::DialogDialogParts, 1, inner);
    ASSERT_EQ(inner.size(), 1u);
    const TObjectId nextId = next.GetId();
    DeleteDialogPart(inner.front());
    FlushLinkNotifications();
    EXPECT_FALSE(Exists(nextId));
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Exists(nextId));
    EXPECT_EQ(PartNames(Find(nextId)).size(), 1u);

    const TQelObjRef second = AddPart(dialog, "Two");
    const TQelObjRef third = AddPart(dialog, "Three");
    DeleteDialogPart(second);
    FlushLinkNotifications();
    // Deleting the middle part closes the gap, so "Three" becomes number 2 and "Hello" gets its
    // number as well. The undo below has to return these names along with the deleted part.
    EXPECT_EQ(PartNames(dialog), (std::vector<std::string>{"1. Hello", "2. Three"}));
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(PartNames(dialog), (std::vector<std::string>{"Hello", "Two", "Three"}));
    (void)third;
}

TEST_F(ListTreeCommandsTest, RenamesAndMovesKeepPartsAndDialogsInStep) {
    const TQelObjRef second = AddPart(dialog, "Two");
    const int32_t before = Queue().GetCurrentIndex();
    // True moves a part up and false moves it down. The first part can't go up nor the last one
    // down, and such a move must not leave an empty step in the history.
    MoveDialogPart(first, true);
    MoveDialogPart(second, false);
    EXPECT_EQ(Queue().GetCurrentIndex(), before); // nothing at either end

    MoveDialogPart(second, true);
    EXPECT_EQ(PartNames(dialog), (std::vector<std::string>{"1. Two", "2. Hello"}));
    // The swap and the new names of both parts are taken back together.
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(PartNames(dialog), (std::vector<std::string>{"Hello", "Two"}));

    RenameDialogPart(dialog, u"Talk");
    // The undone move had brought the index back to its starting value, so one more means that the
    // rename took a single command. This dialog belongs to the character, so there is no part to
    // rename with it.
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
    AddDialogPart(first);
    const TQelObjRef next = first.GetLink(XmlId::DialogPartNextDialog);
    // The quotes check that the name gets through intact. The part and its follow-up dialog have
    // to keep the same name, so both change here and one undo restores both.
    RenameDialogPart(first, u"Ask 'why'");
    EXPECT_EQ(first.GetName().ToStdString(), "Ask 'why'");
    EXPECT_EQ(next.GetName().ToStdString(), "Ask 'why'");
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(first.GetName().ToStdString(), "Hello");
    EXPECT_EQ(next.GetName().ToStdString(), "Hello");
}

// The scene's current way system is set only while there is none. The first one added is selected,
// the second leaves that choice alone, and an action area goes into a list of its own.
TEST_F(ListTreeCommandsTest, TheFirstWaySystemOfASceneBecomesCurrent) {
    AddSceneWayItem(hall, TableId::WaySystems);
    std::vector<TQelObjRef> systems;
    hall.GetLinks(XmlId::SceneWaySystems, 1, systems);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(hall.GetLink(XmlId::SceneCurrentWaySystem), systems[0]);
    AddSceneWayItem(hall, TableId::WaySystems);
    EXPECT_EQ(hall.GetLink(XmlId::SceneCurrentWaySystem), systems[0]);
    AddSceneWayItem(hall, TableId::ActionAreas);
    EXPECT_EQ(hall.GetListCount(XmlId::SceneActionAreas), 1);
    // Three additions were made, so three undos have to empty the scene again, taken from the
    // newest back to the first.
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorUndo()); // the first way system and its selection are one step
    FlushLinkNotifications();
    EXPECT_EQ(hall.GetListCount(XmlId::SceneWaySystems), 0);
    EXPECT_FALSE(hall.GetLink(XmlId::SceneCurrentWaySystem).IsSet());
}

TEST_F(ListTreeCommandsTest, AudioMenusOfferTheKindsOfTheirTree) {
    const TQelObjRef game0 = game.GetGameObject();
    // The field alone is not enough: for a table that the audio trees don't hold, the menu stays
    // empty.
    EXPECT_TRUE(AudioBusMenuEntries(game0, TableId::Scenes, XmlId::GameAudioMixLinks).empty());
    const auto mixer = AudioBusMenuEntries(game0, TableId::AudioBusses, XmlId::GameAudioMixLinks);
    ASSERT_EQ(mixer.size(), 2u);
    EXPECT_EQ(mixer[0].label, "Bus");
    // Each entry carries the function that makes its object, so calling it does what choosing the
    // menu item would. Calling it twice shows that buses may share a name, since both are called
    // "Mixer".
    mixer[0].create();
    mixer[0].create();
    std::vector<TQelObjRef> buses;
    game0.GetLinks(XmlId::GameAudioMixLinks, 1, buses);
    ASSERT_EQ(buses.size(), 2u);
    EXPECT_EQ(buses[0].GetName().ToStdString(), "Mixer");
    EXPECT_EQ(buses[1].GetName().ToStdString(), "Mixer");
    EXPECT_EQ(buses[1].GetInt(XmlId::AudioBusType), 1);
    // A bus below a mixer gets the mixer menu too.
    EXPECT_EQ(AudioBusMenuEntries(buses[0], TableId::AudioBusses, XmlId::AudioBusLinks).size(), 2u);

    const auto containers = AudioBusMenuEntries(game0, TableId::AudioBusses, XmlId::GameAudioContainerLinks);
    ASSERT_EQ(containers.size(), 6u);
    // The entry's label and the name of the new object are different texts: this one creates
    // "Random". The object's type is 2, which is checked below.
    EXPECT_EQ(containers[2].label, "Random/Sequence Container");
    containers[2].create();
    buses.clear();
    game0.GetLinks(XmlId::GameAudioContainerLinks, 1, buses);
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0].GetName().ToStdString(), "Random");
    EXPECT_EQ(buses[0].GetInt(XmlId::AudioBusType), 2);
    DeleteAudioBus(buses[0]);
    FlushLinkNotifications();
    EXPECT_EQ(game0.GetListCount(XmlId::GameAudioContainerLinks), 0);
}

// The first action is set up with the automatic part switched off and the second with it switched
// on, so that the two runs can be compared.
TEST_F(ListTreeCommandsTest, NewActionsAndItemsGetTheirFirstParts) {
    const TQelObjRef action =
        game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const int32_t before = Queue().GetCurrentIndex();
    InitNewAction(action);
    EXPECT_EQ(action.GetInt(XmlId::ActionExecutionType), -1);
    EXPECT_EQ(action.GetListCount(XmlId::ActionActionParts), 0);

    settings.WriteBool(u"General/AutoCreateTextActionPart", true);
    const TQelObjRef second =
        game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const int32_t between = Queue().GetCurrentIndex();
    InitNewAction(second);
    std::vector<TQelObjRef> parts;
    second.GetLinks(XmlId::ActionActionParts, 1, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartCommand), 23);
    // The first difference counts the commands of a setup without a part, the second those of a
    // setup with one. They are equal, so the part was made without adding a command of its own.
    EXPECT_EQ(Queue().GetCurrentIndex() - between, between - before); // no command for the part

    // An unset action has to be accepted; the call must simply return.
    InitNewAction(TQelObjRef());
    action.SetInt(XmlId::ActionExecutionType, 5, 0);
    action.SetName(TUtf8String("Mine"));
    EXPECT_EQ(GetActionRowLabel(action).ToUtf8(), "Mine");
    // A kind without a generated name for the type (here none at all) keeps the author's name.
    action.SetInt(XmlId::ActionExecutionType, 6, 0);
    EXPECT_EQ(GetActionRowLabel(action).ToUtf8(), "Mine");

    // The new animation is owned by the item and is also set as its animation link, which the two
    // checks below test separately.
    AddItemAnimation(key);
    const TQelObjRef made = key.GetLink(XmlId::ObjectAnimation);
    ASSERT_TRUE(made.IsSet());
    EXPECT_EQ(made.GetParent(), key);

    // An unset text gives an empty label. Otherwise the label is the number from the text's id
    // followed by its words in the current language.
    EXPECT_EQ(GetTextRowLabel(TQelObjRef()).ToUtf8(), "");
    const TQelObjRef text = key.GetLink(XmlId::ObjectName);
    TTextRef(text).GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String("Key");
    EXPECT_EQ(GetTextRowLabel(text).ToUtf8(), "Id: " + std::to_string(text.GetId().id) + " - Key");
}

} // namespace
