// LinkNotification: one queued change to project data, delivered to the matching links by
// FlushLinkNotifications.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

class EventHandler;
class TCommand;

enum QelLinkKind : int32_t {
    ON_NEWGAME = 0,
    ON_RENAME = 1,
    ON_CHANGE = 2,
    ON_CHANGEFIELD = 3,
    ON_DELETE = 4,
    ON_ADD = 5,
    ON_REMOVE = 6,
    ON_MOVED = 7,
    ON_MOVED_UP = 8,
    ON_MOVED_DOWN = 9,
    ON_SELECTED = 10,
    ON_DESELECTED = 11,
};

struct LinkNotification {
    EventHandler* sender = nullptr; // not told of this change
    TQelObjRef object;              // the changed object; the container for a child change
    TObjectId objectId;
    TQelObjRef other; // the child added, removed or moved
    TObjectId otherId;
    int32_t field = -1;
    int32_t index = -1;
    int32_t value = -1; // positions moved
    bool owned = false;
    TCommand* command = nullptr; // ON_CHANGE / ON_CHANGEFIELD: the command that made it
    bool keep = false;           // ON_DELETE: true keeps the object after delivery
    int32_t kind = ON_CHANGE;

    // The object that table links are matched against.
    const TQelObjRef& GetSubject() const;
};
