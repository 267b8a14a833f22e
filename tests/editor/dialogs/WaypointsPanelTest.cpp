// The way-system tool panel as an editor page beside a way-system tool, through the real
// command set: the character, outfit and walk-animation cascade that feeds the preview (a walk
// that has frames first), the selected point's position and size (changed by the wheel over the
// canvas), and the scaling mode; each edit undone and redone.
#include <gtest/gtest.h>

#include <memory>

#include "data/game/GameTableIds.h"
#include "data/model/ValueOperations.h"
#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/dialogs/DlgWaypointsTool.h"
#include "editor/objects/TEditableAnimation.h"
#include "files/TSprite.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Label.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

class WaypointsPanelTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        way = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
        point = game.CreateObject(TableId::Points, way, XmlId::WaySystemPoints, false);
        point.SetPoint(XmlId::PointPosition, wxPoint(100, 100), 0);
        point.SetInt(XmlId::PointSize, 40, 0);
    }
    void TearDown() override {
        panel.reset();
        tool.reset();
        EditorCommandTest::TearDown();
    }
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char* name) {
        const TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    // The first object of a list, made when the list is empty (new characters come with an
    // outfit and its walks).
    TQelObjRef First(const TQelObjRef& owner, int32_t table, int32_t field, const char* name) {
        std::vector<TQelObjRef> list;
        owner.GetLinksSorted(field, list);
        return list.empty() ? Make(table, owner, field, name) : list[0];
    }
    // Two characters, the second the game's first and with one more outfit; the walks the
    // cascade shows first.
    void MakeCharacters() {
        const TQelObjRef anna =
            Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Anna");
        bert = Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, "Bert");
        game.GetGameObject().StoreLink(XmlId::GameFirstCharacter, bert, false, false);
        const TQelObjRef coat = First(bert, TableId::Outfits, XmlId::CharacterOutfits, "Coat");
        bertWalk = First(coat, TableId::Animations, XmlId::OutfitWalkAnimations, "Stroll");
        Make(TableId::Outfits, bert, XmlId::CharacterOutfits, "Shirt");
        const TQelObjRef dress = First(anna, TableId::Outfits, XmlId::CharacterOutfits, "Dress");
        annaWalk = First(dress, TableId::Animations, XmlId::OutfitWalkAnimations, "Skip");
    }
    void Open() {
        panel = std::make_unique<DlgWaypointsTool>();
        tool = std::make_unique<TWaypointsTool>(&canvas);
        tool->Init(-1, XmlId::WaySystemPoints, wxString(), {});
        tool->SetObject(way, -1);
        tool->AttachPanel(panel.get());
        tool->Activate();
    }
    void Send(uint32_t type, int x, int y, bool left = false) {
        Event e(type);
        e.x = x, e.y = y, e.left = left;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    TQelObjRef Previewed() const {
        return tool->GetPreview() ? tool->GetPreview()->Get().GetAnimationObject() : TQelObjRef();
    }

    RecordingPaintBox canvas;
    std::unique_ptr<DlgWaypointsTool> panel;
    std::unique_ptr<TWaypointsTool> tool;
    TQelObjRef way, point, bert, bertWalk, annaWalk;
};

TEST_F(WaypointsPanelTest, TheCharacterCascadeFeedsThePreview) {
    MakeCharacters();
    Open();
    ComboBox& characters = panel->GetCharacterChoice();
    ASSERT_EQ(characters.GetCount(), 3);
    EXPECT_TRUE(panel->ChoiceObject(characters, characters.GetSelection()) == bert);
    EXPECT_EQ(panel->GetOutfitChoice().GetCount(), 1 + bert.GetListCount(XmlId::CharacterOutfits));
    EXPECT_EQ(panel->GetOutfitChoice().GetSelection(), 1);
    EXPECT_EQ(panel->GetWalkChoice().GetSelection(), 1);
    EXPECT_TRUE(Previewed() == bertWalk);
    // Another character shows the empty outfit and leaves the walks and the preview alone.
    characters.Select(1);
    const TQelObjRef anna = panel->ChoiceObject(characters, 1);
    EXPECT_EQ(panel->GetOutfitChoice().GetCount(), 1 + anna.GetListCount(XmlId::CharacterOutfits));
    EXPECT_EQ(panel->GetOutfitChoice().GetSelection(), 0);
    EXPECT_TRUE(Previewed() == bertWalk);
    panel->GetOutfitChoice().Select(1);
    EXPECT_EQ(panel->GetWalkChoice().GetSelection(), 0);
    EXPECT_TRUE(Previewed() == bertWalk);
    panel->GetWalkChoice().Select(1);
    EXPECT_TRUE(Previewed() == annaWalk);
    // The panel going detaches it from the tool.
    panel.reset();
    Send(kEventLeftDown, 100, 100, true);
    Send(kEventLeftUp, 100, 100);
}

