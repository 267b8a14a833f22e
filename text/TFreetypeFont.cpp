/*
 * Turns the characters of a font file into glyph images in a texture atlas, and measures, shapes,
 * fits and draws text with them. Load opens a FreeType face over file bytes shared by path.
 * GetGlyph then rasterises on demand through LoadChar and RenderGlyph, which fill charMap_
 * (character to glyph index) and glyphs_ (index to atlas place and metrics). Runs of direction 1
 * are measured through HarfBuzz instead, glyph by glyph. Sub-fonts and the fallback font put their
 * images into the main font's atlas. Table entries hold atlas coordinates, so emptying an atlas
 * goes together with clearing both tables.
 */
#include "text/TFreetypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "data/model/TQuelvarine.h"
#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"
#include "platform/SystemFonts.h"
#include "text/DirectionRuns.h"
#include "text/TextEffectsDrawing.h"

// The bytes of one font file, shared by every face made from that path.
struct FaceData {
    TMemoryFile file;
    // Number of faces using the bytes; it starts at one for the font that loaded the file.
    int32_t count = 1;
};

namespace {

// Failed lookups return a reference to one of these constants, so callers get a valid object
// without a null check.
const GlyphInfo kEmptyGlyph;
const GlyphInfo kEmptySubfontGlyph;

FT_Library Library() {
    // Initialised once, on first use. A failed start leaves null for the rest of the process, and
    // Load then reports failure.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// Returns the pointer itself by reference, so that Load can create the map and ReleaseFaceData can
// delete it. Between calls the map exists only while it has entries.
std::map<wxString, FaceData*>*& FaceMap() {
    static std::map<wxString, FaceData*>* map = nullptr;
    return map;
}

void ReleaseFaceData(FaceData* data) {
    std::map<wxString, FaceData*>*& map = FaceMap();
    // Null is accepted, as ReleaseFace also runs on fonts that hold no data. Other faces on the
    // same path keep the bytes alive.
    if (!data || --data->count > 0) return;
    if (map) {
        // The data does not know its path, so the entry is found by comparing pointers.
        for (auto it = map->begin(); it != map->end(); ++it) {
            if (it->second != data) continue;
            map->erase(it);
            break;
        }
        // The last font file is gone, so the shared text drawing buffers go too.
        if (map->empty()) {
            delete map;
            map = nullptr;
            ReleaseTextDrawingBuffers();
        }
    }
    delete data;
}

// Every missing character is reported once per process.
bool FirstMiss(uint32_t code) {
    static std::unordered_set<uint32_t> reported;
    // insert reports whether the code was new, so the test and the marking are one step.
    return reported.insert(code).second;
}

// Reads one character and moves p past its lead byte at least, so loops over p end. The caller
// must make sure that p is before end; malformed input gives U+FFFD.
uint32_t NextUtf8(const uint8_t*& p, const uint8_t* end) {
    const uint8_t lead = *p++;
    const int32_t code = DecodeUtf8Char(lead, p, end);
    return code < 0 ? 0xFFFD : uint32_t(code);
}

wxString Widen(const char* begin, const char* end) {
    wxString wide;
    if (end > begin) wide.AssignUtf8(begin, int(end - begin));
    return wide;
}

// A horizontal stretch of equal coverage, in FreeType's coordinates where y grows upwards.
struct Span {
    int32_t x, y, length;
    uint8_t coverage;
};

// FreeType calls this with the spans of one scanline at a time; user is the vector given in
// RenderSpans.
void CollectSpans(int y, int count, const FT_Span* spans, void* user) {
    auto* out = static_cast<std::vector<Span>*>(user);
    for (int i = 0; i < count; ++i)
        out->push_back({spans[i].x, y, spans[i].len, spans[i].coverage});
}

void RenderSpans(FT_Outline* outline, std::vector<Span>& spans) {
    FT_Raster_Params params{};
    // Direct mode hands spans to the callback instead of filling a bitmap, so the extent of the
    // glyph need not be known beforehand.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    params.gray_spans = CollectSpans;
    params.user = &spans;
    FT_Outline_Render(Library(), outline, &params);
}

// Body in R, border (where the body does not cover it) in G, combined coverage in A.
std::vector<uint8_t> RasteriseOutline(FT_GlyphSlot slot, bool border, float borderSize, int32_t& w,
                                      int32_t& h) {
    std::vector<Span> body, outline;
    RenderSpans(&slot->outline, body);
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(Library(), &stroker) == 0) {
        // The stroker takes its radius in 1/64 pixel: a border of 1.5 gives 96, which reaches 1.5
        // pixels out from the outline.
        FT_Stroker_Set(stroker, border ? FT_Fixed(borderSize * 64) : 0, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(slot, &glyph) == 0) {
            // Asks for the outside border only. The last argument frees the source glyph and puts
            // the stroked one in its place, so the single FT_Done_Glyph below covers both
            // outcomes.
            if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
                RenderSpans(&reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, outline);
            FT_Done_Glyph(glyph);
        }
        FT_Stroker_Done(stroker);
    }
    w = h = 0;
    // Glyphs without ink, such as a space, end here with zero size; RenderGlyph then takes no
    // atlas space for them.
    if (body.empty()) return {};
    int32_t left = body[0].x, right = body[0].x, bottom = body[0].y, top = body[0].y;
    for (const std::vector<Span>* list : {&body, &outline}) {
        for (const Span& s : *list) {
            left = std::min(left, s.x);
            bottom = std::min(bottom, s.y);
            // The extra 1 leaves an empty column on the right: a lone span at x 2 with length 5
            // gives left 2, right 8 and width 6. Rows get no such spare.
            right = std::max(right, s.x + s.length + 1);
            top = std::max(top, s.y + 1);
        }
    }
    w = right - left;
    h = top - bottom;
    std::vector<uint8_t> image(size_t(w) * size_t(h) * 4, 0);
    const int64_t pixels = int64_t(w) * h;
    auto each = [&](const std::vector<Span>& list, auto&& paint) {
        for (const Span& s : list) {
            for (int32_t i = 0; i < s.length; ++i) {
                // Counts rows from the lowest scanline, so the image is stored bottom-up.
                const int64_t index = int64_t(s.y - bottom) * w + s.x - left + i;
                if (index >= 0 && index < pixels) paint(&image[size_t(index) * 4], s.coverage);
            }
        }
    };
    // The outline goes first because the body pass reads the green and alpha values it leaves
    // behind.
    each(outline, [](uint8_t* p, uint8_t c) {
        p[0] = 0;
        p[1] = c;
        p[2] = 0;
        p[3] = c;
    });
    each(body, [border](uint8_t* p, uint8_t c) {
        // The body pushes the border back by its own coverage. With border 200 and body 100, green
        // becomes 155 * 200 / 255 = 121, red 100, and alpha 300 is capped at 255.
        p[1] = border ? uint8_t((255 - c) * p[1] / 255) : 0;
        p[0] = c;
        p[3] = uint8_t(std::min(p[3] + c, 255));
    });
    return image;
}

// LCD bitmap: three subpixel coverages per pixel, alpha their mean; rows bottom-up.
std::vector<uint8_t> RasteriseSubpixel(FT_GlyphSlot slot, int32_t& w, int32_t& h) {
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType's LCD bitmaps are three times as wide as the glyph, with one byte per subpixel.
    w = int32_t(bitmap.width / 3);
    h = int32_t(bitmap.rows);
    std::vector<uint8_t> image(size_t(w) * size_t(h) * 4, 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int32_t i = 0; i < h; ++i) {
        const uint8_t* row = bitmap.buffer + size_t(i) * pitch;
        // Writes the rows in reverse so that both rasterisers give the same bottom-up order: with
        // ten rows, row 0 lands in row 9.
        uint8_t* out = &image[size_t(h - 1 - i) * w * 4];
        for (int32_t j = 0; j < w; ++j) {
            out[j * 4 + 0] = row[3 * j];
            out[j * 4 + 1] = row[3 * j + 1];
            out[j * 4 + 2] = row[3 * j + 2];
            out[j * 4 + 3] = uint8_t((row[3 * j] + row[3 * j + 1] + row[3 * j + 2]) / 3);
        }
    }
    return image;
}

} // namespace

