/*
 * Stores the pointer's position before each report, so the callback's argument and the position
 * field agree.
 */
#include "editor/components/TCPosTool.h"

#include "platform/Event.h"

bool TCPosTool::HandleEvent(Event* event) {
    if (!event->IsLeftDown() && !(event->IsMouseMove() && event->left)) return true;
    position = wxPoint(event->x, event->y);
    pressed = event->IsLeftDown();
    if (callback) callback(position);
    return true;
}
