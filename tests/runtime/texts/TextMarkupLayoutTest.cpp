/*
 * Feeds short marked-up strings to the text layout and compares what comes back: the plain text,
 * the tags with their ranges, the break positions and the wrapped lines. Lay makes the call and
 * gathers its outputs in one Layout; the tests then cast the tags to the type their markup asks
 * for, so the order of tags in the source matters. Wrapping needs both a width and a font manager,
 * and one test builds a real font to get them. The text prefix is state shared between tests, so
 * the test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "tests/platform/LogRecorder.h"
#include "text/TFontManager.h"
#include "text/markup/ColorTag.h"
#include "text/markup/HoverTag.h"
#include "text/markup/SubfontTag.h"
#include "text/markup/TransitionTag.h"

namespace {

// The outputs of one layout call. The tags are owned here, so references taken from them last only
// as long as the Layout does.
struct Layout {
    std::vector<std::unique_ptr<FXTag>> tags;
    std::vector<int32_t> breaks;
    std::vector<wxString> lines;
    wxString text;
};

// The default width of -1 and the null font manager both switch wrapping off, so a test that
// passes only a source sees just the breaks written in its text.
Layout Lay(const std::u16string& source, int32_t wrapWidth = -1, const TFontManager* fonts = nullptr) {
    Layout l;
    // The text goes in as markup and comes out stripped, because the layout rewrites it in place;
    // it must be filled before the call.
    l.text = source;
    LayoutTaggedText(l.tags, l.breaks, l.text, l.lines, wrapWidth, fonts);
    return l;
}

// Expected place of one tag, with ends exclusive. The start and end count characters without line
// breaks, and the visible pair leaves out spaces as well: in "bold and italic" the last word is 9
// to 15, but 7 to 13 once the two spaces before it are taken off.
struct Range {
    uint32_t kind;
    int32_t start, end, visibleStart, visibleEnd;
};

} // namespace

TEST(TextMarkupLayoutTest, GrammarTable) {
    struct Case {
        std::u16string source;
        std::u16string plain;
        std::vector<Range> ranges;
    } cases[] = {
        {u"<b>bold</b> and <i>italic</i>", u"bold and italic",
         {{FXTag::kSubfont, 0, 4, 0, 4}, {FXTag::kSubfont, 9, 15, 7, 13}}},
        // Digits above 5 never open a tag, nor does a space, nor a "<" before the ">".
        {u"a<6>b", u"a<6>b", {}},
        {u"a < b > c", u"a < b > c", {}},
        {u"x<b<i>y", u"x<by", {{FXTag::kSubfont, 3, 4, 3, 4}}},
        {u"a<b", u"a<b", {}},
        // An unclosed colour covers the rest; a stray closing tag is dropped.
        {u"pre <#f00>red to the end</b>", u"pre red to the end", {{FXTag::kColor, 4, 18, 3, 14}}},
        // Overlapping tags close by name.
        {u"<b>1<i>2</b>3</i>", u"123", {{FXTag::kSubfont, 0, 2, 0, 2}, {FXTag::kSubfont, 1, 3, 1, 3}}},
        // Line breaks are not counted; a colour closes with "/#" whatever its value.
        {u"ab<br/><#123456>cd</#>", u"ab\ncd", {{FXTag::kColor, 2, 4, 2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WxStringToUtf8(c.source));
        Layout l = Lay(c.source);
        EXPECT_EQ(l.text, wxString(c.plain));
        // Stops the test on a wrong count, since the loop below indexes the tags by the expected
        // ranges.
        ASSERT_EQ(l.tags.size(), c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const FXTag& t = *l.tags[i];
            EXPECT_EQ(t.kind, c.ranges[i].kind);
            EXPECT_EQ(t.start, c.ranges[i].start);
            EXPECT_EQ(t.end, c.ranges[i].end);
            EXPECT_EQ(t.visibleStart, c.ranges[i].visibleStart);
            EXPECT_EQ(t.visibleEnd, c.ranges[i].visibleEnd);
        }
    }
}

TEST(TextMarkupLayoutTest, TagsReadTheirAttributesAndCoveredText) {
    Layout l = Lay(u"<i>it</i> <hc onClick>press</h> <h#00ff00>glow</h> <#f80>warm</#>");
    ASSERT_EQ(l.tags.size(), 4u);
    // The casts in this test are unchecked and rely on tags being stored in the order they open in
    // the source.
    EXPECT_EQ(static_cast<SubfontTag&>(*l.tags[0]).subFont, 1u);
    auto& click = static_cast<HoverTag&>(*l.tags[1]);
    EXPECT_EQ(click.inner, nullptr);
    EXPECT_EQ(click.clickHandler, "onClick");
    EXPECT_EQ(click.innerText, wxString(u"press"));
    // A hover tag with a colour keeps that colour as an inner tag with its own range. The plain
    // text is "it press glow warm", so the inner tag starts at 9.
    auto& glow = static_cast<HoverTag&>(*l.tags[2]);
    ASSERT_NE(glow.inner, nullptr);
    EXPECT_EQ(static_cast<ColorTag&>(*glow.inner).color, 0x00ff00u);
    EXPECT_EQ(glow.inner->start, 9);
    // Each short digit is doubled, so f80 becomes ff, 88, 00. Unlike the green above, which reads
    // the same from both ends, this value shows the byte order.
    EXPECT_EQ(static_cast<ColorTag&>(*l.tags[3]).color, 0x0088ffu); // red in the low byte
}

TEST(TextMarkupLayoutTest, LineBreaksAndPrefix) {
    // The prefix is put before the source, and its bold tag is never closed, so it has to cover
    // the whole text: 3 + 3 + 5 = 11 characters with the two breaks not counted.
    TextPrefix() = u"<b>";
    Layout l = Lay(u"one<br/>two\nthree");
    // Must be cleared before the next layout, or texts laid out by later tests would start with a
    // bold tag too.
    TextPrefix().clear();
    EXPECT_EQ(l.text, wxString(u"one\ntwo\nthree"));
    // Both the br tag and the plain newline count as breaks. Positions leave the newlines out: 3
    // after "one", 6 after "two".
    EXPECT_EQ(l.breaks, (std::vector<int32_t>{3, 6}));
    ASSERT_EQ(l.tags.size(), 1u);
    EXPECT_EQ(l.tags[0]->end, 11);
}

// A wrapped line ends where the next one starts; a tag across the wrap goes on in the next line.
TEST(TextMarkupLayoutTest, WrappedLinesBreakAndTagsContinue) {
    TQuelvarineGame game;
    const TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    font.SetBool(XmlId::FontTrueTypeFont, true, 0);
    font.SetPath(XmlId::FontTrueTypeFontPath, wxString(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                 0);
    font.SetFloat(XmlId::FontSize, 20, 0);
    TFontManager fonts;
    fonts.LoadFonts({font});
    fonts.SelectFont(font, false);
    // Without a selected font there is nothing to measure with, and the widths below would be
    // meaningless.
    ASSERT_NE(fonts.GetCurrentFont(), nullptr);
    int32_t fits = 0, tooLong = 0, h = 0;
    fonts.GetTextExtent(u"red apples ", fits, h);
    fonts.GetTextExtent(u"red apples and", tooLong, h);
    // Halfway between a piece that must fit and one that must not, so the wrap has to fall before
    // "and" without tying the test to exact glyph widths.
    const int32_t width = (fits + tooLong) / 2;
    const std::u16string source = u"<#f00>red apples and</#> pears<br/>plums";

    Layout wrapped = Lay(source, width, &fonts);
    EXPECT_EQ(wrapped.text, wxString(u"red apples and pears\nplums"));
    EXPECT_EQ(wrapped.lines, (std::vector<wxString>{u"red apples ", u"and pears", u"plums"}));
    // "red apples " has 11 characters, its trailing space included, and "and pears" adds 9 to
    // reach 20. The wrap at 11 puts no newline into the text; only the br tag does.
    EXPECT_EQ(wrapped.breaks, (std::vector<int32_t>{11, 20}));
    ASSERT_EQ(wrapped.tags.size(), 1u);
    EXPECT_EQ(wrapped.tags[0]->start, 0);
    // The colour still ends after "red apples and", 14 characters, although the wrap at 11 lies
    // inside it. It stays one tag and is not split per line.
    EXPECT_EQ(wrapped.tags[0]->end, 14);

    // Without a width, or without a font, only the text's own breaks count.
    const TFontManager* const withOrWithoutFont[] = {&fonts, nullptr};
    // Each pass takes away one of the two needs: first a font with no width, then a width with no
    // font.
    for (const TFontManager* with : withOrWithoutFont) {
        const Layout whole = Lay(source, with ? -1 : width, with);
        EXPECT_EQ(whole.lines, (std::vector<wxString>{u"red apples and pears", u"plums"}));
        EXPECT_EQ(whole.breaks, (std::vector<int32_t>{20}));
    }
}

TEST(TextMarkupLayoutTest, UnknownTagIsLoggedAndLeavesTextPlain) {
    // Has to exist before the layout runs to catch the lines it logs.
    LogRecorder log;
    Layout l = Lay(u"<wave>a</wave><w>b</w>");
    EXPECT_EQ(l.text, wxString(u"ab"));
    EXPECT_TRUE(l.tags.empty());
    // One line per unknown tag: the closing tag is dropped without being reported again.
    EXPECT_EQ(log.Matching("tag wave unknown").size(), 1u);
    EXPECT_EQ(log.Matching("tag w unknown").size(), 1u);
}

// The name is what a closing tag is matched by, so attributes and values are cut off. Both hover
// forms share h, and a colour is just the hash sign whatever its digits.
TEST(TextMarkupLayoutTest, NamesOfTags) {
    EXPECT_EQ(GetTagName(u"hc fn"), wxString(u"h"));
    EXPECT_EQ(GetTagName(u"#abc"), wxString(u"#"));
    EXPECT_EQ(GetTagName(u"f rainbow"), wxString(u"f"));
    EXPECT_EQ(GetTagName(u"t Fade d=2"), wxString(u"t"));
}

TEST(TextMarkupLayoutTest, SkipTransitionsEndsRunningOnesOnce) {
    Layout l = Lay(u"<t Fade d=2>abcd</t> <b>x</b>");
    auto& t = static_cast<TransitionTag&>(*l.tags[0]);
    // Set by hand because the expected end time depends on it: 4 segments at 0.25 plus the
    // duration of 2 gives 3.0.
    t.segmentCount = 4;
    EXPECT_TRUE(SkipTransitions(l.tags));
    EXPECT_FLOAT_EQ(t.time, 4 * 0.25f + 2.0f);
    EXPECT_EQ(t.highestRevealed, 99999);
    // The first call moved the transition to its end, so a second one finds nothing left to skip
    // and reports false.
    EXPECT_FALSE(SkipTransitions(l.tags));
}
