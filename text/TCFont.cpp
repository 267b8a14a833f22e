/*
 * Turns font objects into text widths, wrapped lines and, for bitmap fonts, a packed letter
 * texture. The constructor settles on one source: a linked font, a FreeType face, or letter
 * rectangles paired with an alphabet. Text measuring and wrapping first follow links through
 * Resolve and then work on the data of the font found. Bitmap widths add up advances and kerning,
 * which reads a cached letter spacing, so both loops refresh that cache before they start.
 * PrepareBitmapAtlas moves the letter rectangles into its texture but leaves the advances alone,
 * so widths measured earlier still hold.
 */
#include "text/TCFont.h"

#include <algorithm>
#include <cstring>

#include "data/game/GameXmlIds.h"
#include "graphics/pictures/TRectPacker.h"
#include "graphics/pictures/TrimFunctions.h"
#include "platform/MessageLog.h"
#include "platform/TStringTokenizer.h"
#include "text/TFontManager.h"
#include "text/TFreetypeFont.h"

namespace {

// Measuring these once renders them, which settles line height and ascent for good.
const char* const kFontReferenceAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?:.";

bool IsFontLineBreak(char16_t c) {
    return c == 10 || c == 13;
}

bool LoadFace(TFreetypeFont& font, const TQelObjRef& o) {
    return font.Load(o.GetPath(XmlId::FontTrueTypeFontPath), o.GetFloat(XmlId::FontSize),
                     uint32_t(o.GetInt(XmlId::FontColor)), o.GetBool(XmlId::FontBorder),
                     o.GetFloat(XmlId::FontBorderSize), uint32_t(o.GetInt(XmlId::FontBorderColor)),
                     o.GetBool(XmlId::FontShadow), o.GetPoint(XmlId::FontShadowOffset),
                     uint32_t(o.GetInt(XmlId::FontShadowColor)));
}

// A pair's key: code of the second character × 65536 + code of the first. Unsigned: from
// U+8000 on the product leaves the range of an int.
uint32_t KerningKey(char16_t second, char16_t first) {
    return uint32_t(second) << 16 | first;
}

// Widths add kerning and letter sizes from project data: they saturate at the ends of the int
// range instead of wrapping around.
int32_t AddWidth(int32_t sum, int64_t step) {
    return int32_t(std::clamp<int64_t>(sum + step, INT32_MIN, INT32_MAX));
}

} // namespace

TCFont::TCFont(const TQelObjRef& object, TFontManager* manager)
    : TQelObjRef(object), data_(object), manager_(manager) {
    letterSpacing_ = GetInt(XmlId::FontLetterSpacing);
    const TQelObjRef link = GetLink(XmlId::FontFont);
    if (link.IsSet()) {
        alias_ = link;
        return;
    }
    if (GetBool(XmlId::FontTrueTypeFont)) {
        // Only TrueType fonts listen for field changes; bitmap fonts read the letter spacing again
        // when they measure or draw. The flag tells the destructor whether there is a listener to
        // remove.
        AddListener(this, false);
        listening_ = true;
        trueType_ = std::make_unique<TFreetypeFont>();
        if (!LoadTrueType()) return;
        std::vector<TQelObjRef> subtypes;
        GetLinksSorted(XmlId::FontSubtypes, subtypes);
        for (const TQelObjRef& sub : subtypes) {
            auto font = std::make_unique<TFreetypeFont>();
            // The result is not checked: a sub font that fails to load still takes its slot, so
            // positions in subFonts follow the sorted links.
            LoadFace(*font, sub);
            trueType_->subFonts.push_back(std::move(font));
        }
        return;
    }
    GetRectList(XmlId::FontLetters, letterRects_);
    picture_.Assign(GetSprite(XmlId::FontSprite));
    // Keeps where the letters lie in the font picture, while PrepareBitmapAtlas refills
    // letterRects_ with places in the atlas.
    sourceRects_ = letterRects_;
    const wxString alphabet = GetString(XmlId::FontAlphabet);
    // Letters and rectangles pair up by index, and the surplus of the longer list is left out: 60
    // characters and 58 rectangles give 58 glyphs.
    const size_t count = std::min(alphabet.size(), letterRects_.size());
    for (size_t i = 0; i < count; ++i)
        glyphs_[alphabet[i]] = TGlyph{alphabet[i], letterRects_[i], letterRects_[i].width, 0, 0};
    if (alphabet.size() != letterRects_.size())
        QEL_LOG(
            LOG_INFO,
            u"Font \"%s\" (Id: %d): Number of font characters does not match with alphabet. Alphabet has %d "
            u"characters, but there are %d characters in the font picture.",
            GetName().ToWxString(), GetId().id, int32_t(alphabet.size()), int32_t(letterRects_.size()));
    if (letterRects_.empty()) {
        lineHeight_ = 0;
        QEL_LOG(LOG_INFO, u"Font '%s' (id: %d) does not have a single character.", GetName().ToWxString(),
                GetId().id);
    } else {
        lineHeight_ = letterRects_[0].height;
    }
    // Set after the alphabet loop, so FontSpaceWidth wins even when the alphabet lists a space of
    // its own.
    glyphs_[32] = TGlyph{32, TRect(), GetInt(XmlId::FontSpaceWidth), 0, 0};
    const wxString kerning = GetString(XmlId::FontKerning);
    if (!kerning.empty()) ReadKerning(kerning);
}

