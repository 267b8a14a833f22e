// The snoop-animations tool as the objects tool's sub-tool on the hall's objects, through the
// real command set: one playing copy per distinct animation (and no running objects left when
// the copies go), the drag previewed in the project and written as one command on release,
// the arrow keys, and the replay direction following the animation.
#include <gtest/gtest.h>

#include <memory>

#include "data/game/GameTableIds.h"
#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TSnoopAnimationsTool.h"
#include "editor/objects/TEditableAnimation.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {

// Builds the objects tool with the snoop tool inside it, the door and the key both naming one
// animation, and sends events to the inner tool directly.
class SnoopAnimationsToolTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        // A 30 x 20 frame picture.
        ASSERT_TRUE(WritePngFile(folder.Os("peek.png"), Opaque(30, 20), 30, 20, false));
        TSpriteList frames(1);
        frames[0].SetPath(folder.Engine("peek.png"));
        animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
        for (const TQelObjRef& object : {door, key})
            object.StoreLink(XmlId::ObjectSnoopAnimation, animation, false, false);
        // Only the door gets a snoop position. The drag test relies on it: the 30 x 20 frame then
        // covers x 100 to 129 and y 200 to 219.
        door.SetPoint(XmlId::ObjectSnoopAnimationPos, wxPoint(100, 200), 0);
        // Counted before the tool exists, so later differences are the running objects that the
        // tool has made.
        runningBefore = game.GetObjectCount(TableId::ActiveAnimations);
        tool = std::make_unique<TObjectsTool>(&canvas);
        // Init names the sub-tool and hands it its parameter, the field that holds the position;
        // GetSubTool is used only after this.
        tool->Init(XmlId::SceneObjects, XmlId::ObjectSnoopAnimation, u"SnoopAnimationsTool",
                   {"SnoopAnimationPosField=VObjectSnoopAnimationPos"});
        tool->SetObject(hall, -1);
        // The outer tool is bound to the scene and the inner one to the door, which makes the door
        // the selected item.
        Snoop().SetObject(door, -1);
        Snoop().Activate();
    }
    void TearDown() override {
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // The objects tool owns the sub-tool, so this reference is good only until tool.reset().
    TSnoopAnimationsTool& Snoop() { return *static_cast<TSnoopAnimationsTool*>(tool->GetSubTool()); }
    void Mouse(uint32_t type, int x, int y, bool left = false) {
        TestEvent e(type, x, y);
        e.left = left;
        Snoop().HandleEvent(&e);
        FlushLinkNotifications();
    }
    // Finds the item of an object in the tool's current list. An object that is not there gives an
    // empty static item, so the returned reference is valid in that case too and the test fails on
    // a value instead of crashing.
    const SnoopItem& Item(const TQelObjRef& object) {
        for (const SnoopItem* item : Snoop().GetItems())
            if (item->object == object) return *item;
        static const SnoopItem none;
        return none;
    }
    // Reads the project's value, which the tool also changes during a drag, before any command
    // exists.
    wxPoint DoorPosition() { return door.GetPoint(XmlId::ObjectSnoopAnimationPos); }

    RecordingPaintBox canvas;
    std::unique_ptr<TObjectsTool> tool;
    int32_t runningBefore = 0;
};

TEST_F(SnoopAnimationsToolTest, ObjectsNamingOneAnimationShareOnePlayingCopy) {
    ASSERT_EQ(Snoop().GetItems().size(), 2u);
    // Two items but one animation: the copies are kept per animation, and each item refers to its
    // copy by index.
    EXPECT_EQ(Snoop().GetAnimationCount(), 1u);
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), runningBefore + 1);
    // A second animation, owned by the key, so that the two objects no longer share.
    const TQelObjRef other = game.CreateObject(TableId::Animations, key, XmlId::ObjectAnimations, false);
    ASSERT_TRUE(Run("setValue(VObjectSnoopAnimation," + Ref(other) + "," + Ref(key) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Snoop().GetAnimationCount(), 2u);
    // The new animation is appended after the shared one, which the door still uses at index 0.
    EXPECT_EQ(Item(key).index, 1);
    // The door's copy goes with its last user; the key's index moves down.
    ASSERT_TRUE(Run("clearValue(VObjectSnoopAnimation," + Ref(door) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Snoop().GetAnimationCount(), 1u);
    // The index -1 marks an item that has no animation.
    EXPECT_EQ(Item(door).index, -1);
    EXPECT_EQ(Item(key).index, 0);
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), runningBefore + 1);
    tool.reset();
    // Destroying the tool takes the last running object out of the game, back to the count from
    // before the tool was made.
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), runningBefore);
}

