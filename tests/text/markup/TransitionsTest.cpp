/*
 * Checks what transitions and effects write into the glyph records at chosen times. The helpers
 * build a tag from attribute words, a test sets its time directly or through Advance, and
 * MarkupTestDrawing runs it over a line and gives the record of each glyph. Most transitions here
 * use LinearInOut, so the expected values follow from time by plain proportion. The easing
 * function is also tested by itself, with out-of-range kinds and times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/tweens/EaseFunctions.h"
#include "tests/text/markup/MarkupTestDrawing.h"
#include "text/markup/EffectTag.h"
#include "text/markup/TransitionTag.h"

namespace {

std::unique_ptr<TransitionTag> Transition(const std::u16string& words, int32_t start,
                                          const std::u16string& inner) {
    auto tag = std::make_unique<TransitionTag>();
    tag->start = start;
    tag->end = start + int32_t(inner.size());
    tag->innerText = inner;
    // The leading "t" stands where the tag's name would be. The inner text is set first because
    // the default stagger is worked out from it.
    tag->ParseAttributes(wxString(u"t " + words).Split(u' '));
    return tag;
}

std::unique_ptr<EffectTag> Effect(const std::u16string& words, int32_t start, const std::u16string& inner) {
    // Wiggle is only the starting kind; a word such as "rainbow" or "pulse" replaces it.
    auto tag = std::make_unique<EffectTag>(EffectTag::kWiggle);
    tag->start = start;
    tag->end = start + int32_t(inner.size());
    tag->innerText = inner;
    tag->ParseAttributes(wxString(u"f " + words).Split(u' '));
    return tag;
}

// Records the reveal reports for one test. The callback holds this object's address in a global
// list, so the object must not be copied or moved, and the destructor empties the whole list
// before that address becomes invalid.
struct ListenerScope {
    std::vector<int32_t> heard;
    ListenerScope() {
        TextTransitionListeners().push_back([this](int32_t n) { heard.push_back(n); });
    }
    ~ListenerScope() { TextTransitionListeners().clear(); }
};

} // namespace

TEST(TransitionTest, FadeHalvesAlphaAtHalfTimeAndReportsTheRevealOnce) {
    ListenerScope listener;
    auto fade = Transition(u"Fade LinearInOut", 2, u"cd");
    MarkupTestDrawing drawing(u"abcdef", 10);
    // The drawn text begins at index 10, so the tag moves from 2 to 12 and still covers the glyphs
    // 2 and 3.
    fade->start += 10;
    fade->end += 10;
    fade->Advance(0.5f);
    drawing.Run({fade.get()});
    EXPECT_FLOAT_EQ(drawing.OfGlyph(2).alpha, 0.5f);
    EXPECT_FLOAT_EQ(drawing.OfGlyph(3).alpha, 0.5f);
    EXPECT_FLOAT_EQ(drawing.OfGlyph(0).alpha, 1.0f);
    EXPECT_TRUE(listener.heard.empty());
    fade->Advance(0.5f);
    drawing.Run({fade.get()});
    // The second run at the same time must not report the reveal again.
    drawing.Run({fade.get()});
    // Record 1 (after the text before the tag), offset by the drawn text's first index.
    EXPECT_EQ(listener.heard, (std::vector<int32_t>{11}));
}

TEST(TransitionTest, LettersWaitForTheirStaggeredStart) {
    auto fade = Transition(u"Fade lw s=0.1 LinearInOut", 0, u"abcd");
    MarkupTestDrawing drawing(u"abcd", 0);
    // The letters start at 0, 0.1, 0.2 and 0.3. At 0.19 the third is still waiting while the
    // second is 0.09 into its fade; at 0.3 the third has had 0.1 of its one second.
    fade->time = 0.19f;
    drawing.Run({fade.get()});
    EXPECT_EQ(drawing.OfGlyph(2).alpha, 0.0f);
    EXPECT_GT(drawing.OfGlyph(1).alpha, 0.0f);
    fade->time = 0.3f;
    drawing.Run({fade.get()});
    EXPECT_NEAR(drawing.OfGlyph(2).alpha, 0.1f, 1e-5);
}

TEST(TransitionTest, ReversedMoveUpLeavesDownwardsAndFades) {
    auto move = Transition(u"MoveUp rev LinearInOut", 0, u"ab");
    MarkupTestDrawing drawing(u"ab", 0);
    // Reversed, the letters begin in place and fully visible, and end one line height lower with
    // alpha 0.
    drawing.Run({move.get()});
    EXPECT_EQ(drawing.OfGlyph(0).offsetY, 0.0f);
    EXPECT_EQ(drawing.OfGlyph(0).alpha, 1.0f);
    move->time = 1.0f;
    drawing.Run({move.get()});
    EXPECT_EQ(drawing.OfGlyph(0).offsetY, drawing.lineHeight);
    EXPECT_EQ(drawing.OfGlyph(0).alpha, 0.0f);
}

TEST(TransitionTest, MoveRandomTurnsFromLeftTopRightBottom) {
    auto move = Transition(u"MoveRandom lw LinearInOut", 0, u"abcd");
    MarkupTestDrawing drawing(u"abcd", 0);
    // At time 0 each letter stands a full line height away, so the four directions show undiluted.
    drawing.Run({move.get()});
    const float h = drawing.lineHeight;
    const float expected[4][2] = {{-h, 0}, {0, -h}, {h, 0}, {0, h}};
    for (int32_t g = 0; g < 4; ++g) {
        EXPECT_EQ(drawing.OfGlyph(g).offsetX, expected[g][0]) << g;
        EXPECT_EQ(drawing.OfGlyph(g).offsetY, expected[g][1]) << g;
    }
}

TEST(TransitionTest, SlideScaleAndWipeWriteTheirRecords) {
    auto slide = Transition(u"SlideUp LinearInOut", 0, u"ab");
    slide->time = 0.25f;
    MarkupTestDrawing drawing(u"ab", 0);
    drawing.Run({slide.get()});
    // A quarter of the way through, three quarters of the line height are still cut: 15 of 20.
    EXPECT_FLOAT_EQ(drawing.OfGlyph(0).cut, 0.75f * drawing.lineHeight);
    EXPECT_FLOAT_EQ(drawing.OfGlyph(0).smoothness, 0.1f);
    EXPECT_EQ(drawing.OfGlyph(0).directionY, -1.0f);

    auto wipe = Transition(u"Wipe lw LinearInOut", 0, u"a");
    wipe->time = 0.5f;
    MarkupTestDrawing one(u"a", 0);
    one.Run({wipe.get()});
    EXPECT_FLOAT_EQ(one.OfGlyph(0).cut, 4.0f); // halfway between x 0 and x 8
    EXPECT_FLOAT_EQ(one.OfGlyph(0).smoothness, 0.4f);

    auto scale = Transition(u"Scale LinearInOut", 1, u"bc");
    scale->time = 0.5f;
    MarkupTestDrawing three(u"abc", 0);
    three.Run({scale.get()});
    EXPECT_FLOAT_EQ(three.OfGlyph(1).scaleX, 0.5f);
    // The tag's boxes run from x 10 to x 28, so both letters scale about x 19 together and not
    // each about its own middle.
    EXPECT_FLOAT_EQ(three.OfGlyph(1).centerX, (10.0f + 28.0f) * 0.5f);
    EXPECT_FLOAT_EQ(three.OfGlyph(0).scaleX, 1.0f);
}

TEST(TransitionTest, ZeroDurationShowsAtTheStartTimeWithoutNaN) {
    // With no duration the fade is a step at the delay: hidden at time 0, fully shown at exactly
    // 0.5.
    auto fade = Transition(u"Fade d=0 dl=0.5", 0, u"ab");
    MarkupTestDrawing drawing(u"ab", 0);
    drawing.Run({fade.get()});
    EXPECT_EQ(drawing.OfGlyph(0).alpha, 0.0f);
    fade->time = 0.5f;
    drawing.Run({fade.get()});
    EXPECT_EQ(drawing.OfGlyph(0).alpha, 1.0f);
}

TEST(TransitionTest, FinishJumpsToTheEndOnce) {
    auto fade = Transition(u"Fade lw s=0.1", 0, u"abc");
    MarkupTestDrawing drawing(u"abc", 0);
    drawing.Run({fade.get()});
    EXPECT_TRUE(fade->Finish());
    // The end time counts a stagger for each of the three letters plus the one-second duration:
    // 1.3.
    EXPECT_FLOAT_EQ(fade->time, 3 * 0.1f + 1.0f);
    EXPECT_EQ(fade->highestRevealed, 99999);
    EXPECT_FALSE(fade->Finish());
}

TEST(EaseProgressTest, OutOfTableKindsAreLinearAndProgressIsClamped) {
    // The kinds 40 and -1 fall back to linear. BackIn differs from 0.25 below, which shows that a
    // valid kind really is looked up.
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, 0.25f, 40), 0.25f);
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, 0.25f, -1), 0.25f);
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, 0.25f, kEaseLinearInOut), 0.25f);
    EXPECT_NE(EaseProgress(0, 1, 0.25f, kEaseBackIn), 0.25f);
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, 2.0f, kEaseQuadIn), 1.0f);
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, -3.0f, kEaseQuadIn), 0.0f);
    // NaN fails every comparison, so a plain clamp could let it through; it has to come out as the
    // start value.
    EXPECT_FLOAT_EQ(EaseProgress(0, 1, NAN, kEaseQuadIn), 0.0f);
}

TEST(EffectTest, RainbowHuesFollowTheGlyphCounter) {
    auto rainbow = Effect(u"rainbow", 0, u"abcd");
    MarkupTestDrawing drawing(u"abcd", 0);
    drawing.Run({rainbow.get()});
    EXPECT_EQ(drawing.OfGlyph(0).red, 1.0f);
    EXPECT_EQ(drawing.OfGlyph(0).green, 0.0f);
    EXPECT_EQ(drawing.OfGlyph(0).blue, 0.0f);
    // With the default w of 12 each letter adds 30 degrees, so the fourth stands at hue 90: half
    // red and full green.
    EXPECT_FLOAT_EQ(drawing.OfGlyph(3).red, 0.5f);
    EXPECT_FLOAT_EQ(drawing.OfGlyph(3).green, 1.0f);
    EXPECT_FLOAT_EQ(drawing.OfGlyph(3).blue, 0.0f);

    // Drawn from its third character on, the tag continues its sequence.
    MarkupTestDrawing rest(u"cd", 2);
    // Glyph 1 of "cd" is the tag's fourth character again, so it has the same hue as in the full
    // drawing.
    rest.Run({rainbow.get()});
    EXPECT_FLOAT_EQ(rest.OfGlyph(1).red, 0.5f);

    // A w of 0 gives no hue step to work with, and the colours keep their reset value of 1.
    auto flat = Effect(u"rainbow w=0", 0, u"ab");
    MarkupTestDrawing unchanged(u"ab", 0);
    unchanged.Run({flat.get()});
    EXPECT_EQ(unchanged.OfGlyph(1).green, 1.0f);
}

TEST(EffectTest, WiggleAndTiltStayWithinTheirAmplitude) {
    auto wiggle = Effect(u"wiggle xs=4 ys=6", 0, u"abcdef");
    auto tilt = Effect(u"xs=1", 0, u"abcdef");
    tilt->effectKind = EffectTag::kTilt;
    MarkupTestDrawing drawing(u"abcdef", 0);
    wiggle->Advance(0.3f);
    drawing.Run({wiggle.get(), tilt.get()});
    bool moved = false;
    for (int32_t g = 0; g < 6; ++g) {
        const GlyphEffect& e = drawing.OfGlyph(g);
        EXPECT_LE(std::fabs(e.offsetX), 4.0f * 1.5f);
        EXPECT_LE(std::fabs(e.offsetY), 6.0f * 1.5f);
        EXPECT_LE(std::fabs(e.rotation), 1.5f);
        // Letters must also differ from the first one, or an effect that moves nothing would pass
        // the limits above.
        moved = moved || e.offsetX != drawing.OfGlyph(0).offsetX;
    }
    EXPECT_TRUE(moved);
}

TEST(EffectTest, PulseCallsOncePerRecordWithPhaseZeroInWholeMode) {
    auto pulse = Effect(u"pulse xs=0.5 ts=2", 0, u"abcd");
    pulse->splitMode = FXTag::kSplitWhole;
    pulse->time = 0.25f;
    // A colour-free letter split over the middle cuts the pulse's range into three records.
    auto letters = Transition(u"Fade lw d=0 wt", 1, u"b");
    // The letter tag over "b" cuts the line into "a", "b" and "cd", the three records expected
    // below.
    letters->splitMode = FXTag::kSplitLetters;
    letters->time = 5;
    MarkupTestDrawing drawing(u"abcd", 0);
    drawing.Run({pulse.get(), letters.get()});
    ASSERT_EQ(drawing.records.size(), 3u);
    // The phase is ts times time, 0.5, with nothing added per record, so each scale is about 1.24.
    // A pulse applied twice to one record would miss that value.
    const float v = std::sin(2.0f * 0.25f) * 0.5f;
    for (const GlyphEffect& e : drawing.records)
        EXPECT_FLOAT_EQ(e.scaleX, 1.0f + v);
    // Whole mode: every record pulses about the middle of the whole tag.
    EXPECT_FLOAT_EQ(drawing.records[0].centerX, (0.0f + 38.0f) * 0.5f);
}