TFreetypeFont::TFreetypeFont() = default;

// Sets the line height only; without a Load the font has no face, and its lookups return the empty
// glyph.
TFreetypeFont::TFreetypeFont(int32_t height) : lineHeight(height) {}

TFreetypeFont::TFreetypeFont(const wxString& fontPath) {
    Load(fontPath, 30, 0xffffff, false, 0, 0, false, wxPoint(0, 0), 0xff000000);
    lineHeight = 30;
    ascent = 0;
}

TFreetypeFont::~TFreetypeFont() {
    ReleaseFace();
}

// Can be called repeatedly, because each handle is set to null once released.
void TFreetypeFont::ReleaseFace() {
    // The HarfBuzz font holds its own reference to the face. It goes first, as otherwise
    // FT_Done_Face would leave the face open over bytes that are about to be released.
    if (hbFont_) hb_font_destroy(hbFont_);
    if (hbFallbackFont_) hb_font_destroy(hbFallbackFont_);
    hbFont_ = hbFallbackFont_ = nullptr;
    if (face_ && Library()) FT_Done_Face(face_);
    face_ = nullptr;
    ReleaseFaceData(faceData_);
    faceData_ = nullptr;
}

// Replaces whatever was loaded before. On failure the old face is already gone, loaded is false,
// and the size, colour and border settings keep their earlier values.
bool TFreetypeFont::Load(const wxString& fontPath, float fontSize, uint32_t color, bool withBorder,
                         float fontBorderSize, uint32_t fontBorderColor, bool withShadow, wxPoint offset,
                         uint32_t fontShadowColor) {
    path = fontPath.ToUtf8();
    // The face reads from the shared bytes, so it closes before they are released.
    fallback_.reset();
    ReleaseFace();
    std::map<wxString, FaceData*>*& map = FaceMap();
    if (!map) map = new std::map<wxString, FaceData*>;
    const auto found = map->find(fontPath);
    if (found == map->end()) {
        auto* data = new FaceData;
        // An empty file counts as a failure. Nothing has entered the map yet, so the data is
        // deleted directly.
        if (!TMemoryFile::Load(data->file, fontPath) || data->file.GetLength() == 0) {
            delete data;
            // Removes a map that was created just for this attempt.
            if (map->empty()) {
                delete map;
                map = nullptr;
            }
            loaded = false;
            return false;
        }
        map->emplace(fontPath, data);
        faceData_ = data;
    } else {
        faceData_ = found->second;
        // The second and later fonts on a path share the bytes, but each opens a face of its own.
        ++faceData_->count;
    }
    ascent = 0;
    if (!Library() || FT_New_Memory_Face(Library(), faceData_->file.GetData(), faceData_->file.GetLength(), 0,
                                         &face_) != 0) {
        face_ = nullptr;
        // Gives back the share taken above, which frees the bytes if no other font uses them.
        ReleaseFaceData(faceData_);
        faceData_ = nullptr;
        loaded = false;
        return false;
    }
    loaded = true;
    if (atlas.GetUsedArea() > 0) atlas.Clear();
    atlas.Reset();
    letterSpacing = 0;
    // Fractions are dropped: a fontSize of 12.7 loads as 12.
    size = int32_t(fontSize);
    textColor = color;
    border = withBorder;
    borderSize = fontBorderSize;
    borderColor = fontBorderColor;
    shadow = withShadow;
    shadowOffsetX = offset.x;
    shadowOffsetY = offset.y;
    shadowColor = fontShadowColor;
    // Lets RenderGlyph raise ascent and lineHeight again as glyphs of the new face are rendered.
    metricsFrozen = false;
    // The height is in 1/64 point. A zero resolution means 72 dpi, where a point is a pixel, so
    // size 16 is passed as 1024 and gives 16 pixels.
    FT_Set_Char_Size(face_, 0, FT_F26Dot6(size) * 64, 0, 0);
    charMap_.clear();
    glyphs_.clear();
    // A starting value; taller glyphs raise it in RenderGlyph.
    lineHeight = int32_t(fontSize);
    return true;
}

