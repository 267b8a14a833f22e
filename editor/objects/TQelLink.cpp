// TQelLink: the registries of table and object links, listing, deferred deletion and the
// delivery of queued notifications.
#include "editor/objects/TQelLink.h"

#include <algorithm>
#include <deque>

#include "data/model/TQuelvarine.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/ObjectLinkMap.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelObjFilter.h"
#include "platform/EventHandler.h"
#include "platform/MessageLog.h"
#include "script/commands/ProjectAccessLock.h"

namespace {

// The level is tested before the operation is turned into a wxString, so a muted level costs no
// formatting.
void LogLinkMessage(int32_t level, const char16_t* operation, const wxString& message) {
    if (LogLevelEnabled(level)) LogPrintf(level, u"%s %s", wxString(operation), message);
}

} // namespace

// The process-wide registries; used on the GUI thread only.
class LinkRegistry {
public:
    static LinkRegistry& Get() {
        static LinkRegistry registry;
        return registry;
    }

    // Slots may be null: a link unlisted during a delivery leaves its place empty until a walk
    // over the list removes it.
    std::vector<TQelLink*> tableLinks;
    // The pending twins take what receivers add during a delivery; MergePending moves it over once
    // the walks are done.
    std::vector<TQelLink*> pendingTableLinks;
    ObjectLinkMap objectLinks;
    ObjectLinkMap pendingObjectLinks;
    std::deque<LinkNotification> queue;
    std::deque<LinkNotification> pendingQueue;
    // Links whose deletion waits for the end of the running delivery.
    std::vector<TQelLink*> deferredDeletions;
    // True while the lists are being walked. Unlisting then empties slots instead of erasing them,
    // and additions go to the pending twins.
    bool dispatching = false;
    // Outlasts dispatching: it stays true while Flush merges the additions and frees the marked
    // links, so a nested Flush is refused there too.
    bool flushing = false;

    // Without create, a missing list yields null and the map stays unchanged. During a delivery
    // only the pending map is used, so the list being walked cannot grow or move under
    // DeliverToObjectLinks.
    std::vector<TQelLink*>* GetObjectLinkList(const TObjectId& id, bool create) {
        ObjectLinkMap& map = dispatching ? pendingObjectLinks : objectLinks;
        if (std::vector<TQelLink*>* found = map.Find(id)) return found;
        return create ? &map.GetOrInsert(id) : nullptr;
    }

    void RemoveQelLinkList(const TObjectId& id) {
        const std::vector<TQelLink*>* list = objectLinks.Find(id);
        if (!list) return;
        if (std::any_of(list->begin(), list->end(), [](TQelLink* link) { return link != nullptr; }))
            LogLinkMessage(LOG_WARNING, u"RemoveQelLinkList", u"Link-list is not empty.");
        objectLinks.Remove(id);
    }

    // Takes the link off the deferred list before freeing it; otherwise the closing loop of Flush
    // would delete it a second time.
    static void DestroyNow(TQelLink* link) {
        std::erase(Get().deferredDeletions, link);
        link->deletePending = false;
        delete link;
    }

    void Flush();
    void NotifyLink(const LinkNotification& notification, TQelLink* link);
    void DeliverToTableLinks(const LinkNotification& notification);
    void DeliverToObjectLinks(const LinkNotification& notification);
    void MergePending();
};

namespace {

// With emptyOnly the slot is nulled instead of erased, so the indices of a running walk stay
// valid. With A, B, C listed and B at index 1 being told, erasing A would shift C to index 1, and
// the step to index 2 would skip it.
bool RemoveFrom(std::vector<TQelLink*>& list, TQelLink* link, bool emptyOnly) {
    const auto found = std::find(list.begin(), list.end(), link);
    if (found == list.end()) return false;
    if (emptyOnly)
        *found = nullptr;
    else
        list.erase(found);
    return true;
}

} // namespace

// Only the target is stored. The link starts inactive and is listed once SetActive(true) or
// SetAllReceivers is called.
TQelLink::TQelLink(const TQelObjRef& target, int32_t fieldId) : object(target), field(fieldId) {}

TQelLink::TQelLink(int32_t tableId) : table(tableId) {}

// Leaves both registries first, so that no list keeps a pointer to the freed link. The filter
// belongs to the link.
TQelLink::~TQelLink() {
    UnlistTable();
    UnlistObject();
    delete filter;
}

