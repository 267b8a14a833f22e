// The editor's drawing set-up.
#include "editor/app/EditorGraphics.h"

#include "platform/DisplayConnection.h"
#include "editor/app/EditorPictureLayer.h"
#include "editor/blocks/canvas/BlockCanvasFonts.h"
#include "editor/controls/MoviePreviewBox.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/gl/GraphicsBackEnds.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiFreetypeFont.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/gl/GuiPictureFile.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/MessageLog.h"
#include "platform/SystemLibraryLeaks.h"

void EditorGraphics::SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    // Every window draws with the first window's context.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
}

void EditorGraphics::LogDeviceRequest(bool given, const wxString& device) {
    if (given) QEL_LOG(LOG_INFO, u"Graphics device \"%s\" requested; this build draws with OpenGL", device);
}

namespace {
GraphicsInterface* currentEditorRenderer = nullptr;
} // namespace

GraphicsInterface* EditorRenderer() {
    return currentEditorRenderer;
}

EditorGraphics::EditorGraphics() = default;

EditorGraphics::~EditorGraphics() {
    if (currentEditorRenderer == renderer) currentEditorRenderer = nullptr;
    SetMoviePreviewRenderer(nullptr);
    skins.reset();
    // The fonts' glyphs and the text buffers live on the device.
    ReleaseSkinFonts();
    ReleaseDefaultFont();
    ReleaseCodeFont();
    ReleaseBlockFonts();
    SetGuiGraphics(nullptr);
    gui.reset();
    // The pictures' pages live on the renderer.
    pictures.reset();
    delete renderer;
    SetGraphicsSubSystem(nullptr);
    SetApplicationWindow(nullptr);
    // A context on a lost display connection cannot be released through it.
    if (context && !DisplayConnectionLost()) SDL_GL_DeleteContext(context);
}

bool EditorGraphics::Init(SDL_Window* firstWindow, const std::string& skinDirectory) {
    context = SDL_GL_CreateContext(firstWindow);
    if (!context) {
        QEL_LOG(LOG_ERROR, u"Could not create the OpenGL context: %s", Utf8CStringToWxString(SDL_GetError()));
        return false;
    }
    // What the driver holds stays nameable for the leak check of a sanitized program.
    KeepSystemLibrariesLoaded();
    // Presentation waits for the display's refresh: a focused window is painted every turn.
    SDL_GL_SetSwapInterval(1);
    SetApplicationWindow(firstWindow);
    TGraphicsSubSystem* device = CreateGraphicsSubSystem(GraphicsBackEnd::OpenGL);
    SetGraphicsSubSystem(device);
    SDL_GL_GetDrawableSize(firstWindow, &surfaceWidth, &surfaceHeight);
    // Frame pictures of the animations shown are decoded by the preloader's threads, so that
    // selecting a long animation does not stall the window.
    const int32_t preloadThreads = int32_t(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    renderer = new GraphicsInterface(device, false, preloadThreads, false, true, false, surfaceWidth, surfaceHeight);
    renderer->GetPictureLoadQueue().Resume();
    // The path control's video preview draws its pictures through the editor's renderer.
    SetMoviePreviewRenderer(renderer);
    currentEditorRenderer = renderer;
    TRect viewport;
    if (!renderer->Init(surfaceWidth, surfaceHeight, surfaceWidth, surfaceHeight, viewport)) {
        QEL_LOG(LOG_ERROR, u"Could not initialize the graphics device");
        return false;
    }
    pictures = std::make_unique<EditorPictureLayer>(*renderer);
    gui = std::make_unique<GuiGraphicsGL>(*device);
    SetGuiGraphics(gui.get());
    gui->SetPictureLoader(
        [device](const std::string& path, float scale) { return LoadGuiPictureFile(*device, path, scale); });
    InstallGuiFreetypeFonts();
    skins = std::make_unique<SkinManager>();
    skins->SetSkinDirectory(skinDirectory);
    skins->LoadSkin();
    return true;
}

void EditorGraphics::BeginPaint(SDL_Window* window) {
    SDL_GL_MakeCurrent(window, context);
    SetApplicationWindow(window);
    int32_t width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width > 0 && height > 0 && (width != surfaceWidth || height != surfaceHeight)) {
        surfaceWidth = width;
        surfaceHeight = height;
        TRect viewport;
        renderer->ResizeSurface(width, height, width, height, viewport);
    }
    renderer->BeginFrame(true, 0);
    gui->SetTargetSize(surfaceWidth, surfaceHeight);
    renderer->GetDevice()->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    gui->FillRect(TRect(0, 0, surfaceWidth, surfaceHeight), 0x2A2622, 1.0f);
}

void EditorGraphics::EndPaint() {
    renderer->EndFrame(true, true);
}
