// The terminate and out-of-memory handlers show a message box (when a display exists), write
// the text to standard error, and end the process the way the runtime would.
#include "editor/app/EditorCrashHandlers.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

void ShowCrashMessage(const char* text, const char* caption) {
    std::fprintf(stderr, "%s%s%s\n", caption, *caption ? ": " : "", text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

[[noreturn]] void OnTerminate() {
    ShowCrashMessage("Terminate called", "");
    std::abort();
}

void OnOutOfMemory() {
    ShowCrashMessage("Out of memory", "Critical Failure");
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

} // namespace

void InstallEditorCrashHandlers() {
    // A pure virtual call ends in std::terminate here, so the terminate handler reports it.
    std::set_terminate(OnTerminate);
    std::set_new_handler(OnOutOfMemory);
}
