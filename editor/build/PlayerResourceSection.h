// PlayerResourceSection: the resource section that the Windows export gives the player program:
// the game's icon in four sizes and its group icon, a version block with the game's name,
// company, version and copyright year, and a manifest, in one fixed layout of directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ExporterSettings;
class TPictureMEM;

// The icon sizes, in icon-id order (ids 1 to 4).
extern const int32_t kPlayerIconSizes[4];
// The manifest's text, 370 bytes without a final line feed.
extern const char kPlayerManifest[];

// One icon image: a 40-byte bitmap header (height doubled) and the pixels as blue, green, red,
// alpha, bottom row first, then a clear mask of one bit a pixel. Empty when the picture cannot
// be scaled.
std::string MakeIconImage(const TPictureMEM& picture, int32_t side);
// The images of every size in kPlayerIconSizes, or none when one of them cannot be made (an
// empty picture makes none).
std::vector<std::string> MakeIconImages(const TPictureMEM& picture);
// The group icon over the images, in their order.
std::string MakeGroupIcon(const std::vector<std::string>& images);

struct FixedVersion {
    uint32_t high = 0;
    uint32_t low = 0;
};
// "1.2.3.4" gives 0x00010002 and 0x00030004; missing parts count as 0, parts past the fourth
// are ignored.
FixedVersion ParseVersionCode(const std::string& text);
// The version block: "ProductVersion", "CompanyName", "ProductName", "FileVersion" (each only
// when not empty) and "LegalCopyright" for the year.
std::string MakeVersionBlock(const ExporterSettings& settings, int32_t year);

// The section's bytes for its virtual address (not padded to the file alignment).
std::string LayOutResourceSection(uint32_t virtualAddress, const std::vector<std::string>& icons,
                                  const std::string& versionBlock, const std::string& manifest);
