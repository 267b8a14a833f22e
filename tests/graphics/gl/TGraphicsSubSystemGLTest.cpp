// The OpenGL device: read-back, framebuffers, blending, compressed textures and the binding
// cache, checked against the driver's own state.
#include <GL/glew.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "GLTestContext.h"
#include "graphics/TBuffer.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/gl/TFramebufferGL.h"
#include "graphics/gl/TTextureGL.h"

// Every glBindTexture of the program passes through here and is counted; the other binds
// are GLEW entry points and are counted by swapping their pointers.
namespace {
// Zeroed by CallCounts. This one also counts outside its lifetime, because the glBindTexture below
// is in place for the whole run.
int textureBinds = 0;
int unitSwitches = 0;
int bufferBinds = 0;
int programSwitches = 0;
// The driver's entry points, saved by CallCounts. The counting functions call through them, so
// they must be filled before the GLEW pointers are swapped.
PFNGLACTIVETEXTUREPROC realActiveTexture = nullptr;
PFNGLBINDBUFFERPROC realBindBuffer = nullptr;
PFNGLUSEPROGRAMPROC realUseProgram = nullptr;
void GLAPIENTRY CountActiveTexture(GLenum unit) {
    ++unitSwitches;
    realActiveTexture(unit);
}
void GLAPIENTRY CountBindBuffer(GLenum target, GLuint buffer) {
    ++bufferBinds;
    realBindBuffer(target, buffer);
}
void GLAPIENTRY CountUseProgram(GLuint program) {
    ++programSwitches;
    realUseProgram(program);
}
} // namespace

// A definition in the program takes precedence over the one in the OpenGL library for calls bound
// by the dynamic linker. RTLD_NEXT finds the next definition after this one, the library's, and
// the static keeps the lookup to the first call.
extern "C" void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) {
    using BindTexture = void(GLAPIENTRY*)(GLenum, GLuint);
    static const auto real = reinterpret_cast<BindTexture>(dlsym(RTLD_NEXT, "glBindTexture"));
    ++textureBinds;
    real(target, texture);
}

namespace {

using Device_ = GLTest;

// Swaps the counting functions in for its lifetime and puts the real ones back at the end of the
// scope. Only one may exist at a time: a second would save the counting functions as the real
// ones, and they would then call themselves without end.
class CallCounts {
public:
    CallCounts() {
        realActiveTexture = glActiveTexture;
        realBindBuffer = glBindBuffer;
        realUseProgram = glUseProgram;
        glActiveTexture = CountActiveTexture;
        glBindBuffer = CountBindBuffer;
        glUseProgram = CountUseProgram;
        textureBinds = unitSwitches = bufferBinds = programSwitches = 0;
    }
    ~CallCounts() {
        glActiveTexture = realActiveTexture;
        glBindBuffer = realBindBuffer;
        glUseProgram = realUseProgram;
    }
};

// The binding query answers for the active unit, so the unit is switched for the query and then
// switched back, leaving the driver's state as the device last set it.
GLint TextureOnUnit(int unit) {
    GLint active = 0, texture = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(GLenum(active));
    return texture;
}

} // namespace

TEST_F(Device_, InitIsIdempotentAndDescribesTheDriver) {
    // The environment has already initialised this device at the window's size, so the second call
    // must succeed whatever sizes it is given.
    EXPECT_TRUE(Device().Init(1, 1, 1, 1));
    const std::string info = Device().GetRendererInfo();
    // The tests expect Mesa's software rasteriser. On another driver this line fails and prints
    // the driver's description.
    EXPECT_NE(info.find("llvmpipe"), std::string::npos) << info;
    EXPECT_GE(Device().GetMaxTextureSize(), 2048);
    EXPECT_EQ(Device().GetShaderProfile(), "");
    EXPECT_FALSE(Device().IsUpsideDown() || Device().IsProjectionFlipped() || Device().HasHalfPixelOffset());
}

