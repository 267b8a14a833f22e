// TDeferredText: the native-resolution text pass and its cache of scaled TrueType fonts.
#include "text/TDeferredText.h"

#include <memory>
#include <string>

#include "data/game/GameXmlIds.h"
#include "graphics/render/TextRenderHost.h"
#include "platform/MessageLog.h"
#include "text/TCFont.h"
#include "text/TFreetypeFont.h"
#include "text/markup/FXTag.h"
#include "text/markup/HoverTag.h"

namespace {

// Measuring these once settles line height and ascent of a new scaled font.
const char* const kDeferredReferenceAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?:.";
constexpr int32_t kIdlePassesKept = 500;

struct TScaledFont {
    std::unique_ptr<TFreetypeFont> font;
    std::string key;
    int32_t idlePasses = 0;
};

std::vector<TScaledFont>& ScaledFonts() {
    static std::vector<TScaledFont> fonts;
    return fonts;
}

// Text size and border size grow with s: a size of 20 at scale 1.5 is loaded as 30.
bool LoadScaled(TFreetypeFont& font, const TQelObjRef& o, float s) {
    return font.Load(o.GetPath(XmlId::FontTrueTypeFontPath), o.GetFloat(XmlId::FontSize) * s,
                     uint32_t(o.GetInt(XmlId::FontColor)), o.GetBool(XmlId::FontBorder),
                     o.GetFloat(XmlId::FontBorderSize) * s, uint32_t(o.GetInt(XmlId::FontBorderColor)),
                     o.GetBool(XmlId::FontShadow), o.GetPoint(XmlId::FontShadowOffset),
                     uint32_t(o.GetInt(XmlId::FontShadowColor)));
}

// The cached font of a game font at scale s; null (logged) when its file cannot be loaded.
TFreetypeFont* ScaledFont(const TCFont& source, float s) {
    const wxString path = source.GetPath(XmlId::FontTrueTypeFontPath);
    // The key holds the scaled size, so another output size leads to another cached font: size 20
    // gives 30 at scale 1.5 and 40 at scale 2.
    const std::string key =
        wxString::Format(u"%s_%g_%s_%g", path, double(source.GetFloat(XmlId::FontSize) * s),
                         source.GetBool(XmlId::FontBorder) ? u"y" : u"n",
                         double(source.GetFloat(XmlId::FontBorderSize)))
            .ToUtf8();
    for (TScaledFont& cached : ScaledFonts()) {
        if (cached.key == key) {
            cached.idlePasses = 0;
            return cached.font.get();
        }
    }
    auto font = std::make_unique<TFreetypeFont>();
    // A failure is not cached, so each later request tries the load and logs again.
    if (!LoadScaled(*font, source, s)) {
        QEL_LOG(LOG_ERROR, u"Failed to create Freetype font '%s' (id: %d) with font file '%s'",
                source.GetName().ToWxString(), source.GetId().id, path);
        return nullptr;
    }
    font->letterSpacing = source.GetInt(XmlId::FontLetterSpacing);
    font->metricsFrozen = false;
    font->GetTextWidth(kDeferredReferenceAlphabet);
    font->metricsFrozen = true;
    std::vector<TQelObjRef> subtypes;
    source.GetLinksSorted(XmlId::FontSubtypes, subtypes);
    for (const TQelObjRef& sub : subtypes) {
        auto subFont = std::make_unique<TFreetypeFont>();
        // Sub fonts keep the order used in the constructor of TCFont, and one that fails to load
        // keeps its slot.
        LoadScaled(*subFont, sub, s);
        font->subFonts.push_back(std::move(subFont));
    }
    ScaledFonts().push_back({std::move(font), key, 0});
    // The font itself lives on the heap, so this pointer survives growth of the list. It ends when
    // DrawDeferredTexts drops the font or ReleaseScaledFonts clears the cache.
    return ScaledFonts().back().font.get();
}

void DrawEntry(const TDeferredText& entry, TFreetypeFont& font, const Matrix3& base, float s) {
    if (entry.color != -1) {
        font.savedTextColor = font.textColor;
        font.textColor = uint32_t(entry.color);
    }
    font.opacity = entry.opacity;
    std::vector<TagRange> ranges;
    BuildTagRanges(ranges, entry.tags ? &*entry.tags : nullptr);
    // Without transformGlyphs the anchor already went through the entry's transform when the text
    // was queued; applying it again here would move the text twice.
    const Matrix3 transform = entry.transformGlyphs ? entry.transform.Multiply(base) : base;
    Matrix3 inverse = transform;
    inverse.Invert();
    // This hands out the address of a local matrix, hence the reset to null before the function
    // ends.
    HoverTag::SetHoverTransform(&inverse);
    // Makes up for the larger font, as base scales by s again: with s 2 and an entry scale of 1,
    // size 20 is loaded as 40, drawn at 0.5 and enlarged to 40 by base.
    const float scale = entry.scale / s;
    // Entries from DrawLines carry a list of lines, those from DrawText a single text.
    if (entry.lines) {
        const std::vector<wxString>& lines = *entry.lines;
        for (size_t j = 0; j < lines.size() && j < entry.positions.size(); ++j) {
            if (entry.lineIndex != -1 && size_t(entry.lineIndex) != j) continue;
            const int32_t start =
                entry.lineStarts && j < entry.lineStarts->size() ? (*entry.lineStarts)[j] : 0;
            font.DrawText(entry.positions[j].first, entry.positions[j].second, lines[j].ToUtf8(), scale,
                          nullptr, true, &transform, &ranges, start,
                          j < entry.advances.size() ? &entry.advances[j] : nullptr);
        }
    } else if (!entry.positions.empty()) {
        font.DrawText(entry.positions[0].first, entry.positions[0].second, entry.text.ToUtf8(), scale,
                      nullptr, false, &transform, &ranges, 0,
                      entry.advances.empty() ? nullptr : &entry.advances[0]);
    }
    HoverTag::SetHoverTransform(nullptr);
    font.savedTextColor = font.textColor;
    // The cached font serves later entries too, so the game font's own colour is put back.
    font.textColor = uint32_t(entry.font->GetInt(XmlId::FontColor));
}

} // namespace

