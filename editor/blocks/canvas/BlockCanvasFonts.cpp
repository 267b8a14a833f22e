/*
 * Keeps one text font and one symbol font for the whole process, each made on first access and
 * loaded separately. An accessor can therefore hand out a font that holds no face yet, which is
 * what its loaded flag tells. After a release the next access makes a fresh font object.
 */
#include "editor/blocks/canvas/BlockCanvasFonts.h"

#include <memory>

#include "editor/objects/EditorEnvironment.h"
#include "gui/core/GuiFont.h"

namespace {

// The glyphs every block font needs, prepared at load: the line height is taken from them.
constexpr const char* kBlockWarmUp = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVW!\xA7$%&/()=?*+~#";
constexpr const char* kSymbolWarmUp = "-+/";

std::unique_ptr<GuiFont> (&Fonts())[2] {
    static std::unique_ptr<GuiFont> fonts[2];
    return fonts;
}

std::unique_ptr<GuiFont>& Slot(int which) {
    std::unique_ptr<GuiFont>& font = Fonts()[which];
    if (!font) font = MakeGuiFont();
    return font;
}

void LoadWarm(GuiFont& font, const wxString& path, float size, const char* warmUp) {
    // The line height is unfrozen first, so that a reload at another zoom takes it from the new
    // glyphs instead of keeping the old one.
    font.fixedLineHeight = false;
    font.loaded = font.Load(path, size);
    font.textColor = 0xFFFFFF;
    font.GetTextWidth(warmUp);
    font.fixedLineHeight = true;
}

} // namespace

GuiFont* BlockTextFont() {
    return Slot(0).get();
}

GuiFont* BlockSymbolFont() {
    return Slot(1).get();
}

wxString BlockSymbolFontPath() {
    return Utf8ToWxString(EditorBaseFolder() + "skins/FiraCode-Regular.ttf");
}

void LoadBlockSymbolFontOnce() {
    GuiFont* font = BlockSymbolFont();
    if (!font || font->loaded) return;
    LoadWarm(*font, BlockSymbolFontPath(), 60, kSymbolWarmUp);
}

void LoadBlockFonts(const wxString& blockFontPath, float zoom) {
    if (GuiFont* font = BlockTextFont()) LoadWarm(*font, blockFontPath, 20 * zoom, kBlockWarmUp);
    if (GuiFont* font = BlockSymbolFont()) LoadWarm(*font, BlockSymbolFontPath(), 60 * zoom, kSymbolWarmUp);
}

void ReleaseBlockFonts() {
    for (std::unique_ptr<GuiFont>& font : Fonts()) font.reset();
}