// Through EGL there is no GLX display and GLEW reports that, although it loaded the entry
// points: the device must start and draw all the same. Checked in a second run of this
// program whose context is made through EGL.
TEST_F(Device_, InitAcceptsAnEglContext) {
    // The variable marks a run that already uses EGL, so running the whole suite that way starts
    // no further process.
    if (std::getenv(kEglVariable)) GTEST_SKIP() << "already the EGL run";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    environment.push_back(std::string(kEglVariable) + "=1");
    // The pointers refer into the strings, so they are taken only once the list is complete:
    // adding a string could move the others and leave the pointers dangling. The closing null
    // marks the end for posix_spawn.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* argv[] = {"/proc/self/exe", "--gtest_filter=BuiltinPrograms.TexturedTintsTheTexel", nullptr};
    pid_t child = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends only the child's standard output away, so its test report does not mix with this one.
    // Its standard error still shows.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", &actions, nullptr, const_cast<char**>(argv), envp.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so WIFEXITED is checked before the status is
    // compared with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the EGL run failed";
}

TEST_F(Device_, EveryBackEndChoiceEndsAtOpenGL) {
    // The Direct3D choices must also give an OpenGL device here. Each one is destroyed at the end
    // of its turn, before the next is created.
    for (const GraphicsBackEnd choice :
         {GraphicsBackEnd::Direct3D11, GraphicsBackEnd::Direct3D9, GraphicsBackEnd::OpenGL}) {
        std::unique_ptr<TGraphicsSubSystem> device(CreateGraphicsSubSystem(choice));
        ASSERT_NE(dynamic_cast<TGraphicsSubSystemGL*>(device.get()), nullptr);
        EXPECT_TRUE(device->Init(kWindowSize, kWindowSize, kWindowSize, kWindowSize));
        EXPECT_FALSE(device->IsUpsideDown());
    }
}

TEST_F(Device_, WindowReadBackIsTightRgbBottomRowFirst) {
    Device().BindDefaultFramebuffer();
    EXPECT_EQ(Device().GetCurrentFramebuffer(), nullptr);
    // The scissor limits a clear to its rectangle, so the two clears paint the lower half red and
    // the upper half blue. Different halves show which row the read-back starts with.
    Device().EnableScissor(0, 0, kWindowSize, kWindowSize / 2);
    Device().SetClearColor(1, 0, 0, 1);
    Device().Clear(true);
    Device().EnableScissor(0, kWindowSize / 2, kWindowSize, kWindowSize / 2);
    Device().SetClearColor(0, 0, 1, 1);
    Device().Clear(false);
    Device().DisableScissor();
    // The picture takes 64 * 64 * 3 = 12288 bytes. The four bytes of 0xAB behind it reveal a write
    // past the end.
    std::vector<uint8_t> pixels(kWindowSize * kWindowSize * 3 + 4, 0xAB);
    ASSERT_TRUE(Device().ReadPixels(0, 0, kWindowSize, kWindowSize, pixels.data()));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 3), (std::vector<uint8_t>{255, 0, 0}));
    const size_t lastRow = size_t(kWindowSize - 1) * kWindowSize * 3;
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + lastRow, pixels.begin() + lastRow + 3),
              (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ(pixels[kWindowSize * kWindowSize * 3], 0xAB) << "wrote past width x height x 3";

    // An odd width is not padded.
    std::vector<uint8_t> small(3 * 3 * 3 + 1, 0xCD);
    // Three pixels take 9 bytes a row, 27 in all. Rows padded to 12 would reach 33 bytes and
    // overwrite the guard at index 27.
    Device().ReadPixels(0, 0, 3, 3, small.data());
    EXPECT_EQ(small.back(), 0xCD);
    Device().Present();
}

TEST_F(Device_, FramebufferReadBackAndCurrentTarget) {
    const auto target = Target(4, 2);
    EXPECT_EQ(Device().GetCurrentFramebuffer(), target.get());
    EXPECT_TRUE(target->IsValid());
    const auto shader = Builtin("color.bin");
    Project(*shader);
    shader->SetVec4("color", 0, 1, 0, 1);
    DrawQuad(*shader, 0, 1, 4, 2); // the lower row on screen
    std::vector<uint8_t> all(4 * 2 * 4);
    target->ReadAll(all.data());
    // Read-back starts with the bottom row, so the green row fills bytes 0 to 15 and the untouched
    // upper row starts at byte 16.
    EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(all.begin() + 16, all.begin() + 20), (std::vector<uint8_t>{0, 0, 0, 0}));
    uint8_t one[4];
    target->ReadPixels(one, 3, 0, 1, 1);
    EXPECT_EQ(one[1], 255);

    Device().BindDefaultFramebuffer();
    EXPECT_EQ(Device().GetCurrentFramebuffer(), nullptr);
    target->Bind();
    std::unique_ptr<TFramebuffer> other(Device().CreateFramebuffer());
    EXPECT_FALSE(other->IsValid());
    other->Create(false, false, false, 2, 2, false);
    other->Bind();
    // Destroyed while it is bound. The device must forget it, or GetCurrentFramebuffer would
    // return a dangling pointer.
    other.reset();
    EXPECT_EQ(Device().GetCurrentFramebuffer(), nullptr) << "a destroyed target stays current";
}

