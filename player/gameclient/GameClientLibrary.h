// Loading a game-client library by name from the program's folder and taking its entry
// points. The working folder is never searched: a library planted beside a saved game or a
// download must not run inside the player.
#pragma once

#include <memory>
#include <span>

#include "platform/TDynamicLibrary.h"
#include "platform/wxString.h"

struct TEntryPoint {
    const char* name;
    void** slot; // a function pointer of the entry-point table
};

// Function pointer members of an entry-point table as slots for the loader.
template <class F> void** Slot(F*& function) { return reinterpret_cast<void**>(&function); }

// programFolder (ending in a separator) + CanonicalName(baseName). Null, with every slot
// null, when the file is absent or lacks one of the entry points.
std::unique_ptr<TDynamicLibrary> LoadClientLibrary(const wxString& programFolder, const wxString& baseName,
                                                   std::span<const TEntryPoint> entries);
