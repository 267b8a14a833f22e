// TCallbackTool: the particle preview's canvas tool. It hands every repaint to its paint
// callback (which runs and draws the view's particle system) and, in pick mode, moves the
// emitter's centre to where the left button drags on the canvas.
#pragma once

#include <functional>

#include "editor/canvas/TTool.h"

class TParticles;

class TCallbackTool : public TTool {
public:
    explicit TCallbackTool(IPaintBox* box) : TTool(box) {}
    ~TCallbackTool() override;

    bool HandleEvent(Event* event) override;
    void Draw(IPaintBox* box) override;

    std::function<void(IPaintBox*)> paintCallback;
    bool pickMode = false;
    // The view's slots and its holder of the current system; all owned by the view.
    std::function<void(int32_t)>* writeBack = nullptr;
    std::function<void()>* refresh = nullptr;
    TParticles** system = nullptr;
};
