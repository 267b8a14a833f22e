/*
 * Edits a condition that is either a variable with a true or false value or a combination of other
 * conditions. The constructor builds and binds the controls for both kinds in one column, and
 * Refresh shows the set that matches the object's stored kind and hides the other. The compact
 * flag only affects construction: it drops the sub-heading and changes the direction of the list's
 * sizer.
 */
#include "editor/properties/EditorCondition.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr float kFirstRadioWidth = 90;

// A row of a first and a second radio; the first has the page's fixed width.
void AddRadioPair(AlignSizer& column, int32_t order, QelRadioButton* first, QelRadioButton* second) {
    // The row takes ownership of no extra state; callers only choose its place in the column
    // through the order number.
    auto* row = new AlignSizer;
    column.AddSizer(row, order);
    // Only the width is fixed, at 90; the height stays the radio's own. With equal first widths,
    // the second radios of all the pairs line up.
    first->SetPreferredSize(kFirstRadioWidth, first->GetPreferredSize().second);
    row->Add(first, 0);
    row->Add(second, 1);
}
} // namespace

EditorCondition::EditorCondition(bool compact) {
    SetName("editor_condition");
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* column = new AlignSizer;
    column->vertical = 1;
    outer->AddSizer(column, 0);

    title = new Label("");
    title->SetName("h1");
    column->Add(title, 0);
    AddRadioPair(*column, 1, isVariable = MakePageRadio("ConditionIsVariable"),
                 isCombined = MakePageRadio("ConditionIsCombined"));
    AddRadioPair(*column, 2, valueTrue = MakePageRadio("ConditionValueTrue"),
                 valueFalse = MakePageRadio("ConditionValueFalse"));
    // On the compact page place 3 stays empty and subHeading stays null, so code using it must
    // test the pointer, as Refresh does.
    if (!compact) {
        subHeading = new Label(GetLanguageText("ConditionIsCombined"));
        subHeading->SetName("h2");
        column->Add(subHeading, 3);
    }
    auto* listSizer = new AlignSizer;
    listSizer->vertical = compact ? 0 : 1;
    column->AddSizer(listSizer, 4);
    listSizer->Add(conditions = new QelObjLinksCtrl, 0);
    AddRadioPair(*column, 5, operatorAnd = MakePageRadio("ConditionOperatorAnd"),
                 operatorOr = MakePageRadio("ConditionOperatorOr"));
    column->Add(negateResult = new QelCheckBox(GetLanguageText("ConditionNegateResult")), 6);

    TQuelvarineGame* game = GetEditorGame();
    const TQelObjFilter offered(game, "\\eConditions\\VConditionConditions\\eConditions");
    // The game may be null here, in which case the filter gets an empty root instead of a
    // dereferenced null pointer.
    conditions->SetFilter(&offered, 0, game ? game->GetGameObject() : TQelObjRef());
    // Negating a single listed condition is kept in this field, apart from the negation of the
    // whole result bound below.
    conditions->SetNegationField(XmlId::ConditionConditionsNegate);

    BindPageRadios(*this, {{isVariable, 1}, {isCombined, 0}}, XmlId::ConditionIsVariable, true);
    BindPageRadios(*this, {{valueTrue, 1}, {valueFalse, 0}}, XmlId::ConditionValue, true);
    BindControl(conditions, XmlId::ConditionConditions);
    // Here the first radio stands for 0 and the second for 1, the reverse of the two pairs above.
    BindPageRadios(*this, {{operatorAnd, 0}, {operatorOr, 1}}, XmlId::ConditionOperator);
    BindControl(negateResult, XmlId::ConditionReturnNegate);
    Refresh();
}

// Visibility and enabled state are switched together, so the hidden kind's controls are disabled
// too.
void EditorCondition::Refresh() {
    const TQelObjRef object = GetObject();
    const bool variable = object.GetBool(XmlId::ConditionIsVariable);
    ShowComponents({valueTrue, valueFalse}, variable);
    ShowComponents({conditions, operatorAnd, operatorOr, negateResult}, !variable);
    valueTrue->SetEnabled(variable);
    valueFalse->SetEnabled(variable);
    conditions->SetEnabled(!variable);
    operatorAnd->SetEnabled(!variable);
    operatorOr->SetEnabled(!variable);
    negateResult->SetEnabled(!variable);
    title->SetText(object.IsEmpty() ? std::string() : object.GetName().ToStdString());
    if (subHeading) subHeading->Show(!variable);
    // Needed after the visibility changes, so that the column is arranged for the controls now
    // shown.
    Layout();
}
