/*
 * Anchors a box at the left press and stretches it while dragging: press at 10, pointer at 14, w
 * 5.
 */
#include "editor/components/TCBoxTool.h"

#include "platform/Event.h"

bool TCBoxTool::HandleEvent(Event* event) {
    const bool press = event->IsLeftDown();
    if (!press && !(event->IsMouseMove() && event->left)) return true;
    if (press) x = event->x, y = event->y;
    w = event->x - x + 1;
    h = event->y - y + 1;
    pressed = event->IsLeftDown();
    if (callback) callback();
    return true;
}
