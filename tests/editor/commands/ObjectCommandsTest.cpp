// createObject, duplicateObject and deleteObject: the objects they make and take, their names,
// and undo and redo that bring back the very same objects with their ids, values and links.
#include <gtest/gtest.h>

#include "data/game/TQuelvarineClipboard.h"
#include "editor/commands/EditorCommand.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "lua/TScriptValue.h"
#include "platform/EventHandler.h"
#include "script/commands/CommandRegistry.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Runs the object commands as strings or Lua expressions and compares the whole project before and
// after, using Snapshot to catch changes that a check of single fields would miss. Objects made
// through the game itself are only the starting scene and leave no history, while those made by a
// command can be undone and redone. Deleted objects are kept in stores outside the project, so
// undo can return the same ids. Link notifications wait in a queue, and many checks are placed
// before or after a flush on purpose.
class ObjectCommandsTest : public EditorCommandTest {
protected:
    TQelObjRef Child(const TQelObjRef& parent, int32_t field, const char* name) {
        TQelObjRef child = game.CreateObject(TableId::Objects, parent, field, false);
        child.SetName(TUtf8String(name));
        return child;
    }
};

// Counts the events it is handed, so a test can tell whether a link was notified at all and how
// often.
class CountingReceiver : public EventHandler {
public:
    bool HandleEvent(Event*) override {
        ++count;
        return true;
    }
    int count = 0;
};

TEST_F(ObjectCommandsTest, CreateUndoRedoKeepsTheId) {
    const std::string before = Snapshot();
    EXPECT_EQ(Eval("createObject(eObjects," + Ref(hall) + ",VSceneObjects,{flags=1,name='Lamp'}):getName()"),
              "Lamp");
    // A successful creation selects the new object, so the tests use the selection to find out
    // which id it was given.
    const TObjectId made = SelectedObjectId();
    ASSERT_TRUE(Find(made).IsSet());
    EXPECT_EQ(GetCommandResult().GetObject().GetId(), made);
    const std::string created = Snapshot();

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_FALSE(Find(made).IsSet());
    EXPECT_EQ(SelectedObjectId(), TObjectId()); // nothing was selected before
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(Find(made).GetName().ToStdString(), "Lamp");
    EXPECT_EQ(SelectedObjectId(), made);
    // Comparing with the state after the first run shows that redo returned the same object and
    // didn't make a second one with a new id.
    EXPECT_EQ(Snapshot(), created);
    // Undo and redo within one pass, before any flush.
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), created);
}

// The removal that undoing a creation announces is the undo's own write: back at the saved
// point the project reads as unmodified, also once the removal is delivered.
TEST_F(ObjectCommandsTest, UndoingACreationBackToTheSavedPointLeavesNothingToSave) {
    // The fixture's own objects were just added, so the project is marked as saved here to make
    // this the point that undo must come back to.
    game.SetModified(false);
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects,{flags=1,name='Lamp'})"));
    EXPECT_TRUE(game.IsModified());
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_FALSE(game.IsModified());
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_TRUE(game.IsModified());
}

TEST_F(ObjectCommandsTest, CreateRefusesWhatMakesNoObject) {
    LogRecorder log(LOG_WARNING);
    // The door is selected first, so a refused creation that cleared or moved the selection would
    // be noticed below.
    SelectedObjectId() = door.GetId();
    // Each line fails for another reason: a table that doesn't exist, an action in a list that
    // holds scene objects, a field that isn't a link, and a table that can't be created this way.
    // None of them may leave an entry in the history.
    EXPECT_FALSE(Run("createObject(99," + Ref(hall) + ",VSceneObjects)"));
    EXPECT_FALSE(Run("createObject(eActions," + Ref(hall) + ",VSceneObjects)"));
    EXPECT_FALSE(Run("createObject(eObjects," + Ref(hall) + ",VObjectScale)"));
    EXPECT_FALSE(Run("createObject(eLanguages," + Ref(hall) + ")"));
    EXPECT_EQ(SelectedObjectId(), door.GetId());
    EXPECT_EQ(Queue().Count(), 0);
}

