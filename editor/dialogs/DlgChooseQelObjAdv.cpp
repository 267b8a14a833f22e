/*
 * Lets the user choose the target of a link field through options built from the field's link
 * rules. Init or InitForLinkList stores the field and its owner, builds the options and then
 * selects the current value, or failing that the nearest fitting owner. SelectOption turns the
 * chosen option's filter path into one of three views: one list, an owner list that feeds a target
 * list, or the bus tree. Which pane is visible then decides where the selection is read from and
 * what a double click may confirm. Typing in the target search reverses the flow between the two
 * lists: the targets no longer depend on the owner, and the owner follows the target.
 */
#include "editor/dialogs/DlgChooseQelObjAdv.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarine.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/RadioButtonCollector.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"

namespace {

constexpr int32_t kSortByOrder = 1;

QelObjListCtrl* NewList() {
    auto* list = new QelObjListCtrl;
    list->editable = false;
    list->EnableDoubleClick();
    return list;
}

TextBox* NewSearchBox() {
    auto* box = new TextBox;
    box->SetSingleLine();
    box->SetName("listsearch");
    return box;
}

// A one-level filter is the table's objects; the list takes it only without an owner.
void ShowFilter(QelObjListCtrl& list, const TQelObjFilter& filter, const TQelObjRef& owner) {
    // Only a relative path of two or more levels is run from the owner. A relative path of one
    // level, like an absolute path of any length, is listed without it.
    if (filter.GetFirst()->IsRelative() && filter.GetSegmentCount() > 1)
        list.SetFilter(&filter, kSortByOrder, owner);
    else
        list.SetFilterWithoutOwner(&filter, kSortByOrder);
}

} // namespace

DlgChooseQelObjAdv::DlgChooseQelObjAdv(BaseContainer* root)
    : Dialog(GetLanguageText("ChooseQelObjAdv")), optionGroup(new RadioButtonCollector(6)),
      ownerList(NewList()), targetList(NewList()), busTree(new QelObjTreeCtrl), targetSearch(NewSearchBox()),
      ownerSearch(NewSearchBox()) {
    const float scale = GetUiScale();
    const float rootWidth = root ? root->GetRect().width : 800 * scale / 0.85f;
    const float rootHeight = root ? root->GetRect().height : 600 / 0.85f;
    // Only the width has a cap: a root of 1000 by 700 at scale 1 gives min(850, 800) = 800 wide
    // and 595 high.
    SetRect({0, 0, std::min(0.85f * rootWidth, 800 * scale), 0.85f * rootHeight});

    auto* main = new AlignSizer;
    main->vertical = 1;
    SetContentSizer(main);
    main->Add(optionGroup, 0);
    // A click on an option also brings back a selection, so changing the kind of target does not
    // lose the owner picked before.
    optionGroup->changeCallbacks.push_back([this](int32_t index) { SelectOptionAndRestore(index); });

    auto* lists = new AlignSizer;
    main->AddSizer(lists);
    auto* left = new AlignSizer;
    left->vertical = 1;
    lists->AddSizer(left, 1);
    left->Add(ownerSearch);
    ownerSearch->Hide();
    left->Add(ownerPane = new ScrollPane(ownerList));
    auto* right = new AlignSizer;
    right->vertical = 1;
    lists->AddSizer(right);
    right->Add(targetSearch);
    right->Add(targetPane = new ScrollPane(targetList), 2);
    lists->Add(busPane = new ScrollPane(busTree));
    busPane->Hide();

    auto* buttons = new AlignSizer;
    main->AddSizer(buttons, 3);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->enableCondition = {[this] { return IsSelectionValid(); }, true};
    ok->clickCallbacks.push_back([this] { CloseIfChosen(true); });
    buttons->Add(ok, 0);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel, 1);

    ownerSearch->textChangedCallbacks.push_back([this] { OnOwnerSearchChanged(); });
    targetSearch->textChangedCallbacks.push_back([this] { OnTargetSearchChanged(); });
    // The owner list drives the target list: a selected row refills it, a cleared selection
    // empties it. With one list shown, FillTargetList returns at once.
    ownerList->rowSelectedCallbacks.push_back([this](int32_t) { FillTargetList(); });
    ownerList->selectionClearedCallbacks.push_back([this](int32_t) { ClearTargetList(); });
    targetList->objectSelectedCallbacks.push_back([this](const TQelObjRef& target) { SyncOwnerToTarget(target); });
    ownerList->Bind(kEventDoubleClick, [this](Event*) {
        // With two lists an owner is only a step towards the target, so its double click confirms
        // nothing; it does when the owner list itself holds the targets.
        CloseIfChosen(!IsTargetListShown() && ownerList->GetSelection() >= 0);
        return false;
    });
    targetList->Bind(kEventDoubleClick, [this](Event*) {
        CloseIfChosen(targetList->GetSelection() >= 0);
        return false;
    });
    busTree->EnableDoubleClick();
    busTree->Bind(kEventDoubleClick, [this](Event*) {
        CloseIfChosen(!busTree->GetSelectedObject().IsEmpty());
        return false;
    });
}