TCFont::~TCFont() {
    if (listening_) RemoveListener(this);
}

bool TCFont::LoadTrueType() {
    if (!LoadFace(*trueType_, data_)) {
        QEL_LOG(LOG_ERROR, u"Failed to create Freetype font '%s' (id: %d) with font file '%s'",
                GetName().ToWxString(), GetId().id, data_.GetPath(XmlId::FontTrueTypeFontPath));
        return false;
    }
    trueType_->letterSpacing = data_.GetInt(XmlId::FontLetterSpacing);
    // A reload meets metrics frozen by the load before it, so they are released for the measuring
    // and frozen again right after.
    trueType_->metricsFrozen = false;
    trueType_->GetTextWidth(kFontReferenceAlphabet);
    trueType_->metricsFrozen = true;
    return true;
}

// Whichever field changed, the link is read again and the face reloaded. Once a link is set the
// reload is skipped, since Resolve then leads to the linked font.
void TCFont::OnFieldChanged(int32_t, TQuelvarineObject*) {
    alias_ = data_.GetLink(XmlId::FontFont);
    if (alias_.IsSet()) return;
    if (!trueType_) trueType_ = std::make_unique<TFreetypeFont>();
    LoadTrueType();
}

// Reads entries such as AV=2|T=1. An entry that does not split into two parts drops the whole
// table and ends the reading, while a key of the wrong length costs only its own entry.
void TCFont::ReadKerning(const wxString& text) {
    TStringTokenizer tokens(text, u'|');
    for (int32_t t = 0; t < tokens.CountTokens(); ++t) {
        const wxString token = tokens.GetNextToken();
        TStringTokenizer parts(token, u'=');
        if (parts.CountTokens() != 2) {
            QEL_LOG(LOG_WARNING, u"Invalid kerning for font '%s' (id: %d). Kerning is ignored.",
                    GetName().ToWxString(), GetId().id);
            kerning_.clear();
            return;
        }
        const wxString key = parts.GetNextToken();
        const wxString value = parts.GetNextToken();
        if (key.empty() || key.size() > 2) {
            QEL_LOG(LOG_WARNING, u"Invalid kerning value in font '%s' (id: %d) for '%s'.",
                    GetName().ToWxString(), GetId().id, token);
            continue;
        }
        // For AV=2 the key is 86 * 65536 + 65 = 5636161, as V follows A. A single character is
        // stored under its bare code. A repeated key keeps its last value.
        const uint32_t code = key.size() == 1 ? uint32_t(key[0]) : KerningKey(key[1], key[0]);
        kerning_[code] = ParseIntegerUtf8(value.ToUtf8().c_str());
    }
}

