/*
 * Draws short texts through DrawTextEffects on a recording device and checks the recorded draws:
 * quad counts, vertices, uniforms and shader names. Plain and coloured text goes through
 * text.default with four floats per vertex, while ranges carrying an EffectTag go through
 * textfx.bin with a fifth float that selects a record in the effects array. A quad takes four
 * vertices and six indices, which is why the expected counts are multiples of 6. The fixture loads
 * a white 20-pixel font before each test and releases the font and the shared drawing buffers
 * afterwards.
 */
#include <gtest/gtest.h>

#include "graphics/Matrix3.h"
#include "tests/text/FakeTextHost.h"
#include "text/TFreetypeFont.h"
#include "text/TextEffectsDrawing.h"
#include "text/markup/EffectTag.h"

namespace {

const wxString kTextEffectsDrawingSans(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class TextEffectsDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion, so the test body does not run without a loaded font.
        ASSERT_TRUE(
            font.Load(kTextEffectsDrawingSans, 20, 0xffffff, false, 0, 0, false, wxPoint(0, 0), 0xff000000));
    }
    void TearDown() override {
        font.Unload();
        // The drawing buffers live outside the fixture, so they are released here while the device
        // still exists.
        ReleaseTextDrawingBuffers();
    }
    // Draws at (10, 20). The end pointer comes from the string's size, so no terminator is relied
    // on.
    void Draw(const std::string& text, const std::vector<TagRange>* ranges = nullptr,
              TextGeometryCache* cache = nullptr, const Matrix3* transform = nullptr, bool singleLine = false,
              float scale = 1.0f) {
        DrawTextEffects(font, 10, 20, text.data(), text.data() + text.size(), scale, ranges, 0, cache,
                        singleLine, transform, nullptr);
    }
    // The top-left corner of each quad of a draw's 16- or 20-byte vertices.
    static std::vector<std::pair<float, float>> Corners(const RecordedDraw& draw, size_t stride) {
        // The stride counts floats, not bytes: 4 for plain vertices and 5 for effect vertices. An
        // incomplete quad at the end is ignored.
        std::vector<std::pair<float, float>> out;
        for (size_t i = 0; i + stride * 4 <= draw.vertices.size(); i += stride * 4)
            out.emplace_back(draw.vertices[i], draw.vertices[i + 1]);
        return out;
    }

    RecordingDevice device;
    FakeTextHost host{device};
    TFreetypeFont font;
};

// Makes a rainbow effect over the half-open range from start to end, with inner text of the same
// length. TagRange holds a raw pointer to it, so the caller must keep the result alive while
// drawing.
std::unique_ptr<EffectTag> Rainbow(int32_t start, int32_t end) {
    auto tag = std::make_unique<EffectTag>(EffectTag::kWiggle);
    tag->start = start;
    tag->end = end;
    tag->innerText = std::u16string(size_t(end - start), u'x');
    tag->ParseAttributes({u"f", u"rainbow"});
    return tag;
}

} // namespace

TEST_F(TextEffectsDrawingTest, FortyOneLetterSegmentsTakeTwoBatches) {
    const std::string text(41, 'x');
    auto rainbow = Rainbow(0, 41);
    // Both -1 values leave colour and the other override unset, so the colours checked below come
    // from the rainbow.
    std::vector<TagRange> ranges{{0, 41, -1, -1, rainbow.get()}};
    Draw(text, &ranges);
    const std::vector<RecordedDraw> draws = device.DrawsWith("textfx.bin");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].count, 6 * 40);
    EXPECT_EQ(draws[1].count, 6 * 1);
    // Record 40 (hue 120: green) sits in slot 0 of the second batch; its glyph's vertices say slot 0.
    EXPECT_EQ(draws[1].Uniform("effects[0].color", 0), 0.0f);
    // Channels are numbered red, green, blue, alpha, so channel 1 at full strength is green.
    EXPECT_EQ(draws[1].Uniform("effects[0].color", 1), 1.0f);
    EXPECT_EQ(draws[0].Uniform("effects[39].color", 3), 1.0f);
    // Glyph 40 starts at float 40 * 4 * 5 = 800, and offset 4 is the slot of its first vertex.
    // Both draws see the vertices of all 41 glyphs, so slots restart at 0 for glyph 40 while glyph
    // 39 keeps 39.
    EXPECT_EQ(draws[1].vertices[40 * 4 * 5 + 4], 0.0f);
    EXPECT_EQ(draws[1].vertices[39 * 4 * 5 + 4], 39.0f);
    EXPECT_EQ(TextGlyphRecordMap().size(), 41u);
    EXPECT_EQ(draws[0].blend[0], 2);
    EXPECT_EQ(draws[0].blend[1], 6);
}

