// TQuelvarineObject: reading, storing and removing links, parenting and re-targeting links
// after a copy, with the project's back references kept current.
#include <algorithm>
#include <unordered_set>

#include "data/model/TDataGroup.h"
#include "data/model/TDataScriptHooks.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Keeps three records of the object graph in step: the link values inside the objects, the parent
// id and field of each child, and the project's registry of who points at whom. Links come in two
// kinds. A plain link is entered in the registry; an owned link makes its target a child, is not
// registered, and takes the child's whole tree with it when removed. Changes therefore go through
// the store and remove methods, which also mark the object modified, drop the cached script lists
// and call the listeners. Reading resolves stored ids through the project at each call, so a
// target that is gone is simply not found.
bool KeepsEmptyLinks(int32_t fieldId) {
    return fieldId == TQuelvarineObject::kFieldComponentLinks ||
           fieldId == TQuelvarineObject::kFieldConditionConditions;
}

// Orders by the objects' order; empty handles, which have no defined place, go last.
bool OrderedBefore(const TQelObjRef& a, const TQelObjRef& b) {
    // Two empty handles compare as equal and a filled one comes before an empty one, which gives
    // std::sort the strict ordering it requires.
    if (!a.Get() || !b.Get()) return a.Get() && !b.Get();
    return a->GetOrder() < b->GetOrder();
}

} // namespace

// False also for an object without a field group, so callers need no check of their own for that.
bool TQuelvarineObject::LinkListField(int32_t fieldId) const {
    return group && group->GetFieldType(fieldId, true) == eDataLinkList;
}

// Enters a plain link under its holder, target and field. Owned and empty links are passed over,
// as is everything once the object is no longer registered, so callers may hand in a link of
// either kind.
void TQuelvarineObject::AddBackReference(const TLink& link) {
    if (registered && project && !link.IsOwned() && !link.IsEmpty())
        project->AddBackReference(identity, link.GetTarget(), link.GetField(), true);
}

// Has the same conditions as AddBackReference, so what was not entered is not taken out either. It
// must run while the link still holds its old target, because the entry is found by it.
void TQuelvarineObject::RemoveBackReference(const TLink& link) {
    if (registered && project && !link.IsOwned() && !link.IsEmpty())
        project->RemoveBackReference(identity, link.GetTarget(), link.GetField());
}

TQuelvarineObject* TQuelvarineObject::GetLink(int32_t fieldId) {
    if (IsEmpty() || !project) return nullptr;
    const TLink& link = ValueAsLink(Slot(fieldId, eDataLink));
    // An any-link names no single target; it gives the project's shared any-object instead of a
    // lookup.
    if (link.IsAny()) return project->GetAnyObjectPointer();
    if (link.IsEmpty()) return nullptr;
    return project->GetObject(link.GetTarget());
}

// Replaces the contents of out. With keepUnresolved a link without target becomes an empty handle,
// so positions match the stored list: links to A, a missing object and C give three handles,
// otherwise two. The project must not be null; the callers check it.
int32_t TQuelvarineObject::ResolveLinks(const TLinkList& links, bool keepUnresolved,
                                        std::vector<TQelObjRef>& out) {
    out.clear();
    for (const TLink& link : links) {
        TQuelvarineObject* target = link.IsEmpty() ? nullptr : project->GetObject(link.GetTarget());
        if (target || keepUnresolved) out.emplace_back(target);
    }
    return static_cast<int32_t>(out.size());
}

// False means that out is empty or, for an empty object or one without project, that out was not
// touched. In a list that keeps its positions the result can be true with nothing but empty
// handles.
bool TQuelvarineObject::GetLinks(int32_t fieldId, int32_t sort, std::vector<TQelObjRef>& out) {
    if (IsEmpty() || !project) return false;
    ResolveLinks(ValueAsLinkList(Slot(fieldId, eDataLinkList)), KeepsEmptyLinks(fieldId), out);
    // Any other sort value leaves the stored order. Objects of equal order may come out in either
    // sequence, as std::sort is not stable.
    if (sort == 1) std::sort(out.begin(), out.end(), OrderedBefore);
    return !out.empty();
}