void TQelLink::ListLinkTable() {
    LinkRegistry& registry = LinkRegistry::Get();
    if (listedAsTable) {
        LogLinkMessage(LOG_WARNING, u"TQelLink::ListLinkTable", u"Table-link is already listed.");
        return;
    }
    if (table == kLinkNoTable) {
        LogLinkMessage(LOG_WARNING, u"TQelLink::ListLinkTable", u"Can not list link to 'NOTABLES'.");
        return;
    }
    (registry.dispatching ? registry.pendingTableLinks : registry.tableLinks).push_back(this);
    listedAsTable = true;
}

void TQelLink::ListLinkObject() {
    if (listedAsObject) {
        LogLinkMessage(LOG_WARNING, u"TQelLink::ListLinkObject", u"Object-link is already listed.");
        return;
    }
    if (object.IsEmpty()) {
        LogLinkMessage(LOG_WARNING, u"TQelLink::ListLinkObject",
                       u"Can not list link to empty quelvarine-object.");
        return;
    }
    // The key is kept apart from the object because SetTable resets the object before the link is
    // unlisted, and UnlistObject must still find the list it was put in.
    listKey = object.GetId();
    LinkRegistry::Get().GetObjectLinkList(listKey, true)->push_back(this);
    listedAsObject = true;
}

void TQelLink::UnlistTable() {
    if (!listedAsTable) return;
    LinkRegistry& registry = LinkRegistry::Get();
    // A link listed during the running delivery is in the pending list instead. Nothing walks that
    // one, so its slot is erased at once.
    if (!RemoveFrom(registry.tableLinks, this, registry.dispatching))
        RemoveFrom(registry.pendingTableLinks, this, false);
    listedAsTable = false;
}

void TQelLink::UnlistObject() {
    if (!listedAsObject) return;
    LinkRegistry& registry = LinkRegistry::Get();
    listedAsObject = false;
    if (std::vector<TQelLink*>* list = registry.objectLinks.Find(listKey);
        list && RemoveFrom(*list, this, registry.dispatching)) {
        // The map entry goes with its last link. During a delivery it stays, since the walk may
        // hold a pointer to the list.
        if (!registry.dispatching && list->empty()) registry.RemoveQelLinkList(listKey);
        return;
    }
    if (std::vector<TQelLink*>* list = registry.pendingObjectLinks.Find(listKey))
        RemoveFrom(*list, this, registry.dispatching);
}

// Brings the listing in line with the target and the active flag. An object target wins: the link
// leaves the table list even if a table is set. Without an object the table decides, and
// kLinkNoTable means listed nowhere.
void TQelLink::UpdateListing() {
    if (object.IsEmpty()) {
        UnlistObject();
        if (table == kLinkNoTable)
            UnlistTable();
        else if (active != listedAsTable)
            active ? ListLinkTable() : UnlistTable();
        return;
    }
    UnlistTable();
    if (active != listedAsObject) active ? ListLinkObject() : UnlistObject();
}

void TQelLink::SetObject(const TQelObjRef& target, int32_t fieldId) {
    if (table == kLinkNoTable && object == target && field == fieldId) return;
    // UpdateListing compares only the active flag with listedAsObject. A listed link moved from
    // object 5 to object 9 without this call would stay under the key of object 5.
    UnlistObject();
    table = kLinkNoTable;
    object = target;
    field = fieldId;
    delete filter;
    filter = nullptr;
    UpdateListing();
}

void TQelLink::SetTable(int32_t tableId, TQelObjFilter* newFilter) {
    // With the same table target only the filter is swapped, and the link keeps its place in the
    // list.
    if (table == tableId && object.IsEmpty() && field == -1) {
        delete filter;
        filter = newFilter;
        return;
    }
    UnlistTable();
    table = tableId;
    object.Reset();
    field = -1;
    delete filter;
    filter = newFilter;
    UpdateListing();
}

void TQelLink::SetActive(bool value) {
    active = value;
    UpdateListing();
}

// Also activates the link. A handler that fills the slots still gets one event per change, because
// NotifyLink skips the kind's own slot when it holds the same receiver as slot 2.
void TQelLink::SetAllReceivers(EventHandler* handler) {
    std::fill(std::begin(receivers), std::end(receivers), handler);
    active = true;
    UpdateListing();
}

void TQelLink::Clear() {
    UnlistObject();
    table = kLinkNoTable;
    object.Reset();
    field = -1;
}

// The receivers and the active flag survive, so a later SetObject or SetTable on an active link
// lists it again at once.
void TQelLink::Reset() {
    UnlistTable();
    UnlistObject();
    table = kLinkNoTable;
    object.Reset();
    field = -1;
    delete filter;
    filter = nullptr;
}

