/*
 * Holds one selection and pushes it exactly one level deep, from a context to its forwarding
 * listeners and their owners. Every connection is stored twice: as an entry in the holder's
 * buckets and as a back pointer in the listener's heldBy, and the two must change together. Select
 * and Deselect work from a snapshot of the listeners, because an owner's handler can change the
 * buckets during the loop.
 */
#include "editor/objects/SelectionContext.h"

#include <algorithm>
#include <cstdint>

#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "platform/EventHandler.h"

SelectionContext::SelectionContext(EventHandler* owner) : owner(owner) {}

SelectionContext::~SelectionContext() {
    // RemoveListener erases the holder from heldBy, so this list shrinks on each pass. The loop
    // ends only because each holder in heldBy really has an entry for this context.
    while (!heldBy.empty())
        heldBy.back()->RemoveListener(this);
    for (Bucket& bucket : buckets)
        for (const Entry& entry : bucket)
            std::erase(entry.context->heldBy, this);
}

size_t SelectionContext::BucketOf(const SelectionContext* context) {
    return size_t(uint32_t(reinterpret_cast<uintptr_t>(context)) % kBucketCount);
}

SelectionContext::Entry* SelectionContext::FindEntry(const SelectionContext* listener) {
    for (Entry& entry : buckets[BucketOf(listener)])
        if (entry.context == listener) return &entry;
    return nullptr;
}

bool SelectionContext::HasListener(const SelectionContext* listener) const {
    return const_cast<SelectionContext*>(this)->FindEntry(listener) != nullptr;
}

std::vector<SelectionContext*> SelectionContext::ForwardingListeners() const {
    std::vector<SelectionContext*> out;
    for (const Bucket& bucket : buckets)
        for (const Entry& entry : bucket)
            if (entry.forward) out.push_back(entry.context);
    return out;
}

void SelectionContext::SendToOwner(int32_t kind, const TQelObjRef& object) {
    if (!owner) return;
    QelLinkEvent event;
    event.kind = kind;
    event.object = object;
    event.field = -1;
    owner->HandleEvent(&event);
}

// An owner's handler may disconnect or destroy listeners, so each one is looked up again
// before it is called.
void SelectionContext::Select(const TQelObjRef& object) {
    selection = object;
    for (SelectionContext* listener : ForwardingListeners()) {
        const Entry* entry = FindEntry(listener);
        if (!entry || !entry->forward) continue;
        // The field is written directly instead of calling the listener's Select. That stops the
        // push after one level, so two contexts connected both ways don't call each other forever.
        listener->selection = object;
        listener->SendToOwner(ON_SELECTED, object);
    }
}

void SelectionContext::Deselect(const TQelObjRef& object) {
    if (selection == object) selection.Reset();
    for (SelectionContext* listener : ForwardingListeners()) {
        const Entry* entry = FindEntry(listener);
        if (!entry || !entry->forward) continue;
        // A listener that has moved on to another object keeps its selection, but its owner is
        // told either way.
        if (listener->selection == object) listener->selection.Reset();
        listener->SendToOwner(ON_DESELECTED, object);
    }
}

void SelectionContext::AddListener(SelectionContext* listener, bool forward) {
    if (!listener || listener == this) return;
    if (Entry* entry = FindEntry(listener)) {
        entry->forward = forward;
    } else {
        buckets[BucketOf(listener)].push_back({listener, forward});
        listener->heldBy.push_back(this);
    }
    // An unset selection is passed on too, so the new listener may be cleared here.
    if (forward) listener->Select(selection);
}

void SelectionContext::RemoveListener(SelectionContext* listener) {
    Bucket& bucket = buckets[BucketOf(listener)];
    const auto found = std::find_if(bucket.begin(), bucket.end(),
                                    [listener](const Entry& entry) { return entry.context == listener; });
    if (found == bucket.end()) return;
    bucket.erase(found);
    std::erase(listener->heldBy, this);
}

void SelectionContext::Connect(SelectionContext* other, bool fromOther, bool toOther) {
    // With both flags set this context's selection wins: the other takes it here, then hands the
    // same object back in the next call.
    AddListener(other, toOther);
    if (other) other->AddListener(this, fromOther);
}

void SelectionContext::SetSelection(const TQelObjRef& object) {
    selection = object;
    SendToOwner(ON_SELECTED, object);
}

bool SelectionContext::GetSelection(TQelObjRef& out) const {
    out = selection;
    return selection.IsSet();
}