DlgChooseQelObjAdv::~DlgChooseQelObjAdv() = default;

void DlgChooseQelObjAdv::CloseIfChosen(bool allowed) {
    if (allowed && IsSelectionValid()) Close(1);
}

bool DlgChooseQelObjAdv::InitCommon(int32_t field, const TQelObjRef& newOwner) {
    fieldId = field;
    const TQuelvarine* project = GetEditorGame();
    tableId = project ? FindTableID(*project, field) : 44;
    // The owner must be set before the options are built, since CollectChoiceOptions works from
    // it.
    owner = newOwner;
    return BuildOptions();
}

bool DlgChooseQelObjAdv::Init(int32_t field, const TQelObjRef& newOwner) {
    if (!InitCommon(field, newOwner)) return false;
    TQelObjRef current;
    if (!owner.IsEmpty()) {
        // A string field holds its target as text, which has to be resolved to an object first;
        // other fields give the link directly. An owner that is empty leaves the current value
        // empty, and SelectObject then looks for a fitting option by itself.
        if (owner.GetFieldType(field) == eDataString)
            ResolveObjectReference(owner.GetString(field), current, false);
        else
            current = owner.GetLink(field);
    }
    SelectObject(current);
    return true;
}

bool DlgChooseQelObjAdv::InitForLinkList(int32_t field, const TQelObjRef& newOwner) {
    if (!InitCommon(field, newOwner)) return false;
    std::vector<TQelObjRef> links;
    if (!owner.IsEmpty()) owner.GetLinks(field, 0, links);
    // Of several links only the first is shown as the current value; an empty list counts as no
    // value.
    SelectObject(links.empty() ? TQelObjRef() : links.front());
    return true;
}

bool DlgChooseQelObjAdv::BuildOptions() {
    // Rules set by the caller replace those of the field, so SetRules has to be called before Init
    // or InitForLinkList to take effect.
    const std::vector<ValidLinkRule>& rules = ruleList ? *ruleList : GetValidLinkRules(tableId, fieldId);
    // Without rules there is nothing to choose from. The message needs a root to appear on, but
    // the result is false with or without one.
    if (rules.empty()) {
        if (BaseContainer* root = GetRoot())
            (new MessageDialog("Can't choose a link-target, no valid targets have been set.", "Internal error",
                               false))
                ->ShowModalDefaultSize(root, nullptr);
        return false;
    }
    options = CollectChoiceOptions(rules, owner);
    const TQuelvarine* project = GetEditorGame();
    const ChoiceLabels labels = project ? BuildChoiceLabels(*project, options) : ChoiceLabels();
    // The radio button at index i stands for options[i]; SelectOption and SelectObject rely on the
    // two having the same order.
    optionGroup->SetOptions(labels.title, labels.labels);
    Layout();
    return true;
}

const TQelObjFilter* DlgChooseQelObjAdv::GetTargetFilter() const {
    // The index is -1 before the first option is selected. The returned pointer goes into options
    // and lasts only until they are built again.
    if (currentOption < 0 || size_t(currentOption) >= options.size()) return nullptr;
    return &options[size_t(currentOption)].Filter();
}

void DlgChooseQelObjAdv::ClearTargetList() {
    // No filter and no owner leave the list with nothing to show.
    targetList->SetFilter(nullptr, kSortByOrder, TQelObjRef());
}

bool DlgChooseQelObjAdv::IsBusTreeShown() const {
    return busPane->IsVisible();
}

bool DlgChooseQelObjAdv::IsTargetListShown() const {
    return targetPane->IsVisible();
}