// During a delivery a listed link is only marked, because the walk or NotifyLink may still be
// using it; the flag keeps it from being queued twice.
void TQelLink::Delete(TQelLink* link) {
    if (!link) return;
    LinkRegistry& registry = LinkRegistry::Get();
    if (registry.dispatching && (link->listedAsTable || link->listedAsObject)) {
        if (!link->deletePending) registry.deferredDeletions.push_back(link);
        link->deletePending = true;
        return;
    }
    LinkRegistry::DestroyNow(link);
}

void LinkRegistry::NotifyLink(const LinkNotification& n, TQelLink* link) {
    auto send = [&](int slot, TCommand* command) {
        EventHandler* receiver = link->receivers[slot];
        // An empty slot is skipped, and so is the handler that caused the change.
        if (!receiver || receiver == n.sender) return;
        QelLinkEvent event;
        event.link = link;
        event.objectId = n.objectId;
        event.object = n.object;
        event.kind = n.kind;
        if (n.kind >= ON_ADD && n.kind <= ON_MOVED_DOWN) {
            event.otherId = n.otherId;
            event.other = n.other;
            event.field = n.field;
        }
        if (n.kind == ON_CHANGEFIELD) event.field = n.field;
        if (n.kind == ON_CHANGEFIELD || n.kind == ON_ADD || n.kind == ON_REMOVE) event.index = n.index;
        if (n.kind >= ON_MOVED) event.value = n.value;
        if (n.kind == ON_ADD || n.kind == ON_REMOVE) event.owned = n.owned;
        event.command = command;
        receiver->HandleEvent(&event);
    };
    // Goes to slot 0 alone and comes before the target checks, so the link's table and field play
    // no part.
    if (n.kind == ON_NEWGAME) {
        if (link->receivers[0] && link->receivers[0] != n.sender) {
            QelLinkEvent event;
            event.link = link;
            event.objectId = n.objectId;
            event.object = n.object;
            link->receivers[0]->HandleEvent(&event);
        }
        return;
    }
    // Links that reach the field test are object links, whose table is kLinkNoTable. One bound to
    // field 5 ignores a change of field 7 and a rename, but takes a notification with field -1,
    // which names no field.
    if (link->table != kLinkAllTables && link->table != n.GetSubject().GetId().table) {
        if (link->table != kLinkNoTable) return;
        if (link->field != -1 && ((n.field != -1 && n.field != link->field) || n.kind == ON_RENAME)) return;
    }
    // Also guards the kOwnSlot lookup below, which uses the kind as its index.
    if (n.kind < ON_RENAME || n.kind > ON_MOVED_DOWN) {
        if (LogLevelEnabled(LOG_ERROR))
            LogPrintf(LOG_ERROR, u"%s %s", wxString(u"NotifyLink"),
                      wxString::Format(u"Unknown notification %d.", n.kind));
        return;
    }
    static constexpr int kOwnSlot[] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 7};
    if (n.kind == ON_RENAME || n.kind == ON_CHANGE || n.kind == ON_DELETE) {
        send(kOwnSlot[n.kind], nullptr);
        return;
    }
    // Slot 2 hears of the change first, and it alone gets the command of a field change. A handler
    // sitting in both slots is told once.
    send(2, n.kind == ON_CHANGEFIELD ? n.command : nullptr);
    if (link->receivers[kOwnSlot[n.kind]] != link->receivers[2]) send(kOwnSlot[n.kind], nullptr);
}

void LinkRegistry::DeliverToTableLinks(const LinkNotification& n) {
    const TQelObjRef& subject = n.GetSubject();
    const bool noSubject = subject.IsEmpty();
    const int32_t subjectTable = subject.GetId().table;
    // The links' filters mostly test the same fields of the subject: each is found once until
    // a receiver runs, which may change the project.
    FieldSlotMemo memo;
    // The index advances only past a link that stays, since a removal shifts the following ones
    // down into its place.
    for (size_t i = 0; i < tableLinks.size();) {
        TQelLink* link = tableLinks[i];
        if (!link) {
            tableLinks.erase(tableLinks.begin() + i);
            continue;
        }
        if (link->deletePending) {
            tableLinks.erase(tableLinks.begin() + i);
            link->listedAsTable = false;
            DestroyNow(link);
            continue;
        }
        // A link of another table would not be told anyway: spare it the filter.
        const bool otherTable =
            n.kind != ON_NEWGAME && link->table != kLinkAllTables && link->table != subjectTable;
        // Without a subject there is nothing to test, so a filtered link is told as well.
        if (!otherTable && (!link->filter || noSubject || link->filter->MatchesObject(subject, &memo))) {
            NotifyLink(n, link);
            memo = {};
        }
        ++i;
    }
}

