// TPlayerFrame: the run loop's frame services in the real player: the Lua stack emptied and the
// glyph atlases kept at the frame start, the paint of a frame (the renderer's frame with the
// shown scene's render pass, the interfaces, the scripts' floating text scroll panes, the
// running texts, the dialog box while a dialog runs, the cursor, the debug geometry overlay and
// the developer console, the scripts' frame hooks before the scene, after it and last, composed,
// the native-resolution texts over it, presented; a full-screen video in its place while one
// plays), the frame timing table's frame slot, and the current character's stick walk. While it
// exists the scripts draw on its renderer.
#pragma once

#include "devtools/RuntimeGeometrySource.h"
#include "player/input/TPlayerLoop.h"

class GraphicsInterface;
class TDebugConsole;
class TDebugInspector;
class TGameControl;
class TPlayerCursor;
class TPlayerInterfaces;
class TPlayerScenes;
class TPlayerVideo;

class TPlayerFrame final : public TRunLoopServices {
public:
    // Renderer null: nothing is drawn (no window).
    TPlayerFrame(TGameControl& control, TPlayerScenes& scenes, TPlayerInterfaces& interfaces,
                 TPlayerCursor& cursor, TPlayerVideo& video, TDebugConsole& console,
                 GraphicsInterface* renderer);
    ~TPlayerFrame();

    void StartFrame() override;
    void Paint() override;
    bool GetCurrentCharacterWalk(wxPoint& position, double& size, double& speed) override;
    void WalkCurrentCharacterTo(const wxPoint& target) override;
    bool TakeEvent(const SDL_Event& event) override;
    // Sees every event first and is drawn last, over the composed frame.
    void SetInspector(TDebugInspector* value) { inspector = value; }

private:
    TGameControl& control;
    TPlayerScenes& scenes;
    TPlayerInterfaces& interfaces;
    TPlayerCursor& cursor;
    TPlayerVideo& video;
    TDebugConsole& console;
    GraphicsInterface* renderer;
    RuntimeGeometrySource geometry{control};
    TDebugInspector* inspector = nullptr;
};
