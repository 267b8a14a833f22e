#include "editor/particles/TCallbackTool.h"

#include "graphics/particles/TParticles.h"
#include "platform/Event.h"

TCallbackTool::~TCallbackTool() = default;

bool TCallbackTool::HandleEvent(Event* event) {
    if (!pickMode || !event->IsMouseMove() || !event->left || !system || !*system || !(*system)->emitter)
        return true;
    // The tool box hands its tools the pointer in canvas coordinates, already whole numbers.
    Emitter& emitter = *(*system)->emitter;
    emitter.centerX = float(event->x);
    emitter.centerY = float(event->y);
    (*writeBack)(0);
    (*refresh)();
    return true;
}

void TCallbackTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (paintCallback) paintCallback(box);
}