std::vector<TDeferredText>& GetDeferredTexts() {
    static std::vector<TDeferredText> queue;
    return queue;
}

void ReleaseScaledFonts() {
    ScaledFonts().clear();
}

std::vector<std::string> GetScaledFontKeys() {
    std::vector<std::string> keys;
    for (const TScaledFont& cached : ScaledFonts())
        keys.push_back(cached.key);
    return keys;
}

// Without a host nothing is drawn, yet the queue is emptied and the cached fonts age.
void DrawDeferredTexts() {
    std::vector<TDeferredText>& queue = GetDeferredTexts();
    if (TextRenderHost* host = GetTextRenderHost()) {
        const TRect r = host->GetOutputRect();
        const int32_t gameWidth = host->GetGameWidth();
        // An output 1920 wide for a game 1280 wide gives 1.5.
        const float s = gameWidth > 0 ? float(r.width) / float(gameWidth) : 1.0f;
        host->SaveViewState();
        Matrix3 base = Matrix3::Scaling(s, s);
        // Elements 6 and 7 hold the shift: at scale 1.5, with the output starting at x 240, game x
        // 100 lands on 390.
        base.m[6] = float(r.x);
        base.m[7] = float(r.y);
        for (const TDeferredText& entry : queue) {
            // DrawEntry divides by s, so an output without width is skipped.
            if (!entry.font || s <= 0) continue;
            if (TFreetypeFont* font = ScaledFont(*entry.font, s)) DrawEntry(entry, *font, base, s);
        }
        host->RestoreViewState();
    }
    queue.clear();
    std::vector<TScaledFont>& fonts = ScaledFonts();
    for (TScaledFont& cached : fonts)
        ++cached.idlePasses;
    // ScaledFont sets the count to 0 and the same pass raises it to 1, so a font last used in pass
    // 1 is dropped at the end of pass 500.
    std::erase_if(fonts, [](const TScaledFont& cached) { return cached.idlePasses >= kIdlePassesKept; });
}