// A new character speaks and offers its choices in the game's first font; without a font it
// gets none.
TEST_F(ObjectCommandsTest, ANewCharacterTakesTheGamesFirstFont) {
    const TQelObjRef gameObject = game.GetGameObject();
    ASSERT_TRUE(Run("createObject(eCharacters)"));
    const TQelObjRef bare = Find(SelectedObjectId());
    ASSERT_TRUE(bare.IsSet());
    EXPECT_TRUE(bare.GetLink(XmlId::CharacterFont).IsEmpty());

    ASSERT_TRUE(Run("createObject(eFonts,'(-1,1)',VGameFontLinks,{flags=1,name='Speech'})"));
    ASSERT_TRUE(Run("createObject(eFonts,'(-1,1)',VGameFontLinks,{flags=1,name='Other'})"));
    std::vector<TQelObjRef> fonts;
    // Two fonts are made so that the test can tell the first in sorted order from just any font.
    gameObject.GetLinksSorted(XmlId::GameFontLinks, fonts);
    ASSERT_EQ(fonts.size(), 2u);
    ASSERT_TRUE(Run("createObject(eCharacters)"));
    const TQelObjRef speaker = Find(SelectedObjectId());
    for (const int32_t field :
         {XmlId::CharacterFont, XmlId::CharacterActiveDialogFont, XmlId::CharacterInactiveDialogFont})
        EXPECT_EQ(speaker.GetLink(field), fonts.front()) << field;
    // Of the character's font links this one stays empty, so the first font is not simply put into
    // every font field.
    EXPECT_TRUE(speaker.GetLink(XmlId::CharacterActiveUsedDialogFont).IsEmpty());
    // Undo and redo bring the very same character back with its font.
    const TObjectId made = speaker.GetId();
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Find(made).GetLink(XmlId::CharacterFont), fonts.front());
}

// The game's action links take an action of any table's kind: they are declared without one.
TEST_F(ObjectCommandsTest, CreateFillsALinkFieldDeclaredForAnyTable) {
    ASSERT_TRUE(Run("createObject(eActions,'(-1,1)',VGameRightClickAction)"));
    FlushLinkNotifications();
    const TQelObjRef action = game.GetGameObject().GetLink(XmlId::GameRightClickAction);
    ASSERT_FALSE(action.IsEmpty());
    EXPECT_EQ(action.GetId().table, TableId::Actions);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(game.GetGameObject().GetLink(XmlId::GameRightClickAction).IsEmpty());
}

TEST_F(ObjectCommandsTest, DefaultAndUniqueNames) {
    // The language text stored under "Object" gives the stem of default names. Counting starts at
    // 0, so the first is "Thing0".
    SetLanguageText("Object", "Thing");
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects)"));
    EXPECT_EQ(Find(SelectedObjectId()).GetName().ToStdString(), "Thing0");
    ASSERT_TRUE(Run("createObject(eObjects," + Ref(hall) + ",VSceneObjects)"));
    EXPECT_EQ(Find(SelectedObjectId()).GetName().ToStdString(), "Thing1");
    ClearLanguageTexts();

    // A number at the end of the proposed name is cut off, and the stem is used if it is free.
    // "Door2" becomes "Door" when only "Door2" exists, and "Door3" when "Door", "Door1" and
    // "Door2" are taken. For "42" nothing is left as the stem, so the name is empty, or "1" if a
    // sibling already has an empty name.
    const struct {
        std::vector<const char*> siblings;
        const char* proposed;
        const char* unique;
    } cases[] = {
        {{"Door", "Door1", "Door2"}, "Door2", "Door3"},
        {{"Door2"}, "Door2", "Door"},
        {{"Other"}, "42", ""},
        {{""}, "42", "1"},
        {{"door"}, "door", "door1"},
        {{"Dör", "Dör1"}, "Dör", "Dör2"},
    };
    for (const auto& c : cases) {
        // Each row gets a scene of its own, so the siblings of earlier rows can't take up names.
        const TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        for (const char* name : c.siblings)
            Child(scene, XmlId::SceneObjects, name);
        EXPECT_EQ(
            WxStringToUtf8(MakeUniqueSiblingName(scene, XmlId::SceneObjects, Utf8ToWxString(c.proposed))),
            c.unique)
            << c.proposed;
    }
    // Not a link list: unchanged.
    EXPECT_EQ(WxStringToUtf8(MakeUniqueSiblingName(door, XmlId::ObjectScale, u"Door2")), "Door2");
}

