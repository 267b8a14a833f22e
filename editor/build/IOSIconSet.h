// IOSIconSet: the icons an iOS app bundle carries, rendered from the game's icon at each size in
// points and at twice it. They take the names Xcode's asset compiler gives the icons of a bundle
// it builds ("AppIcon29x29.png", "AppIcon29x29@2x.png"): the bundle's Info.plist lists each by
// its base name, and iOS picks the file for the screen's scale by that name itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/build/ZipOperations.h"
#include "platform/wxString.h"

class TPictureIO;

struct IOSIconSize {
    int32_t points;
    bool iPhone; // the iPad shows every size, the iPhone only these
};

extern const IOSIconSize kIOSIconSizes[5];

// "AppIcon29x29": the name the Info.plist lists.
std::string IOSIconBaseName(int32_t points);
// The base names the Info.plist lists for the iPhone, or for the iPad.
std::vector<std::string> IOSIconBaseNames(bool iPhone);

struct IOSIconRenderings {
    // Entry names below the bundle folder, each with its rendering.
    std::vector<ZipExtraFile> files;
    bool whole = false; // every size was written
};

// The icon at each size and its double, as "<pixels>.png" in the folder.
IOSIconRenderings RenderIOSIcons(const TPictureIO& icon, const wxString& folder);
