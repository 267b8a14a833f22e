// insertValue, removeValue, changeOrder, moveObject, setName, selectObject, addLink, removeLink,
// clearValue and getString: what each changes, what each refuses, and undo and redo compared
// with the whole project as its file would be written.
#include <gtest/gtest.h>

#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LanguageTexts.h"
#include "lua/TScriptValue.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Extends the base project to two scenes: Hall holds Door, Key and Lamp in that order, Garden
// holds Rock. The expected name lists in the tests depend on this order of creation.
class DataCommandsTest : public EditorCommandTest {
protected:
    // The base has to run first, as it provides the game and the hall used here. The revision 77
    // is set so that an object touched by a command can be told by its last-modified value.
    void SetUp() override {
        EditorCommandTest::SetUp();
        game.SetRevision(77);
        lamp = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        lamp.SetName(TUtf8String("Lamp"));
        garden = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        garden.SetName(TUtf8String("Garden"));
        rock = game.CreateObject(TableId::Objects, garden, XmlId::SceneObjects, false);
        rock.SetName(TUtf8String("Rock"));
    }
    // Undoes the commands queued since the snapshot, checks the project is back, then redoes
    // them and checks it is as it was after them.
    void ExpectUndoRedo(const std::string& before, int32_t steps) {
        // Taken before anything is undone, as it is the state the redo must reach. On success the
        // helper leaves the project as it found it, with the commands redone, so a caller that
        // wants the old state has to undo once more.
        const std::string after = Snapshot();
        // A failing ASSERT leaves just this helper; the calling test goes on.
        for (int32_t i = 0; i < steps; ++i)
            ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), before);
        for (int32_t i = 0; i < steps; ++i)
            ASSERT_TRUE(EditorRedo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), after);
    }
    TQelObjRef lamp, garden, rock;
};

TEST_F(DataCommandsTest, InsertAndRemoveFollowTheIndexRule) {
    LogRecorder log(LOG_WARNING);
    const std::string anim = Ref(animation);
    const std::string before = Snapshot();
    const int32_t revision = animation.GetLastModified();
    // The rows run in order on one list, so each starts from what the row before it left.
    // Fractions are cut toward zero: 2.9 is stored as 2 and -2.9 as -2. An insert index equal to
    // the length appends, as index 1 does on a list of one, while 4 on a list of three is refused.
    // A removal has to name an existing entry, so 3 is refused there as well.
    const struct {
        std::string code;
        bool done;
        const char* message;
        const char* pauses; // AnimationPauses afterwards
    } cases[] = {
        {"insertValue(VAnimationPauses,2.9," + anim + ",{flags=1,index=0})", true, nullptr, "2"},
        {"insertValue(VAnimationPauses,-2.9," + anim + ",{flags=1,index=1})", true, nullptr, "2,-2"},
        {"insertValue(VAnimationPauses,7," + anim + ",{flags=1,index=0})", true, nullptr, "7,2,-2"},
        {"insertValue(VAnimationPauses,7," + anim + ",{flags=1,index=4})", false, "Index out of bounds.",
         "7,2,-2"},
        {"insertValue(VAnimationPauses,7," + anim + ",{flags=1,index=-1})", false, "Index out of bounds.",
         "7,2,-2"},
        {"insertValue(VAnimationPauses,7," + anim + ")", false,
         "Flag 'index' must be specified for insertValue.", "7,2,-2"},
        {"removeValue(VAnimationPauses," + anim + ",{flags=1,index=3})", false, "Index out of bounds.",
         "7,2,-2"},
        {"removeValue(VAnimationPauses," + anim + ",{flags=1,index=1})", true, nullptr, "7,-2"},
        {"insertValue(VAnimationWalkSteps,{x=1,y=2}," + anim + ",{flags=1,index=0})", false,
         "Wrong argument type (point) for field AnimationWalkSteps", "7,-2"},
        {"insertValue(VObjectPolygon,'1,2'," + Ref(door) + ",{flags=1,index=0})", false,
         "Wrong argument type (string) for field ObjectPolygon", "7,-2"},
        {"insertValue(VGameItems," + Ref(door) + ",'(-1,-1)',{flags=1,index=0})", false,
         "Unsupported value-type.", "7,-2"},
        {"removeValue(VGameItems,'(-1,-1)',{flags=1,index=0})", false, "Unsupported list-type.", "7,-2"},
        {"insertValue(VAnimationPauses,1,{flags=1,index=0})", false,
         "Can't execute 'insertValue', there is no currently selected object.", "7,-2"},
    };
    int32_t done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Remembers the log length so that a refusal is known to have logged something itself, and
        // not merely to follow an earlier message.
        const size_t lines = log.Lines().size();
        EXPECT_EQ(Run(c.code), c.done);
        // Adds one for each row that must succeed; four do.
        done += c.done;
        if (c.message) {
            EXPECT_FALSE(log.Matching(c.message).empty());
        }
        if (!c.done) {
            EXPECT_GT(log.Lines().size(), lines);
        }
        TIntList pauses;
        animation.GetIntList(XmlId::AnimationPauses, pauses);
        std::string text;
        for (int32_t p : pauses)
            text += (text.empty() ? "" : ",") + std::to_string(p);
        EXPECT_EQ(text, c.pauses);
    }
    // Refused commands must not enter the history, or the undo steps below would not match the
    // changes.
    EXPECT_EQ(Queue().Count(), done);
    EXPECT_EQ(animation.GetLastModified(), 77);
    ExpectUndoRedo(before, done);
    // The helper has just redone the commands, so they are undone again to see that undo also
    // gives back the old last-modified value in place of 77.
    for (int32_t i = 0; i < done; ++i)
        EditorUndo();
    EXPECT_EQ(animation.GetLastModified(), revision);
}