TEST_F(ObjectCommandsTest, LabelsNameObjectsByTableAndOwner) {
    EXPECT_EQ(WxStringToUtf8(GetObjectLabelText(door.GetId())), "Object \"Door\"");
    EXPECT_EQ(WxStringToUtf8(GetObjectLabelText(TObjectId(999, TableId::Objects))), "<invalid object>");
    EXPECT_EQ(WxStringToUtf8(GetObjectLabelText(TObjectId(-1, -1))), "Game");
    // No language text is set for this command, so the label shows the plain key, followed
    // directly by the label of the object.
    Run("setValue(VObjectDirection,1," + Ref(door) + ")");
    EXPECT_EQ(WxStringToUtf8(static_cast<EditorCommand*>(Queue().GetCommand(0))->GetUndoLabel()),
              "CmdSetValueObjectDirectionObject \"Door\"");
}

TEST_F(ObjectCommandsTest, DuplicateCopiesTheTreeUnderAUniqueName) {
    // Gives the door a link to its own animation. A copy that kept the link as it was would point
    // at the original door's animation, which the check further down rules out.
    ASSERT_TRUE(Run("setValue(VObjectSnoopAnimation," + Ref(animation) + "," + Ref(door) + ")"));
    EXPECT_EQ(Eval("duplicateObject(" + Ref(door) + ",'Door'):getName()"), "Door1");
    const TQelObjRef copy = Find(SelectedObjectId());
    ASSERT_TRUE(copy.IsSet());
    EXPECT_NE(copy.GetId(), door.GetId());
    std::vector<TQelObjRef> animations;
    copy.GetLinks(XmlId::ObjectAnimations, 0, animations);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_NE(animations[0].GetId(), animation.GetId());
    // Links among the copied objects point at the copies.
    EXPECT_EQ(copy.GetLink(XmlId::ObjectSnoopAnimation).GetId(), animations[0].GetId());
    const std::string duplicated = Snapshot();
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_FALSE(Find(copy.GetId()).IsSet());
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(Snapshot(), duplicated);

    // The game object has no parent to take a copy.
    EXPECT_EQ(Eval("duplicateObject('(-1,0)','X')"), "false");
}

// The deleted cabinet is tied into the project from several sides: it owns a drawer with a changed
// value, the key links to that drawer, and the game's item list names the cabinet. All of this has
// to return with a single undo.
TEST_F(ObjectCommandsTest, DeleteAndUndoRestoreTheSubtreeAndTheLinksToIt) {
    // Between its siblings; last in the list that refers to it, where a restored link goes.
    const TQelObjRef cabinet = Child(hall, XmlId::SceneObjects, "Cabinet");
    const TQelObjRef drawer = game.CreateObject(TableId::Animations, cabinet, XmlId::ObjectAnimations, false);
    const TQelObjRef lamp = Child(hall, XmlId::SceneObjects, "Lamp");
    ASSERT_TRUE(Run("setValue(VAnimationNumberOfLoops,4," + Ref(drawer) + ")"));
    ASSERT_TRUE(Run("setValue(VObjectSnoopAnimation," + Ref(drawer) + "," + Ref(key) + ")"));
    ASSERT_TRUE(Run("setValue(VGameItems,{" + Ref(lamp) + "," + Ref(cabinet) + "}," +
                    Ref(game.GetGameObject()) + ")"));
    const std::string before = Snapshot();
    const TObjectId cabinetId = cabinet.GetId(), drawerId = drawer.GetId();

    ASSERT_TRUE(Run("deleteObject(" + Ref(cabinet) + ")"));
    FlushLinkNotifications();
    EXPECT_FALSE(Find(cabinetId).IsSet());
    EXPECT_FALSE(Find(drawerId).IsSet());
    // The key itself isn't deleted, but its link led into the deleted subtree and must be empty,
    // not left pointing at an id that is gone.
    EXPECT_TRUE(key.GetLink(XmlId::ObjectSnoopAnimation).IsEmpty());

    ASSERT_TRUE(EditorUndo());
    // The project is compared right after the undo, without a flush, so the links have to be back
    // by then and not only after the notifications are delivered.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(key.GetLink(XmlId::ObjectSnoopAnimation).GetId(), drawerId);
    EXPECT_EQ(Find(drawerId).GetInt(XmlId::AnimationNumberOfLoops), 4);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_FALSE(Find(cabinetId).IsSet());
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), before);
}

