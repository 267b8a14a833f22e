/*
 * Puts the editor's drawing stack on a real window and takes it down again. Open builds from the
 * bottom up, window, device, renderer, toolkit graphics, and installs the window, device and
 * toolkit graphics in the global slots where drawing code finds them. Close empties those slots
 * and works from the top down. Paint uses the renderer, gui and device unchecked, so it needs an
 * Open that returned true.
 */
#include "tests/editor/RendererTestWindow.h"

#include <cstdlib>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/render/CompositionState.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "gui/skin/GuiDrawing.h"
#include "tests/graphics/gl/GoldenPicture.h"

bool RendererTestWindow::Open(const char* title, int32_t windowWidth, int32_t windowHeight, const char* screen,
                              std::string& error) {
    width = windowWidth;
    height = windowHeight;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GLTestWindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.title = title;
    settings.screen = screen;
    settings.borderless = true;
    settings.serverEndsWithLastClient = false;
    if (!window.Open(settings, error)) return false;
    SetApplicationWindow(window.Window());
    device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
    SetGraphicsSubSystem(device);
    renderer = std::make_unique<GraphicsInterface>(device, true, 1, false, false, false, width, height);
    TRect viewport;
    if (!renderer->Init(width, height, width, height, viewport)) {
        error = "the renderer did not start";
        return false;
    }
    gui = std::make_unique<GuiGraphicsGL>(*device);
    SetGuiGraphics(gui.get());
    return true;
}

void RendererTestWindow::Close() {
    // Open can fail before gui exists, and the destructor may run Close a second time, so each
    // step here has to cope with parts that were never made or are already gone.
    if (gui) SetGuiGraphics(nullptr);
    gui.reset();
    renderer.reset();
    GetCompositionState() = CompositionState{};
    TexturePages().clear();
    SetPageAllocator(nullptr);
    SetGraphicsSubSystem(nullptr);
    device = nullptr;
    SetApplicationWindow(nullptr);
    window.Close();
}

std::vector<uint8_t> RendererTestWindow::Paint(const std::function<void()>& draw, bool fillBackground) {
    renderer->BeginFrame(true, 0);
    gui->SetTargetSize(width, height);
    device->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    if (fillBackground) gui->FillRect(TRect(0, 0, width, height), 0x302820, 1.0f);
    draw();
    // Drawing still held in the renderer's batch would be absent from the pixels read next.
    renderer->FlushBatch();
    std::vector<uint8_t> rgb = ReadWindowRgb(width, height);
    renderer->EndFrame(true, true);
    return rgb;
}