TCFont* TCFont::Resolve(int32_t* color) {
    TCFont* font = this;
    // A chain of aliases that loops back has no font at its end.
    for (size_t steps = 0; font && font->alias_.IsSet(); ++steps) {
        if (color) *color = font->GetInt(XmlId::FontColor);
        // At most 64 links are followed, so an alias that points back to itself ends in null
        // instead of looping forever.
        font = manager_ && steps < 64 ? manager_->FindFont(font->alias_) : nullptr;
    }
    return font;
}

// An unknown character gets the glyph with the lowest code, since the map is sorted. With the
// alphabet ABC that is the space, so the character is not drawn but takes up the space's width.
const TGlyph* TCFont::FindGlyph(char16_t c) const {
    const auto found = glyphs_.find(c);
    if (found != glyphs_.end()) return &found->second;
    return glyphs_.empty() ? nullptr : &glyphs_.begin()->second;
}

TGlyph TCFont::GetGlyph(char16_t c) const {
    const TGlyph* glyph = FindGlyph(c);
    return glyph ? *glyph : TGlyph();
}

int32_t TCFont::GetAdvance(char16_t c) const {
    const TGlyph* glyph = FindGlyph(c);
    return glyph ? glyph->advance : 0;
}

// Looks for the pair first, then for the preceding character alone, and falls back on the letter
// spacing. Table values are returned negated and replace the spacing: AV=2 moves V two pixels
// left, whereas a letter spacing of 2 moves it right.
int32_t TCFont::GetKerning(char16_t current, char16_t previous) const {
    if (kerning_.empty()) return letterSpacing_;
    auto found = kerning_.find(KerningKey(current, previous));
    if (found == kerning_.end()) found = kerning_.find(previous);
    if (found == kerning_.end()) return letterSpacing_;
    return AddWidth(0, -int64_t(found->second));
}

int32_t TCFont::GetLineHeight() {
    TCFont* font = Resolve();
    if (!font) return 0;
    const int32_t height = font->trueType_ ? font->trueType_->lineHeight : font->lineHeight_;
    return height + font->GetInt(XmlId::VerticalLetterSpacing);
}

// The height of a bitmap text holds the vertical spacing only between lines: two lines of height
// 20 with a spacing of 2 give 42. Empty text still has the height of one line.
void TCFont::GetTextExtent(const wxString& text, int32_t& width, int32_t& height) {
    TCFont* font = Resolve();
    if (!font) return;
    const int32_t vertical = font->GetInt(XmlId::VerticalLetterSpacing);
    if (font->trueType_) {
        const std::string utf8 = text.ToUtf8();
        width = font->trueType_->GetShapedWidth(utf8.data(), utf8.data() + utf8.size());
        height = font->trueType_->lineHeight + vertical;
        return;
    }
    // GetKerning reads this member, and a bitmap font is not told when the field changes, so it is
    // read anew before the loop.
    font->letterSpacing_ = font->GetInt(XmlId::FontLetterSpacing);
    height = font->lineHeight_;
    int32_t line = 0, widest = 0;
    char16_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsFontLineBreak(c)) {
            if (i + 1 < text.size() && IsFontLineBreak(text[i + 1]) && text[i + 1] != c) ++i;
            height += font->lineHeight_ + vertical;
            widest = std::max(widest, line);
            line = 0;
            previous = 0;
            continue;
        }
        if (previous != 0) line = AddWidth(line, font->GetKerning(c, previous));
        line = AddWidth(line, font->GetAdvance(c));
        previous = c;
    }
    width = std::max(widest, line);
}

void TCFont::GetLinesExtent(const std::vector<wxString>& lines, int32_t& width, int32_t& height) {
    width = height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) height += GetInt(XmlId::VerticalLetterSpacing);
        int32_t w = 0, h = 0;
        GetTextExtent(lines[i], w, h);
        width = std::max(width, w);
        height += h;
    }
}

void TCFont::WrapText(const wxString& text, std::vector<wxString>& lines, bool keepSpace) {
    const int32_t limit = GetBool(XmlId::FontAutoLineBreak) ? GetInt(XmlId::FontLineWidth) : -1;
    WrapTextToWidth(text, lines, limit, keepSpace);
}