TEST_F(Device_, TakenTextureOutlivesItsFramebufferAndDepthStencilWins) {
    auto target = std::make_unique<TFramebufferGL>();
    // Depth and depth-stencil are both requested, and only the combined texture may be created.
    target->Create(false, true, true, 4, 4, false);
    EXPECT_EQ(target->GetDepthTexture(), 0u);
    EXPECT_NE(target->GetDepthStencilTexture(), 0u);
    const GLuint colour = target->GetColorTexture();
    // Ownership of the colour texture passes to the caller. Its OpenGL name must survive the
    // framebuffer and be deleted with the taken texture, which the two glIsTexture checks confirm.
    std::unique_ptr<TTexture> taken(target->TakeTexture());
    target.reset();
    EXPECT_TRUE(glIsTexture(colour));
    EXPECT_EQ(static_cast<TTextureGL*>(taken.get())->GetWidth(), 4);
    taken.reset();
    EXPECT_FALSE(glIsTexture(colour));

    TFramebufferGL depthOnly;
    depthOnly.Create(false, true, false, 4, 4, false);
    EXPECT_NE(depthOnly.GetDepthTexture(), 0u);
    EXPECT_EQ(depthOnly.GetDepthStencilTexture(), 0u);
    Device().BindDefaultFramebuffer();
}

TEST_F(Device_, BlendFactorsForColourAndAlpha) {
    struct Case {
        int32_t src, dst, srcAlpha, dstAlpha;
        Rgba expected;
        const char* what;
    };
    // Each case draws (0.5, 0, 0, 0.5) over opaque blue. In the first, blue keeps 1 * (1 - 0.5) =
    // 0.5, or 128, and alpha 0.5 + 1 is clamped to 255. In the second, alpha is 0.5 * 0.5 + 0 =
    // 0.25, or 64. In the third, both alpha factors are 0, so alpha uses the colour factors: 0.5 +
    // 1 * 0.5 = 1. With the unknown factor 99 the source adds nothing and the blue stays.
    const Case cases[] = {
        {BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_ONE, {128, 0, 128, 255}, "premultiplied"},
        {BLEND_ONE,
         BLEND_INV_SRC_ALPHA,
         BLEND_SRC_ALPHA,
         0,
         {128, 0, 128, 64},
         "destination alpha factor zero"},
        {BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0, {128, 0, 128, 255}, "alpha follows the colour factors"},
        {BLEND_ONE, BLEND_ONE, 0, 0, {128, 0, 255, 255}, "additive"},
        {99, BLEND_ONE, 0, 0, {0, 0, 255, 255}, "unknown factors mean zero"},
    };
    for (const Case& c : cases) {
        const auto target = Target(2, 2);
        Device().SetClearColor(0, 0, 1, 1);
        Device().Clear(false);
        const auto shader = Builtin("color.bin");
        Project(*shader);
        shader->SetVec4("color", 0.5f, 0, 0, 0.5f);
        Device().SetBlendFunc(c.src, c.dst, c.srcAlpha, c.dstAlpha);
        DrawQuad(*shader, 0, 0, 2, 2);
        ExpectNear(Pixel(1, 1), c.expected, c.what);
    }
    // Reads the driver's state as well: a zero for the destination alone must reach it as GL_ZERO
    // and must not select the colour factors, as a pair of zeros does.
    GLint dstAlpha = 0;
    Device().SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_SRC_ALPHA, 0);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    EXPECT_EQ(dstAlpha, GL_ZERO);
}

