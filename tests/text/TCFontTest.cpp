/*
 * Checks how game fonts measure, wrap and load, for bitmap letters, TrueType faces and aliases,
 * and how the font manager selects among them. Each test builds font objects in a game, wraps them
 * in a TCFont or loads them through the manager, and compares sizes, line lists or log text.
 * Widths are exact sums of letter widths, spacing and kerning, so a changed default in the font
 * fields shifts many expected numbers. Fonts report problems while being constructed, so a log
 * capture has to be created before the font it watches. The last test covers the alignment
 * arithmetic alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TFreetypeFont.h"
#include "text/TextAlignment.h"
#include "text/TextDrawFlags.h"

namespace {

// Collects what the fonts log while it lives.
class LogCapture {
public:
    LogCapture() : file_(tmpfile()), level_(GetLogLevel()) {
        SetLogFile(file_);
        SetLogLevel(LOG_INFO);
    }
    ~LogCapture() {
        // The logger has to let go of the file before it is closed, or a later message would be
        // written to a closed stream.
        SetLogFile(nullptr);
        SetLogLevel(level_);
        fclose(file_);
    }
    std::string Text() {
        std::string text(8192, '\0');
        // At most 8192 bytes come back; a longer log is cut off. The rewind also writes out
        // buffered messages and allows the stream to change from writing to reading.
        rewind(file_);
        text.resize(fread(text.data(), 1, text.size(), file_));
        return text;
    }

private:
    FILE* file_;
    int32_t level_;
};

class GameFontTest : public ::testing::Test {
protected:
    TQelObjRef Font(const char* name) {
        TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetName(TUtf8String(name));
        return font;
    }
    // Letters A (10 wide), B (12 wide) and C (200 wide), 16 high.
    TQelObjRef Bitmap(const char* name, const char* kerning = "") {
        // No sprite is set, so measuring rests on the rectangles alone. Letter spacing keeps its
        // default, which the expected widths below show to be -4.
        TQelObjRef font = Font(name);
        font.SetString(XmlId::FontAlphabet, wxString(u"ABC"), 0);
        font.SetRectList(XmlId::FontLetters,
                         {TRect(0, 0, 10, 16), TRect(10, 0, 12, 16), TRect(22, 0, 200, 16)}, 0);
        font.SetString(XmlId::FontKerning, Utf8ToWxString(kerning), 0);
        return font;
    }
    TQelObjRef TrueType(const char* name, const wxString& path) {
        TQelObjRef font = Font(name);
        font.SetBool(XmlId::FontTrueTypeFont, true, 0);
        font.SetPath(XmlId::FontTrueTypeFontPath, path, 0);
        font.SetFloat(XmlId::FontSize, 30, 0);
        // Without letter spacing a width is the plain sum of the glyph advances.
        font.SetInt(XmlId::FontLetterSpacing, 0, 0);
        return font;
    }
    static std::pair<int32_t, int32_t> Extent(TCFont& font, const wxString& text) {
        int32_t w = 0, h = 0;
        font.GetTextExtent(text, w, h);
        return {w, h};
    }

    // Members are destroyed in reverse order, so the manager and its fonts go before the game that
    // holds their objects.
    TQuelvarineGame game;
    TFontManager manager;
};

const wxString kCFontSans(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

TEST_F(GameFontTest, BitmapExtentsUseSpacingOrKerning) {
    TCFont plain(Bitmap("plain"), &manager);
    // 10 + 12 with the default spacing of -4 between the letters gives 18. In the kerned font the
    // pair's value replaces that spacing and is subtracted: 10 + 12 - 2 = 20.
    EXPECT_EQ(Extent(plain, u"AB"), std::make_pair(18, 16));
    TCFont kerned(Bitmap("kerned", "AB=2"), &manager);
    EXPECT_EQ(Extent(kerned, u"AB"), std::make_pair(20, 16));
    TCFont single(Bitmap("single", "A=1"), &manager);
    // A one-letter key applies after each A, whatever letter follows.
    EXPECT_EQ(Extent(single, u"AAB").first, 10 - 1 + 10 - 1 + 12);
    // One break for CR LF, two for two line feeds; vertical spacing 3 between lines.
    EXPECT_EQ(Extent(plain, u"A\r\nB"), std::make_pair(12, 16 + 19));
    EXPECT_EQ(Extent(plain, u"A\n\nB"), std::make_pair(12, 16 + 19 + 19));
    // Unknown characters measure as the space (FontSpaceWidth 10).
    EXPECT_EQ(Extent(plain, u"?"), std::make_pair(10, 16));
    // A wide letter keeps its advance instead of wrapping around in 8 bits.
    EXPECT_EQ(plain.GetAdvance(u'C'), 200);
    EXPECT_EQ(plain.GetLineHeight(), 16 + 3);
}

TEST_F(GameFontTest, ReadsKerningTexts) {
    LogCapture log;
    TCFont pairs(Bitmap("pairs", "AV=3|To=2"), &manager);
    // A pair's key holds the second character in the upper 16 bits and the first in the lower; a
    // one-letter key leaves the upper half zero. Swapping the halves would kern VA instead of AV.
    const std::map<uint32_t, int32_t> expected{{u'V' * 65536u + u'A', 3}, {u'o' * 65536u + u'T', 2}};
    EXPECT_EQ(pairs.GetKerningTable(), expected);
    TCFont skipped(Bitmap("skipped", "A=1|xyz=2"), &manager);
    EXPECT_EQ(skipped.GetKerningTable(), (std::map<uint32_t, int32_t>{{u'A', 1}}));
    // The two mistakes weigh differently: a key of three letters costs just its own entry, while
    // an entry without a value discards the whole table, including the valid AV=3.
    TCFont ignored(Bitmap("ignored", "AV=3|B"), &manager);
    EXPECT_TRUE(ignored.GetKerningTable().empty());
    const std::string text = log.Text();
    EXPECT_NE(text.find("Invalid kerning value in font 'skipped' (id: "), std::string::npos) << text;
    EXPECT_NE(text.find("for 'xyz=2'."), std::string::npos) << text;
    EXPECT_NE(text.find("Invalid kerning for font 'ignored' (id: "), std::string::npos) << text;
}

// Kerning values from the project reach the ends of the int range: widths saturate there
// instead of wrapping around, and lines still break where the wide pairs are.
TEST_F(GameFontTest, ExtremeKerningSaturatesWidths) {
    // Negative kerning widens, so 10 + 2147483647 + 12 passes INT32_MAX and stays there. The value
    // 2147483648 is one beyond the int range and widens in the same way. Large positive kerning
    // would make the sum negative, and the width stops at 0.
    const struct {
        const char* kerning;
        const char16_t* text;
        int32_t width;
    } cases[] = {
        {"AB=-2147483647", u"AB", INT32_MAX},     {"AB=2147483648", u"AB", INT32_MAX},
        {"AB=-2147483647", u"ABABAB", INT32_MAX}, {"AB=2147483647", u"ABABAB", 0},
        {"A=-2147483647", u"AAAA", INT32_MAX},
    };
    for (const auto& c : cases) {
        TCFont font(Bitmap("extreme", c.kerning), &manager);
        EXPECT_EQ(Extent(font, c.text).first, c.width) << c.kerning << " " << wxString(c.text).ToUtf8();
    }
    TCFont wide(Bitmap("wide", "AB=-2147483647"), &manager);
    std::vector<wxString> lines;
    // Each word alone is far wider than the limit of 100, yet it stays whole and the break falls
    // at the space.
    wide.WrapTextToWidth(u"AB AB", lines, 100, true);
    EXPECT_EQ(lines, (std::vector<wxString>{u"AB", u"AB"}));
}

TEST_F(GameFontTest, ReportsAlphabetMismatchAndEmptyFonts) {
    LogCapture log;
    TQelObjRef object = Bitmap("short");
    object.SetString(XmlId::FontAlphabet, wxString(u"ABCD"), 0);
    TCFont font(object, &manager);
    // D has no rectangle, so it gets the space width of 10.
    EXPECT_EQ(font.GetAdvance(u'D'), 10) << "falls back to the space";
    TQelObjRef empty = Font("empty");
    TCFont none(empty, &manager);
    // With no letters the height is 0, and only the vertical spacing of 3 remains.
    EXPECT_EQ(none.GetLineHeight(), 3);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Alphabet has 4 characters, but there are 3 characters in the font picture."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Font 'empty' (id: "), std::string::npos) << text;
}

TEST_F(GameFontTest, WrapsBitmapTextAtSpaces) {
    TCFont font(Bitmap("wrap"), &manager);
    // "AB" is 18 wide, "AB " 24, "AB BA" 42.
    const struct {
        // A limit of -1 turns wrapping off but still splits at line breaks. CR LF counts as one
        // break, and the blank line between two line feeds is dropped. A word without spaces is
        // never cut, even when it exceeds the limit, and empty text still yields one empty line.
        const char16_t* text;
        int32_t limit;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"AB BA AB", 42, {u"AB", u"BA AB"}},
        {u"AB BA AB", 30, {u"AB", u"BA", u"AB"}},
        {u"AB BA AB", -1, {u"AB BA AB"}},
        {u"ABABABAB", 20, {u"ABABABAB"}},
        {u"AB\r\nBA\n\nA", -1, {u"AB", u"BA", u"A"}},
        {u"", 10, {u""}},
    };
    for (const auto& c : cases) {
        std::vector<wxString> lines;
        font.WrapTextToWidth(c.text, lines, c.limit, true);
        ASSERT_EQ(lines.size(), c.lines.size()) << wxString(c.text).ToUtf8() << " at " << c.limit;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << wxString(c.text).ToUtf8() << " at " << c.limit;
    }
}

TEST_F(GameFontTest, BuildsTheBitmapAtlasFromTrimmedLetters) {
    // letters.png, 48 x 10: letter A opaque at x 3-6, y 2-7 of (0, 0, 10, 10); B fills
    // x 12-17 of (10, 0, 10, 10); C (20, 0, 20, 10) is empty; x 40-47 is opaque outside all
    // letters; a fourth rectangle reaches far outside the picture.
    TQelObjRef object = Font("letters");
    object.SetSprite(XmlId::FontSprite, TSprite(wxString(u"" QEL_TEST_DATA "/text/letters.png")), 0);
    object.SetString(XmlId::FontAlphabet, wxString(u"ABCD"), 0);
    object.SetRectList(
        XmlId::FontLetters,
        {TRect(0, 0, 10, 10), TRect(10, 0, 10, 10), TRect(20, 0, 20, 10), TRect(44, 5, 5000, 5000)}, 0);
    TCFont font(object, &manager);
    // Trimming happens here: A shrinks to columns 3-6 and rows 2-7, so its offset is (3, 2) and
    // its size 4 x 6. The fourth rectangle starts at (44, 5) in a 48 x 10 picture, which leaves 4
    // x 5.
    font.PrepareBitmapAtlas();
    const TGlyph a = font.GetGlyph(u'A'), b = font.GetGlyph(u'B'), c = font.GetGlyph(u'C'),
                 d = font.GetGlyph(u'D');
    EXPECT_EQ(std::make_pair(a.offsetX, a.offsetY), std::make_pair(3, 2));
    EXPECT_EQ(std::make_pair(a.rect.width, a.rect.height), std::make_pair(4, 6));
    EXPECT_EQ(a.advance, 10) << "the advance stays the untrimmed width";
    EXPECT_EQ(std::make_pair(b.offsetX, b.rect.width), std::make_pair(2, 6));
    EXPECT_EQ(c.rect.width, 0);
    EXPECT_EQ(std::make_pair(d.rect.width, d.rect.height), std::make_pair(4, 5)) << "clipped to the picture";
    EXPECT_EQ(d.offsetX, 0);
    const TPictureIO& atlas = font.GetPicture();
    ASSERT_NE(atlas.GetPixels(), nullptr);
    ASSERT_EQ(atlas.GetPixelWidth(), 512);
    int64_t opaque = 0;
    for (int64_t i = 0; i < int64_t(512) * atlas.GetPixelHeight(); ++i)
        opaque += atlas.GetPixels()[i * 4 + 3] != 0;
    // 24 + 60 + 20 = 104 pixels. Copying the opaque columns 40-43, which belong to no letter,
    // would raise the count.
    EXPECT_EQ(opaque, 4 * 6 + 6 * 10 + 4 * 5) << "only letter pixels, the rest zero";
    EXPECT_EQ(font.GetAtlasHeight(), 10);
}

TEST_F(GameFontTest, TrueTypeFontMeasuresAndWraps) {
    TCFont font(TrueType("sans", kCFontSans), &manager);
    ASSERT_NE(font.GetTrueTypeFont(), nullptr);
    TFreetypeFont& face = *font.GetTrueTypeFont();
    EXPECT_TRUE(face.metricsFrozen);
    EXPECT_GT(face.lineHeight, 30);
    const int32_t a = face.GetGlyph('A').advance, b = face.GetGlyph('B').advance;
    // Unlike a bitmap font, a TrueType font measures the text as one line: the widths on both
    // sides of the line feed are added, and the height is a single line plus the vertical spacing
    // of 3.
    EXPECT_EQ(Extent(font, u"A\nB"), std::make_pair(a + b, face.lineHeight + 3));
    const int32_t space = face.GetGlyph(' ').advance;
    std::vector<wxString> kept, dropped;
    // The limit equals the width of "AB AB", yet the words are not joined on one line. The last
    // argument decides whether the space at a break stays at the end of the line; the bitmap cases
    // pass true as well and get no such space.
    font.WrapTextToWidth(u"AB AB AB", kept, 2 * (a + b) + space, true);
    font.WrapTextToWidth(u"AB AB AB", dropped, 2 * (a + b) + space, false);
    EXPECT_EQ(kept, (std::vector<wxString>{u"AB ", u"AB ", u"AB"}));
    EXPECT_EQ(dropped, (std::vector<wxString>{u"AB", u"AB", u"AB"}));
    std::vector<wxString> breaks;
    font.WrapTextToWidth(u"A\r\nB", breaks, -1, false);
    // Here CR and LF each break the line, which gives an empty line between A and B, whereas
    // bitmap wrapping treats them as one.
    EXPECT_EQ(breaks, (std::vector<wxString>{u"A", u"", u"B"}));
}

TEST_F(GameFontTest, MissingTrueTypeFileIsReportedAndMeasuresZero) {
    LogCapture log;
    TQelObjRef object = TrueType("gone", u"/nonexistent/gone.ttf");
    TCFont font(object, &manager);
    EXPECT_EQ(Extent(font, u"Hello").first, 0);
    // Setting a field notifies the font's listener.
    object.SetFloat(XmlId::FontSize, 20, 0);
    const std::string text = log.Text();
    size_t count = 0;
    for (size_t at = text.find("Failed to create Freetype font 'gone'"); at != std::string::npos;
         at = text.find("Failed to create Freetype font 'gone'", at + 1))
        ++count;
    // One report comes from construction and one from the reload that the size change triggers;
    // measuring adds none.
    EXPECT_EQ(count, 2u) << text;
    EXPECT_NE(text.find("with font file '"), std::string::npos);
}

TEST_F(GameFontTest, FieldChangeReloadsTheFace) {
    TQelObjRef object = TrueType("resized", kCFontSans);
    TCFont font(object, &manager);
    const int32_t before = Extent(font, u"Hello").first;
    object.SetFloat(XmlId::FontSize, 60, 0);
    // Doubling the size need not double the width exactly, because advances are whole pixels, so a
    // factor of 1.5 is enough.
    EXPECT_GT(Extent(font, u"Hello").first, before * 3 / 2);
}

TEST_F(GameFontTest, AliasesMeasureThroughTheManager) {
    TQelObjRef target = Bitmap("target");
    TQelObjRef alias = Font("alias");
    alias.StoreLink(XmlId::FontFont, target, false, false);
    // The target is left out on purpose. Until it is loaded the alias measures zero and wraps to
    // no lines at all; afterwards the same alias object works, so the link is resolved at use and
    // not at load.
    manager.LoadFonts({alias});
    TCFont* aliasFont = manager.FindFont(alias);
    ASSERT_NE(aliasFont, nullptr);
    EXPECT_TRUE(aliasFont->IsAlias());
    EXPECT_EQ(Extent(*aliasFont, u"AB"), std::make_pair(0, 0));
    EXPECT_EQ(aliasFont->GetLineHeight(), 0);
    std::vector<wxString> lines;
    aliasFont->WrapTextToWidth(u"AB", lines, -1, false);
    EXPECT_TRUE(lines.empty());
    manager.LoadFonts({target});
    EXPECT_EQ(Extent(*aliasFont, u"AB"), std::make_pair(18, 16));
}

TEST_F(GameFontTest, ManagerSelectsByObjectAndIndex) {
    int32_t index = 0;
    manager.SelectFontByIndex(index);
    EXPECT_EQ(manager.GetCurrentFont(), nullptr);
    int32_t w = 5, h = 5;
    manager.GetTextExtent(u"AB", w, h);
    // The outputs are overwritten even without a current font; the 5s must not survive.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(0, 0));
    EXPECT_EQ(manager.GetLineHeight(), 0);

    const std::vector<TQelObjRef> objects{Bitmap("a"), Bitmap("b"), Bitmap("c")};
    manager.LoadFonts(objects);
    EXPECT_EQ(manager.GetCurrentFont(), nullptr) << "loading selects nothing";
    // The index wraps in both directions over three fonts and is written back: 4 becomes 1 and -1
    // becomes 2. The last case leaves the third font selected, which the comparison with
    // objects[2] after the second load depends on.
    for (const auto& [given, normalised] : {std::pair{4, 1}, {-1, 2}, {2, 2}}) {
        index = given;
        manager.SelectFontByIndex(index);
        EXPECT_EQ(index, normalised);
        EXPECT_EQ(manager.GetCurrentFont(), manager.FindFont(objects[size_t(normalised)]));
    }
    TCFont* before = manager.GetCurrentFont();
    // Loading the same objects again adds three more fonts instead of replacing the old ones, so
    // the selected pointer stays valid.
    manager.LoadFonts(objects);
    EXPECT_EQ(manager.GetFontCount(), 6);
    EXPECT_EQ(manager.GetCurrentFont(), before) << "a second load keeps the selection";
    EXPECT_NE(manager.FindFont(objects[2]), before) << "ids map to the newer fonts";

    const TQelObjRef extra = Bitmap("extra");
    // With false an unloaded font clears the selection; with true it is loaded first and then
    // selected.
    manager.SelectFont(extra, false);
    EXPECT_EQ(manager.GetCurrentFont(), nullptr);
    manager.SelectFont(extra, true);
    ASSERT_NE(manager.GetCurrentFont(), nullptr);
    EXPECT_EQ(manager.FindFont(extra), manager.GetCurrentFont());

    std::vector<wxString> lines{u"AB", u"AB BA AB", u"B"};
    manager.WrapLines(lines, 30);
    EXPECT_EQ(lines, (std::vector<wxString>{u"AB", u"AB", u"BA", u"AB", u"B"}));
    // Wrapping works in place, and repeating it changes nothing because each piece already fits.
    manager.WrapLines(lines, 30);
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(GameFontTest, TextSignalsAnswerTheirNumberAndTheSubtitleChoosesItsFont) {
    const std::vector<TQelObjRef> objects{Bitmap("a"), Bitmap("b")};
    manager.LoadFonts(objects);
    TSignal subtitle;
    subtitle.type = TFontManager::kDrawSubtitleSignal;
    subtitle.text = u"AB\nBA";
    subtitle.value1 = 50;
    subtitle.value2 = 40;
    subtitle.value3 = objects[1].GetId().id;
    TSignal reply;
    // Set to a value that no handler answers with, so the check shows that the reply was written.
    reply.type = 99;
    manager.OnSignal(subtitle, reply);
    EXPECT_EQ(reply.type, TFontManager::kDrawSubtitleSignal);
    EXPECT_EQ(manager.GetCurrentFont(), manager.FindFont(objects[1])) << "the subtitle's font stays current";
    EXPECT_TRUE(GetTextDrawFlags().keepOnScreen) << "the switch is restored";

    subtitle.value3 = 123456;
    manager.OnSignal(subtitle, reply);
    EXPECT_EQ(manager.GetCurrentFont(), nullptr) << "an unknown font id leaves none";

    TSignal text;
    text.type = TFontManager::kDrawTextSignal;
    text.text = u"AB";
    // No font is current at this point, and the signal is still answered with its own number. An
    // unknown signal gets 0.
    manager.OnSignal(text, reply);
    EXPECT_EQ(reply.type, TFontManager::kDrawTextSignal);
    text.type = 1234;
    manager.OnSignal(text, reply);
    EXPECT_EQ(reply.type, 0);
}

TEST(TextAlignment, StartsLinesByKind) {
    // Halves are whole numbers. For a block of 9 the half is 4: a left line around centre 10
    // starts at 10 - 4 = 6, and a right one at 10 + 4 - 5 = 9. A line of 7 centred in a block of 4
    // overhangs it by 1.5 on each side, which comes out as -2. The unknown kind 6 gives 0 whatever
    // x is.
    const struct {
        int32_t kind, x, line, block, start;
    } cases[] = {
        {TextAlignLeft, 7, 5, 9, 7},
        {TextAlignRight, 7, 5, 9, 2},
        {TextAlignCentered, 0, 5, 9, -2},
        {TextAlignLeftWithCenterPos, 10, 5, 9, 6},
        {TextAlignRightWithCenterPos, 10, 5, 9, 9},
        {TextAlignCenteredWithLeftPos, 0, 7, 4, -2},
        {6, 10, 5, 9, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAlignedX(c.kind, c.x, c.line, c.block), c.start) << "kind " << c.kind;
}

} // namespace
