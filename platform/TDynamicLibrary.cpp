// TDynamicLibrary over the run-time library functions.
#include "platform/TDynamicLibrary.h"

// Holds at most one library handle, which Load fills, GetSymbol looks names up in and the
// destructor frees, so an address from GetSymbol must not be used after the next Load or the
// destructor.
TDynamicLibrary::~TDynamicLibrary() {
    if (handle_) FreeDynamicLibrary(handle_);
    handle_ = nullptr;
}

wxString TDynamicLibrary::CanonicalName(const wxString& baseName) {
    return baseName + u".so";
}

bool TDynamicLibrary::Load(const wxString& fileName) {
    if (handle_) FreeDynamicLibrary(handle_);
    return LoadDynamicLibraryChecked(handle_, fileName, 2);
}

void* TDynamicLibrary::GetSymbol(const wxString& name, bool* found) const {
    void* address = GetDynamicSymbol(handle_, name);
    if (found) *found = address != nullptr;
    return address;
}
