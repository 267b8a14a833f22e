// LinkNotifiers: building and queueing the notification records.
#include "editor/objects/LinkNotifiers.h"

#include <algorithm>
#include <vector>

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

// The level is asked first, so the object's name is neither fetched nor converted while debug
// messages are off.
void LogNotifierCall(const char16_t* notifier, const TQelObjRef& named) {
    if (LogLevelEnabled(LOG_DEBUG))
        LogPrintf(LOG_DEBUG, u"%s %s", wxString(notifier),
                  wxString::Format(u"(%s)", named.GetName().ToWxString()));
}

void LogNotifierError(const char16_t* notifier, const char16_t* message) {
    if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"%s %s", wxString(notifier), wxString(message));
}

// The ids are taken now, together with the references. What is not set here keeps its default, -1
// for field, index and value.
LinkNotification MakeNotification(int32_t kind, const TQelObjRef& object, const TQelObjRef& other) {
    LinkNotification n;
    n.kind = kind;
    n.object = object;
    n.objectId = object.GetId();
    n.other = other;
    n.otherId = other.GetId();
    return n;
}

// A field id of 0 or more makes an ON_CHANGEFIELD; a negative one stands for the object as a whole
// and makes an ON_CHANGE. For an empty object nothing is queued.
bool QueueObjectChange(const char16_t* notifier, const TQelObjRef& object, int32_t fieldId, int32_t index,
                       TCommand* command) {
    LogNotifierCall(notifier, object);
    if (object.IsEmpty()) {
        LogNotifierError(notifier, u"Object does no longer exist.");
        return false;
    }
    LinkNotification n = MakeNotification(fieldId >= 0 ? ON_CHANGEFIELD : ON_CHANGE, object, TQelObjRef());
    n.field = fieldId;
    n.index = index;
    n.command = command;
    QueueLinkNotification(std::move(n));
    return true;
}

// Stricter than a plain change: a field id of 0 is refused here as well, logged and not queued.
// Callers pass -1 for the index or the positions when their kind of change has none.
void QueueChildChange(const char16_t* notifier, int32_t kind, const TQelObjRef& container, int32_t fieldId,
                      const TQelObjRef& child, bool owned, int32_t index, int32_t positions) {
    // The variants that take an index have no child, so the log names the container instead.
    LogNotifierCall(notifier, child.IsSet() ? child : container);
    if (fieldId <= 0) {
        LogNotifierError(notifier, kind >= ON_MOVED ? u"Parameter 'field' must be > 0."
                                                    : u"Parameter 'field' muss > 0 sein.");
        return;
    }
    LinkNotification n = MakeNotification(kind, container, child);
    n.field = fieldId;
    n.index = index;
    n.value = positions;
    n.owned = owned;
    QueueLinkNotification(std::move(n));
}

} // namespace

void QelObjectRenamed(const TQelObjRef& object) {
    LogNotifierCall(u"QelObjectRenamed", object);
    if (object.IsEmpty()) {
        LogNotifierError(u"QelObjectRenamed", u"Object does no longer exist.");
        return;
    }
    QueueLinkNotification(MakeNotification(ON_RENAME, object, TQelObjRef()));
}

void QelObjectChanged(const TQelObjRef& object, int32_t fieldId, TCommand* command) {
    QueueObjectChange(u"QelObjectChanged", object, fieldId, -1, command);
}

void QelObjectChangedIdx(const TQelObjRef& object, int32_t fieldId, int32_t index, TCommand* command) {
    QueueObjectChange(u"QelObjectChangedIdx", object, fieldId, index, command);
}

void QelObjectBeforeDeleted(const TQelObjRef& object, bool deleteAfter) {
    LogNotifierCall(u"QelObjectBeforeDeleted", object);
    if (object.IsEmpty()) {
        LogNotifierError(u"QelObjectBeforeDeleted",
                         u"Empty object! Better delete the object *after* you have called this function.");
        return;
    }
    LinkNotification n = MakeNotification(ON_DELETE, object, TQelObjRef());
    // The record states the opposite of the parameter: deleteAfter true gives keep false, and the
    // flush then deletes the object.
    n.keep = !deleteAfter;
    QueueLinkNotification(std::move(n));
}

void QelObjectFieldAdded(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child, bool owned) {
    QueueChildChange(u"QelObjectFieldAdded", ON_ADD, container, fieldId, child, owned, -1, -1);
}

// The index names the entry in place of a child, so the record's child stays empty and owned stays
// false.
void QelObjectFieldAdded(const TQelObjRef& object, int32_t fieldId, int32_t index) {
    QueueChildChange(u"QelObjectFieldAdded", ON_ADD, object, fieldId, TQelObjRef(), false, index, -1);
}