void TFreetypeFont::Unload() {
    fallback_.reset();
    ReleaseFace();
    charMap_.clear();
    glyphs_.clear();
    atlas.Destroy();
    loaded = false;
}

// Starts the atlas over once it is more than nine tenths used or a glyph found no room. References
// obtained from GetGlyph end here; the font's own characters are rendered again when next asked
// for.
void TFreetypeFont::CheckAtlas() {
    if (!loaded) return;
    // For a 512 by 512 atlas the limit is 235929 of 262144 pixels.
    const int64_t limit = int64_t(0.9 * double(atlasWidth) * double(atlasHeight));
    if (atlas.GetUsedArea() <= limit && !atlasFull) return;
    atlasFull = false;
    atlas.Reset();
    charMap_.clear();
    glyphs_.clear();
}

// Recreates the atlas from the current atlasWidth and atlasHeight, so a change to these takes
// effect here.
void TFreetypeFont::ResetAtlas() {
    atlas.Create(atlasWidth, atlasHeight);
    charMap_.clear();
    glyphs_.clear();
}

// Makes code available and returns whether that worked. A null mainFont means that this font owns
// the atlas and may turn to the fallback; otherwise the image goes into mainFont's atlas. The loop
// runs a second time only for the fallback.
bool TFreetypeFont::LoadChar(uint32_t code, TFreetypeFont* mainFont, bool subFont) {
    // Line breaks have no image, and they must not reach the fallback or the missing character
    // warning.
    if (code == 10 || code == 13) return false;
    TFreetypeFont* font = this;
    for (;;) {
        if (!font->loaded) return false;
        if (!mainFont && font->atlas.GetWidth() == 0) font->atlas.Create(atlasWidth, atlasHeight);
        FT_Error error = FT_Load_Char(font->face_, code, FT_LOAD_NO_BITMAP);
        if (font->subpixel) error |= FT_Render_Glyph(font->face_->glyph, FT_RENDER_MODE_LCD);
        // Index 0 is the font's missing glyph, so it counts as not found even though FreeType
        // loaded it without error.
        const uint32_t index = FT_Get_Char_Index(font->face_, code);
        // Several characters can share one glyph, and a shaped run may have rendered it already.
        // Then only the mapping is added, and no atlas space is spent twice.
        if (index != 0 && font->glyphs_.count(index)) {
            font->charMap_[code] = index;
            return true;
        }
        if (error == 0 && index != 0) {
            RenderGlyph(font, index, mainFont, false, subFont);
            font->charMap_[code] = index;
            return true;
        }
        // System fallback fonts serve the editor, never the running player.
        if (!mainFont && !TQuelvarine::IsPlayerDataMode()) {
            // Created once and kept even when no system font is found, so the font search is not
            // repeated for each missing character.
            if (!fallback_) {
                fallback_ = std::make_unique<TFreetypeFont>(30);
                fallback_->subpixel = subpixel;
                std::string file = FindSystemFont("Arial Unicode MS");
                if (file.empty()) file = FindSystemFont("Arial");
                if (!file.empty())
                    fallback_->Load(Utf8ToWxString(file), float(size), textColor, border, borderSize,
                                    borderColor, shadow, wxPoint(shadowOffsetX, shadowOffsetY), shadowColor);
            }
            if (fallback_->loaded) {
                // Tries the same character again in the fallback. Setting mainFont sends the image
                // to this font's atlas and also stops the search from going any further.
                font = fallback_.get();
                mainFont = this;
                continue;
            }
        }
        // FirstMiss comes last so that a character is marked as reported only when the warning is
        // really written.
        if (code != 9 && LogLevelEnabled(LOG_INFO) && FirstMiss(code)) {
            const char16_t text[3] = {char16_t(code), 0, 0};
            LogPrintf(LOG_INFO, u"warning: character %s / %d not in %s", wxString(text), int32_t(code),
                      Utf8ToWxString(font->path));
        }
        return false;
    }
}