void DlgChooseQelObjAdv::SelectOption(int32_t index) {
    // Selecting the option in effect again changes nothing. A caller that needs the views rebuilt
    // sets currentOption to -1 first, as SelectObject does.
    if (index == currentOption) return;
    currentOption = index;
    // The row filter belongs to the two-list view. Left in place, it would go on hiding rows when
    // the next option uses the owner list for its targets.
    ownerList->SetRowFilter(nullptr);
    ownerList->SetFilter(nullptr, kSortByOrder, TQelObjRef());
    ClearTargetList();
    const TQelObjFilter* filter = GetTargetFilter();
    if (!filter) return;
    const TQelObjFilter* head = filter->GetFirst();
    // An option that is just the bus table gets the tree in place of both lists. Whether its
    // filter has constraints decides which of the two tree models is used.
    if (filter->GetSegmentCount() == 1 && head->GetSegmentTableID() == TableId::AudioBusses) {
        ownerPane->Hide();
        targetSearch->Hide();
        targetPane->Hide();
        busPane->Show();
        busTree->SetModel(head->GetConstraints().empty() ? u"AudioBussesBusOnly" : u"AudioBussesMixOnly");
        busTree->SetExpandAll(false);
        busTree->EnableRename(false);
        if (const TQuelvarine* project = GetEditorGame()) busTree->SetObject(project->GetGameObject());
        Layout();
        return;
    }
    ownerPane->Show();
    busPane->Hide();
    const int32_t levels = filter->GetSegmentCount();
    const int32_t upward = filter->GetRelativeDepth();
    // What counts is how many levels remain below the upward part. With 3 levels of which 2 lead
    // upward, 3 - 2 = 1 remains and one list is enough; with 1 leading upward, 2 remain and the
    // view needs an owner list and a target list. A path that only leads upward also takes one
    // list.
    if (levels == upward || levels - upward == 1) {
        targetList->Hide();
        targetPane->Hide();
        targetSearch->Hide();
        ownerSearch->Show();
        Layout();
        ShowFilter(*ownerList, *filter, owner);
        return;
    }
    targetList->Show();
    targetPane->Show();
    targetSearch->Show();
    ownerSearch->Hide();
    Layout();
    // The owner list gets the upward part and one level more: for 4 levels with 1 upward, the
    // first 2 levels.
    const std::unique_ptr<TQelObjFilter> ownerFilter = CopyFirstLevels(*filter, upward + 1);
    // Owners are the objects of the owner filter's last level: the rest of the path runs from them.
    ownerList->SetRowFilter(CopyFromLevel(*filter, upward).get());
    ShowFilter(*ownerList, *ownerFilter, owner);
    ClearTargetList();
}

void DlgChooseQelObjAdv::FillTargetList() {
    const TQelObjFilter* option = GetTargetFilter();
    // While the target search holds text, the target list is filled without regard to the owner,
    // and a newly selected owner must not replace that content.
    if (!option || !IsTargetListShown() || !targetSearch->IsEmpty()) return;
    // The targets are what the rest of the path reaches from the selected owner.
    TQelObjFilter filter(*CopyFromLevel(*option, option->GetRelativeDepth()));
    targetList->SetParentLevels(TargetNameDepth(*option));
    // The rest of the path has to start at the owner passed with it, not at the project.
    filter.SetRelative(true);
    // Most actions have no name of their own: their rows read as the workspace lists show them.
    targetList->SetLabelFunction(option->GetTableID() == TableId::Actions
                                     ? QelObjListCtrl::LabelFunction(GetActionRowLabel)
                                     : QelObjListCtrl::LabelFunction());
    // Reset first, so that no selected row leaves the remembered owner empty. It is kept across a
    // change of option, where RestoreSelection tries it before anything else.
    rememberedOwner.Reset();
    ownerList->GetSelectedObject(rememberedOwner);
    if (rememberedOwner.IsEmpty())
        ClearTargetList();
    else
        targetList->SetFilter(&filter, kSortByOrder, rememberedOwner);
}

bool DlgChooseQelObjAdv::RestoreSelection() {
    // An owner remembered from another option counts only if the current list holds it too.
    if (!rememberedOwner.IsEmpty() && ownerList->SelectObject(rememberedOwner)) return true;
    const TQelObjFilter* filter = GetTargetFilter();
    if (owner.IsEmpty() || !filter) return false;
    const int32_t levels = filter->GetSegmentCount();
    const int32_t upward = filter->GetRelativeDepth();
    // This must stay the same test as in SelectOption, or the search below looks for objects of a
    // table that the owner list does not show.
    const bool twoLists = !(levels == upward || levels - upward == 1);
    const int32_t ownerTable =
        twoLists ? CopyFirstLevels(*filter, upward + 1)->GetTableID() : filter->GetTableID();
    int32_t guard = 0;
    // The walk starts at the edited object itself and goes up its parents to the first one from
    // the listed table. If the list does not hold that one, the search fails rather than going
    // further up. The guard ends the walk after 256 objects.
    for (TQelObjRef current = owner; !current.IsEmpty() && guard < 256; current = current.GetParent(), ++guard) {
        if (current.GetId().table != ownerTable) continue;
        Layout();
        return ownerList->SelectObject(current);
    }
    return false;
}

