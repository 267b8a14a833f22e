/*
 * Exercises one FreeType face directly: loading, measuring, shaping right-to-left runs, fitting
 * text to a width, placing the caret and filling the glyph atlas. A face is loaded first and then
 * gathers glyphs, line metrics and atlas space as characters are requested, so the order of calls
 * within a test matters. Text is UTF-8 and its positions are byte offsets, which is why an Arabic
 * letter counts as two. Exact widths depend on the installed DejaVu fonts. The player data mode is
 * global, so the tests that turn it on turn it off again at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "text/TFreetypeFont.h"

namespace {

// hb-shape --font-size=1920 --font-ppem=30 --font-funcs=ft: 1189, 1146 and 1609 in 26.6 units.
constexpr int32_t kArabicShapedWidth = 18 + 17 + 25;

const wxString kFreetypeFontSans(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

bool LoadSans(TFreetypeFont& font, float size, bool border = false) {
    return font.Load(kFreetypeFontSans, size, 0xffffff, border, 2.0f, 0, false, wxPoint(0, 0), 0xff000000);
}

TEST(TFreetypeFont, MissingFileLeavesFontUnloaded) {
    TFreetypeFont font;
    EXPECT_FALSE(font.Load(u"/nonexistent/none.ttf", 30, 0, false, 0, 0, false, wxPoint(0, 0), 0));
    EXPECT_FALSE(font.loaded);
    EXPECT_EQ(font.GetTextWidth("Hello"), 0);
    // An index of -1 marks a character without a glyph.
    EXPECT_EQ(font.GetGlyph('H').index, -1);
}

// Hinted advances are hb-shape's (--font-size=1920 --font-ppem=30) rounded to whole pixels:
// 1444, 1181, 533, 533, 1175 in 26.6 units.
TEST(TFreetypeFont, MeasuresLatinLikeTheShaper) {
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    // Each advance is rounded by itself: 1444 / 64 = 22.6 becomes 23 and 1181 / 64 = 18.5 becomes
    // 18, for a total of 75. Rounding only the sum, 4866 / 64, would give 76.
    EXPECT_EQ(font.GetTextWidth("Hello"), 23 + 18 + 8 + 8 + 18);
    EXPECT_EQ(font.lineHeight, 30);
    EXPECT_GT(font.ascent, 20);
}

TEST(TFreetypeFont, NewlineStartsALineAtTheLetterSpacing) {
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    font.letterSpacing = 2;
    const int32_t a = font.GetGlyph('a').advance, b = font.GetGlyph('b').advance;
    const int32_t i = font.GetGlyph('i').advance;
    EXPECT_EQ(font.GetTextWidth("ab\nii"), a + b + 4);
    // The result is the widest line. Each glyph is followed by the spacing of 2, and a line after
    // a line feed also begins with it, hence the leading 2. A carriage return has no advance of
    // its own but still adds the spacing.
    EXPECT_EQ(font.GetTextWidth("i\nab"), 2 + a + 2 + b + 2);
    EXPECT_EQ(font.GetTextWidth("\r"), 2);
    EXPECT_EQ(font.GetGlyph('\n').index, -1);
    EXPECT_EQ(font.GetRangeWidth("ii", "ii" + 1), i + 2);
}

TEST(TFreetypeFont, SpaceHasAdvanceButNoPixels) {
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    const GlyphInfo& space = font.GetGlyph(' ');
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(space.x0, 0);
    EXPECT_EQ(space.x1, 0);
    EXPECT_EQ(space.y1, 0);
    // The ascent grows with the glyphs loaded so far, and a space has no pixels to raise it.
    EXPECT_EQ(font.ascent, 0);
    const GlyphInfo& w = font.GetGlyph('W');
    EXPECT_GT(w.x1 - w.x0, 0);
    EXPECT_GT(w.y1 - w.y0, 0);
}

TEST(TFreetypeFont, SmallAtlasFillsUpAndFlagsIt) {
    TSpritePartTexture atlas;
    atlas.Create(64, 64);
    // Each part takes one extra pixel in both directions, so 63 x 63 uses up the whole 64 x 64
    // texture. A width of 0 then reports that there is no room.
    EXPECT_EQ(atlas.AddPart(63, 63, nullptr).width, 63);
    EXPECT_EQ(atlas.AddPart(1, 1, nullptr).width, 0);
    EXPECT_EQ(atlas.GetUsedArea(), 64 * 64);

    TFreetypeFont font;
    // The atlas size is set before loading so that the small texture is the one in use.
    font.atlasWidth = font.atlasHeight = 64;
    ASSERT_TRUE(LoadSans(font, 60));
    const int32_t width = font.GetTextWidth("WMWMWMWM");
    EXPECT_TRUE(font.atlasFull);
    // Glyphs without room still advance.
    EXPECT_EQ(width, 4 * (font.GetGlyph('W').advance + font.GetGlyph('M').advance));
    // The frame's check empties the atlas; the next glyph finds room again.
    font.CheckAtlas();
    EXPECT_FALSE(font.atlasFull);
    EXPECT_EQ(font.atlas.GetUsedArea(), 0);
    // A right edge above 0 shows that M was drawn into the atlas again and not merely measured.
    EXPECT_GT(font.GetGlyph('M').x1, 0);
    EXPECT_FALSE(font.atlasFull);
}

TEST(TFreetypeFont, MissingCharacterIsLoggedOnce) {
    TQuelvarine::SetPlayerDataMode(true);
    FILE* log = tmpfile();
    ASSERT_NE(log, nullptr);
    SetLogFile(log);
    const int32_t level = GetLogLevel();
    SetLogLevel(LOG_INFO);
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 20));
    // The bytes are U+E001, which is 57345 and has no glyph in this font. It is looked up three
    // times over two calls but reported once; the tab measures zero too, without a message.
    EXPECT_EQ(font.GetTextWidth("\xee\x80\x81\xee\x80\x81\t"), 0);
    EXPECT_EQ(font.GetTextWidth("\xee\x80\x81"), 0);
    SetLogLevel(level);
    SetLogFile(nullptr);
    std::string text(4096, '\0');
    rewind(log);
    text.resize(fread(text.data(), 1, text.size(), log));
    fclose(log);
    TQuelvarine::SetPlayerDataMode(false);
    size_t count = 0;
    for (size_t at = text.find("not in"); at != std::string::npos; at = text.find("not in", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << text;
    EXPECT_NE(text.find("warning: character \xee\x80\x81 / 57345 not in "), std::string::npos) << text;
}

TEST(TFreetypeFont, FitsTextToAWidth) {
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    const std::string text = "Hello world";
    // The result is an offset into the whole text, not a length: starting at 6, the two letters of
    // "wo" end at 8. A width of zero or less returns the start. An exact fit counts as fitting,
    // and a line feed ends the search before itself.
    EXPECT_EQ(font.FitText(text, 0, text.size(), 0), 0u);
    EXPECT_EQ(font.FitText(text, 3, text.size() - 3, -5), 3u);
    EXPECT_EQ(font.FitText(text, 0, text.size(), font.GetTextWidth("Hello")), 5u);
    EXPECT_EQ(font.FitText(text, 6, 5, font.GetTextWidth("wo")), 8u);
    EXPECT_EQ(font.FitText(text, 0, text.size(), 10000), text.size());
    const std::string lines = "ab\n";
    EXPECT_EQ(font.FitText(lines, 0, lines.size(), 10000), 2u);
}

TEST(TFreetypeFont, ShapesArabicRuns) {
    TQuelvarine::SetPlayerDataMode(true);
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    // "salam" in Arabic letters: joined forms are narrower than the isolated ones summed.
    const std::string arabic = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";
    const int32_t shaped = font.GetShapedWidth(arabic.data(), arabic.data() + arabic.size());
    // Four letters give three advances because lam and alef join into one glyph. Shaped advances
    // are cut down to whole pixels, not rounded: 1146 / 64 = 17.9 counts as 17.
    EXPECT_EQ(shaped, kArabicShapedWidth);
    const std::string mixed = "ab " + arabic;
    EXPECT_EQ(font.GetShapedWidth(mixed.data(), mixed.data() + mixed.size()),
              font.GetShapedWidth(mixed.data(), mixed.data() + 3) + shaped);
    // A right-to-left line gets no list of advances, since its glyphs do not match its characters
    // one to one.
    EXPECT_TRUE(font.GetAdvances(Utf8ToWxString(arabic))[0].empty());
    const std::vector<int32_t> advances = font.GetAdvances(u"ab")[0];
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_EQ(advances[0], font.GetGlyph('a').advance);
    TQuelvarine::SetPlayerDataMode(false);
}

TEST(TFreetypeFont, LineAdvancesFollowSubFontRanges) {
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    auto mono = std::make_unique<TFreetypeFont>();
    ASSERT_TRUE(mono->Load(u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 30, 0, false, 0, 0, false,
                           wxPoint(0, 0), 0));
    // Ownership moves to the font on the next line, so the plain pointer is taken first.
    TFreetypeFont* sub = mono.get();
    font.subFonts.push_back(std::move(mono));
    font.letterSpacing = 1;
    // The main font's letter spacing is added to glyphs from the sub-font as well.
    const int32_t i = font.GetGlyph('i').advance + 1, monoI = sub->GetGlyph('i').advance + 1;
    ASSERT_NE(i, monoI);
    // The range covers whole-text characters 3 and 4: the second line starts at index 2.
    const std::vector<TagRange> ranges{{3, 5, 0, 0, 0}};
    // The third line has no first index of its own; being right-to-left it yields an empty list
    // anyway.
    const std::vector<int32_t> firsts{0, 2};
    const auto advances = font.GetLineAdvances({u"ii", u"iiii", u"\u0627\u0628"}, &ranges, &firsts);
    ASSERT_EQ(advances.size(), 3u);
    EXPECT_EQ(advances[0], (std::vector<int32_t>{i, i}));
    EXPECT_EQ(advances[1], (std::vector<int32_t>{i, monoI, monoI, i}));
    EXPECT_TRUE(advances[2].empty());
}

TEST(TFreetypeFont, PlacesTheCaret) {
    TQuelvarine::SetPlayerDataMode(true);
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    const std::string latin = "Hello";
    EXPECT_EQ(font.GetCaretOffset(latin, 0, latin.size(), 0, nullptr), 0);
    EXPECT_EQ(font.GetCaretOffset(latin, 0, latin.size(), 2, nullptr), font.GetTextWidth("He"));
    EXPECT_EQ(font.GetCaretOffset(latin, 0, latin.size(), 5, nullptr), font.GetTextWidth("Hello"));
    const std::string mixed = "ab \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";
    std::vector<int32_t> edges;
    EXPECT_EQ(font.GetCaretOffset(mixed, 0, mixed.size(), 3, &edges), font.GetTextWidth("ab "));
    EXPECT_EQ(edges, (std::vector<int32_t>{0}));
    // Cleared so that the four edges counted below come from this call alone.
    edges.clear();
    const int64_t end = font.GetCaretOffset(mixed, 0, mixed.size(), int32_t(mixed.size()), &edges);
    // The logical end of a right-to-left run is its left edge, one pixel in.
    EXPECT_EQ(end, font.GetTextWidth("ab ") + 1);
    EXPECT_EQ(edges.size(), 4u);
    TQuelvarine::SetPlayerDataMode(false);
}

TEST(TFreetypeFont, FitsMixedDirectionText) {
    TQuelvarine::SetPlayerDataMode(true);
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 30));
    const std::string mixed = "ab \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";
    EXPECT_EQ(font.FitText(mixed, 0, mixed.size(), font.GetTextWidth("a")), 1u);
    EXPECT_EQ(font.FitText(mixed, 0, mixed.size(), font.GetTextWidth("ab ")), 3u)
        << "the Arabic run starts past the width";
    EXPECT_EQ(font.FitText(mixed, 0, mixed.size(), 100000), mixed.size());
    // 20 pixels reach into the Arabic run, which is 60 wide, so only part of its eight bytes fits.
    const size_t inside = font.FitText(mixed, 0, mixed.size(), font.GetTextWidth("ab ") + 20);
    EXPECT_GT(inside, 3u);
    EXPECT_LT(inside, mixed.size());
    TQuelvarine::SetPlayerDataMode(false);
}

TEST(TFreetypeFont, SharesFileBytesBetweenFontsOfOnePath) {
    // mkstemp replaces the X characters in place, so the name has to be a writable array.
    char name[] = "/tmp/qel_face_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string copy = std::string("cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ") + name;
    ASSERT_EQ(system(copy.c_str()), 0);
    const wxString path = Utf8ToWxString(name);
    {
        auto first = std::make_unique<TFreetypeFont>(path);
        ASSERT_TRUE(first->loaded);
        remove(name);
        // The second font takes the bytes already read, though the file is gone.
        TFreetypeFont second(path);
        EXPECT_TRUE(second.loaded);
        // Dropping the first user must not free the bytes, because the second font still loads
        // glyphs from them. Only the end of this block releases the last user.
        first.reset();
        EXPECT_GT(second.GetTextWidth("Hello"), 0);
    }
    // With the last user gone the bytes were freed, so the path is read again.
    TFreetypeFont third(path);
    EXPECT_FALSE(third.loaded);
}

TEST(TFreetypeFont, SurvivesMalformedAndAstralText) {
    TQuelvarine::SetPlayerDataMode(true);
    TFreetypeFont font;
    ASSERT_TRUE(LoadSans(font, 20));
    // In order: bytes that are not valid UTF-8, Arabic around a character beyond U+FFFF and
    // digits, a three-byte sequence cut after two, and a right-to-left letter followed by empty
    // lines.
    const std::string texts[] = {"\xff\xfe\xd8", "\xd8\xb3\xf0\x9f\x98\x80 12 \xd8\xa7", "a\xe2\x82",
                                 "\xd8\xb3\n\n"};
    for (const std::string& text : texts) {
        EXPECT_GE(font.GetTextWidth(text), 0);
        EXPECT_GE(font.GetShapedWidth(text.data(), text.data() + text.size()), 0);
        for (int32_t width : {1, 10, 1000}) {
            const size_t fit = font.FitText(text, 0, text.size(), width);
            EXPECT_LE(fit, text.size());
        }
        // Both the length and the caret run past the end of the text on purpose; the call only has
        // to return.
        for (int32_t caret = 0; caret <= int32_t(text.size()) + 2; ++caret)
            font.GetCaretOffset(text, 0, text.size() + 5, caret, nullptr);
        font.GetAdvances(Utf8ToWxString(text));
    }
    TQuelvarine::SetPlayerDataMode(false);
}

TEST(TFreetypeFont, FindsOnlyInstalledFamilies) {
    EXPECT_NE(FindSystemFont("DejaVu Sans").find("DejaVuSans.ttf"), std::string::npos);
    // An unknown family gives an empty path instead of a substitute font.
    EXPECT_EQ(FindSystemFont("No Such Family Here"), "");
}

} // namespace
