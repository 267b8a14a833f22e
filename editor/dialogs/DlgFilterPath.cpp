/*
 * Edits a filter path, a chain of segments that each have a table and constraints and are joined
 * by link fields. The dialog holds the first segment in filter, and current points at the segment
 * on show, which is either filter itself or one that follows it. Handlers change the chain, move
 * current where needed and then call UpdateControls, which rebuilds the segment's lists and the
 * path text from it. The buttons' enable conditions and the handlers share the same tests, so a
 * handler does nothing when its condition fails. The dialog for a single constraint is a function
 * installed from outside.
 */
#include "editor/dialogs/DlgFilterPath.h"

#include <cstdint>
#include <string>

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObj.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PopulateWithFields.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/Notebook.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVoidVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "platform/Event.h"
#include "platform/TClipboard.h"

namespace {

constexpr uint32_t kLinkFields = 0x30000;
// Table -1 is a valid entry of the boxes, so "no table" needs a value below it; TableOfEntry uses
// -2, and callers test against kFirstTable.
constexpr int32_t kFirstTable = -1;
constexpr int32_t kLastTable = 43;

// One editor shared by all these dialogs. The local static is created on first use, so installing
// an editor does not depend on the order in which globals are set up, and it is empty until then.
ConstraintEditor& InstalledConstraintEditor() {
    static ConstraintEditor editor;
    return editor;
}

// Packs the table number into the client data pointer, shifted by one: table -1 becomes 0 (a null
// pointer), table 0 becomes 1 and table 43 becomes 44. TableOfEntry takes the one off again, so
// the two must change together.
void* TableAsData(int32_t table) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(table + 1));
}

int32_t TableOfEntry(const ComboBox& box) {
    const int32_t index = box.GetSelection();
    if (index < 0 || index >= box.GetCount()) return -2;
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(box.GetClientData(index))) - 1;
}

// Without an open project the box stays empty, and TableOfEntry then answers -2.
void FillTables(ComboBox& box) {
    const TQuelvarine* project = GetEditorGame();
    if (!project) return;
    for (int32_t table = kFirstTable; table <= kLastTable; ++table)
        box.Append(project->GetTableQelName(table, false).ToStdString(), TableAsData(table));
    // Nothing is chosen at first, so a table counts only after the user or UpdateControls has
    // selected it.
    box.SetSelection(-1);
}

// Builds the row text: a field named Active that must be true reads "VActive=true", one that must
// not be 5 reads "V", the name and "!=5". A value that is neither bool nor int leaves the text
// ending after the operator.
std::string ConstraintText(const ObjFilterConstraint& constraint) {
    wxString name;
    std::string text = constraint.parentTable ? std::string("ParentTableID")
                                              : "V" + WxStringToUtf8(FieldNameById(name, constraint.field));
    text += constraint.op == 0 ? "=" : "!=";
    if (constraint.valueType == ObjFilterConstraint::kBool)
        text += constraint.boolValue ? "true" : "false";
    else if (constraint.valueType == ObjFilterConstraint::kInt)
        text += std::to_string(constraint.intValue);
    return text;
}

Bitmap* IconButton(const char* icon, const char* tooltip) {
    // A dot anywhere in the name decides, so "toolbar/browseleft.png" is looked up in the skin's
    // icon directory and "toolbar/delete" goes through ControlIconPath.
    const std::string name = icon;
    // Names with an extension are fixed pictures; the others follow the interface scale.
    const bool fixed = name.find('.') != std::string::npos;
    auto* button = new Bitmap(fixed ? GetSkinIconDirectory() + name : ControlIconPath(name), "");
    if (*tooltip) button->SetTooltip(tooltip);
    return button;
}

AlignSizer* Column() {
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    return sizer;
}

} // namespace

// Takes effect in dialogs that are already open, because the add button's condition and the
// handlers look the editor up each time. An empty function switches adding and editing off.
void DlgFilterPath::SetConstraintEditor(ConstraintEditor editor) {
    InstalledConstraintEditor() = std::move(editor);
}

// The order matters: BuildLayout creates the boxes that FillTables fills, and UpdateControls needs
// both the controls and a current segment.
DlgFilterPath::DlgFilterPath() : Dialog("") {
    SetScaledRect({0, 0, 760, 520});
    BuildLayout();
    FillTables(*tableBox);
    FillTables(*parentTableBox);
    current = &filter;
    UpdateControls();
}

