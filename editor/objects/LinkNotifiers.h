// LinkNotifiers: the calls through which whoever changes project data tells the views; each
// queues one notification for the next FlushLinkNotifications. Also the announcements around
// deleting, duplicating and replacing whole objects and projects.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TCommand;

void QelObjectRenamed(const TQelObjRef& object);
void QelObjectChanged(const TQelObjRef& object, int32_t fieldId, TCommand* command);
void QelObjectChangedIdx(const TQelObjRef& object, int32_t fieldId, int32_t index, TCommand* command);
// deleteAfter: the flush deletes the object once every link was told.
void QelObjectBeforeDeleted(const TQelObjRef& object, bool deleteAfter);
void QelObjectFieldAdded(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child, bool owned);
void QelObjectFieldAdded(const TQelObjRef& object, int32_t fieldId, int32_t index);
void QelObjectFieldRemoved(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child, bool owned);
void QelObjectFieldRemoved(const TQelObjRef& object, int32_t fieldId, int32_t index);
void QelObjectMovedUp(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child,
                      int32_t positions);
void QelObjectMovedDown(const TQelObjRef& container, int32_t fieldId, const TQelObjRef& child,
                        int32_t positions);

// Queues what deleting the object and all it owns means to the listed object links, owned
// objects first; the objects leave the project when the flush delivers their ON_DELETE.
void AnnounceObjectDeletion(const TQelObjRef& object);
// Copies the source with everything it owns into its parent's field, names the copy and
// announces it.
bool DuplicateObjectTree(const TQelObjRef& source, const wxString& name, TQelObjRef& copy);
// A new or newly loaded project: drops queued changes and the undo history and tells every
// link of it. The caller renames the interface classes first.
void NotifyNewGame();
