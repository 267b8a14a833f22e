// The interface, button, command and command group pages: which controls are enabled for
// each displacement, type and use, what the radios and comparison store, and which buttons
// the command group offers.
#include "PageHarness.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelLinksCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/properties/EditorButtonProperties.h"
#include "editor/properties/EditorCommandGroup.h"
#include "editor/properties/EditorCommandProperties.h"
#include "editor/properties/EditorInterfaceProperties.h"
#include "gui/widgets/CheckListBox.h"

namespace {

// Buttons in both interfaces of the harness: look and take have type 3, which the pages treat as a
// command, and up has type 1. The condition belongs to the commands interface and starts out
// linked to no button.
class InterfacePages : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        look = MakeButton(commands, "Look", 3);
        up = MakeButton(commands, "Up", 1);
        take = MakeButton(inventory, "Take", 3);
        condition = game.CreateObject(TableId::Conditions, commands, XmlId::InterfaceConditions, false);
        condition.SetName(TUtf8String("Lit"));
    }
    // The owner decides which interface's button list the new button joins. The type is set on the
    // object itself, so no page has a part in it.
    TQelObjRef MakeButton(const TQelObjRef& owner, const char* name, int32_t type) {
        TQelObjRef button = game.CreateObject(TableId::Buttons, owner, XmlId::InterfaceButtons, false);
        button.SetName(TUtf8String(name));
        button.SetInt(XmlId::ButtonType, type, 0);
        return button;
    }
    // A release without a press is enough for the radio buttons to act.
    static void Click(Component& button) { Send(button, kEventLeftUp); }

    TQelObjRef look, up, take, condition;
};

// Displacements 0 and 3 enable the size, 4 and 5 the offset, and -1 and 6 neither. A page without
// an object enables neither as well.
TEST_F(InterfacePages, TheDisplacementEnablesOffsetOrSize) {
    EditorInterfaceProperties* page = Open(new EditorInterfaceProperties);
    const struct {
        int32_t displacement; // -2: no object
        bool offset;
        bool size;
    } cases[] = {{-2, false, false}, {-1, false, false}, {0, false, true}, {3, false, true},
                 {4, true, false},   {5, true, false},   {6, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displacement);
        // The -2 is only this table's mark for no object and is never stored.
        if (c.displacement == -2) {
            Deselect(commands);
        } else {
            // The value is written past the page, and from the second stored row on the interface
            // is already selected, so Refresh makes the page work out its controls again.
            commands.SetInt(XmlId::InterfaceDisplacement, c.displacement, 0);
            Select(commands);
            page->Refresh();
        }
        EXPECT_EQ(page->GetOffset()->IsEnabled(), c.offset);
        EXPECT_EQ(page->GetSize()->IsEnabled(), c.size);
        // The font depends on the action text box and not on the displacement, so it stays off
        // through all the rows.
        EXPECT_FALSE(page->GetFont()->IsEnabled());
    }
    Select(commands);
    // The check box is toggled by the release of the space key, so the event type is given
    // explicitly.
    ExpectOneUndoStep([&] { SendKey(*page->GetDrawActionText(), kKeySpace, {}, kEventKeyUp); });
    EXPECT_TRUE(page->GetFont()->IsEnabled()) << "the change notification enables the font at once";
    // The last row left 6, with neither control enabled. Choosing 4 in the combo must enable the
    // offset without a call to Refresh.
    ExpectOneUndoStep([&] { page->GetDisplacement()->Select(4); });
    EXPECT_EQ(commands.GetInt(XmlId::InterfaceDisplacement), 4);
    EXPECT_TRUE(page->GetOffset()->IsEnabled());
    EXPECT_FALSE(page->GetSize()->IsEnabled());
}

TEST_F(InterfacePages, ButtonTypesComparisonAndNegation) {
    EditorButtonProperties* page = Open(new EditorButtonProperties);
    EXPECT_FALSE(page->GetNegate()->IsEnabled());
    Select(look);
    EXPECT_TRUE(page->GetTypeRadio(3)->IsSelected());
    EXPECT_FALSE(page->GetNegate()->IsEnabled()) << "no condition linked";
    for (int32_t type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        // Look already has type 3, so the loop clicks only the five other types.
        if (type == 3) continue;
        EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetTypeRadio(type)); }),
                  std::vector<std::string>{"setValue(VButtonType," + std::to_string(type) + "," + Ref(look) + ")"});
        // Checks all six radios after each click, so a former choice that stays selected is
        // noticed.
        for (int32_t other = 0; other < 6; ++other)
            EXPECT_EQ(page->GetTypeRadio(other)->IsSelected(), other == type) << other;
    }
    // The type is stored past the page, so SetObject is needed to make the radios read it.
    look.SetInt(XmlId::ButtonType, 7, 0);
    page->SetObject(look);
    for (int32_t type = 0; type < 6; ++type)
        EXPECT_FALSE(page->GetTypeRadio(type)->IsSelected()) << "a type outside the six selects none";
    const struct {
        int32_t index;
        const char* shown;
    } comparisons[] = {{1, "!="}, {5, ">"}};
    // The index in the list is also the stored number: entry 1 stores 1 and shows "!=", entry 5
    // stores 5 and shows ">".
    for (const auto& c : comparisons) {
        ExpectOneUndoStep([&] { page->GetOperator()->Select(c.index); });
        EXPECT_EQ(look.GetInt(XmlId::ButtonValueOperator), c.index);
        EXPECT_EQ(page->GetOperator()->GetSelectedItem().text, c.shown);
    }
    // The link is made by a command and not by a control of the page, so the negation can be
    // enabled only by the page noticing the change.
    ExpectOneUndoStep([&] { ASSERT_TRUE(Run("setValue(VButtonCondition," + Ref(condition) + "," + Ref(look) + ")")); });
    EXPECT_TRUE(page->GetNegate()->IsEnabled()) << "linking a condition enables the negation at once";
    EXPECT_EQ(page->GetValueNumber()->GetMinimum(), -10000);
    EXPECT_EQ(page->GetValueNumber()->GetMaximum(), 10000);
}