void LinkRegistry::DeliverToObjectLinks(const LinkNotification& n) {
    // Only the delivery itself adds to or removes from the main map, never a receiver.
    std::vector<TQelLink*>* list = objectLinks.Find(n.objectId);
    if (!list) return;
    for (size_t i = 0; i < list->size();) {
        TQelLink* link = (*list)[i];
        if (!link) {
            list->erase(list->begin() + i);
            continue;
        }
        if (link->deletePending) {
            list->erase(list->begin() + i);
            link->listedAsObject = false;
            DestroyNow(link);
            continue;
        }
        NotifyLink(n, link);
        if (n.kind != ON_DELETE) {
            ++i;
            continue;
        }
        // The slot is read again because the receiver may have unlisted or re-targeted the link,
        // which nulls it.
        link = (*list)[i];
        list->erase(list->begin() + i);
        if (!link || link->object.GetId() != n.objectId) continue;
        link->listedAsObject = false;
        if (std::vector<TQelLink*>* pending = pendingObjectLinks.Find(n.objectId))
            RemoveFrom(*pending, link, true);
        // The link loses its target but keeps its receivers and active flag, so SetObject can put
        // it to use again.
        link->table = kLinkNoTable;
        link->object.Reset();
        link->field = -1;
        // Unlisted now, so no later walk would meet it.
        if (link->deletePending) DestroyNow(link);
    }
    // Has to wait until the walk is over, as it removes the list that the pointer refers to.
    if (list->empty()) RemoveQelLinkList(n.objectId);
}

void LinkRegistry::MergePending() {
    tableLinks.insert(tableLinks.end(), pendingTableLinks.begin(), pendingTableLinks.end());
    pendingTableLinks.clear();
    pendingObjectLinks.ForEach([this](const TObjectId& id, std::vector<TQelLink*>& links) {
        std::vector<TQelLink*>& target = objectLinks.GetOrInsert(id);
        for (TQelLink* link : links)
            if (link) target.push_back(link);
        // GetOrInsert made an entry even if the pending list held nothing but null slots.
        if (target.empty()) objectLinks.Remove(id);
    });
    pendingObjectLinks.Clear();
    for (LinkNotification& n : pendingQueue)
        queue.push_back(std::move(n));
    pendingQueue.clear();
}

// Delivers in queue order, each notification to the table links before the object links. Changes
// queued by receivers are merged after the loop has ended, so they wait for the next call.
void LinkRegistry::Flush() {
    if (flushing) return;
    flushing = dispatching = true;
    while (!queue.empty()) {
        LinkNotification& n = queue.front();
        DeliverToTableLinks(n);
        DeliverToObjectLinks(n);
        // Only the object the notification names: an undo may have put another object
        // under the same id meanwhile.
        if (n.kind == ON_DELETE && !n.keep && !n.object.IsEmpty()) {
            // The object is deleted only after the links were told, so receivers can still read
            // it.
            TQuelvarine* project = n.object.GetProject();
            if (project && project->GetObject(n.objectId) == n.object.Get()) n.object.DeleteObject();
        }
        queue.pop_front();
    }
    // Switched off before the merge and the deferred deletions, so the destructors erase their
    // slots instead of leaving null ones behind.
    dispatching = false;
    MergePending();
    // A marked link whose object had no change this flush would otherwise never be met.
    while (!deferredDeletions.empty())
        DestroyNow(deferredDeletions.back());
    flushing = false;
}

// The scope also covers the object deletions that Flush carries out itself.
void FlushLinkNotifications() {
    // Receivers may change the project while they are told.
    const ProjectWriteScope writing;
    LinkRegistry::Get().Flush();
}

void QueueLinkNotification(LinkNotification&& notification) {
    LinkRegistry& registry = LinkRegistry::Get();
    (registry.dispatching ? registry.pendingQueue : registry.queue).push_back(std::move(notification));
}

void DropLinkNotifications() {
    LinkRegistry::Get().queue.clear();
}

// During a delivery the count includes the notification being delivered, which is popped last.
size_t GetQueuedLinkNotificationCount() {
    return LinkRegistry::Get().queue.size() + LinkRegistry::Get().pendingQueue.size();
}

// Null slots can outlive a flush, because a list is cleaned only when its own object has a
// notification.
void CollectListedObjectLinks(std::vector<TQelLink*>& out) {
    LinkRegistry::Get().objectLinks.ForEach([&out](const TObjectId&, std::vector<TQelLink*>& links) {
        for (TQelLink* link : links)
            if (link && !link->IsDeletePending()) out.push_back(link);
    });
}
