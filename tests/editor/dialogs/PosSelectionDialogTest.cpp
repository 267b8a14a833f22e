// The position selection dialog with a test opener that acts as the object page's openers do:
// each mode and its shown choices, the picked point written after OK and nothing after
// Cancel, a horizontal line that writes only the height, and the choices rebinding the canvas.
#include <gtest/gtest.h>

#include "editor/canvas/TPolygonTool.h"
#include "editor/canvas/TSelectPosTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/dialogs/DlgPosSelection.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Label.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// The tests play the caller's part: they open the dialog, press on its canvas and write the result
// back by a script command. SetUp adds a way system to the hall and a second scene that has none,
// so that choosing a scene has a visible effect. The door's position (5, 6) and its height 70 are
// the start values that the checks look for.
class PosSelectionDialogTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        path = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
        path.SetName(TUtf8String("Path"));
        path.SetPointList(XmlId::WaySystemBorder, {{0, 0}, {50, 0}, {50, 50}}, 0);
        cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        cellar.SetName(TUtf8String("Cellar"));
        door.SetPoint(XmlId::ObjectPosition, wxPoint(5, 6), 0);
        door.SetInt(XmlId::ObjectCenter, 70, 0);
    }
    // The object page's openers: a point field, or a height field (horizontal line, x -1).
    void OpenForObject(DlgPosSelection& dialog, bool height) {
        // The height branch reads the stored 70 back from the door, while the point branch repeats
        // the literal 5 and 6 of SetUp, so those two places must change together.
        if (height)
            dialog.Init(1, hall, door, true, true, -1, door.GetInt(XmlId::ObjectCenter));
        else
            dialog.Init(0, hall, door, true, false, 5, 6);
    }
    void Finish(DlgPosSelection& dialog, bool height, int32_t result) {
        // A result of 0 stands for Cancel and returns before the dialog is read, so no command
        // runs.
        if (!result) return;
        int32_t x = 0, y = 0;
        if (height) {
            // A null x is accepted when only the height is wanted, which keeps the line's x of -1
            // out of the write.
            ASSERT_TRUE(dialog.GetPosition(nullptr, &y));
            ASSERT_TRUE(Run("setValue(VObjectCenter," + std::to_string(y) + "," + Ref(door) + ")"));
        } else {
            // Both coordinates go into one script command, so a single undo restores them
            // together.
            ASSERT_TRUE(dialog.GetPosition(&x, &y));
            ASSERT_TRUE(Run("setValue(VObjectPosition,{x=" + std::to_string(x) + ",y=" + std::to_string(y) +
                            "}," + Ref(door) + ")"));
        }
    }
    static void Pick(DlgPosSelection& dialog, int x, int y) {
        // The press goes straight to the tool. No release follows, because the press alone sets
        // the point.
        Event press(kEventLeftDown);
        press.x = x, press.y = y, press.left = true;
        dialog.GetCanvas().FindTool(u"SelectPosTool")->HandleEvent(&press);
    }

    TQelObjRef path, cellar;
};

TEST_F(PosSelectionDialogTest, EachOpenerShowsItsModeAndChoices) {
    DlgPosSelection point;
    OpenForObject(point, false);
    // The cast keeps a null pointer null, so the assertion below still catches a missing tool.
    auto* position = static_cast<TSelectPosTool*>(point.GetCanvas().FindTool(u"SelectPosTool"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetMarker(), 0);
    EXPECT_FALSE(point.GetSceneChoice().IsVisible());
    EXPECT_TRUE(point.GetWaySystemChoice().IsVisible());
    EXPECT_TRUE(point.GetCanvas().GetCurrentObject() == hall);
    // The first way system's border is the guide.
    auto* guide = static_cast<TPolygonTool*>(point.GetCanvas().FindTool(u"PolygonTool"));
    ASSERT_NE(guide, nullptr);
    // The count matters as well as the tool: a guide can exist and hold no polygon, as the cellar
    // shows in the last test.
    ASSERT_EQ(guide->GetPolygons().size(), 1u);
    EXPECT_EQ(point.GetWaySystemChoice().GetCount(), 1);

    DlgPosSelection height;
    OpenForObject(height, true);
    EXPECT_EQ(static_cast<TSelectPosTool*>(height.GetCanvas().FindTool(u"SelectPosTool"))->GetMarker(), 1);
    EXPECT_FALSE(height.GetWaySystemLabel().IsVisible());
    // The height mode has no guide tool at all, not merely an empty one.
    EXPECT_EQ(height.GetCanvas().FindTool(u"PolygonTool"), nullptr);
}

TEST_F(PosSelectionDialogTest, OkWritesThePickedPointAndCancelNothing) {
    {
        // The inner scope destroys the cancelled dialog, so the second one starts anew from (5,
        // 6).
        DlgPosSelection dialog;
        OpenForObject(dialog, false);
        Pick(dialog, 120, 140);
        Finish(dialog, false, 0);
    }
    EXPECT_EQ(door.GetPoint(XmlId::ObjectPosition), wxPoint(5, 6));
    DlgPosSelection dialog;
    OpenForObject(dialog, false);
    Pick(dialog, 120, 140);
    Finish(dialog, false, 1);
    EXPECT_EQ(door.GetPoint(XmlId::ObjectPosition), wxPoint(120, 140));
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(door.GetPoint(XmlId::ObjectPosition), wxPoint(5, 6));
}

TEST_F(PosSelectionDialogTest, TheHorizontalLineWritesOnlyTheHeight) {
    DlgPosSelection dialog;
    OpenForObject(dialog, true);
    // The odd 12345 proves that GetPosition writes x too, giving -1 for a horizontal line.
    int32_t x = 12345, y = 0;
    ASSERT_TRUE(dialog.GetPosition(&x, &y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 70);
    // Only the 90 of this press may reach the door; the 300 has no field to go to.
    Pick(dialog, 300, 90);
    Finish(dialog, true, 1);
    EXPECT_EQ(door.GetInt(XmlId::ObjectCenter), 90);
    EXPECT_EQ(door.GetPoint(XmlId::ObjectPosition), wxPoint(5, 6));
}

TEST_F(PosSelectionDialogTest, ChoosingASceneRebindsTheCanvasAndTheGuide) {
    DlgPosSelection dialog;
    // Without an object the scene is open to choice, so both the hall and the cellar are listed.
    dialog.Init(0, hall, TQelObjRef(), false, false, 0, 0);
    ComboBox& scenes = dialog.GetSceneChoice();
    ASSERT_EQ(scenes.GetCount(), 2);
    // Picks whichever of the two entries is not selected, so the test does not depend on the order
    // of the list.
    scenes.Select(scenes.GetSelection() == 0 ? 1 : 0);
    EXPECT_TRUE(dialog.GetCanvas().GetCurrentObject() == cellar);
    EXPECT_EQ(dialog.GetWaySystemChoice().GetCount(), 0);
    auto* guide = static_cast<TPolygonTool*>(dialog.GetCanvas().FindTool(u"PolygonTool"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->GetPolygons().empty());
}

} // namespace