// A container's chain of blocks of one name, each linking to the one before, deleted block by
// block or whole and brought back: each undo gives back the saved project of before, links
// between blocks parked by different deletions included, and each redo the one after.
TEST_F(ObjectCommandsTest, BlocksOfOneChainComeBackAsTheyWereSaved) {
    const TQelObjRef container =
        game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    std::vector<TObjectId> chain;
    for (int i = 0; i < 12; ++i) {
        const TQelObjRef block = game.CreateObject(TableId::Blocks, container, XmlId::BlockContainerBlocks, false);
        block.SetName(TUtf8String("Block"));
        // Each block links to the one before it, so deleting single blocks cuts links whose two
        // ends may be put away by different commands.
        if (i > 0) block.AddLink(XmlId::BlockLinks, Find(chain.back()), false);
        chain.push_back(block.GetId());
    }
    const TObjectId containerId = container.GetId();
    // Indices into the chain; -1 is the container.
    const struct {
        const char* what;
        std::vector<int> deleted;
    } cases[] = {{"the container", {-1}},
                 {"front to back", {0, 1, 2, 3}},
                 {"back to front", {11, 10, 9}},
                 {"scattered, then the container", {5, 0, 7, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Snapshot();
        for (int index : c.deleted) {
            // The object is looked up again for each deletion, because earlier cases have deleted
            // and restored the same ids.
            ASSERT_TRUE(Run("deleteObject(" + Ref(Find(index < 0 ? containerId : chain[size_t(index)])) + ")"));
            FlushLinkNotifications();
        }
        const std::string after = Snapshot();
        EXPECT_NE(after, before);
        for (size_t k = 0; k < c.deleted.size(); ++k)
            ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), before);
        for (size_t k = 0; k < c.deleted.size(); ++k)
            ASSERT_TRUE(EditorRedo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), after);
        // The second round of undos checks that redo stored the objects again as completely as the
        // first deletion did. It also returns the project to its starting state for the next case.
        for (size_t k = 0; k < c.deleted.size(); ++k)
            ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ObjectCommandsTest, RestoredObjectsKeepTheirPlaceAndLinksToThemGoLast) {
    const TQelObjRef lamp = Child(hall, XmlId::SceneObjects, "Lamp");
    const TObjectId doorId = door.GetId();
    const int32_t order = door.GetOrder();
    // The door is put first in the item list on purpose. After the undo it comes last there,
    // because a restored link is added at the end, while its owner's list puts it back in its old
    // place.
    ASSERT_TRUE(
        Run("setValue(VGameItems,{" + Ref(door) + "," + Ref(lamp) + "}," + Ref(game.GetGameObject()) + ")"));
    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    ASSERT_TRUE(EditorUndo());
    std::vector<TQelObjRef> items;
    game.GetGameObject().GetLinks(XmlId::GameItems, 0, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetId(), lamp.GetId());
    EXPECT_EQ(items[1].GetId(), doorId);
    // Its parent's list holds it where it was, with its order number.
    std::vector<TQelObjRef> objects;
    hall.GetLinks(XmlId::SceneObjects, 0, objects);
    EXPECT_EQ(objects.front().GetId(), doorId);
    EXPECT_EQ(Find(doorId).GetOrder(), order);
}