TEST_F(Device_, CompressedTexturesRoundUpToWholeBlocks) {
    std::unique_ptr<TTexture> texture(Device().CreateTexture());
    // DXT5 stores blocks of 4x4 pixels, so 10x6 needs 3 by 2 blocks, which is 12x8. The queries
    // below describe the bound texture, so Create has to leave it bound.
    texture->Create(false, false, false, true, PIXEL_RGBA, 10, 6);
    GLint width = 0, height = 0, format = 0, compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(format, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);

    // Six blocks of 16 bytes make 96 bytes, the same as 12 * 8, one byte per pixel. The variable
    // width is reused below for that image size.
    const std::vector<uint8_t> blocks(12 * 8, 0x55);
    texture->Update(0, 0, 12, 8, blocks.data());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &width);
    EXPECT_TRUE(compressed);
    EXPECT_EQ(width, 96);
}

TEST_F(Device_, RgbTextureRowsAreTightlyPacked) {
    // Three pixels of three bytes: a row of 9 bytes, not padded to 12.
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::unique_ptr<TTexture> texture(Device().CreateTexture());
    texture->Create(true, true, false, false, PIXEL_RGB, 3, 2);
    texture->UpdateAll(rgb.data());
    std::vector<uint8_t> back(3 * 2 * 3);
    // The read-back needs tight rows too: the default alignment would pad each row to 12 bytes and
    // overrun the 18 bytes of back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, rgb);
}

TEST_F(Device_, BindingCacheSkipsRedundantCalls) {
    std::unique_ptr<TTexture> a(Device().CreateTexture()), b(Device().CreateTexture());
    a->Create(true, true, false, false, PIXEL_RGBA, 1, 1);
    b->Create(true, true, false, false, PIXEL_RGBA, 1, 1);
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, 16));
    const auto shader = Builtin("color.bin");
    // Gives the cache a known start with unit 1 active. Binding to unit 0 is then the first unit
    // switch and the first binding to unit 1 the second; later binds to unit 1 add none.
    Device().UnbindTexture(1);
    {
        CallCounts counts;
        a->Bind(0);
        a->Bind(0);
        EXPECT_EQ(textureBinds, 1) << "the same texture twice on unit 0";
        a->Bind(1);
        a->Bind(1);
        EXPECT_EQ(textureBinds, 3) << "other units always bind";
        EXPECT_EQ(unitSwitches, 2);
        b->Bind(1);
        EXPECT_EQ(unitSwitches, 2);
        buffer->Bind();
        buffer->Bind();
        EXPECT_EQ(bufferBinds, 1);
        shader->Bind();
        shader->Bind();
        // Setting a uniform needs the program in use. It already is, so the count stays at 1.
        shader->SetVec4("color", 1, 1, 1, 1);
        EXPECT_EQ(programSwitches, 1);
    }
    // Runs after the scope has restored the real entry points, and asks the driver whether the
    // last texture bound to unit 1 is really there.
    EXPECT_EQ(TextureOnUnit(1), GLint(static_cast<TTextureGL*>(b.get())->GetName()));
}

TEST_F(Device_, IndexedDrawsReadThirtyTwoBitIndices) {
    const auto target = Target(4, 4);
    const auto shader = Builtin("color.bin");
    Project(*shader);
    shader->SetVec4("color", 1, 1, 0, 1);
    const float vertices[] = {0, 0, 4, 0, 4, 4, 0, 4};
    // Only vertices 0 to 3 exist, so index 7 lies outside the buffer. The last six indices form
    // two triangles that cover the whole target, and a wrong start offset or index width would not
    // give this quad.
    const uint32_t indices[] = {7, 7, 7, 7, 7, 7, 0, 1, 2, 0, 2, 3};
    std::unique_ptr<TBuffer> vertexBuffer(Device().CreateBuffer(false, false, sizeof vertices));
    std::unique_ptr<TBuffer> indexBuffer(Device().CreateBuffer(true, false, sizeof indices));
    vertexBuffer->SetData(sizeof vertices, vertices);
    indexBuffer->SetData(sizeof indices, indices);
    shader->Bind();
    Device().SetVertexAttribute(shader->GetAttribLocation("position"), 2, 8, 0, COMPONENT_FLOAT);
    Device().DrawIndexedTriangles(6, 6); // skips the six bogus indices
    ExpectNear(Pixel(0, 0), {255, 255, 0, 255}, "first corner");
    ExpectNear(Pixel(3, 3), {255, 255, 0, 255}, "last corner");
}