// Sprite lists are edited where they are stored: the same index rule, the project marked
// modified by each change, and exact undo.
TEST_F(DataCommandsTest, SpriteListEditsFollowTheIndexRule) {
    LogRecorder log(LOG_WARNING);
    const std::string anim = Ref(animation);
    const std::string before = Snapshot();
    // The rows build on each other here too. Index 2 on two sprites appends, 4 and -1 on three are
    // refused, and the removals go on until the list is empty.
    const struct {
        std::string code;
        bool done;
        const char* paths; // AnimationSprites afterwards
    } cases[] = {
        {"insertValue(VAnimationSprites,{path='b.png'}," + anim + ",{flags=1,index=0})", true, "b.png"},
        {"insertValue(VAnimationSprites,{path='a.png'}," + anim + ",{flags=1,index=0})", true, "a.png,b.png"},
        {"insertValue(VAnimationSprites,{path='c.png'}," + anim + ",{flags=1,index=2})", true,
         "a.png,b.png,c.png"},
        {"insertValue(VAnimationSprites,{path='x.png'}," + anim + ",{flags=1,index=4})", false,
         "a.png,b.png,c.png"},
        {"insertValue(VAnimationSprites,{path='x.png'}," + anim + ",{flags=1,index=-1})", false,
         "a.png,b.png,c.png"},
        {"removeValue(VAnimationSprites," + anim + ",{flags=1,index=3})", false, "a.png,b.png,c.png"},
        {"removeValue(VAnimationSprites," + anim + ",{flags=1,index=1})", true, "a.png,c.png"},
        {"removeValue(VAnimationSprites," + anim + ",{flags=1,index=1})", true, "a.png"},
        {"removeValue(VAnimationSprites," + anim + ",{flags=1,index=0})", true, ""},
    };
    int32_t done = 0, refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared before each row, so the flag read afterwards speaks for this row alone: a change
        // sets it and a refusal must leave it unset.
        game.SetModified(false);
        EXPECT_EQ(Run(c.code), c.done);
        done += c.done;
        refused += !c.done;
        EXPECT_EQ(game.IsModified(), c.done);
        // The recorder keeps its lines for the whole test, so the count grows by one with each
        // refusal, and a successful row must not add to it.
        EXPECT_EQ(log.Matching("Index out of bounds.").size(), size_t(refused));
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::string text;
        for (const TSprite& sprite : sprites)
            text += (text.empty() ? "" : ",") + sprite.GetPathRef().ToStdString();
        EXPECT_EQ(text, c.paths);
    }
    EXPECT_EQ(Queue().Count(), done);
    ExpectUndoRedo(before, done);
}

