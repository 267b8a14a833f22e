// One SDL window with an OpenGL 2.0 compatibility context in the program's private X server:
// the window and context of every OpenGL test program.
#pragma once

#include <cstdint>
#include <string>

#include "tests/glcontext/TestXServer.h"

struct SDL_Window;

// Set in the environment, the context comes through EGL instead of GLX.
constexpr const char* kEglVariable = "QEL_GL_TEST_EGL";

struct GLTestWindowSettings {
    int32_t width = 64;
    int32_t height = 64;
    const char* title = "qel-gl-test";
    // The server's screen, "WIDTHxHEIGHTxDEPTH".
    const char* screen = "320x240x24";
    // Off for tests whose other clients (xdotool) come and go.
    bool serverEndsWithLastClient = true;
    bool borderless = false;
};

class GLTestWindow {
public:
    ~GLTestWindow() { Close(); }

    // Starts the X server and SDL's video, opens the window and makes its context current.
    bool Open(const GLTestWindowSettings& settings, std::string& error);
    // Context, window, SDL and the server, in that order.
    void Close();

    SDL_Window* Window() const { return window; }

private:
    TestXServer server;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
};
