// The process-wide device and window references.
#include "graphics/TGraphicsSubSystem.h"

namespace {
// Holds two unsynchronised pointers behind plain getters and setters; both are null until set, and
// replacing one does not free the old object.
TGraphicsSubSystem* currentDevice = nullptr;
SDL_Window* applicationWindow = nullptr;
} // namespace

TGraphicsSubSystem* GetGraphicsSubSystem() { return currentDevice; }
void SetGraphicsSubSystem(TGraphicsSubSystem* device) { currentDevice = device; }

SDL_Window* GetApplicationWindow() { return applicationWindow; }
void SetApplicationWindow(SDL_Window* window) { applicationWindow = window; }
