// AppleIconFile: the game's icon as an Apple icon file: "icns", the file's length, then one
// chunk per size (its type, its length with the 8 header bytes, a whole PNG file), all
// lengths big-endian.
#pragma once

#include <string>

#include "platform/wxString.h"

class TPictureIO;

struct AppleIconSize {
    int32_t pixels;
    const char* chunkType;
};

// Largest first, the order of the chunks in the file.
extern const AppleIconSize kAppleIconSizes[7];

// The loaded icon picture scaled to each size (stretched when not square), saved as
// "<size>.png" in the folder and gathered into the folder's "icon.icns"; false when that file
// cannot be written. A PNG that cannot be written or read back gives a chunk without data.
bool WriteAppleIconFile(const TPictureIO& picture, const wxString& folder, wxString& iconFile);
// The file's bytes from the chunks' PNG data, in kAppleIconSizes order.
std::string AssembleAppleIconFile(const std::string (&pngFiles)[7]);
