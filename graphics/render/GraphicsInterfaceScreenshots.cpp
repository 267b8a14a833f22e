// Screenshots of the shown picture, and the window modes through SDL.
#include <SDL2/SDL_video.h>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TPicturePixels.h"
#include "graphics/render/WindowMode.h"

// Reads the picture back from the device and sets or asks the window's mode through SDL. Each read
// covers the current viewport and lands in one of two blocks: the first serves the shared
// screenshot picture, the second a picture given by the caller, so neither capture overwrites the
// other's bytes. The picture is handed the block along with the pixels, and the next read through
// that block replaces its contents.
uint8_t* GraphicsInterface::ReadScreenPixels(int32_t& width, int32_t& height, bool first) {
    TMemoryBlock* block = screenshotBuffers[first ? 0 : 1].get();
    if (!block) return nullptr;
    const TRect& v = target.viewport;
    device->ReadPixels(v.x, v.y, v.width, v.height, block->data.get());
    width = v.width;
    height = v.height;
    return block->data.get();
}

void GraphicsInterface::CaptureScreenshot(bool keep) {
    // A held screenshot gives way only to a call with keep set; a plain capture returns before
    // reading anything. One that is not held is released first.
    if (!screenshotHeld) {
        if (screenshotPicture) screenshotPicture->ReleasePixels();
    } else if (!keep) {
        return;
    }
    int32_t width = 0, height = 0;
    const uint8_t* pixels = ReadScreenPixels(width, height, true);
    if (!pixels || !screenshotPicture) return;
    screenshotPicture->SetPixels(pixels, width, height, 0);
    screenshotPicture->SetMemoryBlock(screenshotBuffers[0].get());
    if (keep) screenshotHeld = true;
}

void GraphicsInterface::ReleaseScreenshot(bool force) {
    // A held screenshot survives unless force is set; forcing also ends the hold, so plain
    // captures work again.
    if (screenshotHeld && !force) return;
    if (screenshotPicture) screenshotPicture->ReleasePixels();
    screenshotHeld = false;
}

bool GraphicsInterface::CaptureToPicture(TPicturePixels& picture) {
    int32_t width = 0, height = 0;
    const uint8_t* pixels = ReadScreenPixels(width, height, false);
    if (!pixels) return false;
    picture.SetPixels(pixels, width, height, 0);
    picture.SetMemoryBlock(screenshotBuffers[1].get());
    return true;
}

int32_t GraphicsInterface::GetWindowMode() {
    SDL_Window* window = GetApplicationWindow();
    if (!window) return WINDOW_MODE_WINDOWED;
    const uint32_t flags = SDL_GetWindowFlags(window);
    // SDL's desktop flag contains the exclusive flag's bit, so the whole mask is compared, and
    // before the exclusive test; otherwise one mode would pass for the other.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return WINDOW_MODE_DESKTOP;
    if (flags & SDL_WINDOW_FULLSCREEN) return WINDOW_MODE_EXCLUSIVE;
    return WINDOW_MODE_WINDOWED;
}

bool GraphicsInterface::IsFullscreen() {
    SDL_Window* window = GetApplicationWindow();
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GraphicsInterface::SetWindowMode(int32_t mode, int32_t width, int32_t height) {
    SDL_Window* window = GetApplicationWindow();
    if (!window) return;
    switch (mode) {
    case WINDOW_MODE_WINDOWED:
        SDL_SetWindowFullscreen(window, 0);
        break;
    case WINDOW_MODE_EXCLUSIVE: {
        // A width of -1 takes both sides from the window, whatever height was passed.
        if (width == -1) SDL_GetWindowSize(window, &width, &height);
        SDL_DisplayMode desktop{}, wanted{}, closest{};
        SDL_GetDesktopDisplayMode(0, &desktop);
        wanted.w = width;
        wanted.h = height;
        wanted.refresh_rate = desktop.refresh_rate;
        // SDL returns null when no mode is large enough; the window then keeps its display mode
        // but still goes fullscreen.
        if (SDL_GetClosestDisplayMode(0, &wanted, &closest)) SDL_SetWindowDisplayMode(window, &closest);
        // Remembered for ToggleWindowMode; going windowed leaves it as it is, so the toggle
        // returns to the last kind of fullscreen set here.
        exclusiveFullscreen = true;
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        break;
    }
    case WINDOW_MODE_DESKTOP:
        exclusiveFullscreen = false;
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
    default:
        break;
    }
}

bool GraphicsInterface::SetWindowSize(int32_t width, int32_t height) {
    // Refused before the stored size changes. With no window yet, the size is still stored and the
    // result is true.
    if (IsFullscreen()) return false;
    windowWidth = width;
    windowHeight = height;
    if (SDL_Window* window = GetApplicationWindow()) {
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

void GraphicsInterface::ToggleWindowMode() {
    SDL_Window* window = GetApplicationWindow();
    if (!window) return;
    if (IsFullscreen())
        SDL_SetWindowFullscreen(window, 0);
    else
        SDL_SetWindowFullscreen(window, exclusiveFullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
