// Vertex lists: colour packing, strip conversion, jumps, clipping and the draw calls.
#include "graphics/polylines/TessVertexList.h"

#include <gtest/gtest.h>

#include "graphics/TBuffer.h"
#include "graphics/polylines/TessRenderHost.h"
#include "tests/graphics/FlagDevice.h"

namespace {

TessPoint At(double x, double y) { return {x, y}; }
const TessColor kWhite{1, 1, 1, 1};

// Half the length of the cross product of two edges, without its sign, so the winding does not
// matter. first is the index of a triangle's first vertex, not of the triangle.
double TriangleArea(const TessVertexList& list, int32_t first) {
    return std::fabs(Cross(list.GetPoint(first + 1) - list.GetPoint(first), list.GetPoint(first + 2) - list.GetPoint(first))) / 2;
}

TEST(TessVertexListTest, ColoursPackRedFirstAndTruncate) {
    // Red sits in the lowest byte and alpha in the highest. 0.5 * 255 = 127.5 is cut to 127, or
    // 7F, where rounding would give 80.
    EXPECT_EQ(PackTessColor({1, 0.5f, 0, 1}, false), 0xFF007FFFu);
    // With the flag set, the alpha byte of this opaque colour becomes 00 instead of FF.
    EXPECT_EQ(PackTessColor({1, 0.5f, 0, 1}, true), 0x00007FFFu);
    TessVertexList list;
    list.Push(At(1.5, -2), {0.2f, 0.4f, 0.6f, 1}, false);
    EXPECT_EQ(list.GetPoint(0).x, 1.5);
    // Channels are stored as bytes, so a colour read back may be off by one step of 1/255.
    EXPECT_NEAR(list.GetColor(0).g, 0.4f, 1.0f / 255);
}

TEST(TessVertexListTest, StripsAppendAsTrianglesAndJumpsDoubleTheirEnds) {
    TessVertexList strip;
    strip.mode = TessVertexList::MODE_STRIP;
    // Five strip vertices make 5 - 2 = 3 triangles, hence nine list vertices.
    for (int i = 0; i < 5; ++i) strip.Push(At(i, 0), kWhite, false);
    TessVertexList triangles;
    triangles.Append(strip);
    ASSERT_EQ(triangles.count, 9);
    // Each triangle takes three neighbouring vertices in strip order. The second is 1, 2, 3 and
    // not 2, 1, 3, so winding alternates and drawing must not depend on it.
    const int expected[] = {0, 1, 2, 1, 2, 3, 2, 3, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(triangles.GetPoint(i).x, expected[i]);
    // A list onto a strip, and a strip of two, append nothing.
    strip.Append(triangles);
    EXPECT_EQ(strip.count, 5);
    TessVertexList shortStrip;
    shortStrip.mode = TessVertexList::MODE_STRIP;
    shortStrip.Push(At(0, 0), kWhite, false);
    shortStrip.Push(At(1, 0), kWhite, false);
    triangles.Append(shortStrip);
    EXPECT_EQ(triangles.count, 9);

    TessVertexList jumped;
    jumped.mode = TessVertexList::MODE_STRIP;
    jumped.Push(At(1, 0), kWhite, false);
    // Jump repeats the last vertex at once or on the next push, and the vertex pushed after it is
    // doubled too. The triangles across the gap then have two equal corners and no area, so
    // separate pieces can share one strip.
    jumped.Jump();
    jumped.Push(At(2, 0), kWhite, false);
    jumped.Push(At(3, 0), kWhite, false);
    ASSERT_EQ(jumped.count, 5);
    const double xs[] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(jumped.GetPoint(i).x, xs[i]);
    // Triangle lists do not jump.
    triangles.Jump();
    EXPECT_EQ(triangles.count, 9);
}

TEST(TessVertexListTest, ClippingKeepsTheFarSide) {
    // The line x = 1, reference on the left.
    const TessPoint a = At(1, 0), b = At(1, 1), left = At(-5, 0);
    TessVertexList list;
    // This triangle lies wholly on the reference side and must vanish.
    list.Push(At(-2, 0), kWhite, false), list.Push(At(-1, 0), kWhite, false), list.Push(At(-1, 3), kWhite, false);
    // Two vertices on the reference side: a smaller triangle.
    list.Push(At(0, 0), {1, 0, 0, 1}, false), list.Push(At(0, 2), {1, 0, 0, 1}, false), list.Push(At(2, 0), {0, 0, 1, 1}, false);
    // One vertex on the reference side: two triangles.
    list.Push(At(0, 0), kWhite, false), list.Push(At(4, 0), kWhite, false), list.Push(At(4, 4), kWhite, false);
    list.ClipByLine(a, b, left);
    // Three triangles went in: the first keeps its three slots, the second stays one triangle and
    // the third becomes two, so 3 + 3 + 6 = 12.
    ASSERT_EQ(list.count, 12);
    // The removed triangle is not erased but collapsed onto its first vertex, x = -2, which leaves
    // it without area and keeps the vertices after it in place.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetPoint(i).x, -2);
    // Cutting (0,0), (0,2), (2,0) at x = 1 leaves (1,0), (1,1), (2,0), with legs of 1 and an area
    // of 0.5.
    EXPECT_NEAR(TriangleArea(list, 3), 0.5, 1e-6);
    for (int i = 3; i < 6; ++i) EXPECT_GE(list.GetPoint(i).x, 1 - 1e-6);
    // The crossing's colour is blended along the cut edge.
    EXPECT_NEAR(list.GetColor(4).r + list.GetColor(5).r, 1, 2.0 / 255);
    // The quadrilateral right of x = 1 of the triangle (0,0),(4,0),(4,4): area 8 - 0.5.
    EXPECT_NEAR(TriangleArea(list, 6) + TriangleArea(list, 9), 7.5, 1e-5);
}

// Stands in for both the device and the render host and notes what TessVertexList::Draw asks of
// them, so the draw path is tested without a window.
class DrawRecorder : public FlagDevice, public TessRenderHost {
public:
    // Every way of filling the buffer records just the byte count, so the test does not depend on
    // which one Draw uses.
    class Buffer : public TBuffer {
    public:
        void SetContents(int32_t size, const void*) override { bytes = size; }
        void SetBytes(int32_t size, const void*) override { bytes = size; }
        void SetData(int32_t size, const void*) override { bytes = size; }
        void Bind() override {}
        int32_t bytes = 0;
    };
    // Registers itself as the global host, and the destructor clears it again. Two recorders must
    // not overlap, since the first one destroyed would unregister the other.
    DrawRecorder() : FlagDevice(false) { SetTessRenderHost(this); }
    ~DrawRecorder() override { SetTessRenderHost(nullptr); }
    TShader* ActivateColorShader() override { return nullptr; }
    void ExtendStripIndices(int32_t triangles) override { stripTriangles = triangles; }
    TBuffer* NextVertexBuffer() override { return &buffer; }
    void DrawTriangles(int32_t first, int32_t count) override { calls.push_back({'t', first, count}); }
    void DrawIndexedTriangles(int32_t first, int32_t count) override { calls.push_back({'i', first, count}); }
    void SetBlendFunc(int32_t src, int32_t dst, int32_t, int32_t) override { blend = {src, dst}; }
    // The attributes are copied because the pointers need not stay valid after the call. Colour
    // comes first, then position.
    void BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) override {
        colorAttribute = *a;
        positionAttribute = *b;
    }
    struct Call {
        char kind;
        int32_t first, count;
    };
    Buffer buffer;
    int32_t stripTriangles = 0;
    std::vector<Call> calls;
    std::pair<int32_t, int32_t> blend;
    VertexAttribute colorAttribute, positionAttribute;
};

TEST(TessVertexListTest, DrawsStripsIndexedAndListsDirectly) {
    DrawRecorder device;
    TessVertexList strip;
    strip.mode = TessVertexList::MODE_STRIP;
    // Six zigzag vertices make 4 triangles, so the host is asked for indices for 4 and the draw
    // call covers 12.
    for (int i = 0; i < 6; ++i) strip.Push(At(i, i % 2), kWhite, false);
    strip.Draw();
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].kind, 'i');
    EXPECT_EQ(device.calls[0].count, 12);
    EXPECT_EQ(device.stripTriangles, 4);
    // 72 bytes for 6 vertices is 12 each: 8 for the position, then 4 colour bytes, which start at
    // offset 8.
    EXPECT_EQ(device.buffer.bytes, 72);
    EXPECT_EQ(device.blend, (std::pair<int32_t, int32_t>{BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA}));
    EXPECT_EQ(device.colorAttribute.offset, 8);
    EXPECT_EQ(device.colorAttribute.type, COMPONENT_UBYTE);
    EXPECT_EQ(device.positionAttribute.components, 2);
    TessVertexList triangles;
    // The same 4 triangles as separate vertices: 12 again, but now drawn without indices.
    triangles.Append(strip);
    triangles.Draw();
    EXPECT_EQ(device.calls.back().kind, 't');
    EXPECT_EQ(device.calls.back().count, 12);
    // An empty list must return without a draw call, so the count stays at the two made above.
    TessVertexList().Draw();
    EXPECT_EQ(device.calls.size(), 2u);
}

} // namespace