TEST_F(DataCommandsTest, EveryListKindInsertsAndRemovesWithExactUndo) {
    const TQelObjRef condition = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
    const std::string gameRef = "'(-1,-1)'";
    // An empty remove text marks a row whose insert has to be refused. Each other row pairs an
    // insert into an empty or existing list with the removal of the same entry at index 0.
    const struct {
        std::string insert, remove;
    } cases[] = {
        {"insertValue(VAnimationWalkSteps,0.5," + Ref(animation) + ",{flags=1,index=0})",
         "removeValue(VAnimationWalkSteps," + Ref(animation) + ",{flags=1,index=0})"},
        {"insertValue(VAnimationSprites,{path='a.png',pause=3}," + Ref(animation) + ",{flags=1,index=0})",
         "removeValue(VAnimationSprites," + Ref(animation) + ",{flags=1,index=0,flush=true})"},
        {"insertValue(VObjectPolygon,{x=1,y=2}," + Ref(door) + ",{flags=1,index=0})",
         "removeValue(VObjectPolygon," + Ref(door) + ",{flags=1,index=0})"},
        {"insertValue(VGameActionTextRect,{x=1,y=2,width=3,height=4}," + gameRef + ",{flags=1,index=0})", ""},
        {"insertValue(VSceneSavegameAreas,{x=1,y=2,width=3,height=4}," + Ref(hall) + ",{flags=1,index=0})",
         "removeValue(VSceneSavegameAreas," + Ref(hall) + ",{flags=1,index=0})"},
        {"insertValue(VConditionSettings,'a'," + Ref(condition) + ",{flags=1,index=0})",
         "removeValue(VConditionSettings," + Ref(condition) + ",{flags=1,index=0})"},
        {"insertValue(VGameAdditionalFolders,'data/x'," + gameRef + ",{flags=1,index=0})",
         "removeValue(VGameAdditionalFolders," + gameRef + ",{flags=1,index=0})"},
        {"insertValue(VConditionConditionsNegate,true," + Ref(condition) + ",{flags=1,index=0})",
         "removeValue(VConditionConditionsNegate," + Ref(condition) + ",{flags=1,index=0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        const std::string before = Snapshot();
        const bool takesInsert = c.remove.size() > 0;
        EXPECT_EQ(Run(c.insert), takesInsert);
        if (!takesInsert) continue; // a rect, not a rect list
        EXPECT_NE(Snapshot(), before);
        // One step is enough, as the insert is the latest command; afterwards the value is in the
        // list again, ready for the removal.
        ExpectUndoRedo(before, 1);
        const std::string inserted = Snapshot();
        ASSERT_TRUE(Run(c.remove));
        // Compares the length and not the bytes: the removal is a change of its own and not an
        // undo. The exact comparison is left to the undo and redo below.
        EXPECT_EQ(Snapshot().size(), before.size());
        ExpectUndoRedo(inserted, 1);
    }
}

TEST_F(DataCommandsTest, ChangeOrderMovesWithinTheListAndBack) {
    LogRecorder log(LOG_WARNING);
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Key,Lamp");
    const std::string before = Snapshot();
    // The direction is accepted in any of the spellings used here, UP, down and Down. Key is
    // second in the list, so an amount of 3 goes past the top and stops at the first place.
    ASSERT_TRUE(Run("changeOrder('UP'," + Ref(key) + ",{flags=1,amount=3})"));
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Key,Door,Lamp");
    EXPECT_EQ(key.GetLastModified(), 77);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Key,Lamp");
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Key,Door,Lamp");

    // From the first place two steps down lead exactly to the end: Key, Door, Lamp becomes Door,
    // Lamp, Key.
    ASSERT_TRUE(Run("changeOrder('down'," + Ref(key) + ",{flags=1,amount=2})"));
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Lamp,Key");
    // At the end: nothing moves, the command still succeeds and so does its undo.
    const std::string atEnd = Snapshot();
    ASSERT_TRUE(Run("changeOrder('Down'," + Ref(key) + ")"));
    EXPECT_EQ(Snapshot(), atEnd);
    // Shows that the move without effect was queued as a command of its own. Had it not been, this
    // undo would take back the move by two, and the snapshot would differ.
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), atEnd);

    // An unknown direction fails and is quoted in the message; a valid direction without an object
    // fails when nothing is selected.
    EXPECT_FALSE(Run("changeOrder('sideways'," + Ref(key) + ")"));
    EXPECT_EQ(log.Matching("Invalid order value for 'changeOrder': sideways").size(), 1u);
    EXPECT_FALSE(Run("changeOrder('up')"));
    EXPECT_EQ(log.Matching("Can't execute 'changeOrder', there is no currently selected object.").size(), 1u);
}

