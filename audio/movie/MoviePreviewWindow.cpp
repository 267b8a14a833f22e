// The movie preview window over SDL and the OpenGL back end.
#include "audio/movie/MoviePreviewWindow.h"

#include <SDL2/SDL.h>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"

namespace {

// Opens and tears down a standalone preview: an SDL window, its OpenGL context and a renderer on
// top of them. The three file-level pointers are the shared state, and each is null while its
// object does not exist, so closing works after a partly failed opening too. Opening builds
// window, context, device and renderer in that order, and closing takes them down in reverse.
constexpr int32_t kPreviewWidth = 854, kPreviewHeight = 510;

// Only what the preview made itself is destroyed at close: never the player's window.
SDL_Window* previewWindow = nullptr;
SDL_GLContext previewContext = nullptr;
GraphicsInterface* previewRenderer = nullptr;

void LogPreviewError(const char16_t* format) {
    QEL_LOG(LOG_ERROR, format, Utf8CStringToWxString(SDL_GetError()));
}

} // namespace

bool OpenMoviePreviewWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        LogPreviewError(u"Unable to open SDL: %s");
        return false;
    }
    // A current OpenGL context counts as well as a window, so a second opening is refused while
    // the first preview lives.
    if (GetApplicationWindow() || previewWindow || SDL_GL_GetCurrentContext()) {
        QEL_LOG(LOG_ERROR, u"problem to create SDL window - already exists");
        return false;
    }
    previewWindow =
        SDL_CreateWindow("Quelvarine Studio - simple preview player", SDL_WINDOWPOS_UNDEFINED,
                         SDL_WINDOWPOS_UNDEFINED, kPreviewWidth, kPreviewHeight, SDL_WINDOW_OPENGL);
    if (!previewWindow) {
        LogPreviewError(u"problem with SDL_SetVideoMode: %s");
        return false;
    }
    // Must be undone with a null wherever this window is destroyed, or the application window
    // would dangle.
    SetApplicationWindow(previewWindow);
    previewContext = SDL_GL_CreateContext(previewWindow);
    if (!previewContext) {
        LogPreviewError(u"problem with SDL_Context: %s");
        SDL_DestroyWindow(previewWindow);
        previewWindow = nullptr;
        SetApplicationWindow(nullptr);
        return false;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just set; 1 ties buffer swaps
    // to the vertical refresh.
    SDL_GL_SetSwapInterval(1);
    // The renderer owns the device from here on.
    TGraphicsSubSystem* device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
    SetGraphicsSubSystem(device);
    previewRenderer =
        new GraphicsInterface(device, false, 1, false, false, false, kPreviewWidth, kPreviewHeight);
    TRect viewport(0, 0, kPreviewWidth, kPreviewHeight);
    if (!previewRenderer->Init(kPreviewWidth, kPreviewHeight, kPreviewWidth, kPreviewHeight, viewport)) {
        LogPreviewError(u"problem with initialization of graphics interface: %s");
        // The window and its context stay until CloseMoviePreviewWindow.
        delete previewRenderer;
        previewRenderer = nullptr;
        // The device went with its renderer, so the global pointer must not outlive it.
        SetGraphicsSubSystem(nullptr);
        return false;
    }
    return true;
}

void CloseMoviePreviewWindow() {
    // The renderer goes first, while its OpenGL context still exists.
    if (previewRenderer) {
        delete previewRenderer;
        previewRenderer = nullptr;
        SetGraphicsSubSystem(nullptr);
    }
    if (previewContext) SDL_GL_DeleteContext(previewContext);
    previewContext = nullptr;
    if (previewWindow) {
        SDL_DestroyWindow(previewWindow);
        SetApplicationWindow(nullptr);
    }
    previewWindow = nullptr;
    SDL_Quit();
}

GraphicsInterface* MoviePreviewRenderer() {
    return previewRenderer;
}
