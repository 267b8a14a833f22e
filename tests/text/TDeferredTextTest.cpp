#include <gtest/gtest.h>

#include "tests/platform/LogRecorder.h"
#include "tests/text/TextDrawingFixture.h"
#include "text/TextAlignment.h"
#include "text/markup/HoverTag.h"

namespace {

class DeferredTextTest : public TextDrawingFixture {
protected:
    void SetUp() override {
        TextDrawingFixture::SetUp();
        GetTextDrawFlags().multiresolution = true;
        GetTextDrawFlags().runningGame = true;
        // A window 1920 wide shows the 960-wide game at x 0.
        host.output = TRect(0, 0, 1920, 1080);
        host.gameWidth = 960;
    }
    // Passes with nothing queued until the cache is empty; -1 if it never empties.
    static int32_t PassesUntilEmpty(int32_t limit) {
        for (int32_t pass = 1; pass <= limit; ++pass) {
            DrawDeferredTexts();
            if (GetScaledFontKeys().empty()) return pass;
        }
        return -1;
    }
};

} // namespace

TEST_F(DeferredTextTest, FontsAreRasterisedAtTheWindowScaleAndShared) {
    TCFont white(TrueType("white", 0xffffff), &manager);
    TCFont red(TrueType("red", 0x0000ff), &manager);
    white.DrawText(identity, u"Hi", TextAlignLeft, 10, 20, 1.0f, -1, false);
    red.DrawText(identity, u"Hi", TextAlignLeft, 10, 60, 1.0f, -1, false);
    EXPECT_TRUE(device.draws.empty());
    DrawDeferredTexts();
    // Path as the engine stores it, the scaled size, the border letter and the unscaled border size.
    EXPECT_EQ(GetScaledFontKeys(),
              (std::vector<std::string>{"\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf_40.0_n_2.0"}));
    ASSERT_EQ(TextDraws().size(), 2u);
    // Drawn through the window transform: x scaled by 2.
    EXPECT_EQ(TextDraws()[0].uniforms.at("mvp_mat")[0], 2.0f);
    // The second entry (no colour of its own) draws in the colour the first left behind.
    EXPECT_EQ(TextDraws()[1].Uniform("color", 2), 1.0f);
    EXPECT_TRUE(GetDeferredTexts().empty());
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.restores, 1);
}

TEST_F(DeferredTextTest, SelectedLineDrawsAtItsRecordedPosition) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    {
        // The caller's vectors end before the pass: the entry keeps its own copies.
        const std::vector<wxString> lines{u"first", u"second", u"third"};
        const std::vector<int32_t> widths{50, 60, 50}, starts{0, 6, 13};
        font.DrawLines(identity, lines, widths, TextAlignLeft, 100, 200, 1.0f, -1, false, false, nullptr,
                       &starts, 1);
    }
    ASSERT_EQ(GetDeferredTexts().size(), 1u);
    const TDeferredText& entry = GetDeferredTexts()[0];
    ASSERT_EQ(entry.positions.size(), 3u);
    EXPECT_EQ(entry.positions[1], std::make_pair(100.0f, 200.0f));
    EXPECT_EQ(entry.lineStarts, (std::vector<int32_t>{0, 6, 13}));
    DrawDeferredTexts();
    ASSERT_EQ(TextDraws().size(), 1u);
    // Six glyphs of "second".
    EXPECT_EQ(TextDraws()[0].count, 6 * 6);
}

TEST_F(DeferredTextTest, UnusedScaledFontsAgeOutAfter499Passes) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    font.DrawText(identity, u"A", TextAlignLeft, 0, 0, 1.0f, -1, false);
    DrawDeferredTexts();
    ASSERT_EQ(GetScaledFontKeys().size(), 1u);
    EXPECT_EQ(PassesUntilEmpty(600), 499);
}

TEST_F(DeferredTextTest, UnloadableFontIsLoggedEachPassAndSkipped) {
    TQelObjRef broken = TrueType("broken", 0xffffff);
    TCFont good(TrueType("good", 0xffffff), &manager);
    TCFont bad(broken, &manager);
    // The game font loaded; the file is gone by the time the pass scales it.
    broken.SetPath(XmlId::FontTrueTypeFontPath, u"/nonexistent/font.ttf", 0);
    LogRecorder log(LOG_ERROR);
    for (int pass = 0; pass < 2; ++pass) {
        GetDeferredTexts().push_back({});
        GetDeferredTexts().back().font = &bad;
        GetDeferredTexts().back().text = u"x";
        GetDeferredTexts().back().positions = {{0, 0}};
        good.DrawText(identity, u"A", TextAlignLeft, 0, 0, 1.0f, -1, false);
        DrawDeferredTexts();
    }
    EXPECT_EQ(TextDraws().size(), 2u);
    const std::string line =
        "Failed to create Freetype font 'broken' (id: " + std::to_string(broken.GetId().id) +
        ") with font file '\\nonexistent\\font.ttf'";
    std::vector<std::string> failures;
    for (const std::string& l : log.Lines())
        if (l.rfind("Failed", 0) == 0) failures.push_back(l);
    EXPECT_EQ(failures, (std::vector<std::string>{line, line}));
}

TEST_F(DeferredTextTest, HoverRectanglesLandInGameCoordinates) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    HoverTag hover(nullptr);
    hover.start = 0;
    hover.end = 2;
    std::vector<FXTag*> tags{&hover};
    font.DrawLines(identity, {u"ab"}, {20}, TextAlignLeft, 100, 50, 1.0f, -1, false, false, &tags, nullptr,
                   -1);
    DrawDeferredTexts();
    // Laid out at twice the size, mapped to the window and back through the inverse.
    EXPECT_NEAR(hover.x, 100, 2);
    EXPECT_GT(hover.y, 50);
    EXPECT_LT(hover.y, 50 + 20);
    EXPECT_GT(hover.width, 5);
    EXPECT_LT(hover.width, 30);
}
