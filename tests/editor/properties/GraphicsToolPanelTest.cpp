// The graphics tool panel over a recording tool: each widget makes exactly one tool call with
// its argument, nothing reaches a tool that is not linked, and the all-visibility value is
// shared with the panels that follow; a canvas graphics tool linked to the panel fills it and
// takes its actions, and either may go first.
#include "editor/canvas/TGraphicsTool.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/GraphicsToolSteering.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/properties/PageHarness.h"

namespace {

class RecordingTool : public GraphicsToolSteering {
public:
    void SetItemVisibility(int32_t percent) override { Note("SetItemVisibility", percent); }
    void SetSpriteMode(int32_t mode) override { Note("SetSpriteMode", mode); }
    void SetConditionMode(int32_t mode) override { Note("SetConditionMode", mode); }
    void SetElementVisible(int32_t row, bool shown) override { Note("SetElementVisible", row, shown); }
    void PickElement(int32_t row) override { Note("PickElement", row); }
    void SetConditionState(int32_t row, bool state) override { Note("SetConditionState", row, state); }
    void SetElementPosition(const wxPoint& p) override { Note("SetElementPosition", p.x, p.y); }

    std::vector<std::string> calls;

private:
    void Note(const char* name, int32_t a, int32_t b = -99999) {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + (b == -99999 ? "" : "," + std::to_string(b)) + ")");
    }
};

class GraphicsToolPanel : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        TGraphicsTool::SetGlobalOpacity(100);
    }
    void TearDown() override {
        TGraphicsTool::SetGlobalOpacity(100);
        PageHarness::TearDown();
    }
    EditorGraphicsTool* MakePanel() {
        // The creator's toolbar container owns the position row and its widgets.
        auto* toolbar = new Container("toolbar");
        Adopt(root, toolbar);
        positionRow = new AlignSizer;
        toolbar->SetSizer(positionRow);
        auto* panel = Open(new EditorGraphicsTool(positionRow));
        panel->GetElements()->AddItem("Sprite");
        panel->GetElements()->AddItem("Walk");
        panel->GetConditions()->AddItem("Door open");
        return panel;
    }
    static void Click(Toolbar& bar, int32_t id) { bar.OnButtonClicked(bar.GetButtonBitmap(id)); }
    // As the list does when a press selects the row and the release toggles its mark.
    static void ToggleMark(CheckListBox& list, int32_t row) {
        list.SetSelection(row);
        list.SetChecked(uint64_t(row), !list.IsChecked(uint64_t(row)));
        for (auto& callback : list.checkCallbacks)
            callback(row);
    }
    // Every user action of the panel, in order.
    void Act(EditorGraphicsTool& panel) {
        SendKey(*panel.GetItemVisibility(), kKeyDown);
        SendKey(*panel.GetAllVisibility(), kKeyDown);
        // The first button of each starts pressed: a click on it again changes nothing.
        for (int32_t id : {1, 2, 0})
            Click(*panel.GetSpriteModes(), id);
        for (int32_t id : {1, 2, 0})
            Click(*panel.GetConditionModes(), id);
        ToggleMark(*panel.GetElements(), 1);
        panel.GetElements()->SetSelection(0);
        panel.GetElements()->OnSelectionChanged({0});
        ToggleMark(*panel.GetConditions(), 0);
        SendKey(*panel.GetX(), kKeyUp);
        SendKey(*panel.GetY(), kKeyDown);
    }
    AlignSizer* positionRow = nullptr;
};

TEST_F(GraphicsToolPanel, EachWidgetIsOneToolCall) {
    EditorGraphicsTool* panel = MakePanel();
    panel->GetItemVisibility()->SetEnabled(true);
    RecordingTool tool;
    panel->SetTool(&tool);
    Act(*panel);
    const std::vector<std::string> want = {
        "SetItemVisibility(99)", "SetSpriteMode(1)",        "SetSpriteMode(2)",      "SetSpriteMode(0)",
        "SetConditionMode(1)",   "SetConditionMode(2)",     "SetConditionMode(0)",   "SetElementVisible(1,1)",
        "PickElement(0)",        "SetConditionState(0,1)", "SetElementPosition(0,-1)", "SetElementPosition(0,-2)"};
    EXPECT_EQ(tool.calls, want);
    EXPECT_EQ(panel->GetItemVisibilityValue()->GetText(), "GraphToolVisibility99")
        << "a missing key shows the key with the number";
    EXPECT_EQ(TGraphicsTool::GetGlobalOpacity(), 99);
}

