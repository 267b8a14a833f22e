/*
 * Appends one point per left press or drag step, and never clears or thins the chain itself.
 */
#include "editor/components/TCPolygonTool.h"

#include "platform/Event.h"

bool TCPolygonTool::HandleEvent(Event* event) {
    if (!event->IsLeftDown() && !(event->IsMouseMove() && event->left)) return true;
    points.emplace_back(event->x, event->y);
    pressed = event->IsLeftDown();
    if (callback) callback();
    return true;
}