// Unlike GetLinks, drops unresolved links for every field and returns true even when nothing was
// found.
bool TQuelvarineObject::GetLinksSorted(int32_t fieldId, std::vector<TQelObjRef>& out) {
    if (IsEmpty() || !project) return false;
    ResolveLinks(ValueAsLinkList(Slot(fieldId, eDataLinkList)), false, out);
    std::sort(out.begin(), out.end(), OrderedBefore);
    return true;
}

// Gives -1 when no link resolves, so that adding one yields 0 for the first child. An empty object
// or one without project gives 0.
int32_t TQuelvarineObject::GetLinksMaxOrder(int32_t fieldId) {
    if (IsEmpty() || !project) return 0;
    int32_t highest = -1;
    for (const TLink& link : ValueAsLinkList(Slot(fieldId, eDataLinkList)))
        if (TQuelvarineObject* target = link.IsEmpty() ? nullptr : project->GetObject(link.GetTarget()))
            highest = std::max(highest, target->GetOrder());
    return highest;
}

TQuelvarineObject* TQuelvarineObject::FindLinkedObjectByName(const wxString& text, int32_t fieldId) {
    if (IsEmpty() || !project) return nullptr;
    // Converted once, ahead of the loop, since the stored names are UTF-8. The first match in list
    // order wins.
    const TUtf8String wanted(text);
    for (const TLink& link : ValueAsLinkList(Slot(fieldId, eDataLinkList)))
        if (TQuelvarineObject* target = link.IsEmpty() ? nullptr : project->GetObject(link.GetTarget()))
            if (target->GetName() == wanted) return target;
    return nullptr;
}

// Differs from FindLinkedObjectByName only in the comparison, which ignores case.
TQuelvarineObject* TQuelvarineObject::FindLinkedObjectByNameNoCase(const wxString& text, int32_t fieldId) {
    if (IsEmpty() || !project) return nullptr;
    const TUtf8String wanted(text);
    for (const TLink& link : ValueAsLinkList(Slot(fieldId, eDataLinkList)))
        if (TQuelvarineObject* target = link.IsEmpty() ? nullptr : project->GetObject(link.GetTarget()))
            if (TUtf8String::CompareNoCase(target->GetName(), wanted) == 0) return target;
    return nullptr;
}

// Appends to out without clearing it, so the children of several objects can be gathered in one
// vector. It takes direct children only and does not descend into them.
void TQuelvarineObject::CollectOwnedObjects(std::vector<TQelObjRef>& out) {
    if (IsEmpty() || !group || !project) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        void* slot = GetValueAddress(field);
        if (!slot) continue;
        if (field.type == eDataLink) {
            const TLink& link = *static_cast<TLink*>(slot);
            if (link.IsOwned() && !link.IsEmpty())
                if (TQuelvarineObject* child = project->GetObject(link.GetTarget())) out.emplace_back(child);
        } else if (field.type == eDataLinkList) {
            const TLinkList& links = *static_cast<TLinkList*>(slot);
            if (links.empty() || !links.front().IsOwned()) continue;
            for (const TLink& link : links)
                if (TQuelvarineObject* child =
                        link.IsEmpty() ? nullptr : project->GetObject(link.GetTarget()))
                    out.emplace_back(child);
        }
    }
}

