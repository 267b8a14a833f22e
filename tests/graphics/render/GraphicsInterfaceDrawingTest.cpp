// Primitives, tiled sprites (source rectangles, mirroring, edge trims), minification and
// batches, over the recording device.
#include <array>
#include <cstring>

#include "tests/graphics/render/RendererFixture.h"

namespace {

// Neutral tint: 255 / 255 is 1 in each channel, so the colours expected below come from the sprite
// or its fill alone.
const uint8_t kWhite[4] = {255, 255, 255, 255};

// These tests draw through the renderer and read back what the device recorded. The indices into
// vertices depend on the kind of draw: a solid fill has two floats per corner (x, y), a line or
// gradient three (x, y, packed colour) and a textured quad four (x, y, u, v). In a textured quad,
// index 4 is therefore the x of the second corner and index 9 the y of the third.
class DrawingTest : public RendererTest {
protected:
    // A page of the size; returns its index.
    int32_t Page(int32_t width, int32_t height) {
        // The entry has to exist before the texture is created, because CreatePageTexture writes
        // into the list's last element.
        TexturePages().emplace_back();
        EXPECT_TRUE(renderer->CreatePageTexture(width, height, 4, TexturePages().back()));
        // The size is set by hand here. The expected u and v are page pixels divided by it, for
        // example 500 / 1024.
        TexturePages().back().width = float(width);
        TexturePages().back().height = float(height);
        return int32_t(TexturePages().size() - 1);
    }
    // The corners are edges in sprite pixels, with x1 and y1 one past the last pixel, so 0 to 32
    // is 32 columns. The place on the page keeps its default unless a test sets pageX and pageY.
    TSpriteTile Tile(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t page, int32_t edges = 0) {
        TSpriteTile t;
        t.x0 = x0;
        t.y0 = y0;
        t.x1 = x1;
        t.y1 = y1;
        t.page = page;
        t.edges = edges;
        return t;
    }
    // Identity transform and no user shader, so the recorded corners are destination coordinates.
    // Both the source and the destination are given as left, top, width, height.
    void Draw(const TTiledSprite& sprite, TRect source, float x, float y, float w, float h, bool mirror = false) {
        const float destination[4] = {x, y, w, h};
        renderer->DrawTexture(&sprite, Matrix3(), source, destination, 1, mirror, kWhite, nullptr, false);
    }
};

TEST_F(DrawingTest, FillRectPremultipliesAndDrawRectDoesNot) {
    renderer->FillRect(TRect(10, 20, 30, 40), 0x0000FF, 0.5f);
    // This reference points into the device's list of draws. Its checks stay ahead of the next
    // draw, which may move the elements.
    const RecordedDraw& fill = device->draws.back();
    // Red is the low byte of the colour, so 0x0000FF is full red. Premultiplied by alpha 0.5 it
    // becomes 0.5.
    EXPECT_EQ(fill.uniforms.at("color"), (std::vector<float>{0.5f, 0, 0, 0.5f}));
    // Left 10 plus width 30 gives 40 and top 20 plus height 40 gives 60. The corners run clockwise
    // from the top left.
    EXPECT_EQ(fill.vertices, (std::vector<float>{10, 20, 40, 20, 40, 60, 10, 60}));
    EXPECT_EQ(fill.kind, "indexed");
    renderer->DrawRect(TRect(10, 20, 30, 40), 0x0000FF, 0.5f);
    const RecordedDraw& rect = device->draws.back();
    EXPECT_EQ(rect.uniforms.at("color"), (std::vector<float>{1, 0, 0, 0.5f}));
    EXPECT_EQ(rect.kind, "lines");
    // Four edges with two ends each.
    EXPECT_EQ(rect.count, 8);
    // The outline runs through pixel centres inside the rectangle: 10 + 0.5 on the left, 40 - 0.5
    // on the right and 60 - 0.5 at the bottom.
    EXPECT_EQ(rect.vertices[0], 10.5f);
    EXPECT_EQ(rect.vertices[1], 20.5f);
    EXPECT_EQ(rect.vertices[2], 39.5f);
    EXPECT_EQ(rect.vertices[7], 59.5f);
}

TEST_F(DrawingTest, LinesAndGradientsCarryPackedColours) {
    renderer->DrawLine(wxPoint(1, 2), wxPoint(3, 4), 0x204080, 0.5f);
    const RecordedDraw& line = device->draws.back();
    uint8_t bytes[4];
    // The third float of a line vertex carries four colour bytes, so its bits are copied out.
    // Converting its value as a number would destroy them.
    std::memcpy(bytes, &line.vertices[2], 4);
    EXPECT_EQ(bytes[0], 0x40); // red 0x80 x 0.5
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x10);
    // Alpha 0.5 x 255 is 127.5, cut down to 127.
    EXPECT_EQ(bytes[3], 127);
    renderer->DrawGradientRect(TRect(0, 0, 10, 10), 0x0000FF, 0x00FF00, 1.0f, 0.5f);
    const RecordedDraw& gradient = device->draws.back();
    uint32_t top, bottom;
    std::memcpy(&top, &gradient.vertices[2], 4);
    // Index 8 is the colour of the third corner (2 x 3 + 2), which lies on the bottom edge.
    std::memcpy(&bottom, &gradient.vertices[8], 4);
    EXPECT_EQ(top, 0xFF0000FFu);
    EXPECT_EQ(bottom, 0x7F00FF00u); // not premultiplied
}

