// What the leak checker needs to know in programs that open a Mesa context: SDL, X11, EGL and
// the driver keep allocations for the life of the process, which are not ours to report.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QEL_IGNORE_LIBRARY_LEAKS __lsan::ScopedDisabler ignoreLibraryLeaks
#else
#define QEL_IGNORE_LIBRARY_LEAKS
#endif

// Keeps the loaded driver in memory to the end, so that the leak check can name it.
void KeepDriversLoaded();
