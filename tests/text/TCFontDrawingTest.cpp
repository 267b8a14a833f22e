/*
 * Draws text through TCFont and checks the recorded commands instead of pixels. A test sets the
 * global text flags, draws with a font built from a game object, then reads shader draws from the
 * device, position offsets from the host and queued entries from the deferred list. These records
 * accumulate, so a test that draws repeatedly either clears them or counts the running total.
 * Bitmap fonts draw through a picture renderer, which has to exist before the draw.
 */
#include <gtest/gtest.h>

#include "tests/graphics/pictures/FakePictureRenderer.h"
#include "tests/text/TextDrawingFixture.h"
#include "text/TextAlignment.h"

TEST_F(TextDrawingFixture, TrueTypeColourAppliesToOneDrawOnly) {
    TCFont font(TrueType("sans", 0x00ff00), &manager);
    // The draw colour 0x0000ff is red because red is the low byte: channel 0 reads 1.0 and channel
    // 1 reads 0.0. The font's own green must be back afterwards, or a later draw that passes -1
    // could inherit the red.
    font.DrawText(identity, u"Hi", TextAlignLeft, 10, 20, 1.0f, 0x0000ff, false);
    ASSERT_EQ(TextDraws().size(), 1u);
    const RecordedDraw draw = TextDraws()[0];
    EXPECT_EQ(draw.Uniform("color", 0), 1.0f);
    EXPECT_EQ(draw.Uniform("color", 1), 0.0f);
    EXPECT_EQ(font.GetTrueTypeFont()->textColor, 0x00ff00u);
}

TEST_F(TextDrawingFixture, OnlyRightAndCentredShiftASingleText) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    TFreetypeFont& face = *font.GetTrueTypeFont();
    // The integer width is halved, so an odd width such as 51 would move a centred text by 25. The
    // two combined kinds leave x at 100 here, although GetAlignedX shifts them once it is given a
    // block width.
    const int32_t width = face.GetTextWidth("Wide");
    const std::pair<int32_t, float> cases[] = {{TextAlignLeft, 100.0f},
                                               {TextAlignRight, 100.0f - float(width)},
                                               {TextAlignCentered, 100.0f - float(width / 2)},
                                               {TextAlignLeftWithCenterPos, 100.0f},
                                               {TextAlignCenteredWithLeftPos, 100.0f}};
    for (const auto& [kind, x] : cases) {
        host.projections.clear();
        font.DrawText(identity, u"Wide", kind, 100, 20, 1.0f, -1, false);
        ASSERT_FALSE(host.projections.empty());
        EXPECT_EQ(host.projections[0].first, x) << kind;
    }
}

