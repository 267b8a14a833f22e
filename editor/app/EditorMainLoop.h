// EditorMainLoop: the editor's loop over its windows until the quit event: closed windows
// deleted, posted events delivered, SDL events turned into toolkit events for the window they
// name, then the repaint pass under the idle rule, with one short sleep in a turn that painted
// nothing, so an idle editor costs almost nothing.
#pragma once

#include <cstdint>

#include "gui/core/InputTranslator.h"

class EditorGraphics;
class QelWindow;
union SDL_Event;

// A window is painted when it has the focus, when its root asks for it, when input or posted
// events reached the editor in this turn, or when 750 ms passed since its last paint (the
// tick count may wrap).
bool ShouldRepaintWindow(bool hasFocus, bool needsRedraw, bool eventsArrived, uint32_t now,
                         uint32_t lastPaint);

// Ctrl+D, on its release, switches the toolkit's debug outlines on or off.
bool TogglesDebugDrawing(const SDL_Event& input);

// What the loop keeps from one turn to the next.
struct EditorLoopState {
    InputTranslator translator;
    QelWindow* eventWindow = nullptr;
    bool debugDrawing = false;
};

// One turn: closed windows deleted, posted events and input delivered, windows repainted.
// False once the quit event was taken (the turn then paints nothing).
bool EditorMainLoopTurn(EditorGraphics& graphics, EditorLoopState& state);
void EditorMainLoop(EditorGraphics& graphics);