// An outfit drawn walking left only previews that walk, not the first one nobody drew.
TEST_F(WaypointsPanelTest, ThePreviewTakesTheFirstWalkThatHasFrames) {
    MakeCharacters();
    std::vector<TQelObjRef> walks;
    bert.GetLink(XmlId::CharacterCurrentOutfit).GetLinksSorted(XmlId::OutfitWalkAnimations, walks);
    ASSERT_GT(walks.size(), 2u);
    TSpriteList frames(1);
    frames[0].SetPath(TUtf8String("pictures/walk-left-0.png"));
    walks[2].SetSpriteList(XmlId::AnimationSprites, frames, 0);
    Open();
    EXPECT_EQ(panel->GetWalkChoice().GetSelection(), 3);
    EXPECT_TRUE(Previewed() == walks[2]);
}

TEST_F(WaypointsPanelTest, WithoutCharactersTheChoicesStayEmpty) {
    Open();
    EXPECT_EQ(panel->GetCharacterChoice().GetCount(), 1);
    EXPECT_EQ(panel->GetOutfitChoice().GetCount(), 0);
    EXPECT_EQ(panel->GetWalkChoice().GetCount(), 0);
    EXPECT_EQ(tool->GetPreview(), nullptr);
}

TEST_F(WaypointsPanelTest, TheWheelOverTheCanvasChangesTheSelectedPointsSize) {
    // Texts with a width, so that the position label's cell can be measured.
    InstallBlockFonts();
    Open();
    // No point selected: the wheel changes nothing.
    Send(kEventWheelUp, 100, 100);
    EXPECT_EQ(point.GetInt(XmlId::PointSize), 40);
    panel->SetRect({0, 0, 600, 300});
    panel->Layout();
    Send(kEventLeftDown, 100, 100, true);
    Send(kEventLeftUp, 100, 100);
    EXPECT_EQ(panel->GetPositionLabel().GetText(), "(100,100)");
    // The label gets the width of its new text, which "(-,-)" had not.
    EXPECT_GT(panel->GetPositionLabel().GetPreferredSize().first, 0.0f);
    EXPECT_GE(panel->GetPositionLabel().GetRect().width, panel->GetPositionLabel().GetPreferredSize().first);
    EXPECT_TRUE(panel->GetObject() == point);
    EXPECT_EQ(panel->GetSizeField().GetValue(), 40);
    Send(kEventWheelUp, 300, 300);
    Send(kEventWheelUp, 300, 300);
    EXPECT_EQ(point.GetInt(XmlId::PointSize), 42);
    EXPECT_EQ(tool->GetSizes()[0], 42);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(point.GetInt(XmlId::PointSize), 41);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(point.GetInt(XmlId::PointSize), 42);
}

// The point another way system's canvas does not show is no longer in the panel, whose size
// field would change it.
TEST_F(WaypointsPanelTest, ThePointIsForgottenWhenTheToolEditsAnotherWaySystemOrGoes) {
    const TQelObjRef cellar = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, "Cellar");
    const TQelObjRef otherWay = game.CreateObject(TableId::WaySystems, cellar, XmlId::SceneWaySystems, false);
    for (const char* ending : {"another way system", "release"}) {
        SCOPED_TRACE(ending);
        Open();
        Send(kEventLeftDown, 100, 100, true);
        Send(kEventLeftUp, 100, 100);
        ASSERT_TRUE(panel->GetObject() == point);
        ASSERT_EQ(panel->GetSizeField().GetValue(), 40);
        if (std::string(ending) == "release")
            tool->Release();
        else
            tool->SetObject(otherWay, -1);
        EXPECT_TRUE(panel->GetObject().IsEmpty());
        EXPECT_EQ(panel->GetPositionLabel().GetText(), "(-,-)");
        EXPECT_NE(panel->GetSizeField().GetValue(), 40);
        const int32_t before = Queue().Count();
        panel->GetSizeField().SetValue(70);
        FlushLinkNotifications();
        EXPECT_EQ(point.GetInt(XmlId::PointSize), 40);
        EXPECT_EQ(Queue().Count(), before);
        panel.reset();
        tool.reset();
    }
}

TEST_F(WaypointsPanelTest, TheScalingModeIsWrittenUndoneAndRedone) {
    way.SetInt(XmlId::WaySystemScaleInterpolation, -3, 0);
    Open();
    EXPECT_EQ(panel->GetScalingChoice().GetSelection(), 0);
    panel->GetScalingChoice().Select(2);
    FlushLinkNotifications();
    EXPECT_EQ(way.GetInt(XmlId::WaySystemScaleInterpolation), 2);
    EXPECT_EQ(tool->GetScaling().GetMode(), 2);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(way.GetInt(XmlId::WaySystemScaleInterpolation), -3);
    EXPECT_EQ(panel->GetScalingChoice().GetSelection(), 0);
    EXPECT_EQ(tool->GetScaling().GetMode(), 0);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(panel->GetScalingChoice().GetSelection(), 2);
    EXPECT_EQ(tool->GetScaling().GetMode(), 2);
    // A mode beyond the three scales as horizontal does and shows so.
    way.SetInt(XmlId::WaySystemScaleInterpolation, 7, 0);
    panel->SetWaySystem(way);
    EXPECT_EQ(panel->GetScalingChoice().GetSelection(), 1);
}

} // namespace
