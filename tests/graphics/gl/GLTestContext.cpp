// The private X server, the window and its context, and the drawing helpers of the tests.
#include "GLTestContext.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "graphics/Matrix4.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"

#include "tests/graphics/gl/GLDriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
// The driver's render threads keep allocations too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libLLVM\n";
}
#endif

extern char** environ;

namespace {

TGraphicsSubSystemGL* device = nullptr;

// Xvfb picks a free display itself and writes its number to the descriptor once it
// accepts connections, so parallel test programs never race for a display.
class XServer {
public:
    bool Start(std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) return Fail(error, "pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string fd = std::to_string(fds[1]);
        // With -terminate the server ends with its last client, so a test that crashes
        // leaves no server behind.
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen",    "0",
                              "320x240x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid = -1;
            return Fail(error, "cannot start Xvfb (install xvfb)");
        }
        std::string display;
        pollfd wait{fds[0], POLLIN, 0};
        char c;
        while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty()) return Fail(error, "Xvfb did not report a display");
        setenv("DISPLAY", (":" + display).c_str(), 1);
        return true;
    }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    static bool Fail(std::string& error, const char* text) {
        error = text;
        return false;
    }
    pid_t pid = -1;
};

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The context comes through EGL instead of GLX when asked (see the device tests).
        if (std::getenv(kEglVariable)) setenv("SDL_VIDEO_X11_FORCE_EGL", "1", 1);
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            window = SDL_CreateWindow("qel-gl-test", 0, 0, kWindowSize, kWindowSize, SDL_WINDOW_OPENGL);
            if (window) context = SDL_GL_CreateContext(window);
        }
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_NE(context, nullptr) << SDL_GetError();
        KeepDriversLoaded();
        SetApplicationWindow(window);
        device = new TGraphicsSubSystemGL();
        ASSERT_TRUE(device->Init(kWindowSize, kWindowSize, kWindowSize, kWindowSize));
        device->SetSurfaceSize(kWindowSize, kWindowSize, false);
        SetGraphicsSubSystem(device);
    }

    void TearDown() override {
        SetGraphicsSubSystem(nullptr);
        delete device;
        device = nullptr;
        SetApplicationWindow(nullptr);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        server.Stop();
    }

private:
    XServer server;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GLEnvironment);

} // namespace

TGraphicsSubSystemGL& Device() {
    return *device;
}

void GLTest::SetUp() {
    ASSERT_NE(device, nullptr) << "no OpenGL device";
    Device().BindDefaultFramebuffer();
    Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    Device().DisableScissor();
}

void GLTest::TearDown() {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

std::unique_ptr<TFramebuffer> GLTest::Target(int32_t width, int32_t height) {
    std::unique_ptr<TFramebuffer> target(Device().CreateFramebuffer());
    target->Create(true, false, false, width, height, false);
    target->Bind();
    Device().SetClearColor(0, 0, 0, 0);
    Device().Clear(false);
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
    EXPECT_TRUE(shader->LoadFile(name)) << name;
    return shader;
}

void GLTest::Project(TShader& shader, const std::string& uniform) {
    shader.SetMatrix4(uniform, MakeOrthoProjection(0, float(targetWidth), float(targetHeight), 0));
}

void GLTest::DrawQuad(TShader& shader, float x0, float y0, float x1, float y1, const char* uv) {
    const float vertices[] = {x0, y0, 0, 0, x1, y0, 1, 0, x1, y1, 1, 1,
                              x0, y0, 0, 0, x1, y1, 1, 1, x0, y1, 0, 1};
    std::unique_ptr<TBuffer> buffer(Device().CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    const VertexAttribute position{shader.GetAttribLocation("position"), 0, 16, 2, COMPONENT_FLOAT, 1};
    const int32_t uvLocation = shader.GetAttribLocation(uv);
    const VertexAttribute coordinate{uvLocation, 8, 16, 2, COMPONENT_FLOAT, 1};
    shader.Bind();
    shader.BindTextures();
    if (uvLocation == -1)
        Device().BindVertexBuffer(&position);
    else
        Device().BindVertexBuffers2(&position, &coordinate);
    Device().DrawTriangles(0, 6);
}

Rgba GLTest::Pixel(int32_t x, int32_t y) {
    uint8_t p[4];
    Device().GetCurrentFramebuffer()->ReadPixels(p, x, targetHeight - 1 - y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(Rgba actual, Rgba expected, const std::string& where, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where << " red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where << " green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where << " blue";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where << " alpha";
}
