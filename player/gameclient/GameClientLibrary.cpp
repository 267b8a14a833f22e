// The client-library loader.
#include "player/gameclient/GameClientLibrary.h"

#include "platform/MessageLog.h"

// Loads a library by its full path and fills the caller's slots with its entry points, all or
// none. The caller owns the returned library.
std::unique_ptr<TDynamicLibrary> LoadClientLibrary(const wxString& programFolder, const wxString& baseName,
                                                   std::span<const TEntryPoint> entries) {
    // Cleared first, so that the early returns below leave no pointer from before.
    for (const TEntryPoint& entry : entries) *entry.slot = nullptr;
    // Without a folder the loader would search the system's paths by the bare name.
    if (programFolder.empty()) return nullptr;
    auto library = std::make_unique<TDynamicLibrary>();
    if (!library->Load(programFolder + TDynamicLibrary::CanonicalName(baseName))) return nullptr;
    for (const TEntryPoint& entry : entries) {
        *entry.slot = library->GetSymbol(Utf8CStringToWxString(entry.name));
        if (!*entry.slot) {
            QEL_LOG(LOG_WARNING, u"%s lacks the entry point %s; the service is not used",
                    TDynamicLibrary::CanonicalName(baseName), Utf8CStringToWxString(entry.name));
            // The library object is destroyed on this return, so the pointers already taken from
            // it must not stay in the slots.
            for (const TEntryPoint& clear : entries) *clear.slot = nullptr;
            return nullptr;
        }
    }
    return library;
}
