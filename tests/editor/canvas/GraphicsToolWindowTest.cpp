// The graphics tool filling its side panel: captions from its label parameters, the element
// rows of the edited object or of every object, the opacity and position fields, the condition
// rows that follow the assumptions (the override check boxes and the value row with its
// spinner), and a panel and a tool that may end in either order.
#include <gtest/gtest.h>

#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "gui/core/Container.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"

namespace {

// The panel's widgets on their own, with the link it was given.
class TestPanel : public GraphicsToolPanel {
public:
    TestPanel() {
        for (Label** label : {&visibilityCaption, &visibilityAllCaption, &elementsCaption, &conditionsCaption,
                              &itemVisibilityValue, &allVisibilityValue})
            *label = Own(new Label(""));
        conditionButtons = Own(new Label(""));
        for (Spinner** spinner : {&itemVisibility, &allVisibility, &testValue, &x, &y})
            *spinner = Own(new Spinner(-30000, 30000, -1));
        testValue->Show(false);
        elements = Own(new CheckListBox);
        conditions = Own(new CheckListBox);
    }
    ~TestPanel() override {
        if (GetLinkedTool()) GetLinkedTool()->AttachPanel(nullptr);
    }
    std::vector<std::string> Rows(CheckListBox* list) const {
        std::vector<std::string> rows;
        for (uint64_t i = 0; i < list->GetCount(false); ++i)
            rows.push_back((list->IsChecked(i) ? "[x] " : "[ ] ") + list->GetItemText(i));
        return rows;
    }

    std::vector<TGraphicsTool*> links;

protected:
    void ToolLinked(TGraphicsTool* tool) override { links.push_back(tool); }

private:
    template <typename T> T* Own(T* widget) {
        owned.emplace_back(widget);
        return widget;
    }
    std::vector<std::unique_ptr<Component>> owned;
};

class GraphicsToolWindowTest : public GraphicsToolTest {
protected:
    void MakeLabelledTool() {
        MakeTool();
        Graphics().SetParameter(u"ToolWindowLabels", u"#SpritesOne,#SpritesAll,#Visible,#VisibleAll,a,b,c,d,e,f");
    }
    // A left press on the door's animation frame edits the door.
    void EditDoor() {
        Mouse(kEventLeftDown, 12, 22, true);
        Mouse(kEventLeftUp, 12, 22);
    }
    TQelObjRef Variable(const char* name, bool value) {
        TQelObjRef c = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
        c.SetName(TUtf8String(name));
        c.SetBool(XmlId::ConditionIsVariable, true, 0);
        c.SetBool(XmlId::ConditionValue, value, 0);
        return c;
    }
    std::string Key(const char* key) { return GetLanguageTextForKey(key); }

