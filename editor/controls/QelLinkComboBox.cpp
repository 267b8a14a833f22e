/*
 * Keeps a list of object entries in step with the project and maps the selected entry to a field
 * value and back. SetObject turns the matching link rule into a filter, SetFilter subscribes two
 * links to the project for it, and FillList takes the entries from a cache shared by all boxes or
 * builds them. Later changes arrive in HandleEvent, which patches single entries where it can and
 * refills otherwise. The option setters only mark the list stale, so the next SetFilter or Refill
 * has to apply them.
 */
#include "editor/controls/QelLinkComboBox.h"

#include <algorithm>

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/ProjectChangeCount.h"
#include "editor/controls/ObjectComboEntries.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "lua/ObjectPaths.h"

QelLinkComboBox::QelLinkComboBox() {
    Init(this);
    OnSelectionChanged.push_back([this](int32_t) { OnWidgetChanged(); });
}

QelLinkComboBox::~QelLinkComboBox() {
    ResetSource();
}

// The box owns both links and frees them through TQelLink::Delete. The pointers are nulled, so a
// second call, such as the destructor's after a null filter, finds nothing left to free.
void QelLinkComboBox::ResetSource() {
    filter.reset();
    ClearObjectEntries(*this);
    if (ownerLink) TQelLink::Delete(ownerLink);
    if (tableLink) TQelLink::Delete(tableLink);
    ownerLink = tableLink = nullptr;
}

void QelLinkComboBox::SetFilter(const TQelObjFilter* newFilter, int32_t newSorted,
                                const TQelObjRef& newOwner) {
    // The same source again (a page given its next object of one kind): the links have kept
    // the list current, and refilling thousands of entries would cost every selection.
    if (filter && newFilter && !entriesStale && newSorted == sorted && newOwner == owner &&
        TQelObjFilter::Equals(*filter, *newFilter->GetFirst()))
        return;
    ResetSource();
    // A null filter never takes the early return above: the old links go, no new ones are made,
    // and the fill yields the empty and any entries alone.
    if (newFilter) {
        // The box keeps its own copy, beginning at the first segment, so the caller's filter need
        // not outlive this call.
        filter = std::make_unique<TQelObjFilter>(*newFilter->GetFirst());
        EventHandler* self = static_cast<Component*>(this);
        const TQelObjFilter* last = filter->GetLast();
        // Without an owner the list is drawn from the whole table, so additions are watched there.
        // With one, only the field that leads to the listed objects matters: a filter of one
        // segment gives its own field, a filter of two the field of the first.
        if (newOwner.IsEmpty()) {
            ownerLink = new TQelLink(filter->GetTableID());
        } else {
            const TQelObjFilter* linking = last->GetPrev() ? last->GetPrev() : last;
            ownerLink = new TQelLink(newOwner, linking->GetField());
        }
        ownerLink->receivers[ON_ADD] = ownerLink->receivers[ON_REMOVE] = self;
        // A deleted object leaves the list too, not only one taken out of a field.
        ownerLink->receivers[ON_DELETE] = self;
        ownerLink->SetActive(true);
        // Renames are watched on the table even when an owner is set, because a name changes at
        // the object itself and not in the owner's field. Field changes matter only if the last
        // segment has constraints, as only those can move an object in or out of the list.
        tableLink = new TQelLink(filter->GetTableID());
        tableLink->receivers[ON_RENAME] = self;
        if (!last->GetConstraints().empty()) tableLink->receivers[ON_CHANGE] = self;
        tableLink->SetActive(true);
    }
    // Order and owner are stored before the fill, which reads both from the members.
    sorted = newSorted;
    owner = newOwner;
    FillList();
}

namespace {

// What a fill's entries depend on besides the project's objects.
struct FillKey {
    const TQuelvarine* project = nullptr;
    wxString filter;
    int32_t sorted = 0;
    TObjectId owner;
    // First the owner, then the bound object, each set only when its exclusion is on. Boxes
    // without exclusions therefore share a fill even when they are bound to different objects.
    TObjectId leftOut[2];
    // The translated texts and not their keys, so a change of the editor's language leads to a new
    // fill.
    std::string emptyText;
    std::string anyText;
    bool operator==(const FillKey&) const = default;
};

// The entries of recent fills, taken by the next box that shows the same list while the
// project is unchanged: a page's font combos, the same page opened again.
struct RecentFill {
    FillKey key;
    std::shared_ptr<ComboBoxItems> entries;
};
constexpr size_t kRecentFills = 16;

struct RecentFills {
    uint64_t changeCount = 0;
    std::vector<RecentFill> fills;
};

// One cache serves every box, created at the first fill.
RecentFills& GetRecentFills() {
    static RecentFills recent;
    return recent;
}

} // namespace

