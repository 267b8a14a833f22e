// EditorGraphics: what every editor window draws with: one OpenGL context shared by the
// windows (made current for the window being painted), the graphics device, the renderer, the
// picture layer's drawing on it (the canvases' scenes and sprites), the toolkit's drawing on
// the device, its TrueType fonts and the skin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wxString.h"

struct SDL_Window;
typedef void* SDL_GLContext;
class GraphicsInterface;
class GuiGraphicsGL;
class SkinManager;
class EditorPictureLayer;

class EditorGraphics {
public:
    // Before the first window exists: attributes set later do nothing.
    static void SetContextAttributes();
    // The "dev" option: only OpenGL exists here, so any request (or none) selects it; a
    // request is logged.
    static void LogDeviceRequest(bool given, const wxString& device);

    EditorGraphics();
    ~EditorGraphics();
    EditorGraphics(const EditorGraphics&) = delete;
    EditorGraphics& operator=(const EditorGraphics&) = delete;

    // The context on the first window, the device, the renderer for its drawable size, its
    // picture layer, the fonts and the skin of the folder (ending with a separator). False, logged, on failure.
    bool Init(SDL_Window* firstWindow, const std::string& skinDirectory);
    // The window's frame: its drawable size, cleared; the window's root draws in between.
    void BeginPaint(SDL_Window* window);
    void EndPaint();

private:
    SDL_GLContext context = nullptr;
    GraphicsInterface* renderer = nullptr; // owns the device
    std::unique_ptr<EditorPictureLayer> pictures;
    std::unique_ptr<GuiGraphicsGL> gui;
    std::unique_ptr<SkinManager> skins;
    int32_t surfaceWidth = 0, surfaceHeight = 0;
};

// The renderer of the editor's graphics; null while none is set up.
GraphicsInterface* EditorRenderer();
