// The system libraries whose lifetime allocations are not the program's.
#include "platform/SystemLibraryLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

// One name part per line, as the suppressions need them.
constexpr const char* kLibraries[] = {"_dri.so",    "libLLVM",  "libX11",  "libEGL",
                                      "libgallium", "libglapi", "libSDL2", "libdbus-1"};

} // namespace

void KeepSystemLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // RTLD_NOLOAD makes dlopen load nothing new and only find the library already in the process;
    // RTLD_NODELETE then keeps it mapped even when its last user closes it. The returned handle is
    // not needed for that.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and is passed over.
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            for (const char* library : kLibraries)
                if (std::strstr(info->dlpi_name, library))
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

const char* SystemLibraryLeakSuppressions() {
    // Static, so the returned pointer stays valid; built on the first call as lines like
    // "leak:libX11".
    static const std::string suppressions = [] {
        std::string text;
        for (const char* library : kLibraries)
            text += std::string("leak:") + library + "\n";
        return text;
    }();
    return suppressions.c_str();
}