TEST_F(ObjectCommandsTest, DeleteRefusesTheGameAndTheAnyObject) {
    const TObjectId doorId = door.GetId();
    const std::string before = Snapshot();
    // The targets are the game object, another id in the same table and an empty string. Each call
    // has to return false and leave the project unchanged, also once the queued notifications are
    // delivered.
    for (const char* target : {"'(-1,0)'", "'(-1,5)'", "''"}) {
        EXPECT_EQ(Eval(std::string("deleteObject(") + target + ")"), "false") << target;
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), before) << target;
    }
    // The second call finds the door gone: nothing to park, still an entry of the history.
    EXPECT_EQ(Eval("deleteObject(" + Ref(door) + ") or deleteObject(" + Ref(door) + ")"), "false");
    // The three refused calls and the two for the door each left an entry, which makes five.
    EXPECT_EQ(Queue().Count(), 5);
    LogRecorder log(LOG_ERROR);
    // The newest entry is the call that found the door gone, so it has nothing to undo and reports
    // an error. The history still steps past it, which lets the next undo reach the real deletion.
    EXPECT_FALSE(EditorUndo());
    EXPECT_EQ(log.Lines().front(), "Can't undo 'deleteObject', command has not yet been done.");
    EXPECT_TRUE(EditorUndo());
    EXPECT_TRUE(Find(doorId).IsSet());
}

TEST_F(ObjectCommandsTest, ManyReferrersAreNotToldOneByOne) {
    // The two counts lie on either side of the limit: with 99 referrers the restored link is
    // announced, with 100 it no longer is.
    for (int count : {99, 100}) {
        const TQelObjRef target = Child(hall, XmlId::SceneObjects, "Target");
        std::vector<TQelObjRef> holders;
        for (int i = 0; i < count; ++i) {
            holders.push_back(Child(hall, XmlId::SceneObjects, "Holder"));
            holders.back().AddLink(XmlId::ObjectSnoopAnimation, target, false);
        }
        auto* link = new TQelLink(holders.front(), XmlId::ObjectSnoopAnimation);
        CountingReceiver receiver;
        link->receivers[2] = &receiver;
        link->SetActive(true);
        ASSERT_TRUE(Run("deleteObject(" + Ref(target) + ")"));
        FlushLinkNotifications();
        // The deletion may have notified the receiver as well, so the count starts again here and
        // holds only what the undo announces.
        receiver.count = 0;
        ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(receiver.count, count < 100 ? 1 : 0) << count;
        // The link still points at the receiver, which ends with this pass of the loop, so it has
        // to be deleted first.
        TQelLink::Delete(link);
    }
}

TEST_F(ObjectCommandsTest, QueuedDeletionsAreReleasedAtShutdown) {
    // An undo delivers what it announces; the deletion after it waits in the queue.
    ASSERT_TRUE(Run("createObject(eActions)"));
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    EXPECT_GT(GetQueuedLinkNotificationCount(), 0u);
    // The count is taken while both stores exist. They are projects too, so the shutdown must
    // lower it by exactly two; a project still held by a queued deletion would show up as a
    // difference.
    const int32_t projects = TQuelvarine::GetLiveProjectCount();
    ShutdownEditorCommandSystem();
    EXPECT_EQ(GetQueuedLinkNotificationCount(), 0u);
    EXPECT_EQ(DeletedObjectsStore(), nullptr);
    EXPECT_EQ(TQuelvarine::GetLiveProjectCount(), projects - 2); // the two stores
    // Starts the command system again, so that TearDown finds it running as after any other test.
    InitEditorCommandSystem(&game);
}

} // namespace
