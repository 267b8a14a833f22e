/*
 * Draws single glyphs into a small atlas and reads the pixels back from the recorded texture, to
 * check what each colour channel holds. With a border, body and border must be told apart by R and
 * G; with subpixel coverage, alpha must follow from the other three channels. The font has to be
 * loaded and the glyph requested before the texture is read.
 */
#include <gtest/gtest.h>

#include "tests/graphics/render/RecordingDevice.h"
#include "text/TFreetypeFont.h"

namespace {

const wxString kGlyphAtlasSans(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

struct Channels {
    int64_t covered = 0;    // pixels with alpha
    int64_t bodyWithG = 0;  // body pixels (R > 0) whose G is set
    int64_t borderOnly = 0; // R 0, G = A > 0
    int64_t nonZeroOutside = 0;
};

// Goes over the whole atlas, four bytes per pixel with alpha last. The glyph's box excludes x1 and
// y1, and a pixel outside it counts as soon as one of its four bytes is set.
Channels Inspect(const RecTexture& texture, const GlyphInfo& glyph) {
    Channels result;
    for (int32_t y = 0; y < texture.height; ++y) {
        for (int32_t x = 0; x < texture.width; ++x) {
            const uint8_t* p = &texture.pixels[(size_t(y) * texture.width + size_t(x)) * 4];
            const bool inside = x >= glyph.x0 && x < glyph.x1 && y >= glyph.y0 && y < glyph.y1;
            if (!inside) {
                result.nonZeroOutside += (p[0] | p[1] | p[2] | p[3]) != 0;
                continue;
            }
            result.covered += p[3] != 0;
            result.bodyWithG += p[0] != 0 && p[1] != 0;
            result.borderOnly += p[0] == 0 && p[1] != 0 && p[1] == p[3];
        }
    }
    return result;
}

TEST(GlyphAtlas, KeepsBodyAndBorderApartInTheChannels) {
    RecordingDevice device;
    for (const bool border : {false, true}) {
        TFreetypeFont font;
        // Set before Load; 128 leaves room for the glyph and keeps the pixel loop short.
        font.atlasWidth = font.atlasHeight = 128;
        ASSERT_TRUE(font.Load(kGlyphAtlasSans, 40, 0xffffff, border, 3, 0, false, wxPoint(0, 0), 0));
        const GlyphInfo& glyph = font.GetGlyph('O');
        ASSERT_NE(font.atlas.GetTexture(), nullptr);
        const auto& texture = static_cast<const RecTexture&>(*font.atlas.GetTexture());
        const Channels c = Inspect(texture, glyph);
        EXPECT_GT(c.covered, 100) << border;
        EXPECT_EQ(c.nonZeroOutside, 0) << "the atlas starts zeroed; border " << border;
        if (border) {
            EXPECT_GT(c.borderOnly, 50);
            EXPECT_GT(glyph.x1 - glyph.x0, font.GetGlyph('O').advance - 2) << "the border widens the image";
        } else {
            EXPECT_EQ(c.bodyWithG, 0) << "without a border G stays 0 under the body";
            EXPECT_EQ(c.borderOnly, 0);
        }
    }
}

TEST(GlyphAtlas, SubpixelAlphaIsTheMeanOfItsThreeCoverages) {
    RecordingDevice device;
    TFreetypeFont font;
    // Like the atlas size, the mode is chosen before Load.
    font.subpixel = true;
    font.atlasWidth = font.atlasHeight = 128;
    ASSERT_TRUE(font.Load(kGlyphAtlasSans, 30, 0xffffff, false, 0, 0, false, wxPoint(0, 0), 0));
    const GlyphInfo& glyph = font.GetGlyph('W');
    ASSERT_GT(glyph.x1 - glyph.x0, 0);
    const auto& texture = static_cast<const RecTexture&>(*font.atlas.GetTexture());
    int64_t checked = 0;
    for (int32_t y = int32_t(glyph.y0); y < int32_t(glyph.y1); ++y) {
        for (int32_t x = int32_t(glyph.x0); x < int32_t(glyph.x1); ++x) {
            const uint8_t* p = &texture.pixels[(size_t(y) * texture.width + size_t(x)) * 4];
            // The division drops the remainder: coverages 10, 10 and 9 give 29 / 3 = 9. The sum is
            // taken as int, so three bytes cannot overflow it.
            EXPECT_EQ(p[3], (p[0] + p[1] + p[2]) / 3);
            checked += p[3] != 0;
        }
    }
    // Empty pixels satisfy the equation as well, since 0 = 0 / 3, so a blank image would pass
    // without this count.
    EXPECT_GT(checked, 50);
}

} // namespace
