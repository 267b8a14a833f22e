/*
 * Edits the action part definitions directly in the editor-wide document, with a tree of parts by
 * group on the left and a form for the current part on the right. Tree items carry raw pointers to
 * the document's elements, and currentPart is such a pointer as well, so whatever removes or
 * reloads elements must clear or rebuild them. Refresh rebuilds the tree from the document, and a
 * selection in the tree sets currentPart and fills the form. Since edits reach the shared document
 * at once, OK and Apply write it to the file, while Cancel has to read the file again to drop
 * them.
 */
#include "editor/dialogs/DlgAdminActionParts.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/dialogs/ActionPartDefinitions.h"
#include "editor/dialogs/DlgValidLinks.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/StaticBox.h"
#include "platform/MessageLog.h"

namespace {

Bitmap* AdminIconButton(const char* icon, const char* tooltip) {
    auto* button = new Bitmap(GetSkinIconDirectory() + icon, "");
    button->SetTooltip(tooltip);
    return button;
}

// The rule of the command's parts: its owner is exactly "ActionPartCommand = id".
bool IsRuleOfCommand(const ValidLinkRule& rule, int32_t id) {
    // A second chained filter or a further condition makes the rule narrower or wider than this
    // one command, so it does not count. The tests mirror the filter that EditValidLinks builds,
    // so a rule added there is found again the next time.
    const TQelObjFilter& owner = rule.ownerFilter;
    if (owner.IsEmpty() || owner.GetNext() || owner.GetConstraints().size() != 1) return false;
    const ObjFilterConstraint& condition = owner.GetConstraints()[0];
    return condition.field == XmlId::ActionPartCommand && condition.op == 0 &&
           condition.valueType == ObjFilterConstraint::kInt && condition.intValue == id;
}

} // namespace

// The layout comes first because Refresh fills the tree and the group box. The elements are looked
// up before Refresh as well; partsElement stays null when the document has no such element, and
// the methods that edit parts check for that.
DlgAdminActionParts::DlgAdminActionParts() : Dialog("Action Part Administration") {
    SetScaledRect({0, 0, 1900, 1000});
    BuildLayout();
    groupsElement = FindXMLElement("Groups", ActionPartDocument(), false);
    partsElement = FindXMLElement("ActionParts", ActionPartDocument(), false);
    Refresh(false);
}

DlgAdminActionParts::~DlgAdminActionParts() = default;

void DlgAdminActionParts::BuildLayout() {
    auto* content = new AlignSizer;
    SetContentSizer(content);
    auto* partsBox = new StaticBox("ActionParts");
    content->Add(partsBox);
    auto* partsColumn = new AlignSizer;
    partsColumn->vertical = 1;
    partsBox->SetSizer(partsColumn);
    auto* toolbar = new AlignSizer;
    partsColumn->AddSizer(toolbar);
    auto* add = new Button("&Add");
    add->SetTooltip("Create action part");
    // The conditions are lambdas that read the members when asked, which is why they can be set
    // here although the constructor looks up partsElement only after the layout is built.
    add->enableCondition = {[this] { return partsElement != nullptr; }, true};
    add->clickCallbacks.push_back([this] { AddActionPart(); });
    toolbar->Add(add);
    const auto withCurrent = [this] { return currentPart != nullptr; };
    Bitmap* remove = AdminIconButton("toolbar/clear.png", "Remove action part");
    remove->enableCondition = {withCurrent, true};
    remove->clickCallbacks.push_back([this] { RemoveActionPart(); });
    toolbar->Add(remove);
    Bitmap* up = AdminIconButton("toolbar/browseleft.png", "Move action part up");
    up->enableCondition = {withCurrent, true};
    up->clickCallbacks.push_back([this] { MoveActionPartUp(); });
    toolbar->Add(up);
    Bitmap* down = AdminIconButton("toolbar/browseright.png", "Move action part down");
    down->enableCondition = {withCurrent, true};
    down->clickCallbacks.push_back([this] { MoveActionPartDown(); });
    toolbar->Add(down);
    tree = new TreeView;
    tree->EnableRename(false);
    tree->SetPreferredSize(300, kUnsetSize);
    partsColumn->Add(new ScrollPane(tree));
    tree->OnSelectionChanged.push_back([this] { OnTreeSelection(); });

    auto* right = new AlignSizer;
    right->vertical = 1;
    content->AddSizer(right);
    BuildForm(*right);
    auto* buttons = new AlignSizer;
    right->AddSizer(buttons);
    auto* ok = new Button("&OK");
    ok->enableCondition = {[this] { return partsElement != nullptr; }, true};
    ok->clickCallbacks.push_back([this] { OnOk(); });
    buttons->Add(ok);
    auto* cancel = new Button("&Cancel");
    cancel->clickCallbacks.push_back([this] { OnCancel(); });
    buttons->Add(cancel);
    auto* apply = new Button("&Apply");
    apply->clickCallbacks.push_back([this] { OnApply(); });
    buttons->Add(apply);
}

