// AndroidIconSet: the icons of the Android player package, by density folder and name, each
// rendered from the game's icon at its edge length.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/build/ZipOperations.h"
#include "platform/wxString.h"

class TPictureIO;

struct AndroidIcon {
    const char* folder; // below "res/"
    const char* name;   // without ".png"
    int32_t pixels;
};

// Density folders in order, each with its six icons.
extern const AndroidIcon kAndroidIcons[24];

// The icon scaled (stretched when not square) to each distinct edge length, saved as
// "<length>.png" in the folder; then the package entries to replace, each with its rendering.
// Entries whose rendering could not be written are left out.
std::vector<ZipReplacement> RenderAndroidIcons(const TPictureIO& icon, const wxString& folder);