// The texts come from the cache key, so the entries always agree with the key they are stored
// under.
std::shared_ptr<ComboBoxItems> QelLinkComboBox::BuildEntries(const std::string& emptyEntry,
                                                             const std::string& anyEntry) const {
    auto entries = std::make_shared<ComboBoxItems>();
    // The fixed entries lead the list: with both shown and three objects found, the empty entry is
    // at 0, the any entry at 1 and the objects at 2 to 4.
    if (showEmpty) entries->push_back(MakeObjectEntry(emptyEntry, TQelObjRef()));
    if (showAny) {
        const TQuelvarine* project = GetEditorGame();
        entries->push_back(MakeObjectEntry(anyEntry, project ? project->GetAnyObject() : TQelObjRef()));
    }
    if (!filter) return entries;
    std::vector<TQelObjRef> objects;
    if (owner.IsEmpty())
        filter->CollectObjects(objects, sorted, true);
    else
        filter->CollectObjectsFrom(objects, owner, sorted);
    entries->reserve(entries->size() + objects.size());
    // The owner and the bound object can both turn up among the filter's results; each is dropped
    // only if its option asks for it.
    for (const TQelObjRef& object : objects)
        if (!(excludeOwner && object == owner) && !(excludeBound && object == GetObject()))
            entries->push_back(MakeObjectEntry(object.GetName().CStr(), object));
    return entries;
}

void QelLinkComboBox::FillList() {
    entriesStale = false;
    FillKey key;
    key.project = GetEditorGame();
    if (showEmpty) key.emptyText = GetLanguageTextForKey(emptyText);
    if (showAny) key.anyText = GetLanguageText("AnyLink");
    // Order, owner and exclusions stay at their defaults without a filter, since they cannot
    // affect the fixed entries.
    if (filter) {
        key.filter = filter->ToString();
        key.sorted = sorted;
        key.owner = owner.GetId();
        if (excludeOwner) key.leftOut[0] = owner.GetId();
        if (excludeBound) key.leftOut[1] = GetObject().GetId();
    }
    RecentFills& recent = GetRecentFills();
    // Any change of the project may alter names or membership, so a new change count throws away
    // all cached fills and not just those of one table.
    if (recent.changeCount != GetProjectChangeCount()) {
        recent.fills.clear();
        recent.changeCount = GetProjectChangeCount();
    }
    auto found = std::find_if(recent.fills.begin(), recent.fills.end(),
                              [&](const RecentFill& fill) { return fill.key == key; });
    if (found == recent.fills.end()) {
        // The oldest fill makes room: the 17th distinct list pushes out the one stored first,
        // however recently that was used.
        if (recent.fills.size() == kRecentFills) recent.fills.erase(recent.fills.begin());
        // Built before the key is moved into the cache, because the texts are read from it. The
        // search result is then set anew, as erase and push_back invalidate iterators.
        std::shared_ptr<ComboBoxItems> entries = BuildEntries(key.emptyText, key.anyText);
        recent.fills.push_back({std::move(key), std::move(entries)});
        found = recent.fills.end() - 1;
    }
    // An empty box takes the cached list as a whole through the shared pointer. A box that already
    // has entries gets these appended, so whoever wants them replaced must clear first, as Refill
    // and ResetSource do.
    if (GetCount() == 0) {
        ShareItems(found->entries);
        return;
    }
    for (const ComboBoxItem& entry : *found->entries)
        Append(entry.text, entry.clientData);
}

void QelLinkComboBox::SetObject(const TQelObjRef& object, int32_t newFieldId) {
    // An id of -1 keeps the field bound before. It is resolved here because the rule is looked up
    // before the base stores the new binding.
    const int32_t field = newFieldId != -1 ? newFieldId : fieldId;
    const ValidLinkRule* rule = FindValidLinkRule(object, field);
    if (rule && !rule->targetFilters.empty()) {
        const TQelObjFilter& target = rule->targetFilters.front();
        // A relative filter starts from the bound object, which becomes the owner; any other lists
        // its table without one.
        SetFilter(&target, 1, target.IsRelative() ? object : TQelObjRef());
    } else {
        SetFilter(nullptr, 1, TQelObjRef());
    }
    QelControl::SetObject(object, newFieldId);
    // The entries were filled leaving out the object bound before.
    if (excludeBound) Refill();
}

