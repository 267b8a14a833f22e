// TCFont drawing: bitmap letters in one batch, TrueType texts through the effect drawing, or
// queued for the native-resolution pass while multiresolution is on in the player.
#include <algorithm>
#include <cmath>

#include "data/game/GameXmlIds.h"
#include "graphics/Matrix3.h"
#include "graphics/render/TextRenderHost.h"
#include "text/TCFont.h"
#include "text/TDeferredText.h"
#include "text/TFreetypeFont.h"
#include "text/TextAlignment.h"
#include "text/TextDrawFlags.h"
#include "text/markup/FXTag.h"

namespace {

// Both flags are needed: with either one off, DrawText draws a TrueType text at once.
bool QueueMode() {
    const TextDrawFlags& flags = GetTextDrawFlags();
    return flags.multiresolution && flags.runningGame;
}

// The lines of a bitmap text; CR LF and LF CR count as one break.
std::vector<wxString> SplitLines(const wxString& text) {
    // Starting with one line means that empty text gives one empty line, and a break at the very
    // end adds another.
    std::vector<wxString> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != 10 && c != 13) {
            lines.back().push_back(c);
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == 10 || text[i + 1] == 13) && text[i + 1] != c) ++i;
        lines.emplace_back();
    }
    return lines;
}

// A colour of -1 leaves the text colour alone, while the opacity is set for every text. The same
// font object serves other texts, so RestoreTextColor has to follow the drawing, or the next text
// with colour -1 would take over this colour.
void SetTextColor(TFreetypeFont& font, int32_t color, float opacity) {
    if (color != -1) {
        font.savedTextColor = font.textColor;
        font.textColor = uint32_t(color);
    }
    font.opacity = opacity;
}

void RestoreTextColor(TFreetypeFont& font, const TCFont& owner) {
    font.savedTextColor = font.textColor;
    font.textColor = uint32_t(owner.GetInt(XmlId::FontColor));
}

} // namespace

// x is the caller's pen and moves over every letter, drawn or not. The glyph offsets put back the
// margin that PrepareBitmapAtlas trimmed away.
void TCFont::DrawBitmapLetters(const wxString& line, float& x, float y, float opacity, int32_t color,
                               bool draw) {
    char16_t previous = 0;
    for (char16_t c : line) {
        const TGlyph g = GetGlyph(c);
        if (previous != 0) x += float(GetKerning(c, previous));
        // A letter pushed out of the int range by extreme kerning is far off any screen.
        if (g.character != 32 && draw && std::fabs(x) < 2e9f) {
            picture_.SetPosition(wxPoint(int32_t(x) + g.offsetX, int32_t(y) + g.offsetY));
            picture_.DrawPart(g.rect, opacity, uint32_t(color));
        }
        x += float(g.advance);
        previous = c;
    }
}

void TCFont::DrawText(const Matrix3& transform, const wxString& text, int32_t kind, int32_t anchorX,
                      int32_t anchorY, float opacity, int32_t color, bool transformGlyphs) {
    if (alias_.IsSet()) {
        // Resolve replaces the caller's colour with that of the last alias and returns a font that
        // is no alias, so this calls itself just once. The anchor is passed on untransformed,
        // since the inner call applies the transform.
        int32_t aliasColor = color;
        if (TCFont* font = Resolve(&aliasColor))
            font->DrawText(transform, text, kind, anchorX, anchorY, opacity, aliasColor, false);
        return;
    }
    float x = float(anchorX), y = float(anchorY);
    if (!transformGlyphs) {
        // The third component of 1 lets the translation of the matrix take part.
        const Vector3 p = transform.TransformVector(Vector3(x, y, 1));
        x = p.x;
        y = p.y;
    }
    if (trueType_) {
        TDeferredText* entry = nullptr;
        if (QueueMode()) {
            // The pointer holds only while nothing else joins the queue, as a growing vector moves
            // its entries.
            entry = &GetDeferredTexts().emplace_back();
            entry->transformGlyphs = transformGlyphs;
            entry->color = color;
            entry->opacity = opacity;
            entry->anchorX = x;
            entry->anchorY = y;
            entry->kind = kind;
            entry->transform = transform;
            entry->font = this;
            entry->text = text;
            // The advances at game size go along, so that the later pass can hand them to its
            // scaled font.
            entry->advances = trueType_->GetAdvances(text);
        }
        SetTextColor(*trueType_, color, opacity);
        const std::string utf8 = text.ToUtf8();
        // The centred half is an int division: at anchor 100 a width of 15 starts at 93 when
        // centred and at 85 when right aligned.
        const int32_t width = trueType_->GetShapedWidth(utf8.data(), utf8.data() + utf8.size());
        if (kind == TextAlignCentered)
            x -= float(width / 2);
        else if (kind == TextAlignRight)
            x -= float(width);
        if (entry)
            entry->positions.emplace_back(x, y);
        else
            trueType_->DrawText(x, y, utf8, 1.0f, nullptr, false, transformGlyphs ? &transform : nullptr,
                                nullptr, 0, nullptr);
        RestoreTextColor(*trueType_, *this);
        return;
    }
    PrepareBitmapAtlas();
    // Left-aligned text skips GetTextExtent, which would otherwise refresh the spacing that
    // GetKerning reads.
    letterSpacing_ = GetInt(XmlId::FontLetterSpacing);
    const std::vector<wxString> lines = SplitLines(text);
    std::vector<int32_t> widths;
    int32_t block = 0, unused = 0;
    if (kind != TextAlignLeft) {
        // Measuring the whole text gives the width of its widest line, which GetAlignedX gets
        // beside each line's own width.
        GetTextExtent(text, block, unused);
        for (const wxString& line : lines) {
            int32_t w = 0, h = 0;
            GetTextExtent(line, w, h);
            widths.push_back(w);
        }
    }
    TextRenderHost* host = GetTextRenderHost();
    // Nothing between here and FlushBatch may return early, or the batch would stay open.
    if (host) host->BeginBatch();
    const int32_t lineStep = lineHeight_ + GetInt(XmlId::VerticalLetterSpacing);
    for (size_t i = 0; i < lines.size(); ++i) {
        float pen = float(GetAlignedX(kind, int32_t(x), i < widths.size() ? widths[i] : 0, block));
        DrawBitmapLetters(lines[i], pen, y, opacity, color, true);
        y += float(lineStep);
    }
    if (host) host->FlushBatch();
}