void TCFont::WrapTextToWidth(const wxString& text, std::vector<wxString>& lines, int32_t limit,
                             bool keepSpace) {
    TCFont* font = Resolve();
    if (!font) return;
    if (font != this) keepSpace = false;
    if (font->trueType_)
        font->WrapTrueType(text, lines, limit, keepSpace);
    else
        font->WrapBitmap(text, lines, limit);
}

// Adds up advances until the line reaches the limit, then cuts at the last space and measures
// again from the character after it. With advances of 10, no letter spacing and a limit of 35, "ab
// cd" reaches 40 at c, so "ab" is emitted and "cd" starts over from 0. A word with no space before
// it runs past the limit, and empty text gives one empty line.
void TCFont::WrapTrueType(const wxString& text, std::vector<wxString>& lines, int32_t limit, bool keepSpace) {
    const std::string utf8 = text.ToUtf8();
    const auto* base = reinterpret_cast<const uint8_t*>(utf8.data());
    const uint8_t* end = base + utf8.size();
    const uint8_t* lineStart = base;
    const uint8_t* candidate = nullptr;
    int32_t s = 0;
    auto emit = [&](const uint8_t* from, const uint8_t* to) {
        lines.push_back(Utf8ToWxString(std::string(reinterpret_cast<const char*>(from), size_t(to - from))));
    };
    for (const uint8_t* p = base; p < end;) {
        const uint8_t* at = p;
        const uint8_t lead = *p++;
        int32_t code = DecodeUtf8Char(lead, p, end);
        // Malformed bytes are measured as the replacement character; p is already past the lead
        // byte, so the loop moves on.
        if (code < 0) code = 0xFFFD;
        s += trueType_->letterSpacing + trueType_->GetGlyph(uint32_t(code)).advance;
        if (s < limit || limit < 0 || !candidate) {
            if (code == 10 || code == 13) {
                emit(lineStart, at);
                lineStart = p;
                s = 0;
                candidate = nullptr;
            } else if (code == 32) {
                candidate = at;
            }
            continue;
        }
        emit(lineStart, keepSpace ? candidate + 1 : candidate);
        lineStart = p = candidate + 1;
        s = 0;
        candidate = nullptr;
    }
    emit(lineStart, end);
}

void TCFont::WrapBitmap(const wxString& text, std::vector<wxString>& lines, int32_t limit) {
    letterSpacing_ = GetInt(XmlId::FontLetterSpacing);
    size_t lineStart = 0;
    long candidate = -1;
    int32_t s = 0;
    char16_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (previous != 0) s = AddWidth(s, GetKerning(c, previous));
        s = AddWidth(s, GetAdvance(c));
        if (s < limit || limit < 0 || candidate < 0) {
            if (IsFontLineBreak(c)) {
                lines.push_back(text.substr(lineStart, i - lineStart));
                if (i + 1 < text.size() && IsFontLineBreak(text[i + 1])) ++i;
                lineStart = i + 1;
                s = 0;
                previous = 0;
                candidate = -1;
            } else if (c == 32) {
                candidate = long(i);
            } else {
                previous = c;
            }
            continue;
        }
        lines.push_back(text.substr(lineStart, size_t(candidate) - lineStart));
        // The loop's own increment then lands on the character after the space, from where the
        // next line is measured anew.
        i = size_t(candidate);
        lineStart = i + 1;
        s = 0;
        previous = 0;
        candidate = -1;
    }
    lines.push_back(text.substr(lineStart));
}

void TCFont::MaintainGlyphAtlas() {
    if (trueType_) trueType_->CheckAtlas();
}