// Rasterises one glyph, places it in the atlas and records its metrics. With fallback set, index
// refers to the fallback's face, and the font passed in becomes the main font that owns the atlas.
bool TFreetypeFont::RenderGlyph(TFreetypeFont* font, uint32_t index, TFreetypeFont* mainFont, bool fallback,
                                bool subFont) {
    if (fallback && font->fallback_) {
        mainFont = font;
        font = font->fallback_.get();
        subFont = false;
    }
    FT_Face face = font->face_;
    FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP);
    if (font->subpixel) FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LCD);
    // The atlas belongs to the main font if there is one, so one texture can serve text that mixes
    // faces.
    TSpritePartTexture& target = mainFont ? mainFont->atlas : font->atlas;
    if (target.GetWidth() == 0) {
        TFreetypeFont* owner = mainFont ? mainFont : font;
        target.Create(owner->atlasWidth, owner->atlasHeight);
    }
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> image =
        font->subpixel ? RasteriseSubpixel(face->glyph, w, h)
                       : RasteriseOutline(face->glyph, font->border, font->borderSize, w, h);
    GlyphInfo glyph;
    glyph.index = int32_t(index);
    // A glyph without ink takes no atlas space but still gets its metrics below, so a space keeps
    // its advance.
    if (w > 0 && h > 0) {
        const TSpritePartRegion region = target.AddPart(w, h, image.data());
        // A zero width means that the atlas had no room. The flag makes CheckAtlas start over even
        // when the used area is under the limit.
        if (region.width == 0) font->atlasFull = true;
        glyph.x0 = region.x;
        glyph.x1 = region.x + float(w);
        glyph.y0 = region.y;
        glyph.y1 = region.y + float(h);
    }
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    // Metrics come in 1/64 pixel and are cut to whole pixels towards zero: 650 gives 10, and -32
    // gives 0.
    glyph.leftBearing = int32_t(metrics.horiBearingX / 64);
    glyph.topBearing = int32_t(metrics.horiBearingY / 64);
    glyph.advance = int32_t(metrics.horiAdvance / 64);
    // Line metrics grow with the glyphs seen: at lineHeight 30, a glyph 34 pixels high raises it
    // to 35. Freezing keeps the layout from shifting as further characters appear.
    if (w > 0 && h > 0 && !font->metricsFrozen) {
        font->ascent = std::max(font->ascent, glyph.topBearing);
        font->lineHeight = std::max(font->lineHeight, h + 1);
    }
    font->glyphs_[index] = glyph;
    // The main font keeps a copy for fallback glyphs, which GetGlyph reads from its own table.
    // Sub-font glyphs stay in the sub-font's table, because their indices belong to another face.
    if (mainFont && !subFont) mainFont->glyphs_[index] = glyph;
    return true;
}

