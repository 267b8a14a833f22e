/*
 * Builds the page of an interface button in one grid and binds each control to its own field of
 * the button. The type is the only field shown by several controls; its stored value serves as the
 * index for the radios, their text keys and their cells alike. Refresh keeps the negate box in
 * step with the condition link.
 */
#include "editor/properties/EditorButtonProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
// The number compared with the value can run from -10000 to 10000.
constexpr int32_t kButtonValueLimit = 10000;
// Type keys by stored value.
const char* const kTypeKeys[] = {"ButtonTypePlaceholder", "ButtonTypeScrollUp",   "ButtonTypeScrollDown",
                                 "ButtonTypeCommand",     "ButtonTypeActionArea", "ButtonTypeCommandGroup"};
// Where each type stands in the radio grid: {row, column}, by stored value.
constexpr int32_t kTypeCells[6][2] = {{2, 1}, {0, 1}, {1, 1}, {0, 0}, {2, 0}, {1, 0}};
} // namespace

EditorButtonProperties::EditorButtonProperties() {
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* grid = new GridSizer;
    outer->AddSizer(grid, 0);

    grid->AddCell(MakePageLabel("ButtonType"), 0, 0, kPageCellFlags);
    auto* typeGrid = new GridSizer;
    grid->AddSizer(typeGrid, 0, 1, kPageCellFlags);
    for (size_t type = 0; type < types.size(); ++type) {
        types[type] = MakePageRadio(kTypeKeys[type]);
        // The cells set the look only: the left column reads command, command group, action area
        // and the right one scroll up, scroll down, placeholder. Type 3, command, lands in cell
        // {0, 0}.
        typeGrid->AddCell(types[type], kTypeCells[type][0], kTypeCells[type][1], kPageCellFlags);
    }

    AlignSizer* conditionRow = AddPageRowGroup(*grid, 1, 1, MakePageLabel("ButtonCondition"), 0);
    conditionRow->Add(condition = new QelLinkCtrl, 0);
    conditionRow->Add(negate = new QelCheckBox(GetLanguageText("ButtonNegateCondition")), 1);
    negate->SetTooltip(GetLanguageText("ButtonNegateConditionTip"));

    AlignSizer* valueRow = AddPageRowGroup(*grid, 2, 1, MakePageLabel("Value"), 0);
    valueRow->Add(value = new QelLinkCtrl, 0);
    valueRow->Add(valueOperator = new QelComboBox, 1);
    SetUpComparisonCombo(*valueOperator);
    valueRow->Add(valueNumber = new QelSpinCtrl(-kButtonValueLimit, kButtonValueLimit, 0), 2);

    AddPageRow(*grid, 3, MakePageLabel("ButtonStdAnimation"), animation = new QelLinkComboBox);
    animation->SetTooltip(GetLanguageText("ButtonStdAnimationTip"));

    // Index and stored value are equal in each pair; changing one alone would make a radio store
    // another type than its label says.
    BindPageRadios(*this, {{types[3], 3}, {types[0], 0}, {types[4], 4}, {types[1], 1}, {types[2], 2}, {types[5], 5}},
                   XmlId::ButtonType);
    BindControl(condition, XmlId::ButtonCondition);
    BindControl(negate, XmlId::ButtonConditionNegate);
    BindControl(animation, XmlId::ButtonAnimation);
    BindControl(value, XmlId::ButtonValue);
    BindControl(valueOperator, XmlId::ButtonValueOperator);
    BindControl(valueNumber, XmlId::ButtonValueInt);
    // Sets the negate box's first state; it must follow the creation of negate, which Refresh
    // dereferences.
    Refresh();
}

void EditorButtonProperties::Refresh() {
    // Asks the button's stored link and not the condition control, so the box follows what the
    // data holds.
    negate->SetEnabled(!GetObject().GetLink(XmlId::ButtonCondition).IsEmpty());
}