TEST_F(SnoopAnimationsToolTest, ADragPreviewsSetsBackAndWritesOneCommand) {
    ASSERT_EQ(Snoop().GetSelectedItem(), 0);
    const int32_t before = Queue().GetCurrentIndex();
    // Only a press on the frame at the snoop position takes it.
    Mouse(kEventLeftDown, 131, 210, true);
    // The press was at x 131, just right of the frame's last column at 129, so this move and the
    // release change nothing.
    Mouse(kEventMouseMove, 140, 220, true);
    Mouse(kEventLeftUp, 140, 220);
    EXPECT_EQ(DoorPosition(), wxPoint(100, 200));
    Mouse(kEventLeftDown, 110, 210, true);
    Mouse(kEventMouseMove, 115, 217, true);
    // The door moves by the pointer's way, not to the pointer: (115,217) - (110,210) = (5,7),
    // added to (100,200).
    EXPECT_EQ(DoorPosition(), wxPoint(105, 207));
    // The project already shows the new place while the queue is still untouched.
    EXPECT_EQ(Queue().GetCurrentIndex(), before);
    Mouse(kEventLeftUp, 115, 217);
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
    EXPECT_EQ(WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())),
              "setValue(VObjectSnoopAnimationPos,{x=105,y=207}," + Ref(door) + ")");
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // Undo leads to (100,200), not to a previewed place. That works only because the preview is
    // set back before the command is written, so the command records the old position.
    EXPECT_EQ(DoorPosition(), wxPoint(100, 200));
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(DoorPosition(), wxPoint(105, 207));
    TestEvent left(kEventKeyDown, 0, 0);
    left.key = kKeyLeft;
    Snoop().HandleEvent(&left);
    FlushLinkNotifications();
    // An arrow key moves by one pixel, from the redone 105 to 104.
    EXPECT_EQ(DoorPosition(), wxPoint(104, 207));
    // The tool must listen again after its own writes, or it would miss changes made elsewhere.
    EXPECT_FALSE(Snoop().notificationsOff);
}

TEST_F(SnoopAnimationsToolTest, TheReplayFlagTurnsTheRunningCopy) {
    // The state is fetched once, before the loop, so the check holds only if the same running copy
    // is turned and not replaced by a new one.
    const TQelObjRef state = Snoop().GetAnimation(*Snoop().GetItems()[0])->GetState();
    // Only 1 plays backwards. The 0 after it shows that the direction is turned back, and 2 that
    // it is not simply any value other than 0.
    for (int32_t replay : {1, 0, 2}) {
        ASSERT_TRUE(Run("setValue(VAnimationReplay," + std::to_string(replay) + "," + Ref(animation) + ")"));
        FlushLinkNotifications();
        EXPECT_EQ(state.GetBool(XmlId::PlayOppositeDirection), replay == 1) << replay;
    }
}

TEST_F(SnoopAnimationsToolTest, ARefusedWriteLeavesTheNextChangeSeen) {
    // A position field the objects lack: the command is refused.
    Snoop().SetParameter(u"SnoopAnimationPosField", u"VSceneSprite");
    TestEvent right(kEventKeyDown, 0, 0);
    right.key = kKeyRight;
    Snoop().HandleEvent(&right);
    // The flag has to be cleared on the failing path as well as after a successful write.
    EXPECT_FALSE(Snoop().notificationsOff);
}

} // namespace