DlgFilterPath::~DlgFilterPath() = default;

// Creates every control and wires it, but fills none. The callbacks and conditions capture the
// dialog and read its members when they run, so they follow current as it moves along the path.
void DlgFilterPath::BuildLayout() {
    auto* content = Column();
    SetContentSizer(content);

    auto* pathRow = new AlignSizer;
    content->AddSizer(pathRow);
    pathRow->Add(new Label("Path"));
    auto* pathColumn = Column();
    pathRow->AddSizer(pathColumn);
    pathBox = new TextBox;
    pathBox->SetSingleLine();
    pathBox->SetReadOnly();
    pathBox->SetTooltip("String-Darstellung des Filterpfades.");
    pathColumn->Add(pathBox);
    auto* flagRow = new AlignSizer;
    pathColumn->AddSizer(flagRow);
    linkOwnerBox = new CheckBox("Path starts with link-owner");
    linkOwnerBox->changeCallbacks.push_back([this](bool on) { SetLinkOwner(on); });
    flagRow->Add(linkOwnerBox);
    auto* copy = new Button("Copy path");
    copy->clickCallbacks.push_back([this] { CopyPath(); });
    flagRow->Add(copy);

    auto* editRow = new AlignSizer;
    content->AddSizer(editRow);
    auto* left = Column();
    editRow->AddSizer(left);
    auto* tableRow = new AlignSizer;
    left->AddSizer(tableRow);
    tableRow->Add(new Label("Table"));
    tableBox = new ComboBox;
    tableBox->SetTooltip("Table for current filter object");
    tableBox->enableCondition = {[this] { return CanChangeTable(); }, true};
    tableBox->OnSelectionChanged.push_back([this](int32_t) { OnTableChanged(); });
    tableRow->Add(tableBox);
    Bitmap* previous = IconButton("toolbar/browseleft.png", "Previous filter object");
    previous->enableCondition = {[this] { return current && current->GetPrev(); }, true};
    previous->clickCallbacks.push_back([this] { Previous(); });
    tableRow->Add(previous);
    Bitmap* next = IconButton("toolbar/browseright.png", "Next filter object");
    next->enableCondition = {[this] { return current && current->GetNext(); }, true};
    next->clickCallbacks.push_back([this] { Next(); });
    tableRow->Add(next);
    Bitmap* cut = IconButton("toolbar/delete", "Delete filter from current object to the end");
    cut->enableCondition = {[this] { return CanDeleteToEnd(); }, true};
    cut->clickCallbacks.push_back([this] { DeleteToEnd(); });
    tableRow->Add(cut);

    left->Add(new Label("Constraints"));
    auto* constraintRow = new AlignSizer;
    left->AddSizer(constraintRow);
    auto* constraintButtons = Column();
    constraintRow->AddSizer(constraintButtons);
    Bitmap* add = IconButton("toolbar/add", "Edit constraint");
    // Adding needs only a segment and an installed editor, whereas deleting also needs a selected
    // row.
    add->enableCondition = {[this] { return current != nullptr && InstalledConstraintEditor() != nullptr; }, true};
    add->clickCallbacks.push_back([this] { AddConstraint(); });
    constraintButtons->Add(add);
    Bitmap* remove = IconButton("toolbar/delete", "Delete selected constraint");
    remove->enableCondition = {[this] { return CanEditConstraints(); }, true};
    remove->clickCallbacks.push_back([this] { DeleteConstraint(); });
    constraintButtons->Add(remove);
    constraintRows = new StringVoidVecDataProvider;
    constraintRows->editable = false;
    // The row number serves directly as the index into the segment's constraints, so rows that
    // could be moved would make edit and delete hit the wrong one.
    constraintRows->reorderable = false;
    constraintList = new ListBox(constraintRows);
    constraintList->EnableDoubleClick();
    // Double click is the way to change an existing constraint; the buttons beside the list only
    // add and delete.
    constraintList->Bind(kEventDoubleClick, [this](Event*) {
        EditConstraint();
        return true;
    });
    constraintRow->Add(new ScrollPane(constraintList));

    left->Add(new Label("Link"));
    auto* links = new Notebook;
    left->Add(links);
    // Downstream follows a link field of the current segment's own table to the objects it points
    // to, so its list is filled from that table in UpdateControls.
    auto* downstreamPage = new Container("");
    auto* downstreamRow = new AlignSizer;
    downstreamPage->SetSizer(downstreamRow);
    Bitmap* downstream = IconButton(
        "toolbar/add", "Next filter object is linked by selected field/table from current filter object");
    downstream->enableCondition = {[this] { return CanAddDownstream(); }, true};
    downstream->clickCallbacks.push_back([this] { AddDownstreamLink(); });
    downstreamRow->Add(downstream);
    downstreamRows = new StringVoidVecDataProvider;
    downstreamRows->editable = false;
    downstreamRows->reorderable = false;
    downstreamList = new ListBox(downstreamRows);
    downstreamRow->Add(new ScrollPane(downstreamList));
    links->AddPage("Downstream", downstreamPage);

    // Upstream goes against the link: the field belongs to another table, whose objects point to
    // the current ones. That table has to be picked first, and OnParentTableChanged then fills the
    // list.
    auto* upstreamPage = new Container("");
    auto* upstreamRow = new AlignSizer;
    upstreamPage->SetSizer(upstreamRow);
    Bitmap* upstream = IconButton(
        "toolbar/add",
        "Next filter object is linked by selected \"Parent\" field/table from current filter object");
    upstream->enableCondition = {[this] { return CanAddUpstream(); }, true};
    upstream->clickCallbacks.push_back([this] { AddUpstreamLink(); });
    upstreamRow->Add(upstream);
    auto* upstreamColumn = Column();
    upstreamRow->AddSizer(upstreamColumn);
    parentTableBox = new ComboBox;
    parentTableBox->SetTooltip("Table of the \"Parent\" object");
    parentTableBox->OnSelectionChanged.push_back([this](int32_t) { OnParentTableChanged(); });
    upstreamColumn->Add(parentTableBox);
    upstreamRows = new StringVoidVecDataProvider;
    upstreamRows->editable = false;
    upstreamRows->reorderable = false;
    upstreamList = new ListBox(upstreamRows);
    upstreamColumn->Add(new ScrollPane(upstreamList));
    links->AddPage("Upstream", upstreamPage);

    auto* right = Column();
    editRow->AddSizer(right);
    auto* ownerRow = new AlignSizer;
    right->AddSizer(ownerRow);
    ownerRow->Add(new Label("Owner"));
    ownerBox = new TextBox;
    ownerBox->SetSingleLine();
    ownerRow->Add(ownerBox);
    auto* choose = new Button("...");
    choose->clickCallbacks.push_back([this] { ChooseOwner(); });
    ownerRow->Add(choose);
    Bitmap* clear = IconButton("toolbar/clear", "");
    clear->enableCondition = {[this] { return !owner.IsEmpty(); }, true};
    clear->clickCallbacks.push_back([this] { ClearOwner(); });
    ownerRow->Add(clear);

    auto* buttons = new AlignSizer;
    content->AddSizer(buttons);
    okButton = new Button(GetLanguageText("OK"));
    okButton->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(okButton);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);
}