// The three vectors are appended to in step: one index describes one matching field. A field is
// reported at most once.
bool TQuelvarineObject::FindLinksTo(const TObjectId& target, std::vector<int32_t>& fields,
                                    std::vector<bool>& isList, std::vector<bool>& isOwned) {
    if (IsEmpty() || !group) return false;
    bool found = false;
    for (const FieldDescriptor& field : group->GetFields()) {
        void* slot = GetValueAddress(field);
        if (!slot) continue;
        if (field.type == eDataLink) {
            const TLink& link = *static_cast<TLink*>(slot);
            if (link.GetTarget() != target) continue;
            fields.push_back(field.id);
            isList.push_back(false);
            isOwned.push_back(link.IsOwned());
            found = true;
        } else if (field.type == eDataLinkList) {
            const TLinkList& links = *static_cast<TLinkList*>(slot);
            if (links.empty() || !links.front().IsOwned()) continue;
            auto it = std::find_if(links.begin(), links.end(),
                                   [&](const TLink& l) { return l.GetTarget() == target; });
            if (it == links.end()) continue;
            fields.push_back(field.id);
            isList.push_back(true);
            isOwned.push_back(it->IsOwned());
            found = true;
        }
    }
    return found;
}

void TQuelvarineObject::GetBackReferences(std::vector<TQelObjRef>& holders, std::vector<int32_t>& fields) {
    holders.clear();
    if (IsEmpty() || !project) return;
    std::vector<BackReference> references;
    project->CollectBackReferences(identity, references);
    for (const BackReference& reference : references) {
        // An entry whose holder the project can no longer find is skipped.
        if (TQuelvarineObject* holder = project->GetObject(reference.source)) {
            holders.emplace_back(holder);
            fields.push_back(reference.field);
        }
    }
}

// Replaces the value of a single link field but appends to a list, where a second link to the same
// target is accepted as well. False means that nothing was stored: no such link field, or an empty
// link for a list that does not keep them.
bool TQuelvarineObject::StoreLink(int32_t fieldId, const TObjectId& target, bool owned, bool notify) {
    if (IsEmpty() || !group) return false;
    const TLink newLink(target, static_cast<int16_t>(fieldId), owned);
    const int32_t type = group->GetFieldType(fieldId, true);
    if (type == eDataLink) {
        TLink& stored = ValueAsLink(Slot(fieldId, eDataLink));
        // Storing the same link again changes nothing, so it neither marks the object modified nor
        // calls listeners.
        if (stored == newLink) return true;
        // Copied, because the removal below resets the slot and the listeners are still to be told
        // the old target.
        const TObjectId previous = stored.GetTarget();
        // Replacing an owned link deletes the old child with its tree. With notify set, listeners
        // are then called twice, once for the removal and once for the new link.
        if (stored.IsOwned())
            RemoveLink(fieldId, previous, notify, true);
        else
            RemoveBackReference(stored);
        // The removal may have run listeners; the slot stays where it is.
        ValueAsLink(Slot(fieldId, eDataLink)) = newLink;
        MarkModified();
        AddBackReference(newLink);
        if (notify) NotifyFieldChanged(fieldId, &previous);
        return true;
    }
    if (type == eDataLinkList) {
        // Only lists whose positions matter take an empty link, as a placeholder.
        if (target.IsNone() && !KeepsEmptyLinks(fieldId)) return false;
        MarkModified();
        ValueAsLinkList(Slot(fieldId, eDataLinkList)).push_back(newLink);
        AddBackReference(newLink);
        // Done before the listeners run, so that a script reached through one of them does not
        // read the list cached before this change.
        TDataScriptHooks::DropScriptLinkCache(identity, fieldId);
        if (notify) NotifyFieldChanged(fieldId, nullptr);
        return true;
    }
    return false;
}

bool TQuelvarineObject::SetLinkAny(int32_t fieldId, bool notify) {
    if (IsEmpty() || !group || group->GetFieldType(fieldId, true) != eDataLink) return false;
    // Storing an empty link first lets StoreLink dispose of the old one, registry entry or owned
    // child included. It is done quietly, so listeners are called once, after the any-link is in
    // place.
    StoreEmptyLink(fieldId, false);
    ValueAsLink(Slot(fieldId, eDataLink)) = TLink(true);
    if (notify) NotifyFieldChanged(fieldId, nullptr);
    MarkModified();
    return true;
}

