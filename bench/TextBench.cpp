// Measuring and wrapping game texts through the game font against a bare shaping of the same
// lines; and how fast the glyph atlas fills.
#include <benchmark/benchmark.h>

#include <hb-ft.h>
#include <hb.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TFreetypeFont.h"

namespace {

// Times text work on one font file that has to exist at this path. Measuring with wrapping and
// bare shaping both go through the lines of MixedLines and report lines per second, so their rates
// can be set side by side. The atlas benchmark reports glyphs instead and loads the font again in
// each iteration.
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Builds 10,000 lines of twelve words with single spaces between them. The seed starts at 1 on
// each call, so separate callers get identical lines.
std::vector<wxString> MixedLines() {
    static const char16_t* const words[] = {u"The",  u"lighthouse", u"keeper", u"hid",   u"a",     u"brass",
                                            u"key",  u"under",      u"the",    u"third", u"stair", u"(42)",
                                            u"café", u"naïve",      u"déjà",   u"vu,",   u"said",  u"Zoë."};
    std::vector<wxString> lines;
    uint32_t seed = 1;
    for (int i = 0; i < 10000; ++i) {
        wxString line;
        for (int w = 0; w < 12; ++w) {
            // Unsigned arithmetic wraps at 2^32 by definition. The word comes from the upper bits
            // because the low bits of such a generator repeat quickly: the first seed is
            // 1103527590, shifted 16838, and 16838 % 18 = 8 picks "the".
            seed = seed * 1103515245u + 12345u;
            if (w) line.push_back(u' ');
            line += words[(seed >> 16) % (sizeof(words) / sizeof(words[0]))];
        }
        lines.push_back(line);
    }
    return lines;
}

void GameFontMeasureAndWrap(benchmark::State& state) {
    TQuelvarineGame game;
    TQelObjRef object = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    object.SetBool(XmlId::FontTrueTypeFont, true, 0);
    object.SetPath(XmlId::FontTrueTypeFontPath, Utf8ToWxString(kFontFile), 0);
    object.SetFloat(XmlId::FontSize, 24, 0);
    // Declared before the font that receives its address, so it is destroyed after the font.
    TFontManager manager;
    TCFont font(object, &manager);
    const std::vector<wxString> lines = MixedLines();
    for (auto _ : state) {
        int64_t total = 0;
        for (const wxString& line : lines) {
            int32_t w = 0, h = 0;
            font.GetTextExtent(line, w, h);
            std::vector<wxString> wrapped;
            font.WrapTextToWidth(line, wrapped, 300, false);
            // Both results go into the total, which DoNotOptimize then keeps alive.
            total += w + int64_t(wrapped.size());
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(GameFontMeasureAndWrap)->Unit(benchmark::kMillisecond);

void BareShape(benchmark::State& state) {
    hb_blob_t* blob = hb_blob_create_from_file(kFontFile);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    // HarfBuzz reports advances in the units of this scale, here 64 to a pixel: size 24 gives
    // 1536, and an advance of 640 means 10 pixels.
    hb_font_set_scale(font, 24 * 64, 24 * 64);
    const std::vector<wxString> lines = MixedLines();
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) {
        int64_t total = 0;
        for (const wxString& line : lines) {
            // After shaping, the buffer holds glyphs instead of text, so it has to be emptied
            // before the next line is added. Reusing one buffer saves creating one for each line.
            hb_buffer_clear_contents(buffer);
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(line.data()), int(line.size()), 0,
                                int(line.size()));
            // Clearing also dropped the direction, script and language. hb_shape needs a
            // direction, so they are worked out again from each line's text.
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned i = 0; i < count; ++i)
                total += positions[i].x_advance;
        }
        benchmark::DoNotOptimize(total);
    }
    // Each call gives up the reference this function holds; the font keeps its face, and the face
    // its blob, until the last reference is gone.
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(BareShape)->Unit(benchmark::kMillisecond);

// 2,000 distinct glyphs rasterised into a fresh atlas (no graphics device: packing and
// rasterisation only); a 2048-pixel atlas so that all of them find room.
void AtlasFill(benchmark::State& state) {
    TQuelvarine::SetPlayerDataMode(true);
    SetLogLevel(LOG_WARNING);
    for (auto _ : state) {
        TFreetypeFont font;
        font.atlasWidth = font.atlasHeight = 2048;
        font.Load(Utf8ToWxString(kFontFile), 20, 0xffffff, true, 2, 0, false, wxPoint(0, 0), 0);
        int32_t rendered = 0;
        // Starts at '!', just after the space, and counts only codes whose glyph index is not
        // negative. Codes without a glyph cost a call but do not count, and the second condition
        // ends the search at 0xFFFF.
        for (uint32_t code = 0x21; rendered < 2000 && code < 0x10000; ++code)
            if (font.GetGlyph(code).index >= 0) ++rendered;
        benchmark::DoNotOptimize(rendered);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(AtlasFill)->Unit(benchmark::kMillisecond);

} // namespace