void QelObjectFieldRemoved(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child,
                           bool owned) {
    QueueChildChange(u"QelObjectFieldRemoved", ON_REMOVE, container, fieldId, child, owned, -1, -1);
}

void QelObjectFieldRemoved(const TQelObjRef& object, int32_t fieldId, int32_t index) {
    QueueChildChange(u"QelObjectFieldRemoved", ON_REMOVE, object, fieldId, TQelObjRef(), false, index, -1);
}

void QelObjectMovedUp(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child,
                      int32_t positions) {
    QueueChildChange(u"QelObjectMovedUp", ON_MOVED_UP, container, fieldId, child, false, -1, positions);
}

void QelObjectMovedDown(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child,
                        int32_t positions) {
    QueueChildChange(u"QelObjectMovedDown", ON_MOVED_DOWN, container, fieldId, child, false, -1, positions);
}

// Recursion goes through the owned objects first: when A owns B, everything about B is queued
// before anything about A. For each object the order is ON_REMOVE for the lists that hold it, its
// own ON_DELETE, then ON_CHANGEFIELD for the single fields that point to it.
void AnnounceObjectDeletion(const TQelObjRef& object) {
    std::vector<TQelObjRef> owned;
    object.CollectOwnedObjects(owned);
    for (const TQelObjRef& child : owned)
        AnnounceObjectDeletion(child);

    std::vector<TQelLink*> links;
    CollectListedObjectLinks(links);
    std::vector<TQuelvarineObject*> handled;
    std::vector<std::pair<TQelObjRef, int32_t>> singleLinks;
    for (TQelLink* link : links) {
        const TQelObjRef& holder = link->GetObject();
        // Several links can hold the same object. Its fields are searched once, or each removal
        // would be queued again for every further link.
        if (std::find(handled.begin(), handled.end(), holder.Get()) != handled.end()) continue;
        handled.push_back(holder.Get());
        std::vector<int32_t> fields;
        std::vector<bool> isList, isOwned;
        // One holder can refer to the object from several fields; the three vectors run in
        // parallel, with one entry per field.
        if (!holder.FindLinksTo(object, fields, isList, isOwned)) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (isList[i])
                QelObjectFieldRemoved(holder, fields[i], object, isOwned[i]);
            else
                singleLinks.emplace_back(holder, fields[i]);
        }
    }
    QelObjectBeforeDeleted(object, true);
    // Queued behind the ON_DELETE, unlike the list removals. No command is named, since none set
    // these fields.
    for (const auto& [holder, field] : singleLinks)
        QelObjectChanged(holder, field, nullptr);
}

bool DuplicateObjectTree(const TQelObjRef& source, const wxString& name, TQelObjRef& copy) {
    TQuelvarine* project = source.GetProject();
    if (!project) return false;
    // Walks the tree breadth first, with the list as its own queue: a source owning A and B, with
    // C inside A, gives source, A, B, C.
    std::vector<TQelObjRef> descendants{source};
    for (size_t i = 0; i < descendants.size(); ++i) {
        // Appending can move the vector's storage, so a reference to the element would dangle
        // during the call.
        const TQelObjRef walked = descendants[i]; // the list grows while it is walked
        walked.CollectOwnedObjects(descendants);
    }
    // The source is taken out because it is copied separately below, with a parent and a field.
    descendants.erase(descendants.begin());

    project->BeginCopy();
    // The copy goes where the source is, under the same parent and field. The descendants get an
    // empty parent id and field -1; all copies are made between BeginCopy and FinishCopy.
    copy = project->CopyObject(source, source.GetParent().GetId(), source.GetParentField());
    for (const TQelObjRef& descendant : descendants)
        project->CopyObject(descendant, TObjectId(), -1);
    project->FinishCopy(false);
    // After a failed copy no name is set and nothing is announced.
    if (copy.IsEmpty()) return false;
    copy.SetName(TUtf8String(name));
    QelObjectFieldAdded(copy.GetParent(), copy.GetParentField(), copy, true);
    return true;
}

void NotifyNewGame() {
    // Must come before the new record is queued, which would otherwise be dropped along with the
    // old ones.
    DropLinkNotifications();
    QueueLinkNotification(MakeNotification(ON_NEWGAME, TQelObjRef(), TQelObjRef()));
    // Emptied before the flush, so that a link told of the new game finds no commands of the
    // former project.
    if (TCommandQueue* queue = GetCommandQueue()) queue->Clear();
    FlushLinkNotifications();
    // Comes last, so that changes which links make during the flush do not leave the project
    // marked as modified.
    if (TQuelvarineGame* game = GetEditorGame()) game->SetModified(false);
}
