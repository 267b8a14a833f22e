/*
 * Edits valid-link rules, each made of an owner path, a parent-link flag and a list of target
 * paths. The dialog works either on all rules of one table field or on a single rule passed in,
 * and RuleAt hides that difference from the rest. The two lists show only text copies, and their
 * row numbers are the indices of the rules and targets. After a change to the paths, FillOwners
 * rebuilds the rows, and selecting an owner fills the link list through FillLinks. Paths are
 * entered in a nested dialog, whose result arrives in a callback.
 */
#include "editor/dialogs/DlgValidLinks.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ControlIcons.h"
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "platform/Event.h"

namespace {

std::string PathText(const TQelObjFilter& filter) {
    return WxStringToUtf8(filter.ToString());
}

Bitmap* ValidLinksButton(const char* icon, const char* tooltip) {
    auto* button = new Bitmap(ControlIconPath(icon), "");
    button->SetTooltip(tooltip);
    return button;
}

// The column joins its row first: a sizer gives its components to the container it lies in.
void AddButtonColumn(AlignSizer& row, Bitmap* top, Bitmap* bottom) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    row.AddSizer(column);
    column->Add(top);
    column->Add(bottom);
}

// Rows are neither edited nor moved in the list, since a row number must keep pointing at the rule
// or target with the same index.
StringVecDataProvider* FixedRows() {
    auto* rows = new StringVecDataProvider;
    rows->editable = false;
    rows->reorderable = false;
    return rows;
}

} // namespace

DlgValidLinks::DlgValidLinks()
    : Dialog(""), ownerRows(FixedRows()), linkRows(FixedRows()), ownerList(new ListBox(ownerRows)),
      parentLinkBox(new CheckBox("Parent Link")), linkList(new ListBox(linkRows)) {
    SetScaledRect({0, 0, 640, 520});
    auto* content = new AlignSizer;
    content->vertical = 1;
    SetContentSizer(content);

    auto* ownerRow = new AlignSizer;
    content->AddSizer(ownerRow);
    Bitmap* addOwner = ValidLinksButton("toolbar/add", "Add new owner");
    addOwner->enableCondition = {[this] { return IsFieldMode(); }, true};
    addOwner->clickCallbacks.push_back([this] { AddOwner(); });
    Bitmap* deleteOwner = ValidLinksButton("toolbar/delete", "Delete selected owner");
    deleteOwner->enableCondition = {[this] { return CanDeleteOwner(); }, true};
    deleteOwner->clickCallbacks.push_back([this] { DeleteOwner(); });
    AddButtonColumn(*ownerRow, addOwner, deleteOwner);
    auto* owners = new AlignSizer;
    owners->vertical = 1;
    ownerRow->AddSizer(owners);
    owners->Add(new Label("Owner"));
    owners->Add(new ScrollPane(ownerList));
    // This is what fills the link list: FillOwners only empties it and relies on the owner
    // selection that follows.
    ownerRows->selectionCallbacks.push_back([this](int64_t) { FillLinks(); });

    auto* flagRow = new AlignSizer;
    content->AddSizer(flagRow);
    parentLinkBox->enableCondition = {[this] { return HasOwnerSelected(); }, true};
    parentLinkBox->changeCallbacks.push_back([this](bool on) { SetParentLink(on); });
    flagRow->Add(parentLinkBox);

    auto* linkRow = new AlignSizer;
    content->AddSizer(linkRow);
    Bitmap* addLink = ValidLinksButton("toolbar/add", "Add a filter path for selected owner");
    addLink->enableCondition = {[this] { return HasOwnerSelected(); }, true};
    addLink->clickCallbacks.push_back([this] { AddLink(); });
    Bitmap* deleteLink = ValidLinksButton("toolbar/delete", "Delete selected filter path");
    deleteLink->enableCondition = {[this] { return HasLinkSelected(); }, true};
    deleteLink->clickCallbacks.push_back([this] { DeleteLink(); });
    AddButtonColumn(*linkRow, addLink, deleteLink);
    auto* targets = new AlignSizer;
    targets->vertical = 1;
    linkRow->AddSizer(targets);
    targets->Add(new Label("Valid links"));
    targets->Add(new ScrollPane(linkList));
    linkList->EnableDoubleClick();
    linkList->Bind(kEventDoubleClick, [this](Event*) {
        // Without a selected link the double click is reported as not handled.
        if (!HasLinkSelected()) return false;
        EditLink();
        return true;
    });

    auto* buttons = new AlignSizer;
    content->AddSizer(buttons);
    // There is no Cancel button because edits go straight into the rules; OK only closes the
    // dialog.
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(ok);
}

