// QelLinkEvent and LinkNotification: the subject object of a change.
#include "editor/objects/QelLinkEvent.h"

#include "editor/objects/LinkNotification.h"

namespace {

// Shared by the event and the notification so that both name the same subject. For example, ON_ADD
// with index -1 gives the other object, with index 0 the object itself.
bool SubjectIsOther(int32_t kind, int32_t index) {
    return kind == ON_NEWGAME || kind == ON_MOVED || kind == ON_MOVED_UP || kind == ON_MOVED_DOWN ||
           (kind == ON_ADD && index < 0);
}

} // namespace

TQelObjRef QelLinkEvent::GetObject() const {
    return SubjectIsOther(kind, index) ? other : object;
}

const TQelObjRef& LinkNotification::GetSubject() const {
    return SubjectIsOther(kind, index) ? other : object;
}
