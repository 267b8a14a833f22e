#include "platform/EventHandler.h"

#include "platform/PostedEvents.h"

EventHandler::~EventHandler() {
    PurgePostedEvents(this);
}