TEST_F(InterfacePages, TheCommandPageIsActiveOnlyForCommands) {
    EditorCommandProperties* page = Open(new EditorCommandProperties);
    // Counts the enabled ones of nine controls that go on and off together. The own character box
    // and the conjunction have further conditions and are tested apart.
    auto enabledCount = [&] {
        int n = 0;
        for (Component* c : std::initializer_list<Component*>{page->GetCommandName(), page->GetCursor(),
                                                             page->GetDraggable(), page->GetUseRadio(0),
                                                             page->GetUseRadio(1), page->GetUseRadio(2),
                                                             page->GetTypeRadio(0), page->GetTypeRadio(1),
                                                             page->GetTypeRadio(2)})
            n += c->IsEnabled();
        return n;
    };
    EXPECT_EQ(enabledCount(), 0) << "no object";
    EXPECT_FALSE(page->GetConjunction()->IsEnabled());
    for (int32_t type : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(type);
        up.SetInt(XmlId::ButtonType, type, 0);
        // Command type 1 would enable the conjunction on a command button. Setting it here shows
        // that the button's own type comes first and keeps the conjunction off.
        up.SetInt(XmlId::ButtonCommandType, 1, 0);
        Select(up);
        page->Refresh();
        EXPECT_EQ(enabledCount(), 0);
        EXPECT_FALSE(page->GetOwnCharacter()->IsEnabled());
        EXPECT_FALSE(page->GetConjunction()->IsEnabled());
    }
    Select(look);
    EXPECT_EQ(enabledCount(), 9);
    // The own character box is off for use 2 and on for 1 and 0. Starting with 2 makes the next
    // row show it being turned on by the click.
    const struct {
        int32_t use;
        bool ownCharacter;
    } uses[] = {{2, false}, {1, true}, {0, true}};
    for (const auto& u : uses) {
        SCOPED_TRACE(u.use);
        ExpectOneUndoStep([&] { Click(*page->GetUseRadio(u.use)); });
        EXPECT_EQ(look.GetInt(XmlId::ButtonUse), u.use);
        EXPECT_EQ(page->GetOwnCharacter()->IsEnabled(), u.ownCharacter);
    }
    // Types 1 and 2 need a conjunction. Type 0 comes last, so the field is also seen going off
    // again.
    const struct {
        int32_t type;
        bool conjunction;
    } types[] = {{1, true}, {2, true}, {0, false}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        ExpectOneUndoStep([&] { Click(*page->GetTypeRadio(t.type)); });
        EXPECT_EQ(look.GetInt(XmlId::ButtonCommandType), t.type);
        EXPECT_EQ(page->GetConjunction()->IsEnabled(), t.conjunction);
    }
}

// The group belongs to up, which lies in the commands interface, yet take from the inventory is
// offered too. Up itself is missing from the list because its type is 1.
TEST_F(InterfacePages, TheCommandGroupOffersTheCommandsOfEveryInterface) {
    EditorCommandGroup* page = Open(new EditorCommandGroup);
    Select(up);
    EXPECT_TRUE(page->GetCommands()->IsEnabled());
    EXPECT_EQ(page->GetCommands()->GetRowObjects(), (std::vector<TObjectId>{look.GetId(), take.GetId()}))
        << "type 3 only, from both interfaces";
    EXPECT_EQ(ExpectOneUndoStep([&] {
                  // Row 1 is take, after look in row 0. SetChecked changes the mark, and
                  // WriteValue then stores the marked rows as one list in a single command.
                  page->GetCommands()->GetCheckList()->SetChecked(1, true);
                  page->GetCommands()->WriteValue();
              }),
              std::vector<std::string>{"setValue(VButtonGroup,{" + Ref(take) + "}," + Ref(up) + ")"});
}

} // namespace