TEST_F(DrawingTest, BatchOfThreeLinesIsOneDrawAtTheFlush) {
    renderer->BeginBatch();
    for (int i = 0; i < 3; ++i) renderer->DrawLine(wxPoint(0, i), wxPoint(10, i), 0xFFFFFF, 1);
    // An open batch holds the lines back, so the device has seen nothing yet.
    EXPECT_TRUE(device->draws.empty());
    renderer->FlushBatch();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].kind, "lines");
    EXPECT_EQ(device->draws[0].count, 6);
    // Three lines x two ends x three floats.
    EXPECT_EQ(device->draws[0].vertices.size(), 18u);
}

TEST_F(DrawingTest, BatchedSpritesShareOneIndexedDraw) {
    const int32_t page = Page(64, 64);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 32, 32, page)};
    renderer->BeginBatch();
    for (int i = 0; i < 5; ++i) Draw(sprite, TRect(0, 0, 32, 32), float(i * 40), 0, 32, 32);
    renderer->FlushBatch();
    ASSERT_EQ(device->draws.size(), 1u);
    // Five quads take 6 indices each, 30 in all, and 4 corners x 4 floats each, 80 in all. One
    // quad is 16 floats, so the second begins at index 16.
    EXPECT_EQ(device->draws[0].count, 30);
    EXPECT_EQ(device->draws[0].vertices.size(), 80u);
    EXPECT_EQ(device->draws[0].vertices[16], 40); // the second quad's left edge
}

TEST_F(DrawingTest, SourceRectangleOverTwoTiles) {
    const int32_t a = Page(1024, 1024), b = Page(1024, 1024);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 512, 512, a), Tile(512, 0, 1024, 512, b)};
    // Source columns 500 to 600 cross the seam at 512: 12 columns come from the first tile and 88
    // from the second. The destination is twice as large, so the seam lands at 12 x 2 = 24. The
    // tiles lie on different pages, which takes two draws.
    Draw(sprite, TRect(500, 0, 100, 100), 0, 0, 200, 200);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_FLOAT_EQ(device->draws[0].vertices[0], 0);
    EXPECT_FLOAT_EQ(device->draws[0].vertices[4], 24);
    EXPECT_FLOAT_EQ(device->draws[1].vertices[0], 24);
    EXPECT_FLOAT_EQ(device->draws[1].vertices[4], 200);
    EXPECT_FLOAT_EQ(device->draws[0].vertices[2], 500.0f / 1024); // u from the tile's column 500
    EXPECT_FLOAT_EQ(device->draws[1].vertices[2], 0);
    EXPECT_FLOAT_EQ(device->draws[1].vertices[6], 88.0f / 1024);
    EXPECT_FLOAT_EQ(device->draws[1].Uniform("resolution"), 1024);
}

TEST_F(DrawingTest, TilesOutsideTheSourceAreSkipped) {
    const int32_t a = Page(1024, 1024);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 512, 512, a), Tile(512, 0, 1024, 512, a)};
    // Columns 600 to 700 lie in the second tile alone; the first ends at 512.
    Draw(sprite, TRect(600, 0, 100, 100), 0, 0, 100, 100);
    EXPECT_EQ(device->draws.size(), 1u);
    // A null sprite must return without drawing. The temporary array lives until the end of the
    // full expression, so its pointer holds for the whole call.
    renderer->DrawTexture(nullptr, Matrix3(), TRect(0, 0, 1, 1), std::array<float, 4>{0, 0, 1, 1}.data(), 1, false,
                          kWhite, nullptr, false);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(DrawingTest, MirroringSwapsTheDestinationEdges) {
    const int32_t page = Page(128, 128);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 100, 50, page)};
    Draw(sprite, TRect(0, 0, 100, 50), 10, 0, 100, 50, true);
    const RecordedDraw& d = device->draws.back();
    // The destination spans 10 to 110. Mirrored, the first corner moves to the right edge while
    // its u still starts at 0.
    EXPECT_FLOAT_EQ(d.vertices[0], 110);
    EXPECT_FLOAT_EQ(d.vertices[4], 10);
    EXPECT_FLOAT_EQ(d.vertices[2], 0); // the texture keeps its order
}

