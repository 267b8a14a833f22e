// QelLinkEvent: the event (type 37) that a link's receiver gets, synchronously, for one
// delivered change; it lives on the deliverer's stack.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "platform/Event.h"

class TCommand;
class TQelLink;

constexpr uint32_t kEventQelLink = 37;

class QelLinkEvent : public Event {
public:
    QelLinkEvent() : Event(kEventQelLink) {}
    Event* Clone() const override { return new QelLinkEvent(*this); }

    // The other object for ON_NEWGAME, the moves and an ON_ADD by index < 0; else the object.
    TQelObjRef GetObject() const;

    TQelLink* link = nullptr;
    TObjectId objectId;
    TQelObjRef object;
    TObjectId otherId;
    TQelObjRef other;
    int32_t field = -1;
    int32_t index = -1;
    int32_t value = -1;
    bool owned = false;
    int32_t kind = 0;
    TCommand* command = nullptr;

protected:
    QelLinkEvent(const QelLinkEvent&) = default;
};