TEST_F(TextDrawingFixture, AnchorGoesThroughTheTransformUnlessGlyphsAreTransformed) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    const Matrix3 moved = Matrix3::Translation(30, 40);
    font.DrawText(moved, u"A", TextAlignLeft, 10, 20, 1.0f, -1, false);
    EXPECT_EQ(host.projections[0].first, 40.0f);
    host.projections.clear();
    font.DrawText(moved, u"A", TextAlignLeft, 10, 20, 1.0f, -1, true);
    // Through the transform no projection offset is asked for, only the final reset.
    EXPECT_EQ(host.projections, (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
}

TEST_F(TextDrawingFixture, DrawLinesDrawsTheSelectedLineAtTheAnchor) {
    GetTextDrawFlags().runningGame = true;
    TCFont font(TrueType("sans", 0xffffff), &manager);
    const int32_t ascent = font.GetTrueTypeFont()->ascent;
    font.DrawLines(identity, {u"one", u"two", u"three"}, {30, 30, 40}, TextAlignLeft, 10, 20, 1.0f, -1, false,
                   false, nullptr, nullptr, 1);
    ASSERT_EQ(TextDraws().size(), 1u);
    EXPECT_EQ(host.projections[0], std::make_pair(10.0f, float(20 + ascent)));
    font.DrawLines(identity, {u"one", u"two"}, {30, 30}, TextAlignLeft, 10, 20, 1.0f, -1, false, false,
                   nullptr, nullptr, -1);
    EXPECT_EQ(TextDraws().size(), 3u);
    // Outside a running game (the editor) lines are not drawn.
    GetTextDrawFlags().runningGame = false;
    font.DrawLines(identity, {u"one"}, {30}, TextAlignLeft, 10, 20, 1.0f, -1, false, false, nullptr, nullptr,
                   -1);
    EXPECT_EQ(TextDraws().size(), 3u);
}

TEST_F(TextDrawingFixture, MultiresolutionQueuesTrueTypeTextsOnlyInTheRunningGame) {
    TCFont font(TrueType("sans", 0xffffff), &manager);
    GetTextDrawFlags().multiresolution = true;
    GetTextDrawFlags().runningGame = true;
    // A single text is queued with one position and no line list. Nothing reaches the device until
    // the queue is processed.
    font.DrawText(identity, u"Hi", TextAlignLeft, 10, 20, 1.0f, -1, false);
    EXPECT_TRUE(device.draws.empty());
    ASSERT_EQ(GetDeferredTexts().size(), 1u);
    EXPECT_EQ(GetDeferredTexts()[0].positions.size(), 1u);
    EXPECT_FALSE(GetDeferredTexts()[0].lines.has_value());
    GetDeferredTexts().clear();

    // Outside the running game the two calls differ: DrawText draws at once, while DrawLines
    // neither draws nor queues, so the count stays at 1.
    GetTextDrawFlags().runningGame = false;
    font.DrawText(identity, u"Hi", TextAlignLeft, 10, 20, 1.0f, -1, false);
    EXPECT_EQ(TextDraws().size(), 1u);
    font.DrawLines(identity, {u"Hi"}, {20}, TextAlignLeft, 10, 20, 1.0f, -1, false, false, nullptr, nullptr,
                   -1);
    EXPECT_EQ(TextDraws().size(), 1u);
    EXPECT_TRUE(GetDeferredTexts().empty());
}

TEST_F(TextDrawingFixture, KeepOnScreenMovesARightAlignedLineInside) {
    GetTextDrawFlags().runningGame = true;
    TCFont font(TrueType("sans", 0xffffff), &manager);
    font.DrawLines(identity, {u"line"}, {50}, TextAlignRight, 5, 20, 1.0f, -1, true, false, nullptr, nullptr,
                   -1);
    EXPECT_EQ(host.projections[0].first, -45.0f) << "without a text matrix nothing is kept on screen";
    // Filling the text matrix is what lets the keep-on-screen argument take effect. The line that
    // began at 5 - 50 = -45 is now moved to 0.
    GetTextDrawFlags().textMatrix.assign(9, 0.0f);
    host.projections.clear();
    font.DrawLines(identity, {u"line"}, {50}, TextAlignRight, 5, 20, 1.0f, -1, true, false, nullptr, nullptr,
                   -1);
    EXPECT_EQ(host.projections[0].first, 0.0f);
    host.projections.clear();
    // At the other edge 950 + 50 = 1000 passes the game width of 960 by 40, so x becomes 910. The
    // y of -8 is raised to 0, which leaves just the ascent in the offset.
    font.DrawLines(identity, {u"line"}, {50}, TextAlignLeft, 950, -8, 1.0f, -1, true, false, nullptr, nullptr,
                   -1);
    EXPECT_EQ(host.projections[0].first, 910.0f);
    EXPECT_EQ(host.projections[0].second, float(font.GetTrueTypeFont()->ascent));
}

TEST_F(TextDrawingFixture, AliasDrawsItsTargetInItsOwnColour) {
    TQelObjRef target = TrueType("target", 0xffffff);
    TQelObjRef alias = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    alias.SetInt(XmlId::FontColor, 0x00ff00, 0);
    alias.StoreLink(XmlId::FontFont, target, false, false);
    // Both objects are loaded because the alias looks its target up in the manager. Drawing with
    // -1 takes the alias's green; with the target's white, channel 0 would read 1.0.
    manager.LoadFonts({alias, target});
    manager.FindFont(alias)->DrawText(identity, u"A", TextAlignLeft, 0, 0, 1.0f, -1, false);
    ASSERT_EQ(TextDraws().size(), 1u);
    EXPECT_EQ(TextDraws()[0].Uniform("color", 0), 0.0f);
    EXPECT_EQ(TextDraws()[0].Uniform("color", 1), 1.0f);
}

TEST_F(TextDrawingFixture, TagRangesCarryTheTagsStyles) {
    GetTextDrawFlags().runningGame = true;
    TCFont font(TrueType("sans", 0xffffff), &manager);
    ColorTag red;
    // The positions are set by hand because no markup is parsed here. The short form #f00 becomes
    // 0x0000ff, and the range refers back to this very tag, so the tag has to outlive the ranges.
    red.start = 2;
    red.end = 4;
    red.ParseAttributes({u"#f00"});
    std::vector<FXTag*> tags{&red};
    std::vector<TagRange> ranges;
    BuildTagRanges(ranges, &tags);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].color, 0x0000ff);
    EXPECT_EQ(ranges[0].tag, &red);
    font.DrawLines(identity, {u"abcdef"}, {60}, TextAlignLeft, 0, 0, 1.0f, -1, false, false, &tags, nullptr,
                   -1);
    // A colour tag is an effect tag: the effect shader draws with the red record.
    const std::vector<RecordedDraw> draws = device.DrawsWith("textfx.bin");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Uniform("effects[1].color", 0), 1.0f);
    EXPECT_EQ(draws[0].Uniform("effects[1].color", 1), 0.0f);
}