// The tab and space fix-ups after a character was loaded into the owner's tables.
void TFreetypeFont::ApplySpaceRules(uint32_t code, TFreetypeFont& owner) {
    if (code == 9) {
        const auto mapped = owner.charMap_.find(9);
        if (mapped == owner.charMap_.end()) return;
        GlyphInfo& tab = owner.glyphs_[mapped->second];
        // A tab without an advance gets two spaces plus the spacing: with a space of 7 and a
        // letterSpacing of 1, that is 15.
        if (tab.advance == 0) tab.advance = 2 * GetGlyph(32).advance + letterSpacing;
    } else if (code == 32) {
        const auto mapped = owner.charMap_.find(32);
        const uint32_t index = mapped == owner.charMap_.end() ? uint32_t(-1) : mapped->second;
        auto entry = owner.glyphs_.find(index);
        if (entry == owner.glyphs_.end()) {
            // No usable space glyph exists, so a made-up entry is stored under index -1 and the
            // space is mapped to it.
            entry = owner.glyphs_.emplace(uint32_t(-1), GlyphInfo()).first;
            owner.charMap_[32] = uint32_t(-1);
        }
        // About a quarter of the size: size 30 without letter spacing gives 7. Size and spacing
        // are those of the font the method is called on, even when owner is a sub-font.
        if (entry->second.advance == 0) entry->second.advance = int32_t(double(size) / 4.2 + letterSpacing);
    }
}

// Finds a character, loading it on first use: the first turn loads, the next finds it in a map.
// The reference points into glyphs_ and lasts only until the tables are cleared.
const GlyphInfo& TFreetypeFont::GetGlyph(uint32_t code) {
    for (;;) {
        if (!loaded) return kEmptyGlyph;
        const auto mapped = charMap_.find(code);
        if (mapped != charMap_.end()) return glyphs_[mapped->second];
        if (fallback_) {
            const auto inFallback = fallback_->charMap_.find(code);
            // The fallback's map gives the index, but the entry comes from this font's table,
            // where RenderGlyph stored the copy.
            if (inFallback != fallback_->charMap_.end()) return glyphs_[inFallback->second];
        }
        if (!LoadChar(code, nullptr, false)) return kEmptyGlyph;
        ApplySpaceRules(code, *this);
        // A character served by the fallback is found through its map on the next turn.
        if (!charMap_.count(code) && !(fallback_ && fallback_->charMap_.count(code))) return kEmptyGlyph;
    }
}

const GlyphInfo& TFreetypeFont::GetSubfontGlyph(uint32_t code, int32_t subFont) {
    if (!loaded) return kEmptySubfontGlyph;
    // An unknown or empty sub-font slot falls back to the main font, so a bad number still shows
    // text.
    if (subFont < 0 || size_t(subFont) >= subFonts.size() || !subFonts[size_t(subFont)])
        return GetGlyph(code);
    TFreetypeFont& sub = *subFonts[size_t(subFont)];
    for (;;) {
        const auto mapped = sub.charMap_.find(code);
        if (mapped != sub.charMap_.end()) return sub.glyphs_[mapped->second];
        // Passing this as mainFont puts the image into this font's atlas and rules out the system
        // fallback for sub-font characters.
        if (!sub.LoadChar(code, this, true)) return kEmptySubfontGlyph;
        ApplySpaceRules(code, sub);
        if (!sub.charMap_.count(code)) return kEmptySubfontGlyph;
    }
}