// Takes out one link and, if it was owned, deletes the child. The target must not be a reference
// into the field itself: the stored link is reset or erased before target is used again, which is
// why StoreLink passes a copy.
bool TQuelvarineObject::RemoveLink(int32_t fieldId, const TObjectId& target, bool notify, bool release) {
    if (target.IsNone() || IsEmpty() || !group) return false;
    const int32_t type = group->GetFieldType(fieldId, true);
    bool ownedChild = false;
    if (type == eDataLink) {
        TLink& link = ValueAsLink(Slot(fieldId, eDataLink));
        // A link to another target is left alone.
        if (link.GetTarget() != target) return false;
        // Read before Reset clears the link, since the deletion at the end depends on it.
        ownedChild = link.IsOwned();
        if (!ownedChild) RemoveBackReference(link);
        link.Reset();
        MarkModified();
        if (notify) NotifyFieldChanged(fieldId, &target);
    } else if (type == eDataLinkList) {
        TLinkList& links = ValueAsLinkList(Slot(fieldId, eDataLinkList));
        // Only the first link to the target goes; further equal ones stay in the list.
        auto it =
            std::find_if(links.begin(), links.end(), [&](const TLink& l) { return l.GetTarget() == target; });
        if (it == links.end()) return false;
        ownedChild = it->IsOwned();
        // Erasing invalidates the iterator, and the link is still needed for the registry.
        const TLink removed = *it;
        links.erase(it);
        // The registry holds one entry for equal links: it goes with the last of them.
        if (!ownedChild && std::find(links.begin(), links.end(), removed) == links.end())
            RemoveBackReference(removed);
        MarkModified();
        TDataScriptHooks::DropScriptLinkCache(identity, fieldId);
        if (notify) NotifyFieldChanged(fieldId, nullptr);
    } else {
        return false;
    }
    // The child goes last, when the link to it is already gone and the listeners have been told.
    // Without a project the child is left alone.
    if (ownedChild && project)
        if (TQuelvarineObject* child = project->GetObject(target)) project->DeleteObjectTree(child, release);
    return true;
}

// Empties a list field and deletes the children it owns. It calls no listeners itself; SetLinks
// does that once for the whole change.
void TQuelvarineObject::ClearLinks(int32_t fieldId) {
    if (IsEmpty() || !LinkListField(fieldId)) return;
    MarkModified();
    // The list is taken out whole and its links handled from the first on, as taking the
    // first again and again would, without moving all the others up every time. What the
    // deletions add meanwhile is cleared the same way.
    for (;;) {
        TLinkList taken;
        // The field is empty from here on, so deletions that change it cannot disturb the loop
        // over taken.
        taken.swap(ValueAsLinkList(Slot(fieldId, eDataLinkList)));
        if (taken.empty()) return;
        for (const TLink& link : taken) {
            // Empty links come this way too; RemoveBackReference ignores them.
            if (!link.IsOwned() || link.IsEmpty()) {
                RemoveBackReference(link);
                continue;
            }
            MarkModified();
            TDataScriptHooks::DropScriptLinkCache(identity, fieldId);
            // A child that an earlier deletion in this loop already took along is no longer found
            // and is passed over.
            if (project)
                if (TQuelvarineObject* child = project->GetObject(link.GetTarget()))
                    project->DeleteObjectTree(child, true);
        }
    }
}

// The new links are plain ones, whatever the field held before, and children owned by the old list
// are deleted. The adds are quiet, so listeners get one call after the last of them.
bool TQuelvarineObject::SetLinks(int32_t fieldId, const std::vector<TQelObjRef>& objects, bool notify) {
    if (IsEmpty()) return false;
    TDataScriptHooks::DropScriptLinkCache(identity, fieldId);
    ClearLinks(fieldId);
    for (const TQelObjRef& object : objects)
        AddLink(fieldId, object.GetId(), false);
    if (notify) NotifyFieldChanged(fieldId, nullptr);
    return true;
}