void DlgChooseQelObjAdv::SelectOptionAndRestore(int32_t index) {
    SelectOption(index);
    RestoreSelection();
}

void DlgChooseQelObjAdv::SelectObject(const TQelObjRef& object) {
    if (!object.IsEmpty()) {
        for (size_t i = 0; i < options.size(); ++i) {
            const FilterMatch match = MatchFromBelow(options[i].Filter(), object);
            if (!match.matches) continue;
            // Makes SelectOption build the views even when option i is already in effect. The
            // first matching option wins, so the order of the rules matters when several reach the
            // object.
            currentOption = -1;
            optionGroup->SetSelection(int32_t(i));
            SelectOption(int32_t(i));
            if (IsBusTreeShown()) {
                busTree->SelectObject(object);
                return;
            }
            // One list holds the object itself; two lists hold its owner, then the object.
            if (!IsTargetListShown()) {
                ownerList->SelectObject(object);
                return;
            }
            // The owner has to be selected first: that fills the target list through
            // rowSelectedCallbacks, and only then is there a row for the object. A match depth of
            // 3 asks for the ancestor 2 levels up.
            ownerList->SelectObject(AncestorOf(object, match.depth - 1));
            targetList->SelectObject(object);
            return;
        }
    }
    // With no object, or none that an option reaches, the options are tried in order until one can
    // restore an owner. Each try really switches the views, so the successful option is already in
    // effect when the loop ends.
    int32_t chosen = -1;
    for (size_t i = 0; i < options.size() && chosen < 0; ++i) {
        SelectOption(int32_t(i));
        if (RestoreSelection()) chosen = int32_t(i);
    }
    if (chosen < 0 && !options.empty()) {
        chosen = 0;
        // The failed tries leave the last option in effect, so the first has to be selected again.
        // Without options the group gets -1, no selection.
        SelectOption(0);
    }
    optionGroup->SetSelection(chosen);
}

void DlgChooseQelObjAdv::SyncOwnerToTarget(const TQelObjRef& target) {
    const TQelObjFilter* filter = GetTargetFilter();
    // Only a search needs this; otherwise the targets already come from the selected owner.
    // Selecting the target below can call this method again through objectSelectedCallbacks, and
    // busy ends that second round.
    if (!filter || targetSearch->IsEmpty() || busy) return;
    const FilterMatch match = MatchFromBelow(*filter, target);
    if (!match.matches) return;
    ownerList->SelectObject(AncestorOf(target, match.depth - 1));
    busy = true;
    targetList->SelectObject(target);
    busy = false;
}

void DlgChooseQelObjAdv::OnOwnerSearchChanged() {
    TQelObjRef selected;
    ownerList->GetSelectedObject(selected);
    ownerList->ApplySearch(ownerSearch->GetText());
    // The search changes which rows are shown, so the object selected before is selected again if
    // it is still among them.
    if (!selected.IsEmpty()) ownerList->SelectObject(selected);
}

void DlgChooseQelObjAdv::OnTargetSearchChanged() {
    TQelObjRef selected;
    targetList->GetSelectedObject(selected);
    const TQelObjFilter* filter = GetTargetFilter();
    // With no option in effect there is no filter to list targets from.
    if (filter && (!targetSearch->IsEmpty() || ownerList->GetSelection() < 0)) {
        const TQelObjFilter every(*filter->GetFirst());
        targetList->SetFilterWithoutOwner(&every, kSortByOrder);
    } else {
        FillTargetList();
    }
    targetList->ApplySearch(targetSearch->GetText());
    if (!selected.IsEmpty()) targetList->SelectObject(selected);
}

TQelObjRef DlgChooseQelObjAdv::GetSelectedObject() const {
    if (IsBusTreeShown()) return busTree->GetSelectedObject();
    // In the one-list view the owner list holds the targets, so its row is the result.
    // IsSelectionValid picks its source the same way, and the two must stay in step.
    TQelObjRef selected;
    (IsTargetListShown() ? targetList : ownerList)->GetSelectedObject(selected);
    return selected;
}

bool DlgChooseQelObjAdv::IsSelectionValid() const {
    if (IsBusTreeShown()) return !busTree->GetSelectedObject().IsEmpty();
    return (IsTargetListShown() ? targetList : ownerList)->GetSelection() >= 0;
}