// Looks up a glyph by its index in the face, as shaping delivers it, without going through a
// character. RenderGlyph stores an entry even for a glyph without ink, so the next turn finds it.
const GlyphInfo& TFreetypeFont::GetGlyphByIndex(uint32_t index, bool fallback) {
    while (loaded) {
        const auto own = glyphs_.find(index);
        if (own != glyphs_.end()) return own->second;
        if (fallback_) {
            const auto other = fallback_->glyphs_.find(index);
            if (other != fallback_->glyphs_.end()) return other->second;
        }
        RenderGlyph(this, index, nullptr, fallback, false);
        fallback = false;
    }
    return kEmptyGlyph;
}

// Gives the width of the widest line in a UTF-8 range. Lines of 40 and 25 pixels give 40; the last
// line counts without a closing line break.
int32_t TFreetypeFont::LineWidth(const char* begin, const char* end) {
    int32_t widest = 0, line = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(begin);
    const auto* stop = reinterpret_cast<const uint8_t*>(end);
    while (p < stop) {
        const uint32_t c = NextUtf8(p, stop);
        const GlyphInfo& g = GetGlyph(c);
        if (c == 10) {
            widest = std::max(widest, line);
            line = g.advance + letterSpacing;
        } else if (c == 32 && g.advance == 0) {
            // Uses the same width as ApplySpaceRules for a space that has none; at size 30 a line
            // of 50 grows to 57.
            line = int32_t(double(size) / 4.2 + letterSpacing + line);
        } else {
            line += g.advance + letterSpacing;
        }
    }
    return std::max(widest, line);
}

int32_t TFreetypeFont::GetTextWidth(const std::string& text) {
    return loaded ? LineWidth(text.data(), text.data() + text.size()) : 0;
}

int32_t TFreetypeFont::GetRangeWidth(const char* begin, const char* end) {
    return loaded && begin && end > begin ? LineWidth(begin, end) : 0;
}

// Prefers the fallback's face once that is loaded. The glyph indices from shaping are valid only
// for the face chosen here. The result stays owned by this object.
hb_font_t* TFreetypeFont::ShapingFont() {
    if (fallback_ && fallback_->loaded) {
        if (!hbFallbackFont_) hbFallbackFont_ = hb_ft_font_create_referenced(fallback_->face_);
        return hbFallbackFont_;
    }
    if (!hbFont_ && face_) hbFont_ = hb_ft_font_create_referenced(face_);
    return hbFont_;
}

void TFreetypeFont::ShapeGlyphs(const wxString& run, std::vector<ShapedGlyph>& glyphs) {
    glyphs.clear();
    hb_font_t* font = ShapingFont();
    if (!font) return;
    hb_buffer_t* buffer = hb_buffer_create();
    // Direction, script and language are fixed, not guessed from the text. For right-to-left text
    // HarfBuzz returns the glyphs in visual order, leftmost first.
    hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
    hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
    // The text goes in as UTF-16, so the cluster values are UTF-16 positions within run.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(run.data()), int(run.size()), 0,
                        int(run.size()));
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // After shaping, codepoint holds a glyph index, not a character. The values are copied because
    // the arrays belong to the buffer destroyed below.
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, positions[i].x_offset, positions[i].y_offset,
                          positions[i].x_advance, positions[i].y_advance, infos[i].cluster});
    hb_buffer_destroy(buffer);
}

void TFreetypeFont::ShapeRun(const wxString& run, std::vector<int32_t>& widths,
                             std::vector<uint32_t>* clusters) {
    widths.clear();
    if (clusters) clusters->clear();
    std::vector<ShapedGlyph> glyphs;
    ShapeGlyphs(run, glyphs);
    for (const ShapedGlyph& g : glyphs) {
        // One width per glyph, not per character, as ligatures join characters. Both parts are cut
        // to pixels separately: offset 100 and advance 700 give 1 + 10 = 11.
        widths.push_back(g.xOffset / 64 + g.xAdvance / 64);
        if (clusters) clusters->push_back(g.cluster);
    }
}

void TFreetypeFont::DrawText(float x, float y, const std::string& text, float scale, TextGeometryCache* cache,
                             bool singleLine, const Matrix3* transform, const std::vector<TagRange>* ranges,
                             int32_t startIndex, const std::vector<int32_t>* advances) {
    if (!loaded) return;
    DrawTextEffects(*this, x, y, text.data(), text.data() + text.size(), scale, ranges, startIndex, cache,
                    singleLine, transform, advances);
}