TEST_F(GraphicsToolPanel, WithoutAToolOnlyTheWidgetsChange) {
    EditorGraphicsTool* panel = MakePanel();
    panel->GetItemVisibility()->SetEnabled(true);
    RecordingTool unlinked;
    Act(*panel);
    EXPECT_TRUE(unlinked.calls.empty());
    EXPECT_EQ(panel->GetAllVisibility()->GetValue(), 99);
    EXPECT_EQ(panel->GetAllVisibilityValue()->GetText(), "GraphToolVisibility99");
    EXPECT_EQ(TGraphicsTool::GetGlobalOpacity(), 100) << "the shared value waits for a tool";
    EXPECT_TRUE(panel->GetElements()->IsChecked(1));
}

TEST_F(GraphicsToolPanel, TheAllVisibilityCarriesToTheNextPanel) {
    EditorGraphicsTool* panel = MakePanel();
    RecordingTool tool;
    panel->SetTool(&tool);
    panel->GetAllVisibility()->SetText("");
    panel->GetAllVisibility()->carets[0] = {0, 0, 0, 0};
    TypeText(*panel->GetAllVisibility(), "40");
    ASSERT_EQ(panel->GetAllVisibility()->GetValue(), 40);
    EXPECT_EQ(TGraphicsTool::GetGlobalOpacity(), 40);
    EditorGraphicsTool* next = MakePanel();
    EXPECT_EQ(next->GetAllVisibility()->GetValue(), 40);
    EXPECT_EQ(next->GetAllVisibilityValue()->GetText(), "GraphToolVisibility40");
    EXPECT_EQ(next->GetItemVisibility()->GetValue(), 100);
    EXPECT_FALSE(next->GetItemVisibility()->IsEnabled());
    EXPECT_FALSE(next->GetTestValue()->IsVisible());
}

TEST_F(GraphicsToolPanel, PositionSpinnersStartAtMinusOneWithinThirtyThousand) {
    EditorGraphicsTool* panel = MakePanel();
    for (Spinner* spinner : {panel->GetX(), panel->GetY()}) {
        EXPECT_EQ(spinner->GetValue(), -1);
        EXPECT_EQ(spinner->GetMinimum(), -30000);
        EXPECT_EQ(spinner->GetMaximum(), 30000);
    }
}

// A stand-alone canvas tool on the lamp, whose linked sprite is at (100, 50).
TEST_F(GraphicsToolPanel, ALinkedCanvasToolFillsThePanelAndTakesItsActions) {
    EditorGraphicsTool* panel = MakePanel();
    const TQelObjRef sprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
    TSprite picture(Utf8ToWxString(QEL_TEST_DATA "/runtime/item-31x21.png"));
    picture.SetPosition(wxPoint(100, 50));
    sprite.SetSprite(XmlId::SpriteSprite, picture, 0);
    lamp.StoreLink(XmlId::ObjectSprite, sprite, false, false);
    RecordingPaintBox canvas;
    auto tool = std::make_unique<TGraphicsTool>(&canvas);
    tool->Init(-1, -1, u"", {"Sprite=VObjectSprite", "SpriteLabel=#SceneObjectSprite"});
    tool->AttachPanel(panel);
    tool->SetObject(lamp, -1);
    ASSERT_NE(panel->GetTool(), nullptr);
    // The harness's made-up rows gave way to the lamp's one sprite, shown and picked.
    ASSERT_EQ(panel->GetElements()->GetCount(false), 1u);
    EXPECT_TRUE(panel->GetElements()->IsChecked(0));
    EXPECT_EQ(panel->GetX()->GetValue(), 100);
    EXPECT_EQ(panel->GetY()->GetValue(), 50);
    EXPECT_TRUE(panel->GetItemVisibility()->IsEnabled());
    ToggleMark(*panel->GetElements(), 0);
    EXPECT_FALSE(tool->GetItems()[0]->spriteFlags[0]);
    SendKey(*panel->GetItemVisibility(), kKeyDown);
    EXPECT_EQ(tool->GetItems()[0]->opacity, 99);
    tool.reset();
    EXPECT_EQ(panel->GetTool(), nullptr) << "a tool that ends leaves the panel unlinked";

    // A panel that goes first leaves the tool without one.
    auto own = std::make_unique<EditorGraphicsTool>(nullptr);
    TGraphicsTool second(&canvas);
    second.AttachPanel(own.get());
    own.reset();
    EXPECT_EQ(second.GetPanel(), nullptr);
}

} // namespace