// The path is taken over from its first segment, even when the caller passes a later one. current
// is set again because the segment it pointed at may not survive the assignment. The lock stops
// changes of table and further links.
void DlgFilterPath::SetFilter(const TQelObjFilter& newFilter, bool lock) {
    filter = *newFilter.GetFirst();
    locked = lock;
    current = &filter;
    UpdateControls();
}

void DlgFilterPath::SetOkLabel(const std::string& label) {
    okButton->SetLabel(label);
}

// Call this after each change to the chain or to current. It leaves the upstream list alone, as
// that depends on the chosen parent table and not on the segment.
void DlgFilterPath::UpdateControls() {
    downstreamRows->Clear();
    const TQuelvarine* project = GetEditorGame();
    if (!current || current->IsEmpty()) {
        tableBox->SetSelection(-1);
    } else {
        // Looks the entry up by its packed table number, so TableAsData has to be used here just
        // as in FillTables.
        tableBox->SetSelection(tableBox->FindClientData(TableAsData(current->GetSegmentTableID())));
        if (project) PopulateWithFields(*project, *downstreamRows, current->GetSegmentTableID(), kLinkFields);
    }
    constraintRows->Clear();
    if (current)
        for (const ObjFilterConstraint& constraint : current->GetConstraints())
            constraintRows->AddString(ConstraintText(constraint), nullptr);
    // The rows were rebuilt, so an old selection could now stand for another constraint or field.
    // As a result the delete and link buttons stay disabled until a row is picked again.
    constraintList->ClearSelection();
    constraintList->InvalidateItem(-1);
    downstreamList->ClearSelection();
    downstreamList->InvalidateItem(-1);
    // Path and check box describe the whole chain from its start, whichever segment is on show.
    pathBox->SetText(WxStringToUtf8(filter.ToString()));
    linkOwnerBox->SetChecked(filter.IsRelative());
}

