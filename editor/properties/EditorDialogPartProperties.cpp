/*
 * Edits one dialog part: its spoken texts on the left, and on the right the condition, value
 * comparison, actions and what happens after it is chosen. The constructor builds and binds the
 * controls; Refresh then updates the text ids in the labels and the visibility of the alternative
 * text. Changes to the main text also go to OnTextChanged, which renames the part, and the dialog
 * it leads to if there is one, within the undo group of the text edit. Those renames in turn
 * refresh the page, so Refresh returns early when nothing visible has changed.
 */
#include "editor/properties/EditorDialogPartProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/DialogPartNumbering.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/TextEditFolding.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "script/commands/TCommand.h"

namespace {
// Bounds the compared number on both sides, giving a range of -10000 to 10000.
constexpr int32_t kPartValueLimit = 10000;
// The spoken texts: full layout with the language flag, edited in the current language with the
// button that opens the preview dialog.
constexpr int32_t kPartTextLayout = 0;
constexpr int32_t kPartTextMode = 0;

AlignSizer* PartColumn(AlignSizer& row, int32_t order) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    row.AddSizer(column, order);
    return column;
}

// "<text> (ID:<id of the linked text object>)"; -1 for no text object.
std::string WithTextId(const char* key, const TQelObjRef& part, int32_t field) {
    // The id belongs to the linked text object, not to the part: a text object with id 42 makes
    // the label end in "(ID:42)".
    const TQelObjRef textObject = part.GetLink(field);
    const int32_t id = textObject.IsEmpty() ? -1 : textObject.GetId().id;
    return GetLanguageText(key) + " (ID:" + std::to_string(id) + ")";
}
} // namespace

EditorDialogPartProperties::EditorDialogPartProperties() {
    auto* row = new AlignSizer;
    SetSizer(row);
    AlignSizer* left = PartColumn(*row, 0);
    AlignSizer* right = PartColumn(*row, 1);

    left->Add(textLabel = new Label(GetLanguageText("DialogPartText")), 0);
    left->Add(text = new QelLangTextCtrlEx(kPartTextLayout), 1);
    left->Add(answerLabel = new Label(GetLanguageText("DialogPartAnswer")), 2);
    left->Add(answer = new QelLangTextCtrlEx(kPartTextLayout), 3);
    left->Add(useAltText = new QelCheckBox(GetLanguageText("DialogPartUseAltText")), 4);
    useAltText->SetTooltip(GetLanguageText("DialogPartAltAnswerTip"));
    left->Add(altText = new QelLangTextCtrlEx(kPartTextLayout), 5);
    // Only the main text has this callback, so editing the answer or the alternative text does not
    // rename the part through it.
    text->SetChangeCallback(&EditorDialogPartProperties::OnTextChanged);

    right->Add(new Label(GetLanguageText("OnlyShowDialogPartIf")), 0);
    right->Add(condition = new QelLinkCtrl, 1);
    auto* conditionRow = new AlignSizer;
    right->AddSizer(conditionRow, 2);
    conditionRow->Add(conditionTrue = MakePageRadio("DialogPartConditionTrue", "DialogPartConditionTrueTip"), 0);
    conditionRow->Add(conditionFalse = MakePageRadio("DialogPartConditionFalse", "DialogPartConditionFalseTip"), 1);
    auto* lower = new AlignSizer;
    lower->vertical = 1;
    right->AddSizer(lower, 3);
    auto* grid = new GridSizer;
    lower->AddSizer(grid, 0);
    AlignSizer* valueRow = AddPageRowGroup(*grid, 0, 1, MakePageLabel("Value"), 0);
    valueRow->Add(value = new QelLinkCtrl, 0);
    valueRow->Add(valueOperator = new QelComboBox, 1);
    // Fills the combo with the comparison operators before it is bound to its field.
    SetUpComparisonCombo(*valueOperator);
    valueRow->Add(valueNumber = new QelSpinCtrl(-kPartValueLimit, kPartValueLimit, 0), 2);
    AddPageRow(*grid, 1, MakePageLabel("StartAction"), action = new QelActionLinkCtrl);
    action->description = GetLanguageText("#DialogActionDesc");
    AddPageRow(*grid, 2, MakePageLabel("StartLinkedAction"), linkedAction = new QelLinkCtrl);
    lower->Add(stay = MakePageRadio("StayAtSameDialog", "StayAtSameDialogTip"), 2);
    lower->Add(previous = MakePageRadio("SwitchToPreviousDialog", "SwitchToPreviousDialogTip"), 3);
    lower->Add(exit = MakePageRadio("ExitDialog", "ExitDialogTip"), 4);
    lower->Add(remove = new QelCheckBox(GetLanguageText("DeleteDialogPartEntry")), 5);
    remove->SetTooltip(GetLanguageText("DeleteDialogPartEntryTip"));

    BindControl(text, XmlId::DialogPartText);
    BindControl(answer, XmlId::DialogPartAnswerText);
    BindControl(useAltText, XmlId::DialogPartUseAltText);
    BindControl(altText, XmlId::DialogPartAltText);
    BindControl(condition, XmlId::DialogPartCondition);
    // The field stores a negation, so the "true" radio stands for 0 (not negated) and the "false"
    // radio for 1.
    BindPageRadios(*this, {{conditionTrue, 0}, {conditionFalse, 1}}, XmlId::DialogPartConditionNegate, true);
    BindControl(action, XmlId::DialogPartAction);
    BindControl(linkedAction, XmlId::DialogPartLinkedAction);
    // The three radios share one field: 0 stays at the same dialog, 1 goes back to the previous
    // one and 2 leaves the dialog.
    BindPageRadios(*this, {{stay, 0}, {previous, 1}, {exit, 2}}, XmlId::DialogPartReturn);
    BindControl(remove, XmlId::DialogPartRemove);
    BindControl(value, XmlId::DialogPartValue);
    BindControl(valueOperator, XmlId::DialogPartValueOperator);
    BindControl(valueNumber, XmlId::DialogPartValueInt);
    for (QelLangTextCtrlEx* spoken : {text, answer, altText})
        spoken->SetMode(kPartTextMode);
    Refresh();
}