void TCFont::DrawLines(const Matrix3& transform, const std::vector<wxString>& lines,
                       const std::vector<int32_t>& widths, int32_t kind, int32_t anchorX, int32_t anchorY,
                       float opacity, int32_t color, bool keepOnScreen, bool transformGlyphs,
                       const std::vector<FXTag*>* tags, const std::vector<int32_t>* lineStarts,
                       int32_t lineIndex) {
    TCFont* font = Resolve(&color);
    if (!font) return;
    float x = float(anchorX), y = float(anchorY);
    if (!transformGlyphs) {
        const Vector3 p = transform.TransformVector(Vector3(x, y, 1));
        x = p.x;
        y = p.y;
    }
    const TextDrawFlags& flags = GetTextDrawFlags();
    TextRenderHost* host = GetTextRenderHost();
    // The shifts apply one after another over all widths, and the left edge is checked last, so a
    // line too wide for the screen starts at 0. On a target 800 wide, left-aligned text at x 700
    // with a width of 150 moves to 650.
    if (host && flags.textMatrix.size() == 9 && flags.keepOnScreen && keepOnScreen) {
        const float sw = float(host->GetTargetWidth()), sh = float(host->GetTargetHeight());
        for (const int32_t width : widths) {
            const float w = float(width);
            if (kind == TextAlignLeft) {
                if (x + w > sw) x = sw - w;
                if (x < 0) x = 0;
            } else if (kind == TextAlignRight) {
                if (x > sw) x = sw;
                if (x - w < 0) x = w;
            } else if (kind == TextAlignCentered) {
                const float h = w / 2;
                if (x + h > sw) x = sw - h;
                if (x - h < 0) x = h;
            }
            if (y < 0) y = 0;
            if (y > sh) y = sh - float(font->GetLineHeight());
        }
    }
    // For an empty list max_element returns the end, which must not be dereferenced.
    const int32_t block = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int32_t vertical = font->GetInt(XmlId::VerticalLetterSpacing);
    auto widthOf = [&](size_t i) { return i < widths.size() ? widths[i] : 0; };
    auto selected = [&](size_t i) { return lineIndex == -1 || size_t(lineIndex) == i; };

    if (TFreetypeFont* trueType = font->trueType_.get()) {
        std::vector<TagRange> ranges;
        BuildTagRanges(ranges, tags);
        TDeferredText* entry = nullptr;
        if (QueueMode()) {
            entry = &GetDeferredTexts().emplace_back();
            entry->transformGlyphs = transformGlyphs;
            entry->color = color;
            entry->opacity = opacity;
            entry->anchorX = x;
            entry->anchorY = y;
            entry->lines = lines;
            if (lineStarts) entry->lineStarts = *lineStarts;
            if (tags) entry->tags = *tags;
            entry->kind = kind;
            entry->transform = transform;
            // The resolved font and not the alias, since the later pass reads font path and size
            // from it.
            entry->font = font;
            entry->lineIndex = lineIndex;
            entry->advances = trueType->GetLineAdvances(lines, &ranges, lineStarts);
        }
        SetTextColor(*trueType, color, opacity);
        const int32_t x0 = int32_t(std::lround(x));
        for (size_t i = 0; i < lines.size(); ++i) {
            // Line starts count characters in the whole text, so that the tag ranges can be
            // matched to a single line.
            const int32_t start = lineStarts && i < lineStarts->size() ? (*lineStarts)[i] : 0;
            const int32_t startX = GetAlignedX(kind, x0, widthOf(i), block);
            if (flags.multiresolution) {
                // Every line gets a position, even one that is not selected, because DrawEntry
                // pairs lines and positions by index.
                if (entry) entry->positions.emplace_back(float(startX), y);
            } else if (flags.runningGame && selected(i)) {
                trueType->DrawText(float(startX), y, lines[i].ToUtf8(), 1.0f, nullptr, true,
                                   transformGlyphs ? &transform : nullptr, &ranges, start, nullptr);
            }
            if (selected(i)) y += float(trueType->lineHeight + vertical);
        }
        RestoreTextColor(*trueType, *font);
        return;
    }
    font->PrepareBitmapAtlas();
    font->letterSpacing_ = font->GetInt(XmlId::FontLetterSpacing);
    if (host) host->BeginBatch();
    for (size_t i = 0; i < widths.size(); ++i) {
        float pen = float(GetAlignedX(kind, int32_t(x), widths[i], block));
        if (i < lines.size()) font->DrawBitmapLetters(lines[i], pen, y, opacity, color, selected(i));
        // Unselected lines are walked without drawing, and y stays at the anchor unless all lines
        // are wanted.
        if (lineIndex == -1) y += float(font->lineHeight_ + vertical);
    }
    if (host) host->FlushBatch();
}
