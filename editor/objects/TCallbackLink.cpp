/*
 * Turns link events into calls of one stored callback; the link is created at the first SetObject
 * and reused for later objects.
 */
#include "editor/objects/TCallbackLink.h"

#include <utility>

#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"

// The plain callback is wrapped to fit the event form, and an empty one is tolerated.
TCallbackLink::TCallbackLink(std::function<void()> callback)
    : callback([told = std::move(callback)](const QelLinkEvent&) {
          if (told) told();
      }) {}

TCallbackLink::TCallbackLink(std::function<void(const QelLinkEvent&)> callback) : callback(std::move(callback)) {}

TCallbackLink::~TCallbackLink() {
    // Deferred while a delivery runs.
    if (link) TQelLink::Delete(link);
}

void TCallbackLink::SetObject(const TQelObjRef& object) {
    if (!link) {
        link = new TQelLink();
        link->SetAllReceivers(this);
    }
    link->SetObject(object, -1);
    // An empty object leaves the link in place but inactive.
    link->SetActive(!object.IsEmpty());
}

bool TCallbackLink::HandleEvent(Event* event) {
    if (event->type == kEventQelLink && callback) callback(static_cast<const QelLinkEvent&>(*event));
    return false;
}