// The titles and the visibility are worked out first and compared with what the controls show now,
// so the labels themselves serve as the record of the last refresh. Anything new that this method
// updates must also join that comparison, or its changes can be skipped.
void EditorDialogPartProperties::Refresh() {
    const TQelObjRef part = GetObject();
    const std::string textTitle = WithTextId("DialogPartText", part, XmlId::DialogPartText);
    const std::string answerTitle = WithTextId("DialogPartAnswer", part, XmlId::DialogPartAnswerText);
    const std::string altTitle = WithTextId("DialogPartUseAltText", part, XmlId::DialogPartAltText);
    const bool showAlt = part.GetBool(XmlId::DialogPartUseAltText);
    // Every typed key renames the part and so refreshes the page: lay out only what changed.
    if (textTitle == textLabel->GetText() && answerTitle == answerLabel->GetText() &&
        altTitle == useAltText->GetLabel() && showAlt == altText->IsVisible())
        return;
    // Reached when at least one title or the visibility differs, for example when a first text is
    // linked and "(ID:-1)" becomes "(ID:7)".
    textLabel->SetText(textTitle);
    answerLabel->SetText(answerTitle);
    altText->Show(showAlt);
    useAltText->SetLabel(altTitle);
    Layout();
}

void EditorDialogPartProperties::OnTextChanged(TQelObjRef part) {
    // The renames are meant to be undone together with the typing, so without an open group the
    // names are left alone.
    if (!IsTextEditGroupOpen()) return;
    // Taken once, before any rename, and used for the part, the next dialog and the undo
    // description alike.
    const wxString name = GetDialogPartDisplayName(part);
    const wxString description = wxString::Format(GetLanguageText(wxString(u"CmdDialogPartTextModified%s")), name);
    const TQelObjRef next = part.GetLink(XmlId::DialogPartNextDialog);
    bool closed = false;
    // Without a following dialog there is one rename; it carries the description, ends the group
    // and is folded as 1.
    if (next.IsEmpty()) {
        closed = ExecSetName(part, name, TCommand::kGroupLast, description);
        if (closed) FoldTextEditGroup(1);
    } else {
        // The part is renamed first, without a group mark or description, because the group has to
        // stay open for the second rename.
        const bool partRenamed = ExecSetName(part, name, TCommand::kNoMark, wxString());
        // This rename comes last, so it carries the end mark and the description for the whole
        // step.
        closed = ExecSetName(next, name, TCommand::kGroupLast, description);
        // The count of 2 covers both renames, so the fold runs only if both were executed.
        if (partRenamed && closed) FoldTextEditGroup(2);
    }
    // The closing rename was not executed, so the group is still open and would otherwise take in
    // later commands.
    if (!closed) CloseOpenTextEditGroup();
}
