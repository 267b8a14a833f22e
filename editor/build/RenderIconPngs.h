// RenderIconPngs: the game's icon resampled to edge lengths and written as PNG files, the one
// way by which the exporters make the icon sets of their platforms.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/wxString.h"

class TPictureIO;

// The icon scaled (stretched when not square) to each edge length, saved as "<length>.png" in
// the folder, each length once, replacing an older file; every length whose PNG was written,
// with its path.
std::map<int32_t, wxString> RenderIconPngs(const TPictureIO& icon, const std::vector<int32_t>& lengths,
                                           const wxString& folder);