    TestPanel panel;
};

TEST_F(GraphicsToolWindowTest, TheEditedObjectsElementsFillThePanelAndEveryObjectsAfterTheEdit) {
    MakeLabelledTool();
    Graphics().AttachPanel(&panel);
    ASSERT_EQ(panel.GetLinkedTool(), &Graphics());
    EditDoor();
    ASSERT_EQ(Graphics().GetSelectedAnimation(), 0);
    EXPECT_EQ(panel.GetVisibilityCaption()->GetText(), Key("#Visible"));
    EXPECT_EQ(panel.GetVisibilityAllCaption()->GetText(), Key("#VisibleAll"));
    EXPECT_EQ(panel.GetElementsCaption()->GetText(), Key("#SpritesOne"));
    const std::vector<std::string> doorRows = {"[x] " + Key("#SceneObjectSprite"), "[x] Swing"};
    EXPECT_EQ(panel.Rows(panel.GetElements()), doorRows);
    // The picked animation's stored position, editable; the door's opacity, editable.
    EXPECT_EQ(panel.GetX()->GetValue(), 10);
    EXPECT_EQ(panel.GetY()->GetValue(), 20);
    EXPECT_TRUE(panel.GetX()->IsEnabled());
    EXPECT_TRUE(panel.GetItemVisibility()->IsEnabled());
    EXPECT_EQ(panel.GetItemVisibility()->GetValue(), 100);

    // Hiding the sprite unticks its row; picking the sprite row shows its position.
    Graphics().SetElementsVisibility(2);
    EXPECT_EQ(panel.Rows(panel.GetElements()),
              (std::vector<std::string>{"[ ] " + Key("#SceneObjectSprite"), "[ ] Swing"}));
    Graphics().SetElementsVisibility(0);
    Graphics().SelectListRow(0);
    EXPECT_EQ(panel.GetX()->GetValue(), 100);
    EXPECT_EQ(panel.GetY()->GetValue(), 50);

    // A right press ends the edit: every object's rows, named, and nothing to place.
    Mouse(kEventRightDown, 12, 22);
    EXPECT_EQ(Graphics().GetSelectedItem(), -1);
    EXPECT_EQ(panel.GetElementsCaption()->GetText(), Key("#SpritesAll"));
    EXPECT_EQ(panel.Rows(panel.GetElements()),
              (std::vector<std::string>{"[x] Door: " + Key("#SceneObjectSprite"), "[x] Door: Swing"}));
    EXPECT_EQ(panel.GetX()->GetValue(), -1);
    EXPECT_FALSE(panel.GetX()->IsEnabled());
    EXPECT_FALSE(panel.GetItemVisibility()->IsEnabled());
}

TEST_F(GraphicsToolWindowTest, ARenamedAnimationRenamesItsRow) {
    MakeLabelledTool();
    Graphics().AttachPanel(&panel);
    EditDoor();
    animation.SetName(TUtf8String("Creak"));
    QelObjectRenamed(animation);
    FlushLinkNotifications();
    EXPECT_EQ(panel.Rows(panel.GetElements()).back(), "[x] Creak");
}

TEST_F(GraphicsToolWindowTest, ConditionRowsFollowTheAssumptionsAndTheValueSpinnerEditsItsRow) {
    const TQelObjRef flag = Variable("DoorShown", true);
    door.StoreLink(XmlId::ObjectCondition, flag, false, false);
    TQelObjRef counter = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    counter.SetName(TUtf8String("Coins"));
    counter.SetInt(XmlId::ValueInt, 3, 0);
    key.StoreLink(XmlId::ObjectValue, counter, false, false);
    key.SetInt(XmlId::ObjectValueOperator, 4, 0);
    key.SetInt(XmlId::ObjectValueInt, 3, 0);
    MakeLabelledTool();
    Graphics().AttachPanel(&panel);
    EXPECT_EQ(panel.Rows(panel.GetConditions()), (std::vector<std::string>{"[x] DoorShown", "[ ] Coins = 3"}));
    ASSERT_EQ(panel.affectsTexts.size(), 2u);
    EXPECT_NE(panel.affectsTexts[0].find("Door"), std::string::npos);
    EXPECT_NE(panel.affectsTexts[1].find("Key"), std::string::npos);

    // The check box of the flag's row: unticked hides the door, the false button too.
    Graphics().SetConditionOverride(0, false);
    EXPECT_FALSE(Item(door).visible);
    Graphics().SetAllConditions(0);
    EXPECT_TRUE(Item(door).visible);
    EXPECT_EQ(panel.Rows(panel.GetConditions())[0], "[x] DoorShown");
    Graphics().SetAllConditions(2);
    EXPECT_FALSE(Item(door).visible);
    EXPECT_EQ(panel.Rows(panel.GetConditions())[0], "[ ] DoorShown");

    // Selecting the value row shows its spinner with the assumed integer; a change re-evaluates.
    EXPECT_FALSE(panel.GetTestValue()->IsVisible());
    panel.GetConditions()->SetSelection(1);
    Graphics().OnConditionRowSelected();
    ASSERT_TRUE(panel.GetTestValue()->IsVisible());
    EXPECT_EQ(panel.GetTestValue()->GetValue(), 3);
    for (auto& callback : panel.GetTestValue()->valueCallbacks)
        callback(2);
    EXPECT_EQ(panel.Rows(panel.GetConditions())[1], "[ ] Coins = 2");
    EXPECT_FALSE(Item(key).visible);
    panel.GetConditions()->SetSelection(0);
    Graphics().OnConditionRowSelected();
    EXPECT_FALSE(panel.GetTestValue()->IsVisible());

    // A renamed flag renames its row; a deleted value drops its row.
    flag.SetName(TUtf8String("DoorOpen"));
    QelObjectRenamed(flag);
    QelObjectBeforeDeleted(counter, false);
    FlushLinkNotifications();
    EXPECT_EQ(panel.Rows(panel.GetConditions()), (std::vector<std::string>{"[ ] DoorOpen"}));
}

TEST_F(GraphicsToolWindowTest, APanelAndItsToolMayEndInEitherOrder) {
    MakeLabelledTool();
    {
        TestPanel early;
        Graphics().AttachPanel(&early);
    }
    EXPECT_EQ(Graphics().GetPanel(), nullptr);
    // Editing without a panel fills nothing and breaks nothing.
    EditDoor();
    EXPECT_EQ(Graphics().GetSelectedAnimation(), 0);
    Graphics().AttachPanel(&panel);
    tool.reset();
    EXPECT_EQ(panel.GetLinkedTool(), nullptr);
    ASSERT_FALSE(panel.links.empty());
    EXPECT_EQ(panel.links.back(), nullptr);
}

} // namespace