TEST_F(DataCommandsTest, MoveObjectToAnotherParentAndBack) {
    LogRecorder log(LOG_WARNING);
    const std::string before = Snapshot();
    // Kept because undo has to give back the order value itself, besides the parent and the place
    // between Door and Lamp.
    const int32_t order = key.GetOrder();
    // Without a sibling argument the object goes to the end of the new list, after Rock.
    ASSERT_TRUE(Run("moveObject(" + Ref(key) + "," + Ref(garden) + ",VSceneObjects)"));
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Lamp");
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "Rock,Key");
    EXPECT_EQ(key.GetParent(), garden);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(key.GetParent(), hall);
    EXPECT_EQ(key.GetOrder(), order);
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Key,Lamp");
    EXPECT_EQ(Snapshot().size(), before.size());
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "Rock,Key");

    // Just before a sibling; one that is not in the list leaves the object at the end.
    ASSERT_TRUE(Run("moveObject(" + Ref(lamp) + "," + Ref(garden) + ",VSceneObjects," + Ref(rock) + ")"));
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "Lamp,Rock,Key");
    // Hall is not an entry of the garden's object list, so Door lands behind Key and the command
    // still succeeds.
    ASSERT_TRUE(Run("moveObject(" + Ref(door) + "," + Ref(garden) + ",VSceneObjects," + Ref(hall) + ")"));
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "Lamp,Rock,Key,Door");
}

TEST_F(DataCommandsTest, MoveObjectRefusesWhatWouldBreakTheTree) {
    LogRecorder log(LOG_WARNING);
    // Busses can hold other busses, which makes it possible to ask for a move of a parent below
    // its own child.
    const TQelObjRef mixer =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
    const TQelObjRef bus = game.CreateObject(TableId::AudioBusses, mixer, XmlId::AudioBusLinks, false);
    const std::string before = Snapshot();
    // Entry 5 is a valid move that serves as control. The loop skips it by its index and it runs
    // last, so the index has to be adapted in three places if rows are added before it.
    const std::string refused[] = {
        "moveObject(" + Ref(key) + "," + Ref(garden) + ",VObjectScale)",         // not a list
        "moveObject(" + Ref(key) + "," + Ref(garden) + ",VSceneActions)",        // another table
        "moveObject(" + Ref(key) + "," + Ref(door) + ",VSceneObjects)",          // not the parent's field
        "moveObject(" + Ref(mixer) + "," + Ref(bus) + ",VAudioBusLinks)",        // under its own child
        "moveObject(" + Ref(mixer) + "," + Ref(mixer) + ",VAudioBusLinks)",      // under itself
        "moveObject(" + Ref(animation) + "," + Ref(key) + ",VObjectAnimations)", // ok: control below
        "moveObject('(-1,-1)'," + Ref(garden) + ",VSceneObjects)",               // the game object
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i]);
        if (i == 5) continue;
        EXPECT_FALSE(Run(refused[i]));
        // A refusal must leave no partial change behind, such as an object taken out of its old
        // list but not put into the new one.
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(Queue().Count(), 0);
    // The control succeeds with the same command and the same kind of arguments, so the refusals
    // above come from what they ask for and not from a command that fails in general.
    EXPECT_TRUE(Run(refused[5]));
    EXPECT_EQ(animation.GetParent(), key);
}

