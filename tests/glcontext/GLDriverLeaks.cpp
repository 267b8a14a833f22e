// Keeps the loaded driver to the end of a test program under the leak checker, and names the
// libraries whose lifetime allocations it must not report.
#include "tests/glcontext/GLDriverLeaks.h"

#include "platform/SystemLibraryLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return SystemLibraryLeakSuppressions();
}
#endif

void KeepDriversLoaded() {
    KeepSystemLibrariesLoaded();
}