// Refresh attaches an element only to the items of parts, so null here means a group, the root or
// no selection.
TXMLElement* DlgAdminActionParts::GetItemPart(const TreeItem* item) const {
    return item ? static_cast<TXMLElement*>(item->userData) : nullptr;
}

// Shows nothing while the dialog has no root container.
void DlgAdminActionParts::ShowMessage(const std::string& message, const std::string& title) {
    if (BaseContainer* root = GetRoot()) (new MessageDialog(message, title, false))->ShowModalDefaultSize(root, nullptr);
}

// With keep the current part is selected again after the rebuild, found by its address; otherwise
// the selection is dropped. The busy flag makes OnTreeSelection ignore selection events raised
// meanwhile, which would otherwise change currentPart halfway through. Each return has to reset
// it.
void DlgAdminActionParts::Refresh(bool keep) {
    busy = true;
    tree->DeleteRoot();
    TreeItem* root = tree->ResetRoot();
    if (!keep || !partsElement) currentPart = nullptr;
    if (!partsElement) {
        ShowMessage("Keine Aktionsteile verfuegbar, XML-Datei fehlerhaft?", "Wir haben ein Problem...");
        busy = false;
        return;
    }
    std::vector<TreeItem*> groupItems;
    groupBox->Clear();
    if (groupsElement)
        for (const std::unique_ptr<TXMLElement>& group : groupsElement->children) {
            groupBox->Append(group->name);
            groupItems.push_back(tree->AddItem(root, group->name, 0));
        }
    TreeItem* currentItem = nullptr;
    // A part is shown under the first group with its name. One whose group is not in the groups
    // element gets no item, though it stays in the document.
    for (const std::unique_ptr<TXMLElement>& part : partsElement->children) {
        const std::string group = part->GetString("group", "");
        for (TreeItem* groupItem : groupItems) {
            if (groupItem->text != group) continue;
            TreeItem* item = tree->AddItem(groupItem, GetLanguageTextForKey(part->name), -1, part.get());
            if (part.get() == currentPart) currentItem = item;
            break;
        }
    }
    // Still under busy, so this selection does not fill the form; a caller that changed the
    // current part has to call FillForm itself.
    if (currentItem) {
        tree->ExpandItem(currentItem->parent, false);
        tree->SelectItem(currentItem);
    }
    busy = false;
}

void DlgAdminActionParts::OnTreeSelection() {
    if (busy) return;
    if (TXMLElement* part = GetItemPart(tree->GetSelection())) {
        currentPart = part;
        FillForm();
        ShowThirdInteger(useInteger3->IsChecked());
    } else {
        // Choosing a group leaves no current part, which also disables the remove and move
        // buttons.
        currentPart = nullptr;
        ShowThirdInteger(false);
    }
}

void DlgAdminActionParts::AddActionPart() {
    if (!partsElement) return;
    // Read before currentPart is replaced: the new part joins the group of the part selected so
    // far.
    const std::string group = currentPart ? currentPart->GetString("group", "") : "new actions";
    currentPart = AddActionPartDefinition(*partsElement, group);
    Refresh(true);
    // Refresh selects the new part silently, so the form is filled here.
    FillForm();
    idBox->SetFocus();
}

// Takes out just the one tree item instead of rebuilding, so the other groups stay expanded as
// they are. The item is searched depth first by the address of its part, before that part is
// removed.
void DlgAdminActionParts::RemoveActionPart() {
    if (!currentPart || !partsElement) return;
    TreeItem* item = nullptr;
    std::vector<TreeItem*> pending{tree->GetRootItem()};
    while (!pending.empty() && !item) {
        TreeItem* next = pending.back();
        pending.pop_back();
        if (!next) continue;
        if (next->userData == currentPart) item = next;
        pending.insert(pending.end(), next->children.begin(), next->children.end());
    }
    RemoveActionPartDefinition(*partsElement, currentPart);
    // Cleared before the tree changes, because the element is gone and nothing called from there
    // may use the pointer.
    currentPart = nullptr;
    if (item) {
        tree->RemoveItem(item);
        delete item;
    }
}

