// Keeps the loaded driver to the end of a test program under the leak checker, and names the
// libraries whose lifetime allocations it must not report.
#include "tests/glcontext/GLDriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" const char* __lsan_default_suppressions() {
    // SDL talks to the session bus once a display is set; that connection lives to the end too.
    return "leak:_dri.so\nleak:libLLVM\nleak:libX11\nleak:libEGL\nleak:libgallium\nleak:libglapi\n"
           "leak:libSDL2\nleak:libdbus-1\n";
}

void KeepDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepDriversLoaded() {}
#endif
