/*
 * Lists the objects a filter collects and keeps the entries in step with the project one change at
 * a time, without refilling. SetFilter arms the links and fills the list; their events then reach
 * HandleEvent, which passes each to the method that edits a single entry. A pick by the user, or a
 * change of selection forced by an insertion or removal, goes out through selectionContext. An
 * ON_SELECTED event works in the other direction and makes the selected object the new owner,
 * which does refill the list.
 */
#include "editor/controls/QelObjComboBox.h"

#include <algorithm>

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ObjectComboEntries.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/ShownObjectName.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"

QelObjComboBox::QelObjComboBox()
    : ownerLink(new TQelLink()), tableLink(new TQelLink()), selectionContext(static_cast<Component*>(this)) {
    OnSelectionChanged.push_back([this](int32_t index) {
        if (index >= 0) selectionContext.Select(EntryObject(*this, index));
    });
}

QelObjComboBox::~QelObjComboBox() {
    ResetSource();
    TQelLink::Delete(ownerLink);
    TQelLink::Delete(tableLink);
}

void QelObjComboBox::ResetSource() {
    filter.reset();
    // Removal runs from the end, so the indices still to be visited do not shift.
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        RemoveObjectEntry(*this, i);
    ownerLink->Clear();
    tableLink->Clear();
}

// Needs a filter. A path of two or more segments gives the field of the last but one, a single
// segment gives its own.
int32_t QelObjComboBox::LinkingField() const {
    const TQelObjFilter* last = filter->GetLast();
    return last->GetPrev() ? last->GetPrev()->GetField() : last->GetField();
}

void QelObjComboBox::SetFilter(const TQelObjFilter* newFilter, int32_t newInsertOrder,
                               const TQelObjRef& newOwner, bool newShowEmpty, bool newShowAny,
                               bool newShowTableName, const std::string& newPlaceholder) {
    if (!newFilter) return;
    // A call that differs only in insert order, show options or placeholder also ends here, and
    // the earlier ones stay in force.
    if (filter && newOwner == owner &&
        filter->GetSegmentTableID() == newFilter->GetFirst()->GetSegmentTableID()) {
        const TQelObjFilter* last = newFilter->GetLast();
        const int32_t newField = last->GetPrev() ? last->GetPrev()->GetField() : last->GetField();
        if (newField == LinkingField()) return;
    }
    ResetSource();
    filter = std::make_unique<TQelObjFilter>(*newFilter->GetFirst());
    insertOrder = newInsertOrder;
    owner = newOwner;
    showEmpty = newShowEmpty;
    showAny = newShowAny;
    showTableName = newShowTableName;
    placeholder = newPlaceholder;
    EventHandler* self = static_cast<Component*>(this);
    tableLink->SetTable(filter->GetTableID(), new TQelObjFilter(*filter));
    tableLink->receivers[ON_RENAME] = self;
    tableLink->SetActive(true);
    // Without an owner, additions and deletions come from the whole table. With one they come from
    // the owner, so an object created elsewhere in the table does not appear here.
    if (owner.IsEmpty())
        tableLink->receivers[ON_DELETE] = tableLink->receivers[ON_ADD] = self;
    else
        ListenToOwner();
    FillList();
}

// The callers make sure that the filter is set and the owner is not empty.
void QelObjComboBox::ListenToOwner() {
    EventHandler* self = static_cast<Component*>(this);
    ownerLink->SetObject(owner, LinkingField());
    for (const int32_t kind : {ON_CHANGEFIELD, ON_DELETE, ON_REMOVE, ON_MOVED, ON_ADD})
        ownerLink->receivers[kind] = self;
    ownerLink->SetActive(true);
}

void QelObjComboBox::SetOwner(const TQelObjRef& newOwner) {
    owner = newOwner;
    // The link moves with the owner, so the new owner's additions and removals arrive.
    if (!filter) return;
    if (owner.IsEmpty())
        ownerLink->Clear();
    else
        ListenToOwner();
    FillList();
}

// An object named Hall in a table whose language text is Scene reads "Scene: Hall"; an empty
// reference never gets the prefix.
std::string QelObjComboBox::EntryText(const TQelObjRef& object) const {
    if (!showTableName || object.IsEmpty()) return ShownObjectName(object);
    const TQuelvarine* project = object.GetProject();
    const std::string table =
        project ? project->GetTableSingularName(object.GetId().table, false).ToStdString() : "";
    return GetLanguageTextForKey(table) + ": " + ShownObjectName(object);
}

void QelObjComboBox::FillList() {
    ClearObjectEntries(*this);
    if (!filter) return;
    std::vector<TQelObjRef> objects;
    // Collecting uses the fixed mode 1; insertOrder matters only for objects that InsertObject
    // adds later.
    if (owner.IsEmpty())
        filter->CollectObjects(objects, 1, true);
    else
        filter->CollectObjectsFrom(objects, owner, 1);
    if (showEmpty) AppendObjectEntry(*this, GetLanguageText("EmptyLink"), TQelObjRef());
    if (showAny) {
        const TQuelvarine* project = GetEditorGame();
        AppendObjectEntry(*this, GetLanguageText("AnyLink"),
                          project ? project->GetAnyObject() : TQelObjRef());
    }
    for (const TQelObjRef& object : objects)
        AppendObjectEntry(*this, EntryText(object), object);
    // The placeholder depends on the collected objects alone, so it also appears below the empty
    // and any entries.
    if (objects.empty() && !placeholder.empty()) {
        AppendObjectEntry(*this, GetLanguageTextForKey(placeholder), TQelObjRef());
        Select(0);
    }
}

