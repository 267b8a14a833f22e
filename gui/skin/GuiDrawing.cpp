#include "gui/skin/GuiDrawing.h"

namespace {
GuiGraphics* gGraphics = nullptr;
} // namespace

GuiGraphics* GetGuiGraphics() {
    return gGraphics;
}

void SetGuiGraphics(GuiGraphics* graphics) {
    gGraphics = graphics;
}

GuiDrawOrigin& DrawOrigin() {
    static GuiDrawOrigin origin;
    return origin;
}

GuiTransform& CurrentGuiTransform() {
    static GuiTransform transform;
    return transform;
}
