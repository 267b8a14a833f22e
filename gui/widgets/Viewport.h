// Viewport: a skinned area its owner paints with a function of its own.
#pragma once

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class Viewport : public Component, public CssSkinnedObject {
public:
    using PaintFunction = void (*)(Viewport*);

    Viewport() : Component("paintbox") {}

    void Draw() override;
    void SetPaintFunction(PaintFunction function) { paint = function; }

private:
    PaintFunction paint = nullptr;
};