TEST_F(DrawingTest, EdgeFlagsTrimTheBorderPixels) {
    const int32_t page = Page(128, 128);
    TTiledSprite sprite;
    // Each flag takes one pixel off its side in both the quad and the texture, so the rest keeps
    // its scale: x runs from 1 to 99 and u from (10 + 1) / 128 to (10 + 99) / 128.
    TSpriteTile tile = Tile(0, 0, 100, 100, page, EDGE_LEFT | EDGE_RIGHT | EDGE_TOP | EDGE_BOTTOM);
    tile.pageX = 10;
    tile.pageY = 20;
    sprite.tiles = {tile};
    Draw(sprite, TRect(0, 0, 100, 100), 0, 0, 100, 100);
    const RecordedDraw& d = device->draws.back();
    EXPECT_FLOAT_EQ(d.vertices[0], 1);   // first column removed
    EXPECT_FLOAT_EQ(d.vertices[4], 99);  // last column removed
    EXPECT_FLOAT_EQ(d.vertices[1], 1);
    EXPECT_FLOAT_EQ(d.vertices[9], 99);
    EXPECT_FLOAT_EQ(d.vertices[2], 11.0f / 128);
    EXPECT_FLOAT_EQ(d.vertices[6], 109.0f / 128);
    EXPECT_FLOAT_EQ(d.vertices[3], 21.0f / 128);
}

TEST_F(DrawingTest, TransformAppliesToTheCorners) {
    const int32_t page = Page(64, 64);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 64, 64, page)};
    const float destination[4] = {0, 0, 64, 64};
    renderer->DrawTexture(&sprite, Matrix3::Translation(5, 7), TRect(0, 0, 64, 64), destination, 1, false, kWhite,
                          nullptr, false);
    // The translation is already in the recorded vertices, not left to a shader uniform.
    EXPECT_FLOAT_EQ(device->draws.back().vertices[0], 5);
    EXPECT_FLOAT_EQ(device->draws.back().vertices[1], 7);
}

// An empty list means that the sprite is drawn directly, without a reducing pass.
struct MinifyCase {
    float scale;
    std::vector<int32_t> framebufferSizes; // of the passes, in order
};

TEST_F(DrawingTest, MinificationPassesAndScratchReuse) {
    renderer->SetMipmapping(true);
    const int32_t page = Page(1024, 1024);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 1024, 1024, page)};
    // 0.48 is the first scale that needs no reduction. 0.04 gets no passes either, although 0.045
    // in the next test still takes three.
    const MinifyCase cases[] = {{0.3f, {1024}}, {0.1f, {1024, 512}}, {0.48f, {}}, {0.04f, {}}};
    for (const MinifyCase& c : cases) {
        SCOPED_TRACE(c.scale);
        // The draws are counted from zero for each scale, so the record is emptied before drawing.
        Forget();
        renderer->DrawScaled(&sprite, Matrix3(), 0, 0, 1024, c.scale, 1, false, kWhite, nullptr, false);
        ASSERT_EQ(device->draws.size(), c.framebufferSizes.size() + 1);
        for (size_t pass = 0; pass < c.framebufferSizes.size(); ++pass) {
            const RecordedDraw& d = device->draws[pass];
            // A zero destination factor makes the pass replace whatever an earlier use left in the
            // scratch framebuffer.
            EXPECT_EQ(d.blend[1], BLEND_ZERO);
            // The first pass draws 512 + 1 wide and the second 256 + 1, in framebuffers of 1024
            // and 512, so the reduced image takes up half the width.
            EXPECT_EQ(d.vertices[4], float(1024 >> (pass + 1)) + 1); // (0, 0)-(w + 1, h + 1)
            EXPECT_FLOAT_EQ(d.Uniform("mvp_mat", 0), 2.0f / float(c.framebufferSizes[pass]));
        }
        EXPECT_EQ(device->draws.back().target, "back"); // nothing was bound before
    }
    // The cases needed two sizes, 1024 and 512, and the 1024 one served both 0.3 and 0.1.
    // Repeating 0.1 must not add another.
    EXPECT_EQ(renderer->GetScratchFramebufferCount(), 2u);
    renderer->DrawScaled(&sprite, Matrix3(), 0, 0, 1024, 0.1f, 1, false, kWhite, nullptr, false);
    EXPECT_EQ(renderer->GetScratchFramebufferCount(), 2u);
}

