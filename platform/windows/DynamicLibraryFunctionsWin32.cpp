// Run-time libraries on Windows: LoadLibraryW and GetProcAddress.
#include "platform/DynamicLibraryFunctions.h"

#include <windows.h>

#include <string>

namespace {

// wchar_t has 16 bits on Windows, so the units carry over one for one.
std::wstring WideName(const wxString& name) {
    return std::wstring(name.c_str(), name.c_str() + name.length());
}

} // namespace

DynamicLibraryHandle LoadDynamicLibrary(const wxString& name, int flags) {
    const std::wstring wide = WideName(name);
    // GetModuleHandleW adds no reference, so a handle obtained this way must not be passed to
    // FreeDynamicLibrary, which would drop a reference held by others.
    if (flags & kDynamicLibraryAlreadyLoaded)
        return reinterpret_cast<DynamicLibraryHandle>(GetModuleHandleW(wide.c_str()));
    return reinterpret_cast<DynamicLibraryHandle>(LoadLibraryW(wide.c_str()));
}

bool LoadDynamicLibraryChecked(DynamicLibraryHandle& out, const wxString& name, int flags) {
    out = LoadDynamicLibrary(name, flags);
    return out != nullptr;
}

void* GetDynamicSymbol(DynamicLibraryHandle library, const wxString& symbol) {
    if (!library) return nullptr;
    // GetProcAddress takes narrow names only; it has no wide form.
    const std::string name = WxStringToUtf8(symbol);
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

bool FreeDynamicLibrary(DynamicLibraryHandle library) {
    // A null handle gives false without reaching FreeLibrary.
    return library && FreeLibrary(static_cast<HMODULE>(library));
}
