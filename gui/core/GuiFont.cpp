/*
 * Keeps the font factory and the default font in function-local statics, so each is constructed on
 * first use, whatever order the program's static objects start in.
 */
#include "gui/core/GuiFont.h"

namespace {

GuiFontFactory& Factory() {
    static GuiFontFactory factory;
    return factory;
}

std::unique_ptr<GuiFont>& DefaultFontSlot() {
    static std::unique_ptr<GuiFont> font;
    return font;
}

} // namespace

void SetGuiFontFactory(GuiFontFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<GuiFont> MakeGuiFont() {
    return Factory() ? Factory()() : nullptr;
}

GuiFont* GetDefaultFont() {
    std::unique_ptr<GuiFont>& font = DefaultFontSlot();
    // A null result is not final: the next call tries again.
    if (!font) font = MakeGuiFont();
    return font.get();
}

void ReleaseDefaultFont() {
    DefaultFontSlot().reset();
}
