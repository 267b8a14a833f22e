#include "editor/components/TCPosTool.h"

#include "platform/Event.h"

bool TCPosTool::HandleEvent(Event* event) {
    if (!event->IsLeftDown() && !(event->IsMouseMove() && event->left)) return true;
    position = wxPoint(event->x, event->y);
    if (callback) callback(position);
    return true;
}
