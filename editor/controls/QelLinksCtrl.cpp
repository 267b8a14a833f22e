/*
 * Turns the objects of a filter into check rows and the links of a field into ticks. SetFilter
 * keeps a copy of the filter, arms a link on the table and, when there is an owner, one on the
 * owner, then fills the list; filling ends by reading the ticks. A toggle runs the other way and
 * writes the whole list of links. Changes come back as link events, which refill the rows or only
 * reread the ticks. A row's number must equal its index in rowObjects, because reading and writing
 * both match through it.
 */
#include "editor/controls/QelLinksCtrl.h"

#include <algorithm>

#include "data/model/TQuelvarine.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/ScrollPane.h"

QelLinksCtrl::QelLinksCtrl()
    : QelPanelCtrlBase("qellinkctrl"), checkList(new CheckListBox), tableLink(new TQelLink()),
      ownerLink(new TQelLink()) {
    SetPreferredSize(200, kUnsetSize);
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    checkList->SetPreferredSize(200, kUnsetSize);
    checkList->checkCallbacks.push_back([this](int64_t) { WriteValue(); });
    column->Add(new ScrollPane(checkList), 0);
}

QelLinksCtrl::~QelLinksCtrl() {
    ResetSource();
    TQelLink::Delete(tableLink);
    TQelLink::Delete(ownerLink);
}

// Leaves the control without a filter, a state in which FillList gives no rows. The sort mode and
// the owner keep their last values.
void QelLinksCtrl::ResetSource() {
    filter.reset();
    checkList->Clear();
    rowObjects.clear();
    tableLink->Clear();
    ownerLink->Clear();
}

bool QelLinksCtrl::SetFilter(const TQelObjFilter* newFilter, int32_t newSortMode,
                             const TQelObjRef& newOwner) {
    // The old source goes before the checks, so a refused filter leaves an empty list and not the
    // former rows.
    ResetSource();
    if (!newFilter) return false;
    if (newFilter->IsEmpty()) return true;
    // With an owner, a path of one segment gives 1 < 2 and is refused; without one, 1 < 1 is false
    // and the same path passes.
    if (newFilter->GetSegmentCount() < (newOwner.IsEmpty() ? 1 : 2)) return false;
    filter = std::make_unique<TQelObjFilter>(*newFilter->GetFirst());
    sortMode = newSortMode;
    owner = newOwner;
    EventHandler* self = static_cast<Container*>(this);
    tableLink->SetTable(filter->GetTableID(), new TQelObjFilter(*filter));
    tableLink->receivers[ON_NEWGAME] = tableLink->receivers[ON_RENAME] = self;
    tableLink->SetActive(true);
    if (!owner.IsEmpty()) {
        // The owner is watched on the field of the segment before the last, or on -1 when there is
        // no such segment.
        const TQelObjFilter* linking = filter->GetLast()->GetPrev();
        ownerLink->SetObject(owner, linking ? linking->GetField() : -1);
        for (const int32_t kind : {ON_CHANGEFIELD, ON_DELETE, ON_REMOVE, ON_MOVED, ON_ADD})
            ownerLink->receivers[kind] = self;
        ownerLink->SetActive(true);
    }
    FillList();
    return true;
}

bool QelLinksCtrl::SetOwner(const TQelObjRef& newOwner) {
    if (newOwner == owner) return false;
    if (filter) {
        // The copy is needed because SetFilter destroys the member filter before it reads its
        // argument.
        const TQelObjFilter copy(*filter);
        SetFilter(&copy, sortMode, newOwner);
    } else {
        ResetSource();
        owner = newOwner;
    }
    return true;
}

void QelLinksCtrl::FillList() {
    checkList->Clear();
    rowObjects.clear();
    if (filter && !filter->IsEmpty()) {
        std::vector<TQelObjRef> objects;
        if (owner.IsEmpty())
            filter->CollectObjects(objects, sortMode, true);
        else
            filter->CollectObjectsFrom(objects, owner, sortMode);
        // Both sorts are stable: objects with orders 3, 1, 1 come out as the two 1s in their
        // collected order, then 3. Mode 0 keeps the collected order.
        if (sortMode == 1)
            std::stable_sort(objects.begin(), objects.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
                return a.GetOrder() < b.GetOrder();
            });
        else if (sortMode == 2)
            std::stable_sort(objects.begin(), objects.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
                return a.GetId().id < b.GetId().id;
            });
        for (const TQelObjRef& object : objects) {
            checkList->AddItem(object.GetName().CStr());
            rowObjects.push_back(object.GetId());
        }
    }
    // New rows have no ticks of their own, so they are read from the field again.
    ReadValue();
}

bool QelLinksCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    std::vector<TQelObjRef> links;
    object.GetLinks(fieldId, sortMode, links);
    for (size_t row = 0; row < rowObjects.size(); ++row) {
        const bool linked = std::any_of(links.begin(), links.end(), [&](const TQelObjRef& target) {
            return target.GetId() == rowObjects[row];
        });
        checkList->SetChecked(row, linked);
    }
    return true;
}

// Ticked rows come first, in row order. With rows A, B, C, ticks on B and C, and stored links X
// and B, the field receives B, C, X.
bool QelLinksCtrl::WriteValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    TQuelvarine* project = object.GetProject();
    std::vector<TQelObjRef> targets;
    for (size_t row = 0; row < rowObjects.size(); ++row) {
        TQelObjRef target;
        if (checkList->IsChecked(row) && project && project->GetObject(rowObjects[row], target))
            targets.push_back(target);
    }
    // Links this list does not show stay, so a toggle never drops them.
    std::vector<TQelObjRef> stored;
    object.GetLinks(fieldId, 0, stored);
    for (const TQelObjRef& target : stored)
        if (std::find(rowObjects.begin(), rowObjects.end(), target.GetId()) == rowObjects.end())
            targets.push_back(target);
    return RunWrite([&](bool) { ExecSetValueLinkList(object, fieldId, targets, 0, wxString()); });
}

bool QelLinksCtrl::HandleEvent(Event* event) {
    TrackEvent(event);
    if (event->type == kEventQelLink) {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        // Table events refill the list even during a write; the other links' events are ignored
        // while writing is set.
        if (change.link == tableLink) {
            if (change.kind == ON_NEWGAME || change.kind == ON_RENAME) FillList();
        } else if (!writing) {
            switch (change.kind) {
            case ON_CHANGE:
                ReadValue();
                break;
            case ON_CHANGEFIELD:
                if (change.field == fieldId) ReadValue();
                break;
            case ON_DELETE:
                // This also drops the filter and both links, so the list stays empty until
                // SetFilter is called again.
                ResetSource();
                break;
            case ON_ADD:
            case ON_REMOVE:
                FillList();
                break;
            default:
                break;
            }
        }
    }
    return Container::HandleEvent(event);
}

void QelLinksCtrl::Draw() {
    UpdateTooltip();
    SetEnabled(QelControl::enabled);
    Container::Draw();
}
