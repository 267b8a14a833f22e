// TCFont: one game font built from an object of the fonts table: a bitmap font (letters cut
// from a picture), a TrueType font, or an alias of another font object. Its measuring,
// wrapping and the kerning between characters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/TRect.h"
#include "platform/wxString.h"

class FXTag;
class Matrix3;
class TFontManager;
class TFreetypeFont;

// One letter of a bitmap font. Advance and offsets are full integers: a letter wider than
// 127 pixels must not advance backwards.
struct TGlyph {
    char16_t character = 0;
    TRect rect;
    int32_t advance = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

class TCFont : public TEventHandlerInterface, public TQelObjRef {
public:
    TCFont(const TQelObjRef& object, TFontManager* manager);
    ~TCFont();
    TCFont(const TCFont&) = delete;
    TCFont& operator=(const TCFont&) = delete;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* previous) override;

    int32_t GetKerning(char16_t current, char16_t previous) const;
    int32_t GetAdvance(char16_t c) const;
    TGlyph GetGlyph(char16_t c) const;
    int32_t GetLineHeight();
    // The caller zeroes the outputs; they stay so when an alias cannot be resolved.
    void GetTextExtent(const wxString& text, int32_t& width, int32_t& height);
    void GetLinesExtent(const std::vector<wxString>& lines, int32_t& width, int32_t& height);
    void WrapText(const wxString& text, std::vector<wxString>& lines, bool keepSpace);
    // A limit of -1 breaks only at line breaks.
    void WrapTextToWidth(const wxString& text, std::vector<wxString>& lines, int32_t limit, bool keepSpace);

    // Colour -1 keeps the font's own colours. Without transformGlyphs the anchor goes through
    // the transform and the letters are drawn upright.
    void DrawText(const Matrix3& transform, const wxString& text, int32_t kind, int32_t anchorX,
                  int32_t anchorY, float opacity, int32_t color, bool transformGlyphs);
    // Widths as measured by GetTextExtent; lineStarts hold each line's first character index
    // in the whole text; line index -1 draws every line.
    void DrawLines(const Matrix3& transform, const std::vector<wxString>& lines,
                   const std::vector<int32_t>& widths, int32_t kind, int32_t anchorX, int32_t anchorY,
                   float opacity, int32_t color, bool keepOnScreen, bool transformGlyphs,
                   const std::vector<FXTag*>* tags, const std::vector<int32_t>* lineStarts,
                   int32_t lineIndex);

    // Cuts the letters out of the font picture, trimmed, into one 512-pixel-wide texture; once.
    void PrepareBitmapAtlas();
    // Once per frame: the atlas upkeep of the TrueType font.
    void MaintainGlyphAtlas();

    TFreetypeFont* GetTrueTypeFont() const { return trueType_.get(); }
    bool IsAlias() const { return alias_.IsSet(); }
    const std::map<uint32_t, int32_t>& GetKerningTable() const { return kerning_; }
    const TPictureIO& GetPicture() const { return picture_; }
    int32_t GetAtlasHeight() const { return atlasHeight_; }

private:
    // The font that measures and draws for this one; null when an alias target is missing.
    // colour, when given, becomes the FontColor of the last alias passed.
    TCFont* Resolve(int32_t* color = nullptr);
    void DrawBitmapLetters(const wxString& line, float& x, float y, float opacity, int32_t color, bool draw);
    bool LoadTrueType();
    void ReadKerning(const wxString& text);
    const TGlyph* FindGlyph(char16_t c) const;
    void WrapTrueType(const wxString& text, std::vector<wxString>& lines, int32_t limit, bool keepSpace);
    void WrapBitmap(const wxString& text, std::vector<wxString>& lines, int32_t limit);

    std::unique_ptr<TFreetypeFont> trueType_;
    TQelObjRef alias_;
    TQelObjRef data_;
    TPictureIO picture_;
    std::map<char16_t, TGlyph> glyphs_;
    std::vector<TRect> sourceRects_;
    std::vector<TRect> letterRects_;
    int32_t atlasHeight_ = 0;
    bool atlasBuilt_ = false;
    int32_t letterSpacing_ = 0;
    int32_t lineHeight_ = 0;
    std::map<uint32_t, int32_t> kerning_;
    TFontManager* manager_ = nullptr;
    bool listening_ = false;
};