DlgValidLinks::~DlgValidLinks() = default;

std::vector<ValidLinkRule>* DlgValidLinks::FieldRules() const {
    return IsFieldMode() ? &GetValidLinkRules(tableId, fieldId) : nullptr;
}

// Translates an owner row into its rule, or null for a row without one. The single rule takes
// precedence and exists only as row 0. The pointer leads into a vector in field mode, so it
// shouldn't be kept while rules are added or removed; look it up again by row.
ValidLinkRule* DlgValidLinks::RuleAt(int64_t ownerRow) const {
    if (ownerRow < 0) return nullptr;
    if (singleRule) return ownerRow == 0 ? singleRule : nullptr;
    std::vector<ValidLinkRule>* rules = FieldRules();
    if (!rules || size_t(ownerRow) >= rules->size()) return nullptr;
    return &(*rules)[size_t(ownerRow)];
}

bool DlgValidLinks::HasOwnerSelected() const {
    return RuleAt(ownerList->GetSelection()) != nullptr;
}

bool DlgValidLinks::CanDeleteOwner() const {
    // SetRule sets the field to 0, so a single rule passed in can't be deleted from here.
    return HasOwnerSelected() && fieldId >= 1;
}

bool DlgValidLinks::HasLinkSelected() const {
    const int64_t row = linkList->GetSelection();
    return row >= 0 && size_t(row) < linkRows->GetItems().size();
}

void DlgValidLinks::SetField(int32_t table, int32_t field) {
    tableId = table;
    fieldId = field;
    // Must be cleared, or RuleAt and FillOwners would go on showing the rule of an earlier
    // SetRule.
    singleRule = nullptr;
    FillOwners(true);
}

// The dialog keeps the pointer and writes through it, so the rule must outlive the dialog's use of
// it.
void DlgValidLinks::SetRule(ValidLinkRule* rule) {
    tableId = -2;
    fieldId = 0;
    singleRule = rule;
    FillOwners(true);
}

void DlgValidLinks::SelectOwner(int64_t row) {
    ownerList->ClearSelection();
    // A row out of range, including row 0 of an empty list, leaves nothing selected.
    if (row >= 0 && size_t(row) < ownerRows->GetItems().size()) ownerList->ToggleSelection(row, true);
}

void DlgValidLinks::SelectLink(int64_t row) {
    linkList->ClearSelection();
    if (row >= 0 && size_t(row) < linkRows->GetItems().size()) linkList->ToggleSelection(row, true);
}

// Rebuilds the owner rows from the rules. Callers that want another row than the first pass false
// and select it themselves afterwards.
void DlgValidLinks::FillOwners(bool selectFirst) {
    std::vector<std::string> owners;
    if (singleRule) {
        owners.push_back(PathText(singleRule->ownerFilter));
    } else if (std::vector<ValidLinkRule>* rules = FieldRules()) {
        for (const ValidLinkRule& rule : *rules)
            owners.push_back(PathText(rule.ownerFilter));
    }
    // Both selections are dropped before the rows change, so no old row number is applied to the
    // new contents.
    ownerList->ClearSelection();
    linkList->ClearSelection();
    ownerRows->SetItems(owners);
    linkRows->SetItems({});
    if (selectFirst) SelectOwner(0);
}

// Without a selected rule the list is emptied and the flag unchecked, so nothing of the previous
// owner remains visible.
void DlgValidLinks::FillLinks() {
    const ValidLinkRule* rule = RuleAt(ownerList->GetSelection());
    std::vector<std::string> links;
    if (rule)
        for (const TQelObjFilter& target : rule->targetFilters)
            links.push_back(PathText(target));
    linkList->ClearSelection();
    linkRows->SetItems(links);
    parentLinkBox->SetChecked(rule && rule->parentLink);
}

void DlgValidLinks::SetParentLink(bool on) {
    if (ValidLinkRule* rule = RuleAt(ownerList->GetSelection())) rule->parentLink = on;
}

