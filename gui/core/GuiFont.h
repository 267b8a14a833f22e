// GuiFont: what the toolkit needs of a TrueType font, implemented by the text subsystem,
// which installs a factory at start-up; and the toolkit's default font. Texts are UTF-8;
// colours are packed with red in the lowest byte.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/wxString.h"

class TextCache;

class GuiFont {
public:
    virtual ~GuiFont() = default;

    // Loads the face at a pixel size with white text and no outline; true when the face was
    // accepted.
    virtual bool Load(const wxString& path, float pixelSize) = 0;
    // Draws in the current text colour; nothing when the font is not loaded.
    virtual void DrawText(float x, float y, std::string_view text, float scale, TextCache* cache) = 0;
    // The width in whole pixels of the widest line; puts the glyphs into the atlas.
    virtual int32_t GetTextWidth(std::string_view text) = 0;

    int32_t lineHeight = 0;
    uint32_t textColor = 0xFFFFFF;
    uint32_t savedTextColor = 0xFFFFFF;
    // The colour glyphs are blended against while background-aware rendering is on.
    uint32_t backgroundColor = 0;
    float opacity = 1.0f;
    bool backgroundAware = false;
    bool fixedLineHeight = false;
    // A face was accepted by the last load made through the toolkit.
    bool loaded = false;
    // Advanced by every load: text laid out with the font before is measured again.
    uint32_t revision = 0;
    std::vector<std::unique_ptr<GuiFont>> subFonts;
};

using GuiFontFactory = std::function<std::unique_ptr<GuiFont>()>;
void SetGuiFontFactory(GuiFontFactory factory);
// A new unloaded font; null while no factory is installed.
std::unique_ptr<GuiFont> MakeGuiFont();

// The toolkit's default font, made on first use; null while no factory is installed.
GuiFont* GetDefaultFont();
// Frees the default font; a host calls it while the device its glyphs live on still exists.
void ReleaseDefaultFont();
