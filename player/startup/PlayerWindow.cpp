// The player's window, its OpenGL context and renderer, and the game rectangle inside it.
#include "player/startup/PlayerWindow.h"

#include <SDL2/SDL.h>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "gui/core/GuiFont.h"
#include "platform/DisplayConnection.h"
#include "platform/MessageLog.h"
#include "platform/SystemLibraryLeaks.h"
#include "text/TDeferredText.h"

TRect DisplayRectangle;

namespace {

SDL_GLContext context = nullptr;
GraphicsInterface* windowRenderer = nullptr;
TRendererPictures* pictures = nullptr; // the picture layer's drawing, on the renderer
wxPoint renderSize;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
}

void LogSdlError(const char16_t* what) {
    QEL_LOG(LOG_ERROR, u"%s: %s", what, Utf8CStringToWxString(SDL_GetError()));
}

} // namespace

SDL_Window* PlayerWindow() { return GetApplicationWindow(); }
GraphicsInterface* PlayerRenderer() {
    return windowRenderer;
}

bool CreateGameWindow(const wxPoint& window, const wxPoint& render, const GameWindowOptions& options) {
    DestroyGameWindow();
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window.x,
                                             window.y, flags);
    if (!sdlWindow) {
        LogSdlError(u"Could not create the game window");
        return false;
    }
    context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        LogSdlError(u"Could not create the OpenGL context");
        SDL_DestroyWindow(sdlWindow);
        return false;
    }
    // What the driver holds stays nameable for the leak check of a sanitized program.
    KeepSystemLibrariesLoaded();
    SetApplicationWindow(sdlWindow);
    WatchDisplayConnection(sdlWindow);
    // The game draws its own cursor at the pointer's position.
    SDL_ShowCursor(SDL_DISABLE);

    // Only the OpenGL back end exists here, so the Direct3D fallbacks never run.
    TGraphicsSubSystem* device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
    SetGraphicsSubSystem(device);
    int surfaceWidth = window.x, surfaceHeight = window.y;
    SDL_GL_GetDrawableSize(sdlWindow, &surfaceWidth, &surfaceHeight);
    windowRenderer =
        new GraphicsInterface(device, options.nearestNeighbor, options.preloadThreads, options.fullscreen,
                              options.resizable, options.textureCompression, window.x, window.y);
    renderSize = render;
    if (!windowRenderer->Init(surfaceWidth, surfaceHeight, render.x, render.y, DisplayRectangle)) {
        QEL_LOG(LOG_ERROR, u"Could not initialize the graphics device");
        DestroyGameWindow();
        return false;
    }
    pictures = new TRendererPictures(*windowRenderer);
    return true;
}

void ResizeGameWindow(int32_t width, int32_t height) {
    if (!windowRenderer || width <= 0 || height <= 0) return;
    windowRenderer->ResizeSurface(width, height, renderSize.x, renderSize.y, DisplayRectangle);
}

void DestroyGameWindow() {
    // The fonts rasterised for the window's size hold device textures, and so does the toolkit's
    // default font that the statistics overlay loads without an inspector.
    ReleaseScaledFonts();
    ReleaseDefaultFont();
    delete pictures;
    pictures = nullptr;
    delete windowRenderer; // owns the device
    windowRenderer = nullptr;
    SetGraphicsSubSystem(nullptr);
    // A lost display connection can release neither the context nor the window: both would wait
    // for the window system's answer.
    if (context && !DisplayConnectionLost()) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (SDL_Window* window = GetApplicationWindow(); window && !DisplayConnectionLost()) {
        SDL_DestroyWindow(window);
        SDL_ShowCursor(SDL_ENABLE);
    }
    SetApplicationWindow(nullptr);
    DisplayRectangle = TRect();
}

TRect LetterboxRectangle(const wxPoint& window, const wxPoint& render) {
    if (render.x <= 0 || render.y <= 0) return TRect(0, 0, window.x, window.y);
    return FitRenderSize(window.x, window.y, render.x, render.y, false).viewport;
}

wxPoint WindowToGame(const wxPoint& position, const TRect& display, const wxPoint& render) {
    if (display.width <= 0 || display.height <= 0) return position;
    return wxPoint(int32_t(FloorDiv(int64_t(position.x - display.x) * render.x, display.width)),
                   int32_t(FloorDiv(int64_t(position.y - display.y) * render.y, display.height)));
}

wxPoint GameToWindow(const wxPoint& position, const TRect& display, const wxPoint& render) {
    if (render.x <= 0 || render.y <= 0) return position;
    // The window pixel under the centre of the game pixel, so that the way back lands on it.
    const auto axis = [](int32_t p, int32_t origin, int32_t shown, int32_t size) {
        return int32_t(origin + FloorDiv(int64_t(p) * shown + shown / 2, size));
    };
    return wxPoint(axis(position.x, display.x, display.width, render.x),
                   axis(position.y, display.y, display.height, render.y));
}
