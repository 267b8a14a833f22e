/*
 * Checks how tag texts become tag objects, how their attribute words are read, and how tags cut a
 * drawn line into segments. The factory tests look at tags straight from CreateTag, with their
 * defaults, while most later ones use MakeTag, which also sets the range and reads the attributes.
 * The hover and segmentation tests then run tags over MarkupTestDrawing, whose fixed glyph boxes
 * make the expected rectangles and counts easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "tests/platform/LogRecorder.h"
#include "tests/text/markup/MarkupTestDrawing.h"
#include "text/markup/ColorTag.h"
#include "text/markup/EffectTag.h"
#include "text/markup/HoverTag.h"
#include "text/markup/SubfontTag.h"
#include "text/markup/TagFactory.h"
#include "text/markup/TransitionTag.h"

namespace {

std::vector<wxString> Words(const std::u16string& text) {
    return wxString(text).Split(u' ');
}

// A tag as the runtime makes it: created, ranged over its inner text, attributes read.
std::unique_ptr<FXTag> MakeTag(const std::u16string& text, int32_t start, const std::u16string& inner) {
    std::unique_ptr<FXTag> tag = CreateTag(text);
    // An unknown name gives a null tag, which is handed back before anything is written to it.
    if (!tag) return tag;
    tag->start = start;
    tag->end = start + int32_t(inner.size());
    // Without a space, find returns npos and substr takes the whole text, so "#f00" is its own
    // name.
    tag->name = text.substr(0, text.find(u' '));
    tag->content = text;
    tag->innerText = inner;
    // Comes last because reading the attributes uses the inner text: a transition works out its
    // default stagger from it, and a hover tag passes its range on to its inner tag.
    tag->ParseAttributes(Words(text));
    return tag;
}

} // namespace

TEST(TagFactoryTest, TagTextsMakeTheirKindsWithDefaults) {
    struct Case {
        std::u16string text;
        uint32_t kind;
        int32_t detail; // sub-font index or effect kind
    } cases[] = {
        {u"#f00", FXTag::kColor, 0},
        {u"b", FXTag::kSubfont, 0},
        {u"0", FXTag::kSubfont, 0},
        {u"i", FXTag::kSubfont, 1},
        {u"1", FXTag::kSubfont, 1},
        {u"8", FXTag::kSubfont, 8},
        {u"t Fade", FXTag::kTransition, 0},
        {u"f", FXTag::kEffect, EffectTag::kWiggle},
        {u"wg", FXTag::kEffect, EffectTag::kWiggle},
        {u"tl", FXTag::kEffect, EffectTag::kTilt},
        {u"h#00ff00", FXTag::kHover, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FXTag> tag = CreateTag(c.text);
        ASSERT_NE(tag, nullptr) << WxStringToUtf8(c.text);
        EXPECT_EQ(tag->kind, c.kind) << WxStringToUtf8(c.text);
        // The detail is compared only for sub-font and effect tags; in the colour, transition and
        // hover rows it is just a filler.
        if (auto* sub = dynamic_cast<SubfontTag*>(tag.get())) {
            EXPECT_EQ(int32_t(sub->subFont), c.detail);
        }
        if (auto* effect = dynamic_cast<EffectTag*>(tag.get())) {
            EXPECT_EQ(effect->effectKind, c.detail);
            EXPECT_EQ(effect->xs, 2.0f);
            EXPECT_EQ(effect->w, 12.0f);
        }
    }
    // No attributes have been read here, so the stagger is still the constructed 0.5 and not a
    // value worked out from an inner text.
    auto* transition = dynamic_cast<TransitionTag*>(CreateTag(u"t").release());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->transitionKind, TransitionTag::kFade);
    EXPECT_EQ(transition->stagger, 0.5f);
    EXPECT_EQ(transition->highestRevealed, -1);
    delete transition;
}

TEST(TagFactoryTest, HoverFormsAndUnknownNames) {
    std::unique_ptr<FXTag> hover = CreateTag(u"hl onHover");
    auto* h = static_cast<HoverTag*>(hover.get());
    EXPECT_EQ(h->inner, nullptr);
    EXPECT_EQ(h->hoverHandler, "onHover");
    std::unique_ptr<FXTag> click = CreateTag(u"hc onClick");
    EXPECT_EQ(static_cast<HoverTag*>(click.get())->clickHandler, "onClick");
    // What follows the "h" is a tag text itself, so it becomes an inner tag, whereas "hl" and "hc"
    // take the next word as a handler name.
    std::unique_ptr<FXTag> inner = CreateTag(u"h#00ff00");
    ASSERT_NE(static_cast<HoverTag*>(inner.get())->inner, nullptr);
    EXPECT_EQ(static_cast<HoverTag*>(inner.get())->inner->kind, FXTag::kColor);

    // The recorder starts after the valid tags, and the exact comparison below allows one line for
    // each failed name. "8" is the highest sub-font digit accepted above; "9" already counts as
    // unknown.
    LogRecorder log;
    EXPECT_EQ(CreateTag(u"zz x=1"), nullptr);
    EXPECT_EQ(CreateTag(u"9"), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"tag zz unknown", "tag 9 unknown"}));
}

TEST(ColorTagTest, MarkupColoursLandWithRedInTheLowByte) {
    // Three digits are doubled and six are taken as they are, then the pairs are swapped:
    // "#123456" is read as 563412. Any other length here gives 0, as does a word without the hash.
    // "#12345g" swaps to "5g3412", so the reading stops after the 5.
    const std::pair<std::u16string, uint32_t> cases[] = {
        {u"#f00", 0x0000ff},
        {u"#ff0000", 0x0000ff},
        {u"#0000ff", 0xff0000},
        {u"#123456", 0x563412},
        {u"#ff0000ff", 0},
        {u"red", 0},
        {u"#12", 0},
        // The hexadecimal reading stops at the first bad digit of the swapped text.
        {u"#12345g", 0x5},
    };
    for (const auto& [text, color] : cases) {
        ColorTag tag;
        tag.ParseAttributes(Words(text));
        EXPECT_EQ(tag.color, color) << WxStringToUtf8(text);
    }
}

TEST(TransitionTagTest, AttributeWordsLaterOnesWinUnknownOnesIgnored) {
    // The repeated d shows that the last value wins. No s is given, so the stagger comes from the
    // four characters as 0.25.
    auto fade = MakeTag(u"t Fade Fade d=2 d=3", 0, u"abcd");
    auto* t = static_cast<TransitionTag*>(fade.get());
    EXPECT_EQ(t->duration, 3.0f);
    EXPECT_EQ(t->stagger, 0.25f);
    EXPECT_TRUE(t->timed);

    // Two kinds and two split modes compete in one text: Wipe beats MoveUp and lw beats ww because
    // they come later. The explicit s=0 is kept and not replaced by the stagger worked out from
    // the text.
    auto full = MakeTag(u"t MoveUp ww rev QuadOut dl=0.5 s=0 bogus x=2 Wipe lw", 0, u"abc");
    t = static_cast<TransitionTag*>(full.get());
    EXPECT_EQ(t->transitionKind, TransitionTag::kWipe);
    EXPECT_EQ(t->splitMode, FXTag::kSplitLetters);
    EXPECT_TRUE(t->reverse);
    EXPECT_EQ(t->easeKind, 22);
    EXPECT_EQ(t->delay, 0.5f);
    EXPECT_EQ(t->stagger, 0.0f);

    // A fractional ease is cut down to 7, not rounded, and a number that can't be read counts as
    // 0.
    auto numbered = MakeTag(u"t ease=7.9 d=abc", 0, u"");
    t = static_cast<TransitionTag*>(numbered.get());
    EXPECT_EQ(t->easeKind, 7);
    EXPECT_EQ(t->duration, 0.0f);
    // An empty inner text staggers nothing (no division by zero).
    EXPECT_EQ(t->stagger, 0.0f);
}

TEST(EffectTagTest, AttributeWords) {
    auto rainbow = MakeTag(u"f rainbow", 0, u"ab");
    EXPECT_EQ(static_cast<EffectTag*>(rainbow.get())->effectKind, EffectTag::kRainbow);
    EXPECT_EQ(rainbow->splitMode, FXTag::kSplitLetters);
    auto pulse = MakeTag(u"f pulse ww", 0, u"ab");
    EXPECT_EQ(static_cast<EffectTag*>(pulse.get())->effectKind, EffectTag::kPulse);
    EXPECT_EQ(pulse->splitMode, FXTag::kSplitWords);
    // Attribute names are case-sensitive: XS=9 comes last and would win over xs=4 if it were
    // recognised.
    auto numbers = MakeTag(u"tl xs=4 ys=-1.5 ts=abc w=6 XS=9", 0, u"ab");
    auto* e = static_cast<EffectTag*>(numbers.get());
    EXPECT_EQ(e->effectKind, EffectTag::kTilt);
    EXPECT_EQ(e->xs, 4.0f);
    EXPECT_EQ(e->ys, -1.5f);
    EXPECT_EQ(e->ts, 0.0f);
    EXPECT_EQ(e->w, 6.0f);
}

TEST(HoverTagTest, ColourWaitsForTheHoverButTransitionsDoNot) {
    auto colour = MakeTag(u"h#00ff00", 0, u"ab");
    // Before the hover, the range names the hover tag itself and leaves the colour at -1; once
    // hovered, the inner tag takes its place and sets the colour.
    TagRange range;
    colour->ApplyStyle(range);
    EXPECT_EQ(range.tag, colour.get());
    EXPECT_EQ(range.color, -1);
    static_cast<HoverTag*>(colour.get())->hovered = true;
    range = TagRange();
    colour->ApplyStyle(range);
    EXPECT_EQ(range.color, 0x00ff00);
    EXPECT_EQ(range.tag, static_cast<HoverTag*>(colour.get())->inner.get());

    auto transition = MakeTag(u"ht MoveUp", 0, u"ab");
    FXTag* inner = static_cast<HoverTag*>(transition.get())->inner.get();
    EXPECT_EQ(static_cast<TransitionTag*>(inner)->transitionKind, TransitionTag::kMoveUp);
    // The inner tag has received the hover tag's own range, 0 to 2.
    EXPECT_EQ(inner->end, 2);
    range = TagRange();
    transition->ApplyStyle(range);
    EXPECT_EQ(range.tag, inner);
}

TEST(HoverTagTest, RectangleIsStoredOnScreenAndFrozenWhileHovered) {
    auto hover = MakeTag(u"hl over", 2, u"cd");
    auto* h = static_cast<HoverTag*>(hover.get());
    MarkupTestDrawing drawing(u"abcde", 0);
    drawing.Run({hover.get()});
    // Glyphs 2 and 3 span x 20 ... 38, y 0 ... 12; the transform adds (100, 50).
    EXPECT_EQ((std::vector<int32_t>{h->x, h->y, h->width, h->height}),
              (std::vector<int32_t>{120, 50, 18, 12}));
    h->hovered = true;
    // Starting at index -3 moves the tag to the sixth and seventh characters, x 50 on. Without the
    // freeze, h->x would become 150.
    MarkupTestDrawing moved(u"abcdefgh", -3);
    moved.Run({hover.get()});
    EXPECT_EQ(h->x, 120);
}

TEST(SegmentationTest, WordsLettersAndWholeInGlyphs) {
    // The blanks count as characters but not as glyphs: six characters split 3 and 3, while each
    // word has 2 glyphs.
    auto words = MakeTag(u"f ww", 0, u"ab  cd");
    MarkupTestDrawing drawing(u"ab  cd", 0);
    drawing.Run({words.get()});
    EXPECT_EQ(words->wordGlyphCounts, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(words->wordCharCounts, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(drawing.segments, (std::vector<int32_t>{2, 2}));

    // A whole tag over "cd" of "ab cd ef": before, inside, after.
    auto whole = MakeTag(u"t", 3, u"cd");
    MarkupTestDrawing three(u"ab cd ef", 0);
    EXPECT_EQ(whole->ComputeSegments(0, 8, 6, three.visible), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(whole->segmentCount, 3u);

    // The range runs from "b" to "c" across the blank. The "a" before it and the "d" after it each
    // form a segment, and the blank is left out of the visible count of 2.
    auto letters = MakeTag(u"t lw", 1, u"b c");
    MarkupTestDrawing abc(u"ab cd", 0);
    abc.Run({letters.get()});
    EXPECT_EQ(abc.segments, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(letters->visibleInnerCount, 2);
}

TEST(SegmentationTest, MergeKeepsEveryBoundary) {
    // The boundaries 2, 5 and 1, 5 together give 1, 2, 5, which are segments of 1, 1 and 3 glyphs.
    EXPECT_EQ(MergeSegments({2, 3}, {1, 4}, 5), (std::vector<int32_t>{1, 1, 3}));
    EXPECT_EQ(MergeSegments({5}, {5}, 5), (std::vector<int32_t>{5}));
    EXPECT_EQ(MergeSegments({2, 3}, {2, 3}, 5), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(MergeSegments({1, 1, 1}, {3}, 3), (std::vector<int32_t>{1, 1, 1}));
}

TEST(SegmentationTest, TagEndingAtTheDrawnTextChangesNothing) {
    // The tag's end, 2, is exclusive and equals the first drawn index, so the two only touch.
    // Green is the telling channel, since applied red would set it to 0.
    auto colour = MakeTag(u"#f00", 0, u"ab");
    MarkupTestDrawing drawing(u"cd", 2);
    drawing.Run({colour.get()});
    EXPECT_EQ(drawing.OfGlyph(0).green, 1.0f);
    EXPECT_EQ(drawing.OfGlyph(0).red, 1.0f);
    EXPECT_EQ(drawing.OfGlyph(0).blue, 1.0f);

    MarkupTestDrawing inside(u"abcd", 0);
    inside.Run({colour.get()});
    EXPECT_EQ(inside.OfGlyph(0).green, 0.0f);
    EXPECT_EQ(inside.OfGlyph(2).green, 1.0f);
}
