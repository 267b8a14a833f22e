// ScriptRenderer: the pointers behind the scripts' drawing and window commands.
#include "player/script/ScriptRenderer.h"

namespace {
GraphicsInterface* scriptRenderer = nullptr;
const TRect* scriptDisplayRectangle = nullptr;
TScriptScreenshots* scriptScreenshots = nullptr;
} // namespace

GraphicsInterface* GetScriptRenderer() {
    return scriptRenderer;
}

void SetScriptRenderer(GraphicsInterface* renderer) {
    scriptRenderer = renderer;
}

const TRect* GetScriptDisplayRectangle() {
    return scriptDisplayRectangle;
}

void SetScriptDisplayRectangle(const TRect* display) {
    scriptDisplayRectangle = display;
}

TScriptScreenshots* GetScriptScreenshots() {
    return scriptScreenshots;
}

void SetScriptScreenshots(TScriptScreenshots* screenshots) {
    scriptScreenshots = screenshots;
}