TQelObjRef QelLinkComboBox::CurrentValue() const {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return TQelObjRef();
    // A string field holds a reference as text and has to be resolved to an object; WriteValue
    // stores the object's id text in return.
    if (GetFieldValueType(fieldId) != eDataString) return object.GetLink(fieldId);
    TQelObjRef value;
    ResolveObjectReference(object.GetString(fieldId), value, false);
    return value;
}

int32_t QelLinkComboBox::FindEntry(const TQelObjRef& object) const {
    return FindObjectEntry(*this, object);
}

TQelObjRef QelLinkComboBox::GetSelectedObject() const {
    return EntryObject(*this, GetSelection());
}

bool QelLinkComboBox::ReadValue() {
    if (GetObject().IsEmpty()) return true;
    reading = true;
    SetSelection(FindEntry(CurrentValue()));
    reading = false;
    return true;
}

bool QelLinkComboBox::WriteValue() {
    const TQelObjRef value = GetSelectedObject();
    return RunWrite([&](bool groupStart) {
        if (GetFieldValueType(fieldId) == eDataString)
            link->SetValueString(GetObjectIdText(value), groupStart, wxString());
        else
            link->SetValueLink(value, groupStart, wxString());
    });
}

// The selection is found again from the stored value, as the old index may now belong to another
// object.
void QelLinkComboBox::Refill() {
    ClearObjectEntries(*this);
    FillList();
    SetSelection(FindEntry(CurrentValue()));
}

bool QelLinkComboBox::ConstrainsField(int32_t field) const {
    if (!filter) return false;
    for (const ObjFilterConstraint& constraint : filter->GetLast()->GetConstraints())
        if (constraint.field == field) return true;
    return false;
}

bool QelLinkComboBox::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return ComboBox::HandleEvent(event);
    const auto& change = *static_cast<QelLinkEvent*>(event);
    // The value's own link arrives here along with the two list links. While the box itself is
    // writing, the event is swallowed, since it only echoes that write.
    if (change.link == link) {
        if (!writing) OnLinkEvent(change);
        return true;
    }
    switch (change.kind) {
    case ON_RENAME:
        // The entry keeps its place after a rename; it is sorted in again at the next fill.
        if (const int32_t index = FindEntryById(*this, change.objectId); index >= 0) {
            SetString(index, change.object.GetName().CStr());
            if (CurrentValue() == change.object) SetSelection(index);
        }
        break;
    case ON_DELETE:
    // A deletion names the lost object in object, a removal from a field in other. If that
    // reference is already empty, the id sent with the event still identifies the entry.
    case ON_REMOVE: {
        const TQelObjRef& gone = change.kind == ON_DELETE ? change.object : change.other;
        const TObjectId removed =
            gone.IsEmpty() ? (change.kind == ON_DELETE ? change.objectId : change.otherId) : gone.GetId();
        if (const int32_t index = FindEntryById(*this, removed); index >= 0) {
            const TQelObjRef value = CurrentValue();
            const bool wasValue = !value.IsEmpty() && value.GetId() == removed;
            RemoveObjectEntry(*this, index);
            // When the selected value's entry goes, the first entry is selected, or none if the
            // list is now empty.
            if (wasValue) SetSelection(GetCount() > 0 ? 0 : -1);
        }
        break;
    }
    case ON_CHANGE:
    case ON_CHANGEFIELD:
        // Only a change reported for the table counts, and only in a constrained field: with a
        // constraint on one field, edits of other fields cause no refill.
        if (change.link == tableLink && ConstrainsField(change.field)) Refill();
        break;
    case ON_ADD:
        // A full refill puts the new object at its sorted place and applies the exclusions.
        Refill();
        break;
    default:
        break;
    }
    return true;
}

// The requested state is kept apart from the widget's state, so a box disabled for want of an
// object comes back when one is bound.
void QelLinkComboBox::SetEnabled(bool on) {
    QelControl::enabled = on;
    ComboBox::SetEnabled(on && (alwaysEnabled || !GetObject().IsEmpty()));
}

void QelLinkComboBox::Draw() {
    // Binding an object does not go through SetEnabled, so the widget's state is worked out again
    // at each draw.
    SetEnabled(QelControl::enabled);
    ComboBox::Draw();
}
