// GuiFreetypeFont: the toolkit's settings passed to a TFreetypeFont around every drawing and
// measuring, and the widgets' text caches holding the font's glyph geometry.
#include "gui/gl/GuiFreetypeFont.h"

#include "gui/core/TextCache.h"
#include "platform/wxPoint.h"
#include "text/TFreetypeFont.h"
#include "text/TextEffectsDrawing.h"

namespace {

class CachedGlyphs : public TextCacheGeometry {
public:
    TextGeometryCache glyphs;
};

// The vertex floats of one glyph without effects: four corners of position and texture place.
constexpr int32_t kFloatsPerGlyph = 16;

} // namespace

GuiFreetypeFont::GuiFreetypeFont() : font(std::make_unique<TFreetypeFont>()) {}

GuiFreetypeFont::~GuiFreetypeFont() = default;

bool GuiFreetypeFont::Load(const wxString& path, float pixelSize) {
    const bool loaded = font->Load(path, pixelSize, 0xFFFFFF, false, 10.0f, 0xFF0000, false, wxPoint(1, 1), 0);
    textColor = 0xFFFFFF;
    lineHeight = font->lineHeight;
    ++revision;
    return loaded;
}

void GuiFreetypeFont::Apply() {
    font->textColor = textColor;
    font->opacity = opacity;
    font->subpixelBackgroundColor = backgroundColor;
    font->metricsFrozen = fixedLineHeight;
    if (font->subpixel != backgroundAware) {
        // Glyphs rendered for the other mode are of no use, nor are the layouts that point at them.
        font->subpixel = backgroundAware;
        if (font->atlas.GetUsedArea() > 0) {
            font->ResetAtlas();
            ResetAllTextCaches();
        }
    }
}

void GuiFreetypeFont::DrawText(float x, float y, std::string_view text, float scale, TextCache* cache) {
    if (!font->loaded) return;
    Apply();
    TextGeometryCache* geometry = nullptr;
    if (cache) {
        auto* held = dynamic_cast<CachedGlyphs*>(cache->geometry.get());
        if (!held) {
            cache->geometry = std::make_unique<CachedGlyphs>();
            held = static_cast<CachedGlyphs*>(cache->geometry.get());
            cache->glyphCount = 0;
        }
        if (cache->glyphCount == 0) held->glyphs.vertexFloats = 0;
        geometry = &held->glyphs;
    }
    DrawTextEffects(*font, x, y, text.data(), text.data() + text.size(), scale, nullptr, 0, geometry, false,
                    nullptr, nullptr);
    if (cache) cache->glyphCount = uint32_t(geometry->vertexFloats / kFloatsPerGlyph);
    lineHeight = font->lineHeight;
}

int32_t GuiFreetypeFont::GetTextWidth(std::string_view text) {
    Apply();
    const int32_t width = font->GetRangeWidth(text.data(), text.data() + text.size());
    lineHeight = font->lineHeight;
    return width;
}

std::unique_ptr<GuiFont> MakeGuiFreetypeFont() {
    return std::make_unique<GuiFreetypeFont>();
}

void InstallGuiFreetypeFonts() {
    SetGuiFontFactory(MakeGuiFreetypeFont);
}
