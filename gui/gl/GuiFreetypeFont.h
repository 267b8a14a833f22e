// GuiFreetypeFont: the toolkit's font over the engine's TrueType font, drawn through the
// renderer's text drawing; and the factory that makes the toolkit's fonts of this kind.
#pragma once

#include <memory>

#include "gui/core/GuiFont.h"

class TFreetypeFont;

class GuiFreetypeFont : public GuiFont {
public:
    GuiFreetypeFont();
    ~GuiFreetypeFont() override;

    bool Load(const wxString& path, float pixelSize) override;
    // A cache whose glyph count is 0 is laid out again; afterwards it holds the glyph count.
    void DrawText(float x, float y, std::string_view text, float scale, TextCache* cache) override;
    int32_t GetTextWidth(std::string_view text) override;

    TFreetypeFont& GetFont() { return *font; }

private:
    // Hands the toolkit's settings to the TrueType font before it renders or measures.
    void Apply();

    std::unique_ptr<TFreetypeFont> font;
};

std::unique_ptr<GuiFont> MakeGuiFreetypeFont();
// From now on the toolkit's fonts are GuiFreetypeFonts.
void InstallGuiFreetypeFonts();