int32_t TFreetypeFont::GetShapedWidth(const char* begin, const char* end) {
    if (!loaded || !begin || end <= begin) return 0;
    const std::vector<TDirectionRun> runs = SplitDirectionRuns(Widen(begin, end));
    // Text in one unshaped run is summed straight from the UTF-8 bytes; mixed text is added up run
    // by run below.
    if (runs.size() == 1 && runs[0].direction <= 0) {
        int32_t sum = 0;
        const auto* p = reinterpret_cast<const uint8_t*>(begin);
        const auto* stop = reinterpret_cast<const uint8_t*>(end);
        while (p < stop)
            sum += Advance(NextUtf8(p, stop));
        return sum;
    }
    double total = 0;
    std::vector<int32_t> widths;
    for (const TDirectionRun& run : runs) {
        if (run.direction == 1) {
            ShapeRun(run.text, widths, nullptr);
            for (int32_t w : widths)
                total += w;
        } else {
            for (char16_t c : run.text)
                total += Advance(c);
        }
    }
    return int32_t(total);
}

std::vector<std::vector<int32_t>> TFreetypeFont::GetAdvances(const wxString& text) {
    std::vector<std::vector<int32_t>> result(1);
    for (const TDirectionRun& run : SplitDirectionRuns(text)) {
        // Shaped runs add no entries, so a position in the result counts only the characters of
        // the other runs.
        if (run.direction == 1) continue;
        for (char16_t c : run.text)
            result[0].push_back(Advance(c));
    }
    return result;
}

// Returns the byte offset in text of the first character that no longer fits, or the end of the
// range if all fit. With advances of 10 and a width of 25, the third character brings the sum to
// 30, so its offset is returned.
size_t TFreetypeFont::FitText(const std::string& text, size_t start, size_t count, int32_t width) {
    if (width <= 0) return start;
    // Clamps the range to the text, so a count that is too large means up to the end.
    start = std::min(start, text.size());
    count = std::min(count, text.size() - start);
    const auto* base = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* stop = base + start + count;
    const std::vector<TDirectionRun> runs =
        SplitDirectionRuns(Widen(text.data() + start, text.data() + start + count));
    if (runs.empty()) return start + count;
    const uint8_t* p = base + start;
    if (runs.size() == 1 && runs[0].direction <= 0) {
        int32_t sum = 0;
        while (p < stop) {
            const uint8_t* at = p;
            const uint32_t c = NextUtf8(p, stop);
            sum += Advance(c);
            // A line break at the very end of the range is left out of the result even when there
            // is room for it.
            if (sum > width || (c == 10 && p == stop)) return size_t(at - base);
        }
        return start + count;
    }
    double total = 0;
    std::vector<int32_t> widths;
    for (const TDirectionRun& run : runs) {
        if (run.direction != 1) {
            for (char16_t c : run.text) {
                const uint8_t* at = p;
                // Runs hold UTF-16 while the result is a byte offset, so p follows in the UTF-8
                // text. The min keeps a cut-off sequence from carrying p beyond the range.
                if (p < stop) p = std::min(stop, p + Utf8SequenceLength(*p));
                total += Advance(c);
                if (total > width || (c == 10 && p == stop)) return size_t(at - base);
            }
            continue;
        }
        // The width is used up before this run begins, so the text ends at its first byte.
        if (total >= width) return size_t(p - base);
        ShapeRun(run.text, widths, nullptr);
        int64_t over = -1;
        for (size_t i = 0; i < widths.size(); ++i) {
            total += widths[i];
            if (over < 0 && total > width) over = int64_t(i);
        }
        int64_t index = int64_t(widths.size()) - 1;
        for (char16_t c : run.text) {
            const uint8_t* at = p;
            if (p < stop) p = std::min(stop, p + Utf8SequenceLength(*p));
            if ((over >= 0 && index == over) || (c == 10 && p == stop)) return size_t(at - base);
            --index;
        }
    }
    return start + count;
}