// 0 means that no field is selected, and the callers test for exactly that. The row is compared
// with the present count as well, since the rows can be exchanged under a selection.
int32_t DlgFilterPath::SelectedField(const ListBox& list, StringVoidVecDataProvider* rows) const {
    const int64_t row = list.GetSelection();
    if (row < 0 || uint64_t(row) >= rows->GetCount(false)) return 0;
    return FieldIdFromData(rows->GetUserData(uint64_t(row)));
}

// The lock plays no part here: the constraints of a locked path can still be changed.
bool DlgFilterPath::CanEditConstraints() const {
    return current && constraintList->GetSelection() >= 0 &&
           size_t(constraintList->GetSelection()) < current->GetConstraints().size();
}

// Only the last segment can be extended. The append calls are made on filter and add at the end of
// the chain, while the selected field belongs to the current segment's table, so both have to be
// the same segment.
bool DlgFilterPath::CanAddDownstream() const {
    return !locked && current && !current->GetNext() && SelectedField(*downstreamList, downstreamRows) != 0;
}

bool DlgFilterPath::CanAddUpstream() const {
    return !locked && current && !current->GetNext() && SelectedField(*upstreamList, upstreamRows) != 0 &&
           TableOfEntry(*parentTableBox) >= kFirstTable;
}

void DlgFilterPath::OnTableChanged() {
    const int32_t table = TableOfEntry(*tableBox);
    if (locked || !current || table < kFirstTable) return;
    // The first segment receives the project along with its table through InitTable; a later one
    // gets only the table.
    if (current == &filter) {
        filter.InitTable(GetEditorGame(), table, false);
    } else {
        current->SetTableID(table);
    }
    UpdateControls();
}

void DlgFilterPath::Previous() {
    if (!current || !current->GetPrev()) return;
    current = current->GetPrev();
    UpdateControls();
}

void DlgFilterPath::Next() {
    if (!current || !current->GetNext()) return;
    current = current->GetNext();
    UpdateControls();
}

void DlgFilterPath::DeleteToEnd() {
    if (!CanDeleteToEnd()) return;
    // The previous segment has to be fetched first, because RemoveFollowing takes the current one
    // away together with all that follow. It is used without a further test, so CanDeleteToEnd may
    // be true only when there is one.
    TQelObjFilter* previous = current->GetPrev();
    previous->RemoveFollowing();
    current = previous;
    UpdateControls();
}

void DlgFilterPath::AddConstraint() {
    if (!current || !InstalledConstraintEditor()) return;
    // Remembers the segment for which the editor was opened, as current may have moved by the time
    // the answer comes.
    TQelObjFilter* segment = current;
    // The null pointer stands for a new constraint, where EditConstraint passes the present one.
    // The callback compares the remembered pointer with the segments still in the chain and never
    // follows it, so a removed segment just loses the answer.
    InstalledConstraintEditor()(GetRoot(), segment->GetSegmentTableID(), nullptr,
                                [this, segment](const ObjFilterConstraint& constraint) {
                                    // The segment may have gone while the editor was open.
                                    for (TQelObjFilter* s = &filter; s; s = s->GetNext())
                                        if (s == segment) s->AddConstraint(constraint);
                                    UpdateControls();
                                });
}

