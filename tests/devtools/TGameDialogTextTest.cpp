// The choice box's text through the game fonts: markup laid out and wrapped into lines,
// measured and drawn line by line.
#include "devtools/TGameDialogText.h"

#include <gtest/gtest.h>

#include "tests/text/TextDrawingFixture.h"

namespace {

// Layout splits marked-up text into plain lines and a separate effects object that remembers the
// tags. Drawing joins the two again: a line is passed with its index and the effects, and the
// index decides which part of the tags applies. A font has to be loaded and selected before any of
// this gives a size. Drawn text is deferred, so tests flush it and then read the colours from the
// recorded draws.
class TGameDialogTextTest : public TextDrawingFixture {
protected:
    void SetUp() override {
        TextDrawingFixture::SetUp();
        GetTextDrawFlags().runningGame = true;
        font = TrueType("choices", 0xFFFFFF, 20);
        manager.LoadFonts({font});
        text.SelectFont(font);
    }
    // Nothing is put between the lines, so a match with the whole text proves that wrapping keeps
    // the spaces in the lines.
    static wxString Joined(const std::vector<wxString>& lines) {
        wxString all;
        for (const wxString& line : lines) all += line;
        return all;
    }

    TQelObjRef font;
    TGameDialogText text{manager};
};

} // namespace

TEST_F(TGameDialogTextTest, MarkupIsStrippedAndLongChoicesWrap) {
    std::vector<wxString> lines;
    auto effects = text.LayoutText(u"Take <#f00>the red key</#> now", 10000, lines);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(lines, std::vector<wxString>{u"Take the red key now"});

    std::vector<wxString> narrow;
    text.LayoutText(u"Take <#f00>the red key</#> now", 80, narrow);
    EXPECT_GT(narrow.size(), 1u);
    EXPECT_EQ(Joined(narrow), wxString(u"Take the red key now"));
    for (const wxString& line : narrow) {
        int32_t w = 0, h = 0;
        text.GetTextExtent(line, w, h);
        // A line may be wider than 80 only if it has no space, since a single word offers no place
        // to break.
        EXPECT_TRUE(w <= 80 || line.find(u' ') == wxString::npos) << WxStringToUtf8(line);
    }

    std::vector<wxString> broken;
    text.LayoutText(u"first<br/>second", 10000, broken);
    // The width of 10000 would fit both words on one line, so the break comes from the tag alone.
    EXPECT_EQ(broken, (std::vector<wxString>{u"first", u"second"}));
}

TEST_F(TGameDialogTextTest, MeasuresWithTheSelectedFontOnly) {
    int32_t w = 0, h = 0;
    text.GetTextExtent(u"Hello", w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(text.GetLineHeight(), 0);
    text.SelectFont(game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false)); // not loaded
    // w still holds the positive width of the first call, so the 0 must have been written by this
    // one.
    text.GetTextExtent(u"Hello", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(TGameDialogTextTest, LinesDrawWithTheirPartOfTheTags) {
    std::vector<wxString> lines;
    auto effects = text.LayoutText(u"<#f00>red</#><br/>plain", 10000, lines);
    ASSERT_EQ(lines.size(), 2u);
    // Whether any glyph of the drawn line came out red.
    auto drawsRed = [&](int32_t index, TTextEffects* with) {
        device.draws.clear();
        text.DrawTextLine(lines[size_t(std::min(index, 1))], index, with, {10, 10, 200, 30});
        // Until the deferred texts are flushed, the device has no glyph draws to search.
        DrawDeferredTexts();
        bool red = false;
        for (const RecordedDraw& d : device.draws)
            for (const auto& [name, value] : d.uniforms)
                if (name.ends_with("].color") && value.size() == 4 && value[0] == 1 && value[1] == 0) red = true;
        return red;
    };
    EXPECT_TRUE(drawsRed(0, effects.get()));
    EXPECT_FALSE(drawsRed(1, effects.get())) << "the second line starts after the colour's range";
    EXPECT_TRUE(drawsRed(7, effects.get())) << "past the last line: counted from the text's start";
    EXPECT_FALSE(drawsRed(1, nullptr));
    effects->Advance(0.5);
}
