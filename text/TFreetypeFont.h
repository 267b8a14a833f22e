// TFreetypeFont: one TrueType face at one pixel size with its decoration settings, whose
// glyphs are rasterised on first use into the font's glyph atlas; and its measuring of
// UTF-8 and wide texts (Arabic runs shaped with HarfBuzz).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "text/TSpritePartTexture.h"
#include "text/markup/TagRange.h"

struct FT_FaceRec_;
struct hb_font_t;
struct FaceData;
class Matrix3;
struct TextGeometryCache;

// One glyph of a shaped right-to-left run; offsets and advances in 26.6 fixed point.
struct ShapedGlyph {
    uint32_t id = 0;
    int32_t xOffset = 0, yOffset = 0, xAdvance = 0, yAdvance = 0;
    uint32_t cluster = 0;
};

struct GlyphInfo {
    int32_t index = -1;
    // Atlas pixels; x1 = x0 + bitmap width, y1 = y0 + bitmap height.
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int32_t leftBearing = 0;
    int32_t topBearing = 0;
    int32_t advance = 0;
};

class TFreetypeFont {
public:
    TFreetypeFont();
    explicit TFreetypeFont(int32_t lineHeight);
    // Loads the file at size 30 in white, then resets line height to 30 and ascent to 0.
    explicit TFreetypeFont(const wxString& path);
    virtual ~TFreetypeFont();
    TFreetypeFont(const TFreetypeFont&) = delete;
    TFreetypeFont& operator=(const TFreetypeFont&) = delete;

    bool Load(const wxString& path, float size, uint32_t textColor, bool border, float borderSize,
              uint32_t borderColor, bool shadow, wxPoint shadowOffset, uint32_t shadowColor);
    void Unload();
    // Once per frame: a full or 90 % used atlas is emptied and glyphs render again on demand.
    void CheckAtlas();
    // A new atlas texture; every glyph renders again.
    void ResetAtlas();
    bool LoadChar(uint32_t code, TFreetypeFont* mainFont, bool subFont);
    // Never fails: a missing character gives an empty glyph.
    const GlyphInfo& GetGlyph(uint32_t code);
    const GlyphInfo& GetSubfontGlyph(uint32_t code, int32_t subFont);
    const GlyphInfo& GetGlyphByIndex(uint32_t index, bool fallback);
    static bool RenderGlyph(TFreetypeFont* font, uint32_t index, TFreetypeFont* mainFont, bool fallback,
                            bool subFont);

    // Nothing when the font is not loaded.
    void DrawText(float x, float y, const std::string& text, float scale, TextGeometryCache* cache,
                  bool singleLine, const Matrix3* transform, const std::vector<TagRange>* ranges,
                  int32_t startIndex, const std::vector<int32_t>* advances);
    // An Arabic run shaped right to left with the fallback font when it is loaded.
    void ShapeGlyphs(const wxString& run, std::vector<ShapedGlyph>& glyphs);

    // Measuring.
    int32_t GetTextWidth(const std::string& text);
    int32_t GetRangeWidth(const char* begin, const char* end);
    int32_t GetShapedWidth(const char* begin, const char* end);
    // Per line, the advance of each left-to-right character; ranges sorted by start, indices
    // counted from each line's first-character index (0 when none is given).
    std::vector<std::vector<int32_t>> GetLineAdvances(const std::vector<wxString>& lines,
                                                      const std::vector<TagRange>* ranges,
                                                      const std::vector<int32_t>* firstIndices);
    std::vector<std::vector<int32_t>> GetAdvances(const wxString& text);
    // The byte offset where a line starting at start must end to fit the width.
    size_t FitText(const std::string& text, size_t start, size_t count, int32_t width);
    // The x offset of the caret after caretBytes bytes of the range; edges, when given, gets
    // the start and end x of every run.
    int64_t GetCaretOffset(const std::string& text, size_t start, size_t length, int32_t caretBytes,
                           std::vector<int32_t>* edges);

    uint32_t atlasWidth = 1024;
    uint32_t atlasHeight = 1024;
    TSpritePartTexture atlas;
    int32_t lineHeight = 30;
    int32_t ascent = 0;
    float opacity = 1.0f;
    float borderSize = 0;
    bool border = false;
    bool shadow = false;
    uint32_t borderColor = 0;
    uint32_t textColor = 0;
    uint32_t subpixelBackgroundColor = 0;
    uint32_t shadowColor = 0;
    int32_t shadowOffsetX = 0;
    int32_t shadowOffsetY = 0;
    int32_t letterSpacing = 0;
    bool loaded = false;
    bool subpixel = false;
    bool rotate = false;
    bool metricsFrozen = false;
    bool atlasFull = false;
    int32_t size = 0;
    std::vector<std::unique_ptr<TFreetypeFont>> subFonts;
    std::string path;
    uint32_t savedTextColor = 0;

    TFreetypeFont* GetFallbackFont() const { return fallback_.get(); }

private:
    const GlyphInfo& GlyphOfMappedCode(uint32_t code, bool& found);
    void ApplySpaceRules(uint32_t code, TFreetypeFont& owner);
    int32_t Advance(uint32_t code) { return GetGlyph(code).advance + letterSpacing; }
    hb_font_t* ShapingFont();
    // Shaped glyph widths of an Arabic run in visual order, with their clusters.
    void ShapeRun(const wxString& run, std::vector<int32_t>& widths, std::vector<uint32_t>* clusters);
    int32_t LineWidth(const char* begin, const char* end);
    void ReleaseFace();

    std::unordered_map<uint32_t, uint32_t> charMap_;
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
    FT_FaceRec_* face_ = nullptr;
    std::unique_ptr<TFreetypeFont> fallback_;
    hb_font_t* hbFont_ = nullptr;
    hb_font_t* hbFallbackFont_ = nullptr;
    FaceData* faceData_ = nullptr;
};

// The file of an installed font family as UTF-8 text; empty when no installed family
// starts with the name (fontconfig's nearest substitute does not count).
std::string FindSystemFont(const std::string& family);
