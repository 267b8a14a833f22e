// What the leak checker needs to know in programs that open a Mesa context: SDL, X11, EGL and
// the driver keep allocations for the life of the process, which are not ours to report, and
// the check runs when the tests end, while those libraries are still loaded.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QEL_IGNORE_LIBRARY_LEAKS __lsan::ScopedDisabler ignoreLibraryLeaks
#else
#define QEL_IGNORE_LIBRARY_LEAKS
#endif

// Keeps every library loaded so far (the driver, the window system's) in memory to the end,
// even when SDL or GL close them, so that the leak check can name their allocations.
void KeepLibrariesLoaded();