std::vector<std::vector<int32_t>> TFreetypeFont::GetLineAdvances(const std::vector<wxString>& lines,
                                                                 const std::vector<TagRange>* ranges,
                                                                 const std::vector<int32_t>* firstIndices) {
    std::vector<std::vector<int32_t>> result;
    for (size_t k = 0; k < lines.size(); ++k) {
        // Ranges count characters over the whole text, so each line needs the index of its first
        // one; a missing entry counts as 0.
        const int32_t first = firstIndices && firstIndices->size() > k ? (*firstIndices)[k] : 0;
        std::vector<int32_t>& advances = result.emplace_back();
        std::vector<const TagRange*> active;
        size_t next = 0;
        int32_t c = 0;
        for (const TDirectionRun& run : SplitDirectionRuns(lines[k])) {
            if (run.direction == 1) continue;
            for (char16_t ch : run.text) {
                // Relies on ranges being sorted by start: next only moves forward, and the scan
                // stops at the first range that begins later.
                while (ranges && next < ranges->size() && (*ranges)[next].start <= c + first)
                    active.push_back(&(*ranges)[next++]);
                int32_t subFont = -1;
                // The last active range with a sub-font wins, so an inner tag overrides the one
                // around it.
                for (const TagRange* range : active)
                    if (range->subFont != -1) subFont = range->subFont;
                ++c;
                const GlyphInfo& glyph =
                    subFont == -1 || ch == u' ' || ch == u'\t' ? GetGlyph(ch) : GetSubfontGlyph(ch, subFont);
                // The end is exclusive, and c already points to the next character: a range from 2
                // to 4 covers characters 2 and 3, then goes.
                std::erase_if(active, [&](const TagRange* range) { return range->end <= c + first; });
                advances.push_back(glyph.advance + letterSpacing);
            }
        }
    }
    return result;
}

// Gives the x position of a caret placed caretBytes bytes after start. A caret beyond the range
// gives the full width. For mixed text, edges also collects the start and end x of the runs passed
// on the way.
int64_t TFreetypeFont::GetCaretOffset(const std::string& text, size_t start, size_t length,
                                      int32_t caretBytes, std::vector<int32_t>* edges) {
    start = std::min(start, text.size());
    const size_t count = std::min(length + 1, text.size() - start);
    const auto* base = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* stop = base + start + count;
    const std::vector<TDirectionRun> runs =
        SplitDirectionRuns(Widen(text.data() + start, text.data() + start + count));
    if (runs.size() == 1 && runs[0].direction <= 0) {
        int64_t sum = 0;
        const uint8_t* p = base + start;
        // A character counts in full once its first byte lies before the caret: with two-byte
        // characters, a caretBytes of 3 covers two of them. This path leaves edges untouched.
        while (caretBytes >= 1 && p < stop && p - (base + start) < caretBytes)
            sum += Advance(NextUtf8(p, stop));
        return sum;
    }
    // Turns the byte position into a number of characters, since the runs below are walked by
    // character.
    int64_t n = 0;
    for (const uint8_t* p = base + start; p < stop && p - (base + start) < caretBytes;
         p += Utf8SequenceLength(*p))
        ++n;
    int64_t k = 0, x = 0;
    std::vector<int32_t> widths;
    std::vector<uint32_t> clusters;
    for (const TDirectionRun& run : runs) {
        if (run.direction != 1) {
            if (edges) edges->push_back(int32_t(x));
            if (k == n) return x;
            for (char16_t c : run.text) {
                x += Advance(c);
                if (++k == n) return x;
            }
            if (edges) edges->push_back(int32_t(x));
            continue;
        }
        ShapeRun(run.text, widths, &clusters);
        const int64_t length16 = int64_t(run.text.size());
        const bool inside = n >= k && n < k + length16;
        bool found = k + length16 == n;
        // Reading ends at the left edge of a right-to-left run, so a caret right behind the run
        // stands one pixel inside that edge.
        int64_t caret = x + 1;
        bool fromGlyph = false;
        int64_t accumulated = x;
        for (size_t g = 0; g < widths.size(); ++g) {
            accumulated += widths[g];
            const int64_t index = k + clusters[g];
            if (!fromGlyph && (index == n || (inside && index >= n))) {
                caret = accumulated;
                found = fromGlyph = true;
            }
        }
        if (edges) {
            // Right edge first, then left: the pair is in reading order, as it is for the other
            // runs.
            edges->push_back(int32_t(accumulated));
            edges->push_back(int32_t(x));
        }
        if (found) return caret;
        k += length16;
        x = accumulated;
        if (k == n) return x;
    }
    return x;
}

// Converts the family name and the resulting path between UTF-8 and wxString; LoadChar takes an
// empty result to mean that the font is not installed.
std::string FindSystemFont(const std::string& family) {
    return WxStringToUtf8(FindInstalledFontPath(Utf8ToWxString(family)));
}