TEST_F(TextDrawingFixture, BitmapLinesAlignedRightEndAtTheAnchor) {
    FakePictureRenderer renderer;
    TQelObjRef object = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    object.SetSprite(XmlId::FontSprite, TSprite(wxString(u"" QEL_TEST_DATA "/text/letters.png")), 0);
    object.SetString(XmlId::FontAlphabet, wxString(u"AB"), 0);
    object.SetRectList(XmlId::FontLetters, {TRect(0, 0, 10, 10), TRect(10, 0, 10, 10)}, 0);
    object.SetInt(XmlId::VerticalLetterSpacing, 3, 0);
    TCFont font(object, &manager);
    font.DrawText(identity, u"A\nB", TextAlignRight, 100, 50, 1.0f, -1, false);
    ASSERT_EQ(renderer.textureDraws.size(), 2u);
    const TGlyph a = font.GetGlyph(u'A'), b = font.GetGlyph(u'B');
    // The destination is that of the trimmed letter: taking off offsetX gives back the pen
    // position, and adding the advance gives the line's right end, which is 100 for both lines.
    // The vertical step of 13 is the letter height of 10 plus the spacing of 3.
    EXPECT_EQ(renderer.textureDraws[0].destination.x - float(a.offsetX) + float(a.advance), 100.0f);
    EXPECT_EQ(renderer.textureDraws[1].destination.x - float(b.offsetX) + float(b.advance), 100.0f);
    EXPECT_EQ(renderer.textureDraws[1].destination.y - float(b.offsetY) -
                  (renderer.textureDraws[0].destination.y - float(a.offsetY)),
              13.0f);
    EXPECT_EQ(host.batches, 1);
    EXPECT_EQ(host.flushes, 1);
}

// Hangul syllables lie above U+8000, where a pair's key once overflowed: the pair is read,
// measured and drawn.
TEST_F(TextDrawingFixture, KerningPairsOfCharactersFromU8000) {
    FakePictureRenderer renderer;
    const auto hangul = [&](const wxString& kerning) {
        TQelObjRef object = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        object.SetSprite(XmlId::FontSprite, TSprite(wxString(u"" QEL_TEST_DATA "/text/letters.png")), 0);
        object.SetString(XmlId::FontAlphabet, wxString(u"\uAC00\uD55C"), 0);
        object.SetRectList(XmlId::FontLetters, {TRect(0, 0, 10, 10), TRect(10, 0, 10, 10)}, 0);
        object.SetString(XmlId::FontKerning, kerning, 0);
        object.SetInt(XmlId::FontLetterSpacing, 0, 0);
        return object;
    };
    TCFont kerned(hangul(u"\uAC00\uD55C=4"), &manager), plain(hangul(u""), &manager);
    // The second character fills the upper half of the key: 0xD55C * 65536 + 0xAC00 = 3579620352,
    // more than a signed 32-bit integer holds, hence the unsigned key type.
    EXPECT_EQ(kerned.GetKerningTable(), (std::map<uint32_t, int32_t>{{0xD55Cu * 65536u + 0xAC00u, 4}}));
    int32_t width = 0, plainWidth = 0, height = 0;
    kerned.GetTextExtent(u"\uAC00\uD55C", width, height);
    plain.GetTextExtent(u"\uAC00\uD55C", plainWidth, height);
    EXPECT_EQ(width, plainWidth - 4);
    kerned.DrawText(identity, u"\uAC00\uD55C", TextAlignLeft, 100, 50, 1.0f, -1, false);
    plain.DrawText(identity, u"\uAC00\uD55C", TextAlignLeft, 100, 50, 1.0f, -1, false);
    // Draws 0 and 1 belong to the kerned font, 2 and 3 to the plain one. A positive value pulls
    // the second letter left by 4 and leaves the first where it was.
    ASSERT_EQ(renderer.textureDraws.size(), 4u);
    EXPECT_EQ(renderer.textureDraws[0].destination.x, renderer.textureDraws[2].destination.x);
    EXPECT_EQ(renderer.textureDraws[1].destination.x, renderer.textureDraws[3].destination.x - 4);
}