TEST_F(DataCommandsTest, SetNameAndSelectObjectUndoToWhatWasThere) {
    const std::string before = Snapshot();
    ASSERT_TRUE(Run("setName(" + Ref(key) + ",'Door')"));
    EXPECT_EQ(key.GetName().ToStdString(), "Door"); // a sibling's name is taken as given
    EXPECT_EQ(key.GetLastModified(), 77);
    ExpectUndoRedo(before, 1);

    // Assigned through the returned reference to start from no selection, which is the state the
    // undo has to bring back.
    SelectedObjectId() = TObjectId();
    ASSERT_TRUE(Run("selectObject(" + Ref(key) + ")"));
    EXPECT_EQ(SelectedObjectId(), key.GetId());
    // The failed command must not be queued: the undo that follows would then take it back instead
    // of the selection of Key, and the selected id would not become empty.
    ASSERT_TRUE(Run("selectObject('(6,999)')") == false); // no such object: the argument fails
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(SelectedObjectId(), TObjectId());
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(SelectedObjectId(), key.GetId());
}

TEST_F(DataCommandsTest, LinksAddAndRemoveWithoutTouchingOwnership) {
    LogRecorder log(LOG_WARNING);
    const std::string gameRef = "'(-1,-1)'";
    const std::string before = Snapshot();
    ASSERT_TRUE(Run("addLink(VGameItems," + Ref(key) + "," + gameRef + ")"));
    ASSERT_TRUE(Run("addLink(VGameItems," + Ref(door) + "," + gameRef + ")"));
    // Key is linked a second time on purpose: the list takes duplicates and keeps them in the
    // order they were added.
    ASSERT_TRUE(Run("addLink(VGameItems," + Ref(key) + "," + gameRef + ")"));
    EXPECT_EQ(LinkedNames(game.GetGameObject(), XmlId::GameItems, 0), "Key,Door,Key");
    std::vector<TQelObjRef> items;
    // Undoing an added link removes the first entry with that object, not the last. Key, Door, Key
    // becomes Door, Key, so Door is now in front.
    ASSERT_TRUE(EditorUndo()); // removes the first Key
    game.GetGameObject().GetLinks(XmlId::GameItems, 0, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], door);
    // These two undo the links to Door and then to Key, which empties the list and brings back the
    // starting project.
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), before);

    // Sets the whole list at once to Door, Key, Lamp. Removing Key leaves Door, Lamp, and the undo
    // appends it, which gives Door, Lamp, Key and not the first order.
    ASSERT_TRUE(
        Run("setValue(VGameItems,{" + Ref(door) + "," + Ref(key) + "," + Ref(lamp) + "}," + gameRef + ")"));
    ASSERT_TRUE(Run("removeLink(VGameItems," + Ref(key) + "," + gameRef + ")"));
    ASSERT_TRUE(EditorUndo()); // back at the end
    game.GetGameObject().GetLinks(XmlId::GameItems, 0, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], key);

    // Owning links are refused both ways; the owned object stays.
    const int32_t queued = Queue().Count();
    EXPECT_FALSE(Run("removeLink(VSceneObjects," + Ref(key) + "," + Ref(hall) + ")"));
    EXPECT_FALSE(Run("addLink(VSceneObjects," + Ref(key) + "," + Ref(hall) + ")"));
    EXPECT_FALSE(Run("removeLink(VObjectAnimations," + Ref(animation) + "," + Ref(door) + ")"));
    EXPECT_TRUE(Find(key.GetId()).IsSet());
    EXPECT_TRUE(Find(animation.GetId()).IsSet());
    EXPECT_EQ(Queue().Count(), queued);
    EXPECT_EQ(log.Matching("removeLink: field VSceneObjects of \"Hall\" owns").size(), 1u);
}

