// The OpenGL device in the test window, and the drawing helpers of the tests.
#include "GLTestContext.h"

#include <GL/glew.h>

#include "graphics/Matrix4.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"

namespace {

// Set while the environment is up and null before and after. Device() dereferences it directly, so
// GLTest::SetUp asserts on it first.
TGraphicsSubSystemGL* gLTestContextDevice = nullptr;

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({kWindowSize, kWindowSize, "qel-gl-test"}, error)) << error;
        SetApplicationWindow(window.Window());
        // The window comes first because the device's OpenGL calls need the current context that
        // opening it provides.
        gLTestContextDevice = new TGraphicsSubSystemGL();
        ASSERT_TRUE(gLTestContextDevice->Init(kWindowSize, kWindowSize, kWindowSize, kWindowSize));
        gLTestContextDevice->SetSurfaceSize(kWindowSize, kWindowSize, false);
        SetGraphicsSubSystem(gLTestContextDevice);
    }

    void TearDown() override {
        // Undoes SetUp in reverse. The global pointer is cleared before the device is deleted, and
        // the device goes while the window and its context still exist, so its OpenGL objects can
        // be released.
        SetGraphicsSubSystem(nullptr);
        delete gLTestContextDevice;
        gLTestContextDevice = nullptr;
        SetApplicationWindow(nullptr);
        window.Close();
    }

private:
    GLTestWindow window;
};

// Registration happens during static initialisation, before main starts the tests. Google Test
// owns the environment from here on and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GLEnvironment);

} // namespace

TGraphicsSubSystemGL& Device() {
    return *gLTestContextDevice;
}

void GLTest::SetUp() {
    ASSERT_NE(gLTestContextDevice, nullptr) << "no OpenGL device";
    // All tests share one device, so the state an earlier test may have left is put back: drawing
    // to the window, source replacing destination, no scissor.
    Device().BindDefaultFramebuffer();
    Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    Device().DisableScissor();
}

void GLTest::TearDown() {
    // OpenGL keeps an error flag until it is read, so a failed call anywhere in the test shows up
    // here.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

std::unique_ptr<TFramebuffer> GLTest::Target(int32_t width, int32_t height) {
    std::unique_ptr<TFramebuffer> target(Device().CreateFramebuffer());
    target->Create(true, false, false, width, height, false);
    target->Bind();
    Device().SetClearColor(0, 0, 0, 0);
    Device().Clear(false);
    // Project and Pixel work from these sizes, so after a second call they follow the newer
    // target, even if the older one is bound again.
    targetWidth = width;
    targetHeight = height;
    return target;
}

std::unique_ptr<TTexture> GLTest::Texture(int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    std::unique_ptr<TTexture> texture(Device().CreateTexture());
    texture->Create(true, true, false, false, PIXEL_RGBA, width, height);
    texture->UpdateAll(rgba.data());
    return texture;
}

std::unique_ptr<TShader> GLTest::Builtin(const std::string& name) {
    std::unique_ptr<TShader> shader(Device().CreateShader());
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function.
    EXPECT_TRUE(shader->LoadFile(name)) << name;
    return shader;
}

void GLTest::Project(TShader& shader, const std::string& uniform) {
    shader.SetMatrix4(uniform, MakeOrthoProjection(0, float(targetWidth), float(targetHeight), 0));
}

void GLTest::DrawQuad(TShader& shader, float x0, float y0, float x1, float y1, const char* uv) {
    // Two triangles with four floats per vertex, x, y, u, v: 16 bytes, with the coordinate at byte
    // 8.
    const float vertices[] = {x0, y0, 0, 0, x1, y0, 1, 0, x1, y1, 1, 1,
                              x0, y0, 0, 0, x1, y1, 1, 1, x0, y1, 0, 1};
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT, 1};
    const int32_t uvLocation = shader.GetAttribLocation(uv);
    const VertexAttribute coordinate{uvLocation, 8, 16, 2, COMPONENT_FLOAT, 1};
    shader.Bind();
    shader.BindTextures();
    // A program without the coordinate attribute, such as color.bin, gives -1 and gets the
    // position alone.
    if (uvLocation == -1)
        Device().BindVertexBuffer(&position);
    else
        Device().BindVertexBuffers2(&position, &coordinate);
    Device().DrawTriangles(0, 6);
}

Rgba GLTest::Pixel(int32_t x, int32_t y) {
    uint8_t p[4];
    // OpenGL counts rows from the bottom: in a target 4 high, y = 0 reads row 3. A framebuffer
    // must be bound, since the current one is null for the window.
    Device().GetCurrentFramebuffer()->ReadPixels(p, x, targetHeight - 1 - y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(Rgba actual, Rgba expected, const std::string& where, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where << " red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where << " green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where << " blue";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where << " alpha";
}