// Runs before every bitmap draw. A picture that fails to load leaves atlasBuilt_ false, so the
// next draw tries again.
void TCFont::PrepareBitmapAtlas() {
    if (atlasBuilt_ || picture_.GetSpriteHandle()) return;
    if (!picture_.LoadFromFile(picture_.GetPath(), 2)) return;
    const uint8_t* pixels = picture_.GetPixels();
    const int32_t width = picture_.GetPixelWidth(), height = picture_.GetPixelHeight();
    const int64_t stride = picture_.GetStride();
    // Trimming reads alpha: only 4-byte pictures are cut; others draw from their rectangles.
    if (!pixels || picture_.GetBytesPerPixel() != 4) return;
    atlasBuilt_ = true;
    const wxString alphabet = GetString(XmlId::FontAlphabet);
    TRectPacker packer(512, 4096);
    atlasHeight_ = 0;
    letterRects_.clear();
    for (size_t i = 0; i < sourceRects_.size() && i < alphabet.size(); ++i) {
        TRect& source = sourceRects_[i];
        // Letter rectangles come from project data: clip them to the picture before reading.
        const int32_t left = std::clamp(source.x, 0, width), top = std::clamp(source.y, 0, height);
        // Summed in 64 bits, as position plus width may leave the int range. With left as the
        // lower bound the width never turns negative: x 500 and width 40 in a picture 512 wide
        // give 500 to 512.
        const int32_t right = int32_t(std::clamp<int64_t>(int64_t(source.x) + source.width, left, width));
        const int32_t bottom = int32_t(std::clamp<int64_t>(int64_t(source.y) + source.height, top, height));
        int32_t dx = 0, dy = 0, w = right - left, h = bottom - top;
        if (w > 0 && h > 0) TrimTransparentRect(pixels, int32_t(stride / 4), left, top, dx, dy, w, h);
        if (w <= 0 || h <= 0) w = h = 0;
        // The offsets make up for clipping and trimming, and need source before it is overwritten
        // below. A letter at x 10 whose first 3 columns are transparent is cut from 13 on and
        // drawn 3 pixels right of the pen.
        const int32_t offsetX = left - source.x + dx, offsetY = top - source.y + dy;
        source = TRect(left + dx, top + dy, w, h);
        TRect place = w > 0 ? packer.FindBottomLeft(w, h) : TRect();
        if (place.width > 0) {
            packer.Place(place);
            atlasHeight_ = std::max(atlasHeight_, place.y + place.height);
        }
        // Pushed even when empty, so that a letter keeps the same index in letterRects_ and
        // sourceRects_; the copy below skips empty places.
        letterRects_.push_back(place);
        // The advance is left as it was, since the trimmed width would pull the letters together.
        TGlyph& glyph = glyphs_[alphabet[i]];
        glyph.character = alphabet[i];
        glyph.rect = place;
        glyph.offsetX = offsetX;
        glyph.offsetY = offsetY;
    }
    if (atlasHeight_ == 0) return;
    // Zero-filled, so that linear filtering at a letter's edge reads transparency.
    auto atlas = std::make_unique<uint8_t[]>(size_t(512) * size_t(atlasHeight_) * 4);
    for (size_t j = 0; j < letterRects_.size(); ++j) {
        const TRect& place = letterRects_[j];
        const TRect& source = sourceRects_[j];
        if (place.width == 0) continue;
        // Atlas rows are 512 pixels long, source rows are stride bytes apart. A place at x 8, y 2
        // begins at byte (2 * 512 + 8) * 4 = 4128.
        for (int32_t row = 0; row < source.height; ++row)
            std::memcpy(&atlas[(size_t(place.y + row) * 512 + size_t(place.x)) * 4],
                        pixels + (int64_t(source.y) + row) * stride + int64_t(source.x) * 4,
                        size_t(place.width) * 4);
    }
    // The copy must be finished by now, as picture_ takes the atlas in place of the pixels it was
    // read from. Channels and rows were copied unchanged, so colour order and row direction carry
    // over.
    picture_.AttachPixels(atlas.release(), 512, atlasHeight_, true, picture_.IsRgbOrder(),
                          picture_.IsBottomUp());
    // The letters were read from the renderer's load block; the atlas pixels are the picture's own.
    picture_.SetMemoryBlock(nullptr);
    picture_.CreateTexture(false);
}