// Records the parent and enters this object in the parent's field as an owned link. A null parent
// sets only the field and keeps the parent id; an empty parent gives its id but gets no link. The
// link held by an earlier parent is not removed here, as MoveToParent does for lists.
void TQuelvarineObject::SetParent(TQuelvarineObject* parent, int32_t fieldId, bool notify) {
    parentField = static_cast<int16_t>(fieldId);
    if (!parent) return;
    parentId = parent->GetId();
    if (!parent->IsEmpty()) parent->AddOwnedLink(fieldId, identity, notify);
}

bool TQuelvarineObject::MoveToParent(TQuelvarineObject* newParent, int32_t fieldId) {
    if (IsEmpty() || !newParent || newParent->IsEmpty() || !newParent->LinkListField(fieldId)) return false;
    // An object cannot move under itself or under one of its descendants.
    std::unordered_set<const TQuelvarineObject*> visited;
    // Walks up from the new parent. If C lies under B and B under this object, the walk meets C, B
    // and then this object, and the move is refused. The visited set ends the walk if the parent
    // chain runs in a circle.
    for (TQuelvarineObject* ancestor = newParent; ancestor && visited.insert(ancestor).second;
         ancestor = ancestor->GetParent())
        if (ancestor == this) return false;
    if (TQuelvarineObject* oldParent = GetParent()) {
        if (oldParent->LinkListField(parentField)) {
            TLinkList& links = ValueAsLinkList(oldParent->Slot(parentField, eDataLinkList));
            auto it = std::find_if(links.begin(), links.end(),
                                   [&](const TLink& l) { return l.GetTarget() == identity; });
            if (it != links.end()) {
                // Erased directly and not through RemoveLink, which would delete this object as an
                // owned child. Owned links have no registry entry, so none needs removing.
                links.erase(it);
                oldParent->MarkModified();
            }
        }
    }
    ValueAsLinkList(newParent->Slot(fieldId, eDataLinkList))
        .push_back(TLink(identity, static_cast<int16_t>(fieldId), true));
    MarkModified();
    TDataScriptHooks::DropScriptLinkCache(newParent->GetId(), fieldId);
    parentField = static_cast<int16_t>(fieldId);
    parentId = newParent->GetId();
    // The object is already in the new list, so its own old order counts too: siblings up to 3 and
    // an old order of 10 give 11. The result lies above every sibling that resolves.
    order = newParent->GetLinksMaxOrder(fieldId) + 1;
    return true;
}

// Points links at the copies made of their targets. A target that was not copied keeps its link if
// the project still has it, so a copy may go on pointing at outside objects; otherwise the link is
// dropped.
void TQuelvarineObject::RemapLinks() {
    if (IsEmpty() || !group || !project) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        void* slot = GetValueAddress(field);
        if (!slot) continue;
        if (field.type == eDataLink) {
            TLink& link = *static_cast<TLink*>(slot);
            if (link.IsEmpty()) continue;
            const TObjectId copy = project->LookupCopiedId(link.GetTarget());
            if (copy.IsNone()) {
                if (!project->GetObject(link.GetTarget())) {
                    RemoveBackReference(link);
                    link.Reset();
                }
                continue;
            }
            // The registry entry is found by its target, so it has to go before the target changes
            // and be made again afterwards.
            RemoveBackReference(link);
            link.GetTarget() = copy;
            AddBackReference(link);
        } else if (field.type == eDataLinkList) {
            TLinkList& links = *static_cast<TLinkList*>(slot);
            // The index moves on only when a link is kept. After erasing index 1 of three, the
            // former third link stands at 1 and is looked at next.
            for (size_t i = 0; i < links.size();) {
                TLink& link = links[i];
                const TObjectId copy =
                    link.IsEmpty() ? TObjectId() : project->LookupCopiedId(link.GetTarget());
                if (copy.IsNone()) {
                    if (link.IsEmpty() || !project->GetObject(link.GetTarget())) {
                        RemoveBackReference(link);
                        links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
                        continue;
                    }
                } else {
                    RemoveBackReference(link);
                    link.GetTarget() = copy;
                    AddBackReference(link);
                }
                ++i;
            }
        }
    }
}
