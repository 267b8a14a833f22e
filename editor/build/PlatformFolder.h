// The platform folder: the player packages ("qelplayer_linux.zip" and the others) in the folder
// "platform" below the editor's per-user configuration folder. A package missing there is taken
// from the folder "platform" beside the editor program, where the editor's own build puts the
// packages it makes.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// The folder, native, with its trailing separator; created with its parents when missing.
wxString GetPlatformFolder();
// The package's native path in the platform folder, whether or not it exists.
wxString GetPlatformPackagePath(const wxString& packageName);
// PlatformStateAvailable when the package is in the platform folder (copied there first from
// beside the editor program when only that copy exists), else PlatformStateNotAvailable.
int32_t GetPlatformPackageState(const wxString& packageName);