// Prepares the nested dialog but doesn't show it. Without a root container there is nothing to
// show it in, so null is returned and the callers stop. The callers' result callbacks set
// pathDialog back to null.
DlgFilterPath* DlgValidLinks::OpenPathDialog(const char* title, const TQelObjFilter& filter) {
    BaseContainer* root = GetRoot();
    if (!root) return nullptr;
    pathDialog = new DlgFilterPath;
    pathDialog->SetTitle(title);
    pathDialog->SetFilter(filter, false);
    return pathDialog;
}

void DlgValidLinks::AddOwner() {
    if (!IsFieldMode()) return;
    DlgFilterPath* dialog = OpenPathDialog("Pfad des Vaterobjektes", TQelObjFilter(GetEditorGame(), tableId));
    if (!dialog) return;
    // Copied, so the new rule goes to the field for which the dialog was opened.
    const int32_t field = fieldId;
    dialog->ShowModal(GetRoot(), [this, dialog, field](int32_t result) {
        pathDialog = nullptr;
        if (result != 1 || dialog->GetFilter().IsEmpty()) return;
        FindOrAddValidLinkRule(dialog->GetFilter(), field);
        FillOwners(false);
        SelectOwner(int64_t(ownerRows->GetItems().size()) - 1);
    });
}

void DlgValidLinks::DeleteOwner() {
    if (!CanDeleteOwner()) return;
    // The dereference relies on CanDeleteOwner: a field of at least 1 excludes the single rule, so
    // the selected rule can only have come from FieldRules.
    RemoveValidLinkRule(*FieldRules(), size_t(ownerList->GetSelection()));
    FillOwners(true);
}

void DlgValidLinks::AddLink() {
    const int64_t ownerRow = ownerList->GetSelection();
    if (!RuleAt(ownerRow)) return;
    DlgFilterPath* dialog = OpenPathDialog("", TQelObjFilter(GetEditorGame(), "\\eGame"));
    if (!dialog) return;
    dialog->ShowModal(GetRoot(), [this, dialog, ownerRow](int32_t result) {
        pathDialog = nullptr;
        // Looked up again by row, because the rules may have changed between opening the nested
        // dialog and its result. Cancel, a vanished rule or an empty path adds nothing.
        ValidLinkRule* rule = RuleAt(ownerRow);
        if (result != 1 || !rule || dialog->GetFilter().IsEmpty()) return;
        rule->targetFilters.push_back(dialog->GetFilter());
        FillOwners(false);
        SelectOwner(ownerRow);
    });
}

void DlgValidLinks::DeleteLink() {
    // Both rows are read before anything is rebuilt, since FillOwners clears the selections.
    const int64_t ownerRow = ownerList->GetSelection();
    const int64_t linkRow = linkList->GetSelection();
    ValidLinkRule* rule = RuleAt(ownerRow);
    if (!rule || !HasLinkSelected()) return;
    RemoveFilterAt(rule->targetFilters, size_t(linkRow));
    FillOwners(false);
    SelectOwner(ownerRow);
    // Moves the selection to the link above: after deleting row 2, row 1 is selected. Deleting row
    // 0 passes -1, which selects nothing.
    SelectLink(linkRow - 1);
}

void DlgValidLinks::EditLink() {
    const int64_t ownerRow = ownerList->GetSelection();
    const int64_t linkRow = linkList->GetSelection();
    ValidLinkRule* rule = RuleAt(ownerRow);
    if (!rule || !HasLinkSelected()) return;
    DlgFilterPath* dialog = OpenPathDialog("", rule->targetFilters[size_t(linkRow)]);
    if (!dialog) return;
    // The callback captures row numbers instead of the rule pointer, and both are checked again
    // before the write.
    dialog->ShowModal(GetRoot(), [this, dialog, ownerRow, linkRow](int32_t result) {
        pathDialog = nullptr;
        ValidLinkRule* edited = RuleAt(ownerRow);
        // Cancel keeps the path as it was.
        if (result != 1 || !edited || size_t(linkRow) >= edited->targetFilters.size()) return;
        edited->targetFilters[size_t(linkRow)] = dialog->GetFilter();
        // The rows hold copied text, so they're rebuilt to show the new path. The owner is
        // selected first, because that refills the links from which SelectLink picks.
        FillOwners(false);
        SelectOwner(ownerRow);
        SelectLink(linkRow);
    });
}
