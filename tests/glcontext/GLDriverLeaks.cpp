// Keeps the loaded libraries to the end of a test program under the leak checker, names the
// libraries whose lifetime allocations it must not report, and runs the leak check when the
// tests end rather than at exit.
#include "tests/glcontext/GLDriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libLLVM\nleak:libX11\nleak:libEGL\nleak:libgallium\nleak:libglapi\nleak:libSDL2\n";
}

void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

namespace {

// The check at exit runs after the libraries' destructors, when the window system and GL
// libraries have closed and unmapped the vendor libraries they opened; the checker's tracer
// then scans ranges that are gone and dies ("Tracer caught signal 11"). Checking once the
// tests and their environments are done, before exit, sees every library still in place and
// turns the exit-time check off.
class LeakCheckAtProgramEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override { __lsan_do_leak_check(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckAtProgramEnd);
    return true;
}();

} // namespace
#else
void KeepLibrariesLoaded() {}
#endif
