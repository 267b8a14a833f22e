// Video frames over the recording device: fitting, plane repacking, the shader choice and
// the drawing rectangle.
#include "graphics/render/TVideoFrame.h"
#include "graphics/render/VideoPlaneFunctions.h"
#include "tests/graphics/render/RendererFixture.h"

namespace {

// W and H are the size of the surface the renderer is started with, width and height that of the
// video. x0, y0 and x1, y1 are the expected top-left and bottom-right corners.
struct VideoFitCase {
    int32_t W, H, width, height;
    bool fit;
    float x0, y0, x1, y1;
};

using VideoTest = RendererTest;

TEST_F(VideoTest, DestinationRectangles) {
    // 1280 x 720 fitted into 1024 x 768 scales by 0.8 to 1024 x 576, and the 192 rows left over
    // split into 96 above and below. Unfitted, 641 x 361 keeps its size and is centred: 191.5 and
    // 203.5 become 192 and 204.
    const VideoFitCase cases[] = {
        {1024, 768, 1280, 720, true, 0, 96, 1024, 672},
        {1920, 1080, 640, 480, true, 240, 0, 1680, 1080},
        {1024, 768, 641, 361, false, 192, 204, 833, 565},
    };
    for (const VideoFitCase& c : cases) {
        Start(c.W, c.H, c.W, c.H);
        const TVideoFrame frame(*renderer, c.width, c.height, c.fit);
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(frame.x0, c.x0);
        EXPECT_FLOAT_EQ(frame.y0, c.y0);
        EXPECT_FLOAT_EQ(frame.x1, c.x1);
        EXPECT_FLOAT_EQ(frame.y1, c.y1);
    }
}

TEST(VideoPlanes, OddWidthRowsArePaddedPerPlane) {
    const int32_t width = 641, height = 4;
    // 641 rounds up to 644, a multiple of 4. A chroma row is half as long: 648 / 2 = 324.
    EXPECT_EQ(PlaneRowLength(width, 4), 644);
    EXPECT_EQ(PlaneRowLength(width, 8), 324);
    std::vector<uint8_t> y(size_t(width) * height, 7), u(320 * 2, 9);
    std::vector<uint8_t> buffer(size_t(644) * height, 0xEE);
    const uint8_t* packed = RepackPlane(y.data(), width, width, height, 4, buffer.data());
    ASSERT_EQ(packed, buffer.data());
    // Byte 640 ends the first row, 641 to 643 are padding, and the second row starts at 644.
    EXPECT_EQ(packed[640], 7);
    EXPECT_EQ(packed[641], 0);
    EXPECT_EQ(packed[643], 0);
    EXPECT_EQ(packed[644], 7);
    // The refill removes the luma bytes, so 0xEE at 2 * 324 proves that nothing was written past
    // the second chroma row.
    std::fill(buffer.begin(), buffer.end(), 0xEE);
    packed = RepackPlane(u.data(), 320, width, height, 8, buffer.data());
    EXPECT_EQ(packed[319], 9);
    EXPECT_EQ(packed[320], 128);
    EXPECT_EQ(packed[323], 128);
    EXPECT_EQ(packed[324], 9);
    EXPECT_EQ(packed[2 * 324], 0xEE); // only height / 2 chroma rows
    // A row of 64 needs no padding, so the source pointer itself comes back and nothing is copied.
    std::vector<uint8_t> aligned(size_t(64) * 2, 1);
    EXPECT_EQ(RepackPlane(aligned.data(), 64, 64, 2, 4, buffer.data()), aligned.data());
}

TEST_F(VideoTest, AlphaFramesUseTheAlphaShaderAndFourPlanes) {
    TVideoFrame frame(*renderer, 64, 32, true);
    std::vector<uint8_t> y(64 * 32, 16), uv(32 * 16, 128), a(64 * 32, 255);
    VideoPlanes planes{y.data(), uv.data(), uv.data(), a.data(), {64, 32, 32, 64}};
    renderer->BeginFrame(true, 0);
    // The target is noted after BeginFrame, because the conversion draws elsewhere and must bind
    // this one again.
    const std::string target = device->Target();
    Forget();
    frame.ConvertYuv(planes);
    ASSERT_EQ(device->draws.size(), 1u);
    const RecordedDraw& d = device->draws[0];
    EXPECT_EQ(d.shader, "yuva.bin");
    EXPECT_EQ(d.Uniform("texa"), 3);
    for (int unit = 0; unit < 4; ++unit) EXPECT_FALSE(d.textures[unit].empty()) << unit;
    EXPECT_EQ(d.uniforms.at("size"), (std::vector<float>{64, 32}));
    EXPECT_EQ(d.uniforms.at("uvSize"), (std::vector<float>{32, 16}));
    EXPECT_EQ(d.vertices[3], 1.0f); // top-left texture coordinate (0, 1) on OpenGL
    EXPECT_EQ(device->Target(), target);
    // The null pointer alone selects the shader without alpha; the alpha stride stays at 64.
    planes.alpha = nullptr;
    frame.ConvertYuv(planes);
    EXPECT_EQ(device->draws.back().shader, "yuv.bin");
}

TEST_F(VideoTest, DrawingTakesTheFittedRectangle) {
    Start(1024, 768, 1024, 768);
    TVideoFrame frame(*renderer, 1280, 720, true);
    frame.Draw(nullptr, -1, 0, -2, 0, 0xFFFFFFFF);
    EXPECT_TRUE(device->draws.empty()); // nothing converted yet
    std::vector<uint8_t> y(1280 * 720, 16), uv(640 * 360, 128);
    frame.ConvertYuv({y.data(), uv.data(), uv.data(), nullptr, {1280, 640, 640, 0}});
    frame.Draw(nullptr, -1, 0, -2, 0, 0x80FFFFFF);
    const RecordedDraw& d = device->draws.back();
    EXPECT_EQ(d.shader, "textured.bin");
    // A vertex is four floats, position then texture coordinate, so 1 is the first vertex's y, and
    // 8 and 9 are the third's x and y.
    EXPECT_EQ(d.vertices[1], 96);
    EXPECT_EQ(d.vertices[8], 1024);
    EXPECT_EQ(d.vertices[9], 672);
    EXPECT_NEAR(d.Uniform("color", 0), 128.0f / 255, 1e-6); // premultiplied by alpha 0x80
    // With an explicit position and -1 the video keeps its own width: 10 + 1280 = 1290, not the
    // fitted 1024.
    frame.Draw(nullptr, 10, 20, -1, 0, 0xFFFFFFFF);
    EXPECT_EQ(device->draws.back().vertices[8], 1290);
}

} // namespace