void DlgAdminActionParts::MoveActionPartUp() {
    // When the part is already the first of its group nothing moved, and the tree is left alone.
    if (!currentPart || !partsElement || !MoveActionPartDefinition(*partsElement, currentPart, true)) return;
    Refresh(true);
}

void DlgAdminActionParts::MoveActionPartDown() {
    if (!currentPart || !partsElement || !MoveActionPartDefinition(*partsElement, currentPart, false)) return;
    Refresh(true);
}

// Picks the first part with this id in the first group of that name; a part without an id counts
// as 0. If the id is not found, the group is left expanded and the selection stays as it was.
void DlgAdminActionParts::SelectActionPart(const std::string& group, int32_t id) {
    TreeItem* root = tree->GetRootItem();
    if (!root) return;
    for (TreeItem* groupItem : root->children) {
        if (groupItem->text != group) continue;
        tree->ExpandItem(groupItem, false);
        for (TreeItem* item : groupItem->children)
            if (TXMLElement* part = GetItemPart(item); part && part->GetInt("id", 0) == id) {
                tree->SelectItem(item);
                // Called directly so that the form is filled whether or not SelectItem raises the
                // event.
                OnTreeSelection();
                return;
            }
        return;
    }
}

bool DlgAdminActionParts::OnApply() {
    // The form is written to the document first, or the file would miss what was typed last.
    WriteForm();
    const bool saved = SaveActionPartDefinitions(EditorXmlFilePath(kActionPartsFile));
    if (saved)
        ShowMessage("File \"actionparts.xml\" saved.", "Information");
    else
        ShowMessage("File \"actionparts.xml\" could not be saved; the file on disk is unchanged.", "Error");
    return saved;
}

void DlgAdminActionParts::OnOk() {
    if (!partsElement) return;
    // A failed save keeps the dialog open, so that nothing typed is lost.
    if (OnApply()) Close(1);
}

void DlgAdminActionParts::OnCancel() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    (new MessageDialog("You will loose all your changes! Really cancel?", "Are you sure?", true))
        ->ShowModalDefaultSize(root, [this](int32_t answer) {
            if (answer == 1) CancelConfirmed();
        });
}

void DlgAdminActionParts::CancelConfirmed() {
    if (!ReloadActionPartDefinitions(EditorXmlFilePath(kActionPartsFile)))
        ShowMessage("File \"actionparts.xml\" could not be read; the definitions stay as they are.", "Error");
    // After a successful reload these pointers refer to elements of the replaced lists, so they
    // are cleared before Close. The dialog closes even when the reload failed.
    currentPart = nullptr;
    groupsElement = partsElement = nullptr;
    Close(0);
}

// Finds the rule for this field and command, or appends one, and opens it in its own dialog. The
// id comes from the form, so an id that was typed but not yet applied counts.
void DlgAdminActionParts::EditValidLinks(int32_t fieldId) {
    BaseContainer* root = GetRoot();
    if (!root) return;
    // A reference to the shared list, so the rule is edited in place and SaveValidLinks needs no
    // copy handed back.
    std::vector<ValidLinkRule>& rules = GetValidLinkRules(TableId::ActionParts, fieldId);
    const int32_t id = idBox->GetValue();
    ValidLinkRule* rule = nullptr;
    for (ValidLinkRule& candidate : rules)
        if (IsRuleOfCommand(candidate, id)) {
            rule = &candidate;
            break;
        }
    if (!rule) {
        ValidLinkRule added;
        added.ownerFilter = TQelObjFilter(GetEditorGame(), TableId::ActionParts);
        added.ownerFilter.AddIntConstraint(XmlId::ActionPartCommand, 0, id);
        rules.push_back(std::move(added));
        // Taken after push_back, which may move the rules in memory. The dialog keeps working on
        // this pointer, so the list must not grow while it is open.
        rule = &rules.back();
    }
    wxString name;
    auto* dialog = new DlgValidLinks;
    dialog->SetTitle(WxStringToUtf8(wxString::Format(u"\"Valid links\" fuer das Datenfeld \"%s\" (Command %d).",
                                                     FieldNameById(name, fieldId), id)));
    dialog->SetRule(rule);
    // Captures nothing, so it does not depend on this dialog still existing when the result
    // arrives. Only result 1 writes the file.
    dialog->ShowModal(root, [](int32_t result) {
        if (result != 1) return;
        if (SaveValidLinks(EditorXmlFilePath(kValidLinksFile)))
            QEL_LOG(LOG_INFO, u"%s", u"Successfully saved 'xml\\validlinks.xml'.");
        else
            QEL_LOG(LOG_ERROR, u"%s", u"Failed to save 'xml\\validlinks.xml'.");
    });
}
