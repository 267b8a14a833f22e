// PatchPlayerResources: gives the Windows player program the game's resources. The program's
// resource section is replaced by a new one (PlayerResourceSection) and every section behind it
// moves in the file and in memory, so that the image stays loadable; no system resource
// interface is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ExporterSettings;

// Patches the image in place when its length stays, else replaces it by a new buffer. Reads
// "windows/versionCode", "company" and "gamename"; the icon images are MakeIconImages' (none
// leaves the resources without an icon). False, with the image unchanged and the reason set, for
// an image outside the forms handled: not a PE image, a field or section outside the file,
// fewer than two sections, or sections behind the resource section not stored back to back.
bool PatchPlayerResources(std::vector<uint8_t>& image, const ExporterSettings& settings,
                          const std::vector<std::string>& iconImages, std::string& problem);