TEST_F(TextEffectsDrawingTest, ColourOnlyRangeDrawsThreeSpans) {
    font.opacity = 0.5f;
    // The range covers "cd". The low byte of a colour is red, so 0x0000ff is pure red.
    std::vector<TagRange> ranges{{3, 5, 0x0000ff, -1, nullptr}};
    Draw("ab cd ef", &ranges);
    const std::vector<RecordedDraw> draws = device.DrawsWith("text.default");
    ASSERT_EQ(draws.size(), 3u);
    // Colours are premultiplied by the opacity: white at 0.5 becomes 0.5 in all four channels, and
    // red keeps only its red and alpha.
    const float expected[3][4] = {{0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        // Two letters of 6 indices each; the spaces add no quads.
        EXPECT_EQ(draws[i].count, 12) << i;
        for (size_t c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(draws[i].Uniform("color", c), expected[i][c]) << i;
    }
    EXPECT_TRUE(device.DrawsWith("textfx.bin").empty());
}

TEST_F(TextEffectsDrawingTest, CachedDrawingUploadsNothingAndKeepsItsQuads) {
    TextGeometryCache cache;
    Draw("cache", nullptr, &cache);
    ASSERT_NE(cache.buffer, nullptr);
    // Five letters, each four vertices of four floats.
    EXPECT_EQ(cache.vertexFloats, 5 * 16);
    auto* buffer = static_cast<RecBuffer*>(cache.buffer.get());
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<float> first = device.draws[0].vertices;
    // A filled cache wins over the text passed in: the quads of "cache" are drawn again and
    // nothing is uploaded. A caller whose text changes therefore needs an empty cache.
    Draw("other text", nullptr, &cache);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(buffer->uploads, 1);
    EXPECT_EQ(device.draws[1].vertexBuffer, buffer->id);
    EXPECT_EQ(device.draws[1].count, 6 * 5);
    EXPECT_EQ(device.draws[1].vertices, first);
}

TEST_F(TextEffectsDrawingTest, ShadowQuadsLieOneScaledOffsetAwayUnderATransform) {
    font.shadow = true;
    font.shadowOffsetX = 3;
    font.shadowOffsetY = 4;
    const Matrix3 transform = Matrix3::Rotation(0.5f).Multiply(Matrix3::Translation(40, 7));
    auto rainbow = Rainbow(0, 2);
    std::vector<TagRange> withEffects{{0, 2, -1, -1, rainbow.get()}};
    const std::vector<TagRange>* cases[] = {nullptr, &withEffects};
    // The same offsets must hold for plain and effect vertices, which take separate drawing paths.
    for (const std::vector<TagRange>* ranges : cases) {
        device.draws.clear();
        Draw("AB", ranges, nullptr, &transform, false, 2.0f);
        ASSERT_EQ(device.draws.size(), 2u);
        const size_t stride = ranges ? 5 : 4;
        const auto shadow = Corners(device.draws[0], stride), glyph = Corners(device.draws[1], stride);
        ASSERT_EQ(shadow.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            // The shadow is drawn first. Its offset (3, 4) is doubled by the scale to (6, 8) and
            // is not rotated in the vertices, because the rotation is left to the matrix.
            EXPECT_FLOAT_EQ(shadow[i].first - glyph[i].first, 6.0f);
            EXPECT_FLOAT_EQ(shadow[i].second - glyph[i].second, 8.0f);
        }
        // Drawn through the transform: the projection got no offset, mvp carries the origin.
        const float* mvp = device.draws[1].uniforms.at("mvp_mat").data();
        // Element 12 is the x translation of a column-major matrix.
        EXPECT_NE(mvp[12], 0.0f);
    }
    // The shadow colour is opaque black premultiplied.
    EXPECT_EQ(device.draws[0].Uniform("effects[0].color", 3), 1.0f);
    // The draws left after the loop belong to the effects case, which ran last, hence the effects
    // uniform.
    EXPECT_EQ(device.draws[0].Uniform("effects[0].color", 0), 0.0f);
}

TEST_F(TextEffectsDrawingTest, EmptyAndBlankTextsDrawNothing) {
    // Zeroed beforehand, so the 2 below shows that even an empty text sets the blend state.
    device.blend[0] = device.blend[1] = 0;
    Draw("");
    EXPECT_EQ(device.blend[0], 2);
    Draw(" \t ");
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(TextEffectsDrawingTest, LineFeedsBreakLinesUnlessSingleLine) {
    Draw("a\nb");
    auto corners = Corners(device.draws.back(), 4);
    // Two quads for three characters: the line feed moves the pen but has no glyph.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_GT(corners[1].second, corners[0].second + 15);
    // In single-line mode the line feed neither moves the pen nor takes a place.
    Draw("ab");
    const auto together = Corners(device.draws.back(), 4);
    Draw("a\nb", nullptr, nullptr, nullptr, true);
    EXPECT_EQ(Corners(device.draws.back(), 4), together);
}

TEST_F(TextEffectsDrawingTest, TextsBeyondTheScratchBufferDrawInPasses) {
    const std::string text(15000, 'x');
    Draw(text);
    const std::vector<RecordedDraw> draws = device.DrawsWith("text.default");
    // The first pass takes 14062 glyphs and the second the remaining 938. The second fills the
    // buffer from its start again, but the pen position carries over.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].count, 6 * 14062);
    EXPECT_EQ(draws[1].count, 6 * (15000 - 14062));
    // The last pass holds the last glyphs, further right.
    EXPECT_GT(draws[1].vertices[0], draws[0].vertices[0]);
}

TEST_F(TextEffectsDrawingTest, RightToLeftRunsRevealInReadingOrder) {
    const std::string arabic = "\xd8\xb3\xd9\x84\xd9\x85"; // seen, lam, meem
    auto rainbow = Rainbow(0, 3);
    // The range counts characters, not bytes: three letters, although the string has six bytes.
    std::vector<TagRange> ranges{{0, 3, -1, -1, rainbow.get()}};
    Draw(arabic, &ranges);
    const std::vector<RecordedDraw> draws = device.DrawsWith("textfx.bin");
    ASSERT_EQ(draws.size(), 1u);
    const int32_t glyphs = draws[0].count / 6;
    // Shaping may join lam and meem into one glyph, so the count is taken from the draw instead of
    // assumed to be 3.
    ASSERT_GE(glyphs, 2);
    // Shaped glyphs come in visual order (left to right); their records are swapped end for
    // end, so the rightmost glyph, read first, carries the first colour (red).
    const std::string last = "effects[" + std::to_string(glyphs - 1) + "].color";
    EXPECT_EQ(draws[0].Uniform(last, 0), 1.0f);
    EXPECT_EQ(draws[0].Uniform(last, 1), 0.0f);
    EXPECT_NE(draws[0].Uniform("effects[0].color", 1), 0.0f);
}

TEST_F(TextEffectsDrawingTest, ShaderChoiceSubpixelAndBorderUniforms) {
    SetTextShaderIndex(1);
    Draw("a");
    SetTextShaderIndex(2); // out of range: the default text shader
    Draw("a");
    // The shader index outlasts a draw, so it is put back to the default for what follows.
    SetTextShaderIndex(0);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].shader, "user1");
    EXPECT_EQ(device.draws[1].shader, "text.default");

    font.border = true;
    font.borderColor = 0x0000ff;
    font.opacity = 0.5f;
    font.subpixel = true;
    font.subpixelBackgroundColor = 0xff0000;
    host.projections.clear();
    DrawTextEffects(font, 10.7f, 20.2f, "a", "a" + 1, 1.0f, nullptr, 0, nullptr, false, nullptr, nullptr);
    ASSERT_EQ(device.draws.size(), 3u);
    const RecordedDraw& draw = device.draws[2];
    EXPECT_EQ(draw.shader, "text.bin");
    // Subpixel text gets its origin through this uniform, with fractions dropped: 10.7 becomes 10,
    // and 20.2 becomes 20 before the ascent is added.
    EXPECT_EQ(draw.uniforms.at("offset"), (std::vector<float>{10.0f, float(20 + font.ascent)}));
    // The high byte of 0xff0000 is blue, and the opacity of 0.5 is multiplied into background and
    // border alike.
    EXPECT_EQ(draw.uniforms.at("bg"), (std::vector<float>{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(draw.uniforms.at("borderColor"), (std::vector<float>{0.5f, 0, 0, 0.5f}));
    EXPECT_TRUE(host.projections.empty()) << "subpixel text keeps the projection";
}

TEST(MitchellNetravaliWeight, IsTheCubicWithBAndCAThird) {
    const struct {
        // The weight is symmetric around 0, dips below zero between 1 and 2, and is 0 from 2
        // outwards. At 0 it is (6 - 2/3) / 6 = 8/9.
        float x, weight;
    } cases[] = {{0, 8.0f / 9}, {1, 1.0f / 18}, {-1, 1.0f / 18}, {0.5f, 0.5347222f}, {-0.5f, 0.5347222f},
                 {1.5f, -0.0347222f}, {2, 0}, {-2, 0}, {2.5f, 0}, {-7, 0}};
    for (const auto& c : cases) EXPECT_NEAR(MitchellNetravaliWeight(c.x), c.weight, 1e-6f) << c.x;
    // The four taps around any point share out one, and the two pieces meet at 1.
    for (const float f : {0.0f, 0.2f, 0.5f, 0.8f})
        EXPECT_NEAR(MitchellNetravaliWeight(f + 1) + MitchellNetravaliWeight(f) + MitchellNetravaliWeight(f - 1) +
                        MitchellNetravaliWeight(f - 2),
                    1.0f, 1e-6f)
            << f;
    // Samples just either side of 1 would differ visibly if the two cubic pieces did not join.
    EXPECT_NEAR(MitchellNetravaliWeight(0.99999f), MitchellNetravaliWeight(1.00001f), 1e-4f);
}