// One rule for the number of passes: every halving doubles the effective scale, the first
// included, and the loop ends once the doubled scale reaches 0.48. So 0.3 takes one pass
// (0.6 ends) and 0.1 two (0.2, 0.4, then 0.8 ends): the passes are the fewest k with
// scale x 2^(k + 1) >= 0.48.
TEST_F(DrawingTest, MinificationPassCountFollowsOneRule) {
    renderer->SetMipmapping(true);
    const int32_t page = Page(1024, 1024);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 1024, 1024, page)};
    const std::pair<float, size_t> cases[] = {{0.47f, 1}, {0.3f, 1},  {0.2f, 1},  {0.13f, 1}, {0.11f, 2},
                                              {0.1f, 2},  {0.07f, 2}, {0.05f, 3}, {0.045f, 3}};
    for (const auto& [scale, passes] : cases) {
        SCOPED_TRACE(scale);
        Forget();
        renderer->DrawScaled(&sprite, Matrix3(), 0, 0, 1024, scale, 1, false, kWhite, nullptr, false);
        ASSERT_EQ(device->draws.size(), passes + 1);
        // 2 << passes is 2^(passes + 1). For 0.11 with two passes that is 0.11 x 8 = 0.88.
        EXPECT_GE(scale * float(2 << passes), 0.48f);
        // One pass is the least that any scale below 0.48 gets, so the lower bound holds from two
        // on: 0.3 x 2 is already 0.6, whereas 0.1 x 4 = 0.4 still falls short.
        if (passes > 1) {
            EXPECT_LT(scale * float(1 << passes), 0.48f);
        }
    }
}

TEST_F(DrawingTest, MinifiedDrawReturnsToTheBoundTarget) {
    renderer->SetMipmapping(true);
    const int32_t page = Page(1024, 1024);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 1024, 1024, page)};
    renderer->BeginFrame(true, 0);
    // Taken after the begin has bound the target and before the passes bind their own
    // framebuffers.
    const std::string target = device->Target();
    renderer->DrawScaled(&sprite, Matrix3(), 0, 0, 1024, 0.3f, 1, false, kWhite, nullptr, false);
    EXPECT_EQ(device->draws.back().target, target);
    EXPECT_FLOAT_EQ(device->draws.back().vertices[6], 512.0f / 1024); // w over the scratch width
    EXPECT_FLOAT_EQ(device->draws.back().vertices[4], 1024 * 0.3f);
}

TEST_F(DrawingTest, ScaledMirroredDrawSwapsEdges) {
    const int32_t page = Page(128, 128);
    TTiledSprite sprite;
    sprite.tiles = {Tile(0, 0, 100, 50, page)};
    renderer->DrawScaled(&sprite, Matrix3(), 10, 0, 100, 2, 1, true, kWhite, nullptr, false);
    // Left 10 plus width 100 x scale 2 gives the right edge 210, which becomes the first corner.
    EXPECT_FLOAT_EQ(device->draws.back().vertices[0], 210);
    EXPECT_FLOAT_EQ(device->draws.back().vertices[4], 10);
}

TEST_F(DrawingTest, FillsAreTintedAndDrawnBeforeTheTiles) {
    const int32_t page = Page(64, 64);
    TTiledSprite sprite;
    // The tile starts at column 10, and the left fill covers the ten columns before it.
    sprite.tiles = {Tile(10, 0, 64, 64, page)};
    sprite.leftFill = 10;
    sprite.fillColor = 0xFF0000FF;
    const uint8_t halfRed[4] = {128, 255, 255, 255};
    const float destination[4] = {0, 0, 64, 64};
    renderer->DrawTexture(&sprite, Matrix3(), TRect(0, 0, 64, 64), destination, 1, false, halfRed, nullptr, false);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].shader, "color.bin");
    EXPECT_NEAR(device->draws[0].Uniform("color", 0), 128.0f / 255, 1e-6);
    // A fill has two floats per corner, so index 2 is the x of its right edge.
    EXPECT_FLOAT_EQ(device->draws[0].vertices[2], 10);
}

} // namespace