TQelObjRef QelObjComboBox::GetSelectedObject() const {
    return EntryObject(*this, GetSelection());
}

void QelObjComboBox::SelectObject(const TQelObjRef& object) {
    for (int32_t i = 0; i < GetCount(); ++i)
        if (EntryObject(*this, i) == object) {
            SetSelection(i);
            return;
        }
}

void QelObjComboBox::RenameObject(const TQelObjRef& object) {
    if (object.IsEmpty()) return;
    const int32_t index = FindEntryById(*this, object.GetId());
    // Renames arrive for the whole table, so an object that is not listed is normal here.
    if (index < 0) return;
    SetString(index, ShownObjectName(object));
    if (GetSelection() == index) SetSelection(index);
}

// SetSelection does not tell the listeners, so the context has to be told separately.
void QelObjComboBox::Publish(int32_t index) {
    SetSelection(index);
    selectionContext.Select(EntryObject(*this, index));
}

void QelObjComboBox::InsertObject(const TQelObjRef& object) {
    bool placeholderRemoved = false;
    // A lone entry with an empty object is taken for the placeholder and gives way to the first
    // real object.
    if (GetCount() == 1 && !placeholder.empty() && EntryObject(*this, 0).IsEmpty()) {
        RemoveObjectEntry(*this, 0);
        placeholderRemoved = true;
    }
    const auto key = [this](const TQelObjRef& entry) -> int32_t {
        // The empty and any entries get -1, which keeps them ahead of objects with keys from 0 up.
        if (entry.IsEmpty() || entry.IsAnyObject()) return -1;
        return insertOrder == 1 ? entry.GetOrder() : entry.GetId().id;
    };
    int32_t position = GetCount();
    if (insertOrder != 0)
        for (int32_t i = 0; i < GetCount(); ++i)
            if (key(EntryObject(*this, i)) > key(object)) {
                position = i;
                break;
            }
    InsertObjectEntry(*this, EntryText(object), position, object);
    if (placeholderRemoved) Publish(0);
}

void QelObjComboBox::RemoveObject(const TObjectId& id) {
    const int32_t index = FindEntryById(*this, id);
    if (index < 0) return;
    // Must be asked before the removal, which can change the selection.
    const bool wasSelected = GetSelection() == index;
    RemoveObjectEntry(*this, index);
    if (GetCount() > 0) {
        // The follower has moved into the freed index and is selected. Removing the last of three
        // entries leaves a count of 2, so index 2 is out of range and 1 is taken.
        if (wasSelected) Publish(index < GetCount() ? index : index - 1);
    } else if (!placeholder.empty()) {
        AppendObjectEntry(*this, GetLanguageTextForKey(placeholder), TQelObjRef());
    }
}

void QelObjComboBox::MoveObject(const TQelObjRef& object, int32_t places) {
    if (object.IsEmpty()) return;
    const int32_t from = FindEntryById(*this, object.GetId());
    const int32_t to = from + places;
    if (from < 0 || to < 0 || to >= GetCount() || from == to) return;
    const int32_t selected = GetSelection();
    const ComboBoxItem moved = GetItem(from);
    // The target counts as the final position, after the entry has been taken out: moving entry 1
    // by 2 puts it at 3, and the former entries 2 and 3 become 1 and 2. The client data travels
    // with the copied item.
    Remove(from);
    Insert(moved.text, to, moved.clientData);
    SetSelection(selected);
}

bool QelObjComboBox::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return ComboBox::HandleEvent(event);
    const auto& change = *static_cast<QelLinkEvent*>(event);
    // When the event carries no reference to the other object, its bare id still finds the entry.
    const TObjectId otherId = change.other.IsEmpty() ? change.otherId : change.other.GetId();
    switch (change.kind) {
    case ON_RENAME:
        RenameObject(change.object);
        break;
    case ON_DELETE:
        RemoveObject(change.object.IsEmpty() ? change.objectId : change.object.GetId());
        break;
    case ON_ADD:
        // The other object is the one added when the event names it; otherwise the event's own
        // object is.
        InsertObject(change.other.IsSet() ? change.other : change.object);
        break;
    case ON_REMOVE:
        RemoveObject(otherId);
        break;
    case ON_MOVED:
        MoveObject(change.other, change.value);
        break;
    case ON_MOVED_UP:
        MoveObject(change.other, -1);
        break;
    case ON_MOVED_DOWN:
        MoveObject(change.other, 1);
        break;
    case ON_SELECTED:
        SetOwner(change.object);
        break;
    default:
        break;
    }
    return true;
}