TEST_F(DataCommandsTest, ClearValueWritesTheEmptyValueAndUndoGivesTheOldOne) {
    LogRecorder log(LOG_WARNING);
    // Gives the fields values that differ from the empty ones, so that clearing them can show. The
    // queue is then emptied so that these preparations are not part of the history under test.
    Run("setValue(VAnimationNumberOfLoops,3," + Ref(animation) + ")");
    Run("setValue(VAnimationPosition,{x=4,y=5}," + Ref(animation) + ")");
    Run("setValue(VGameActionTextRect,{x=1,y=2,width=3,height=4},'(-1,-1)')");
    Run("setValue(VAnimationWalkSteps,{0.5,2}," + Ref(animation) + ")");
    Run("setValue(VAnimationAction,'(-2,-2)'," + Ref(animation) + ")");
    Run("setValue(VGameItems,{" + Ref(door) + "," + Ref(key) + "},'(-1,-1)')");
    Queue().Clear();
    // The last two rows are expected to succeed and to be queued, yet to leave the project as it
    // was, including the walk steps 0.5 and 2 set above.
    const struct {
        std::string field, object;
        bool changes;
    } cases[] = {
        {"VAnimationNumberOfLoops", Ref(animation), true},
        {"VAnimationPosition", Ref(animation), true},
        {"VGameActionTextRect", "'(-1,-1)'", true},
        {"VAnimationAction", Ref(animation), true},
        {"VGameItems", "'(-1,-1)'", true},
        {"VAnimationWalkSteps", Ref(animation), false},
        {"VObjectScale", Ref(door), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string before = Snapshot();
        ASSERT_TRUE(Run("clearValue(" + c.field + "," + c.object + ")"));
        EXPECT_EQ(Snapshot() != before, c.changes);
        ExpectUndoRedo(before, 1);
        // The helper ends with the clear redone; this takes it back, so the values set at the
        // start are there again for the checks after the loop.
        EditorUndo();
    }
    // The empty values themselves.
    Run("clearValue(VAnimationNumberOfLoops," + Ref(animation) + ")");
    Run("clearValue(VAnimationPosition," + Ref(animation) + ")");
    Run("clearValue(VGameActionTextRect,'(-1,-1)')");
    // Empty does not mean zero for each kind: the integer becomes -1 and the point (-1,-1), while
    // the parts of the rectangle add up to 0.
    EXPECT_EQ(animation.GetInt(XmlId::AnimationNumberOfLoops), -1);
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationPosition), wxPoint(-1, -1));
    const TRect& cleared = game.GetGameObject().GetRect(XmlId::GameActionTextRect);
    EXPECT_EQ(cleared.x + cleared.y + cleared.width + cleared.height, 0);
    // The any-link comes back as the any-link.
    Run("clearValue(VAnimationAction," + Ref(animation) + ")");
    // An empty link and a link to any object are different states. The field was set to '(-2,-2)'
    // above, so undo has to give back the second and not just some link without a target.
    EXPECT_TRUE(animation.GetLink(XmlId::AnimationAction).IsEmpty());
    EditorUndo();
    EXPECT_TRUE(animation.GetLink(XmlId::AnimationAction).IsAnyObject());
    // Owning links are refused.
    const std::string owned = Snapshot();
    // Clearing an owning list would leave the objects in it without a parent, so the command fails
    // and the project stays byte for byte the same.
    EXPECT_FALSE(Run("clearValue(VSceneObjects," + Ref(hall) + ")"));
    EXPECT_FALSE(Run("clearValue(VObjectAnimations," + Ref(door) + ")"));
    EXPECT_EQ(Snapshot(), owned);
}

// Without a video subsystem SDL refuses the clipboard text: the copy reports it.
TEST_F(DataCommandsTest, ACopyTheClipboardRefusesFails) {
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(Run("copyObjects({" + Ref(door) + "})"));
    EXPECT_FALSE(Run("copyValue(" + Ref(animation) + ",{0})"));
    // Both commands report the same message, copyValue too, hence two matches.
    EXPECT_EQ(log.Matching("Can't copy objects.").size(), 2u);
}

TEST_F(DataCommandsTest, GetStringTranslatesOrGivesTheKeyBack) {
    // Adds the one translation the test needs, so the other key has none and comes back unchanged.
    SetLanguageText("Scene", "Szene");
    EXPECT_EQ(Eval("getString('Scene')"), "Szene");
    EXPECT_EQ(Eval("getString('NoSuchKey')"), "NoSuchKey");
    // The texts are set through free functions and not through the fixture, so they are cleared
    // here to keep them from reaching other tests.
    ClearLanguageTexts();
    // Reading a text changes nothing in the project, so there is nothing to undo.
    EXPECT_EQ(Queue().Count(), 0);
}

} // namespace
