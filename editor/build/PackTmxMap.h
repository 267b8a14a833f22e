// PackTmxMap: packs a tile map together with the pictures its tilesets (and image layers)
// name. The packed map names each picture by its member name, written relative to the map's
// own member folder, which is where the map's reader looks for it.
#pragma once

#include "platform/wxString.h"

class BuildContainers;
class TComposedFile;

// True with the map's member name. A missing map is reported missing; a map naming a file
// outside the game (absolute, a drive, or climbing above the game's folder) is reported and
// not packed. Either way the result is false.
bool PackTmxMap(const wxString& path, TComposedFile& container, BuildContainers& containers,
                wxString& member);
