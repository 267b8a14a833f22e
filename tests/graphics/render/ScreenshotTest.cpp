// Screenshots: buffers per viewport, held and free screenshots, captures into pictures.
#include "graphics/render/TPicturePixels.h"
#include "tests/graphics/render/RendererFixture.h"

namespace {

// Checks how the renderer reads the screen back, holds or frees its screenshot and hands pixel
// buffers to pictures. FakePicture stores the pointers it receives without copying, so null pixels
// and the release count show when the renderer let go of them. The device's readRect shows whether
// a capture really read the screen. Further cases cover reading before Init, a device that fails
// to start and a shader that loads only at a later fitting.
class FakePicture : public TPicturePixels {
public:
    void SetPixels(const uint8_t* p, int32_t w, int32_t h, int32_t f) override {
        pixels = p;
        width = w;
        height = h;
        format = f;
    }
    void SetMemoryBlock(TMemoryBlock* b) override { block = b; }
    void ReleasePixels() override {
        pixels = nullptr;
        ++releases;
    }
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0, format = -1, releases = 0;
    TMemoryBlock* block = nullptr;
};

class ScreenshotTest : public RendererTest {
protected:
    FakePicture picture; // outlives the renderer, which releases it at destruction
};

TEST_F(ScreenshotTest, ReadsTheViewportIntoABufferOfItsSize) {
    renderer->ResizeSurface(1920, 1080, 1024, 768, viewport);
    int32_t w = 0, h = 0;
    const uint8_t* pixels = renderer->ReadScreenPixels(w, h, false);
    ASSERT_NE(pixels, nullptr);
    // A 4:3 picture 1080 high is 1080 * 4 / 3 = 1440 wide, which leaves (1920 - 1440) / 2 = 240
    // columns on the left.
    EXPECT_EQ(w, 1440);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(device->readRect, (std::vector<int32_t>{240, 0, 1440, 1080}));
    // The last of 1440 * 1080 * 3 = 4665600 bytes carries the device's fill, so the read covered
    // the whole buffer.
    EXPECT_EQ(pixels[1440 * 1080 * 3 - 1], 0x5A);
}

TEST_F(ScreenshotTest, HeldScreenshotSurvivesCapturesWithoutKeep) {
    renderer->SetScreenshotPicture(&picture);
    renderer->CaptureScreenshot(true);
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture.format, 0);
    EXPECT_EQ(picture.width, 1024);
    // Releases are compared with this count, since earlier steps may already have caused some.
    const int32_t releases = picture.releases;
    device->readRect.clear();
    // While a screenshot is held, a capture without keep does nothing, so readRect stays empty.
    renderer->CaptureScreenshot(false);
    EXPECT_TRUE(device->readRect.empty());
    // False leaves a held screenshot alone; only true frees it.
    renderer->ReleaseScreenshot(false);
    EXPECT_EQ(picture.releases, releases);
    renderer->ReleaseScreenshot(true);
    EXPECT_EQ(picture.pixels, nullptr);
    renderer->CaptureScreenshot(false);
    EXPECT_FALSE(device->readRect.empty());
    renderer.reset(); // a free screenshot is released with the renderer
    EXPECT_EQ(picture.pixels, nullptr);
}

TEST_F(ScreenshotTest, CaptureToPictureUsesTheSecondBuffer) {
    FakePicture& shot = picture;
    FakePicture other;
    renderer->SetScreenshotPicture(&shot);
    renderer->CaptureScreenshot(false);
    ASSERT_TRUE(renderer->CaptureToPicture(other));
    // Separate memory blocks keep this capture from overwriting the screenshot already taken.
    EXPECT_NE(other.block, shot.block);
    EXPECT_EQ(other.height, 768);
}

TEST(ScreenshotBeforeFitting, NothingToReadBeforeTheFirstFitting) {
    auto* device = new RecordingDevice();
    GraphicsInterface renderer(device, false, 1, false, false, false, 640, 480);
    int32_t w = 0, h = 0;
    // Init was never called, so there is no viewport to read.
    EXPECT_EQ(renderer.ReadScreenPixels(w, h, true), nullptr);
    FakePicture picture;
    EXPECT_FALSE(renderer.CaptureToPicture(picture));
}

TEST(RendererInit, FailsWhenTheDeviceFails) {
    auto* device = new RecordingDevice();
    device->initOk = false;
    GraphicsInterface renderer(device, false, 1, false, false, false, 640, 480);
    TRect viewport;
    EXPECT_FALSE(renderer.Init(640, 480, 640, 480, viewport));
}

TEST_F(ScreenshotTest, BuiltinShaderThatFailedIsRetriedAtTheNextFitting) {
    Start(640, 480, 640, 480);
    device->failingShaders = {"tunnel.bin"};
    renderer.reset();
    device = new RecordingDevice();
    // Set before Init, because a shader checks this list while loading.
    device->failingShaders = {"tunnel.bin"};
    renderer = std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, 640, 480);
    ASSERT_TRUE(renderer->Init(640, 480, 640, 480, viewport));
    // From here the shader can load, and the resize below is the fitting that tries it again.
    device->failingShaders.clear();
    renderer->ResizeSurface(800, 600, 640, 480, viewport);
    renderer->SetTransitionCentre(-1, 0, -1, 0, -1);
    renderer->BeginFrame(false, 1);
    renderer->BeginFrame(false, 2);
    renderer->BeginFrame(true, 0);
    // Drops the draws of the frames above, so that draw 0 belongs to the transition.
    Forget();
    renderer->DrawTransition(11, 0.5f);
    EXPECT_EQ(device->draws.at(0).shader, "tunnel.bin");
}

} // namespace
