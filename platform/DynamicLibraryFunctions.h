// Loading shared libraries at run time and looking up their symbols.
#pragma once

#include "platform/wxString.h"

using DynamicLibraryHandle = void*;

// Flag 0x40 only finds a library that is already loaded; otherwise the library is loaded.
constexpr int kDynamicLibraryAlreadyLoaded = 0x40;

DynamicLibraryHandle LoadDynamicLibrary(const wxString& name, int flags);
bool LoadDynamicLibraryChecked(DynamicLibraryHandle& out, const wxString& name, int flags);
void* GetDynamicSymbol(DynamicLibraryHandle library, const wxString& symbol);
bool FreeDynamicLibrary(DynamicLibraryHandle library);
