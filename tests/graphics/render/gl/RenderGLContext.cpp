// The window, its context and the golden-picture comparison of the OpenGL tests.
#include "tests/graphics/render/gl/RenderGLContext.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/render/CompositionState.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"

#include "tests/glcontext/GLTestWindow.h"

namespace {

// Keeps one OpenGL window open for the whole test program and gives each test a renderer that
// draws into it. The environment is registered during static initialisation; googletest opens the
// window through it before the first test and closes it after the last. The fixture installs a
// fresh device, builds the renderer over it and clears the shared graphics state afterwards.
// Pictures read back from the window are turned top row first and compared byte by byte with
// stored PPM files.
GLTestWindow window;

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({kWindowWidth, kWindowHeight, "qel-render-test"}, error)) << error;
        SetApplicationWindow(window.Window());
    }
    void TearDown() override {
        // The window pointer is withdrawn first, so that nothing can fetch a window that is
        // already closed.
        SetApplicationWindow(nullptr);
        window.Close();
    }
};

// Googletest takes ownership of the environment and deletes it, so the pointer is kept only to
// make the registration run.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GLEnvironment);

} // namespace

void RenderGLTest::SetUp() {
    ASSERT_NE(window.Window(), nullptr) << "no OpenGL window";
    StartRenderer(true, false);
}

void RenderGLTest::StartRenderer(bool nearest, bool compression) {
    // The old renderer goes while the device it was built over is still the installed one.
    renderer.reset();
    auto* device = new TGraphicsSubSystemGL();
    SetGraphicsSubSystem(device);
    renderer = std::make_unique<GraphicsInterface>(device, nearest, 1, false, false, compression, kWindowWidth,
                                                   kWindowHeight);
    ASSERT_TRUE(renderer->Init(kWindowWidth, kWindowHeight, 64, 64, viewport));
}

void RenderGLTest::TearDown() {
    renderer.reset();
    GetCompositionState() = CompositionState{};
    TexturePages().clear();
    // The allocator may be a local object of the test body, which has ended by now, so the global
    // pointer must not outlive the test.
    SetPageAllocator(nullptr);
}

Image FromReadBack(const uint8_t* pixels, int32_t width, int32_t height) {
    Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    // With 64 rows, row 0 of the image is copied from row 63 of the source.
    for (int32_t y = 0; y < height; ++y)
        std::copy(pixels + size_t(height - 1 - y) * width * 3, pixels + size_t(height - y) * width * 3,
                  image.rgb.begin() + ptrdiff_t(y) * width * 3);
    return image;
}

void ExpectMatchesGolden(const Image& image, const std::string& name, int tolerance) {
    const std::string path = std::string(QEL_TEST_DATA) + "/graphics/render/" + name + ".ppm";
    if (const char* update = std::getenv("QEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << image.width << " " << image.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden picture " << path;
    std::string magic;
    int32_t width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Skips the single whitespace byte after the header; without this the pixels would be shifted
    // by one byte.
    in.get();
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(width, image.width);
    ASSERT_EQ(height, image.height);
    std::vector<uint8_t> golden(size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(golden.data()), std::streamsize(golden.size()));
    // Counts each channel beyond the tolerance, but only the first five are reported one by one.
    // At width 96, byte 291 is reported as pixel (1, 1), channel 0.
    int32_t wrong = 0;
    for (size_t i = 0; i < golden.size(); ++i)
        if (std::abs(int(golden[i]) - int(image.rgb[i])) > tolerance && wrong++ < 5)
            ADD_FAILURE() << name << ": pixel (" << (i / 3) % size_t(width) << ", " << i / 3 / size_t(width)
                          << ") channel " << i % 3 << " is " << int(image.rgb[i]) << ", golden "
                          << int(golden[i]);
    EXPECT_EQ(wrong, 0) << name;
}
