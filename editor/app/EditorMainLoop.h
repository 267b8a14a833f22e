// EditorMainLoop: the editor's loop over its windows until the quit event: closed windows
// deleted, posted events delivered, SDL events turned into toolkit events for the window they
// name, then the repaint pass. A window is painted only when something changed; a turn that
// painted nothing waits for the next input, posted event or wanted frame, so an idle editor
// costs almost nothing.
#pragma once

#include <cstdint>

#include "gui/core/InputTranslator.h"

class EditorGraphics;
class QelWindow;
union SDL_Event;

// A window is painted when its root asks for it, when input or posted events reached the
// editor in this turn, or when a frame that something moving asked for is due. Focus alone
// does not paint.
bool ShouldRepaintWindow(bool needsRedraw, bool eventsArrived, bool frameDue);

// How long a turn that painted nothing may wait for input: until the wanted frame, else at
// most a second (the loop then looks at its windows again).
uint32_t IdleWaitMilliseconds(bool frameWanted, uint32_t frameIn);

// Ctrl+D, on its release, switches the toolkit's debug outlines on or off.
bool TogglesDebugDrawing(const SDL_Event& input);
// A press of the pointer's Back (4) or Forward (5) button; forward tells which.
bool IsHistoryButtonPress(const SDL_Event& input, bool& forward);

// What the loop keeps from one turn to the next.
struct EditorLoopState {
    InputTranslator translator;
    QelWindow* eventWindow = nullptr;
    bool debugDrawing = false;
    // Whether the last turn painted a window.
    bool painted = false;
    // When the last turn ran (SDL ticks; 0 before the first): the editable animations' time.
    uint32_t lastTurn = 0;
};

// One turn: closed windows deleted, posted events and input delivered, windows repainted.
// False once the quit event was taken or the window system's connection was lost (the turn
// then paints nothing).
bool EditorMainLoopTurn(EditorGraphics& graphics, EditorLoopState& state);
// The file choosers run a loop of their own until they answer: each of its turns paints the
// window that shows the chooser. EditorMainLoop installs it for its run.
void InstallModalFramePainter(EditorGraphics& graphics);
// After a turn that painted nothing: sleeps until input, a posted event or a wanted frame.
void WaitForEditorWork();
void EditorMainLoop(EditorGraphics& graphics);
