// An owned run-time library: loaded by file name, entry points taken by name, freed with it.
#pragma once

#include "platform/DynamicLibraryFunctions.h"
#include "platform/wxString.h"

class TDynamicLibrary {
public:
    TDynamicLibrary() = default;
    ~TDynamicLibrary();
    TDynamicLibrary(const TDynamicLibrary&) = delete;
    TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

    // The platform's file name for a library base name: the name with ".so" appended.
    static wxString CanonicalName(const wxString& baseName);

    // Loads the library (freeing one held before); false when it is not there.
    bool Load(const wxString& fileName);
    bool IsLoaded() const { return handle_ != nullptr; }
    // Null when the library lacks the symbol; found, when given, says whether it was there.
    void* GetSymbol(const wxString& name, bool* found = nullptr) const;

private:
    DynamicLibraryHandle handle_ = nullptr;
};