void DlgFilterPath::EditConstraint() {
    if (!CanEditConstraints() || !InstalledConstraintEditor()) return;
    TQelObjFilter* segment = current;
    // Row and segment are fixed when the editor opens, so selecting another row meanwhile does not
    // redirect the answer.
    const size_t index = size_t(constraintList->GetSelection());
    const ObjFilterConstraint original = segment->GetConstraints()[index];
    InstalledConstraintEditor()(GetRoot(), segment->GetSegmentTableID(), &original,
                                [this, segment, index](const ObjFilterConstraint& constraint) {
                                    for (TQelObjFilter* s = &filter; s; s = s->GetNext())
                                        if (s == segment) s->SetConstraint(index, constraint);
                                    UpdateControls();
                                });
}

void DlgFilterPath::DeleteConstraint() {
    if (!CanEditConstraints()) return;
    // UpdateControls clears the selection afterwards, so a second click cannot delete the
    // constraint that moved up into this row.
    current->RemoveConstraint(size_t(constraintList->GetSelection()));
    UpdateControls();
}

void DlgFilterPath::AddDownstreamLink() {
    if (!CanAddDownstream()) return;
    // The field id alone does not tell a single link from a link list, so its descriptor is looked
    // up in the segment's table. A link passes 0 as the table, a link list its target table. If
    // there is no descriptor, or one of another type, path and current stay as they are.
    const int32_t field = SelectedField(*downstreamList, downstreamRows);
    const TQuelvarine* project = GetEditorGame();
    const TDataGroup* group = project ? project->GetDataGroup(current->GetSegmentTableID()) : nullptr;
    const FieldDescriptor* descriptor = group ? group->FindField(field) : nullptr;
    if (descriptor && descriptor->GetType() == eDataLink)
        current = filter.AppendForward(field, 0);
    else if (descriptor && descriptor->GetType() == eDataLinkList)
        current = filter.AppendForward(field, descriptor->GetTargetTable());
    UpdateControls();
}

void DlgFilterPath::AddUpstreamLink() {
    if (!CanAddUpstream()) return;
    // The table is the one that owns the field: with table 7 chosen as parent, the new segment
    // stands for objects of table 7 that point to the current ones through that field.
    current = filter.AppendBackward(SelectedField(*upstreamList, upstreamRows), TableOfEntry(*parentTableBox));
    UpdateControls();
}

// The selection is dropped because its row belonged to the former table's fields; keeping it would
// let CanAddUpstream accept a field nobody picked.
void DlgFilterPath::OnParentTableChanged() {
    const int32_t table = TableOfEntry(*parentTableBox);
    const TQuelvarine* project = GetEditorGame();
    if (project && table >= kFirstTable) PopulateWithFields(*project, *upstreamRows, table, kLinkFields);
    upstreamList->ClearSelection();
    upstreamList->InvalidateItem(-1);
}

void DlgFilterPath::SetLinkOwner(bool on) {
    filter.SetRelative(on);
    UpdateControls();
}

void DlgFilterPath::ChooseOwner() {
    BaseContainer* root = GetRoot();
    if (!root || filter.IsEmpty()) return;
    // The owner is an object at the start of the path, so the chooser gets a filter made of the
    // first segment alone: its table, its constraints and how they are combined, without the links
    // that follow.
    TQelObjFilter ownerFilter(GetEditorGame(), filter.GetSegmentTableID());
    for (const ObjFilterConstraint& constraint : filter.GetConstraints())
        ownerFilter.AddConstraint(constraint);
    ownerFilter.SetAndMode(filter.GetAndMode());
    auto* chooser = new DlgChooseQelObj;
    chooser->SetTitle("Choose owner");
    chooser->SetFilter(&ownerFilter, 0, TQelObjRef(), TQelObjRef());
    QelObjListCtrl* list = chooser->GetList();
    chooser->ShowModal(root, [this, list](int32_t result) {
        TQelObjRef chosen;
        // Cancelling, or confirming without a selected object, keeps the owner that was set
        // before.
        if (result != 1 || !list->GetSelectedObject(chosen)) return;
        owner = chosen;
        ownerBox->SetText(owner.GetName().ToStdString());
    });
}

// The reference and the shown name are changed together here and in ChooseOwner. The filter is not
// touched, so the path text needs no update.
void DlgFilterPath::ClearOwner() {
    owner.Reset();
    ownerBox->SetText("");
}

void DlgFilterPath::CopyPath() const {
    TClipboard::Get().SetText(filter.ToString());
}
