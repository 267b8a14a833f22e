// A borderless window at the top-left of the program's private X server, with the editor's
// drawing stack on it: the OpenGL device, the renderer and the toolkit's graphics, installed
// where the editor's code looks for them. For tests that drive a window by real input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/render/GraphicsInterface.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "tests/glcontext/GLTestWindow.h"

class RendererTestWindow {
public:
    ~RendererTestWindow() { Close(); }

    // The screen is the server's, "WIDTHxHEIGHTxDEPTH"; the server outlives its clients, since
    // xdotool comes and goes.
    bool Open(const char* title, int32_t width, int32_t height, const char* screen, std::string& error);
    // The toolkit's graphics, the renderer and its shared state, the device, then the window.
    void Close();

    // One frame: an optional background, the caller's drawing, then the window's pixels (RGB
    // rows from the top) read before the frame is shown.
    std::vector<uint8_t> Paint(const std::function<void()>& draw, bool fillBackground);

    SDL_Window* Window() const { return window.Window(); }
    TGraphicsSubSystem* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<GuiGraphicsGL> gui;

private:
    GLTestWindow window;
    int32_t width = 0, height = 0;
};
