// ScriptRenderer: what the scripts' drawing and window commands work on: the renderer, the
// game's rectangle in the window (letterboxed) and the savegame screenshot. The player's frame
// installs them while it runs; without them the drawing functions draw nothing.
#pragma once

#include "platform/TRect.h"

class GraphicsInterface;

// The picture that the next savegames take as their thumbnail, as scripts set it.
class TScriptScreenshots {
public:
    virtual ~TScriptScreenshots() = default;
    // Captures the current frame and keeps it from the engine's own captures.
    virtual void HoldScriptScreenshot() = 0;
    // Drops it; the engine captures its own again.
    virtual void ClearScriptScreenshot() = 0;
};

GraphicsInterface* GetScriptRenderer();
void SetScriptRenderer(GraphicsInterface* renderer);
// Null: no window. The rectangle is read at each use (it follows resizes).
const TRect* GetScriptDisplayRectangle();
void SetScriptDisplayRectangle(const TRect* display);
TScriptScreenshots* GetScriptScreenshots();
void SetScriptScreenshots(TScriptScreenshots* screenshots);
