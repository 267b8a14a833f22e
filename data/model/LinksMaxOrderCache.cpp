// LinksMaxOrderCache: the check of the changes since the highest order was kept.
#include "data/model/LinksMaxOrderCache.h"

#include <algorithm>

#include "data/model/ProjectChangeCount.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

namespace {

bool OnlyOwnedLinks(const TQuelvarineObject* holder, int32_t field) {
    const void* slot = holder->GetValueAddress(holder->GetDataGroup()->GetField(field));
    if (!slot) return false;
    const TLinkList& links = *static_cast<const TLinkList*>(slot);
    return std::all_of(links.begin(), links.end(), [](const TLink& link) { return link.IsOwned(); });
}

} // namespace

int32_t LinksMaxOrderCache::Get(TQuelvarineObject* asked, int32_t askedField) {
    if (StillHolds(asked, askedField)) {
        count = GetProjectChangeCount();
        return highest;
    }
    parent = nullptr;
    counted = asked;
    countedOwnedOnly = OnlyOwnedLinks(asked, askedField);
    return asked->GetLinksMaxOrder(askedField);
}

void LinksMaxOrderCache::Remember(TQuelvarineObject* made, int32_t madeField, const TQuelvarineObject* child,
                                  uint64_t attachedFrom) {
    const TQuelvarineObject* kept = parent;
    parent = nullptr;
    // Only the parent's own change of taking the link may lie between: what its listeners did
    // when told could have moved any order.
    const uint64_t now = GetProjectChangeCount();
    if (now - attachedFrom >= kRecordedProjectChanges) return;
    for (uint64_t at = attachedFrom + 1; at <= now; ++at) {
        ProjectChange change;
        if (!FindProjectChange(at, change) || change.project != made->GetProject() || change.object != made->GetId())
            return;
    }
    // The new link is owned: a list that owned all its objects still does.
    ownedOnly = kept == made && field == madeField ? ownedOnly : counted == made && countedOwnedOnly;
    parent = made;
    parentId = made->GetId();
    field = madeField;
    highest = child->GetOrder();
    holder = child->GetId();
    count = now;
}

bool LinksMaxOrderCache::StillHolds(const TQuelvarineObject* asked, int32_t askedField) const {
    if (!parent || asked != parent || askedField != field || asked->GetId() != parentId) return false;
    const TQuelvarine* project = asked->GetProject();
    const uint64_t now = GetProjectChangeCount();
    if (!project || now - count >= kRecordedProjectChanges) return false;
    for (uint64_t at = count + 1; at <= now; ++at) {
        ProjectChange change;
        if (!FindProjectChange(at, change) || !change.project) return false;
        if (change.project != project) continue;
        if (change.object == parentId) return false;
        const TQuelvarineObject* changed = project->GetObject(change.object);
        if (!changed) return false;
        // A list of owned links holds only objects that name it as their parent.
        if (ownedOnly && (changed->GetParentId() != parentId || changed->GetParentField() != field)) continue;
        if (changed->GetOrder() > highest || (changed->GetId() == holder && changed->GetOrder() != highest))
            return false;
    }
    return true;
}
