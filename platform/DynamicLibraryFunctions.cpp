// Run-time libraries over dlopen and dlsym.
#include "platform/DynamicLibraryFunctions.h"

#include <dlfcn.h>

#include "platform/PathFunctions.h"

DynamicLibraryHandle LoadDynamicLibrary(const wxString& name, int flags) {
    if (name.empty()) return nullptr;  // dlopen would hand out the program itself
    int mode = RTLD_NOW | RTLD_LOCAL;
    if (flags & kDynamicLibraryAlreadyLoaded) mode |= RTLD_NOLOAD;
    return ::dlopen(ToOsPath(name).c_str(), mode);
}

bool LoadDynamicLibraryChecked(DynamicLibraryHandle& out, const wxString& name, int flags) {
    out = LoadDynamicLibrary(name, flags);
    return out != nullptr;
}

void* GetDynamicSymbol(DynamicLibraryHandle library, const wxString& symbol) {
    return library ? ::dlsym(library, symbol.ToUtf8().c_str()) : nullptr;
}

bool FreeDynamicLibrary(DynamicLibraryHandle library) {
    return library && ::dlclose(library) == 0;
}
