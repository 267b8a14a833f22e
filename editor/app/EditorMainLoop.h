// EditorMainLoop: the editor's loop over its windows until the quit event: closed windows
// deleted, posted events delivered, SDL events turned into toolkit events for the window they
// name, then the repaint pass under the idle rule, with one short sleep in a turn that painted
// nothing, so an idle editor costs almost nothing.
#pragma once

#include <cstdint>

class EditorGraphics;

// A window is painted when it has the focus, when its root asks for it, when input or posted
// events reached the editor in this turn, or when 750 ms passed since its last paint (the
// tick count may wrap).
bool ShouldRepaintWindow(bool hasFocus, bool needsRedraw, bool eventsArrived, uint32_t now,
                         uint32_t lastPaint);

void EditorMainLoop(EditorGraphics& graphics);
