// Choosing the reader of a picture file.
#include "graphics/pictures/PictureFormatChoice.h"

#include "files/TFile.h"
#include "graphics/pictures/TPictureGIF.h"
#include "graphics/pictures/TPictureJPG.h"
#include "graphics/pictures/TPicturePCX.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureSVG.h"
#include "graphics/pictures/TPictureWebP.h"

namespace {
// Picks a reader in two steps and builds it here from the resulting id. The leading bytes decide
// first, so a PNG or WebP file with the wrong extension still gets the right reader. JPG, GIF, PCX
// and SVG are found by extension alone. An id of 0 gives a null reader, which the caller sees as
// false.
std::unique_ptr<TPictureFormat> MakeReader(int32_t id) {
    switch (id) {
    case TPictureFormat::kPNG: return std::make_unique<TPicturePNG>();
    case TPictureFormat::kWebP: return std::make_unique<TPictureWebP>();
    case TPictureFormat::kJPG: return std::make_unique<TPictureJPG>();
    case TPictureFormat::kPCX: return std::make_unique<TPicturePCX>();
    case TPictureFormat::kGIF: return std::make_unique<TPictureGIF>();
    case TPictureFormat::kSVG: return std::make_unique<TPictureSVG>();
    default: return nullptr;
    }
}

struct ExtensionReader {
    const char16_t* prefix;
    int32_t id;
};
constexpr ExtensionReader kByExtension[] = {
    {u"PNG", TPictureFormat::kPNG}, {u"WEB", TPictureFormat::kWebP}, {u"JPG", TPictureFormat::kJPG},
    {u"GIF", TPictureFormat::kGIF}, {u"PCX", TPictureFormat::kPCX},  {u"SVG", TPictureFormat::kSVG},
};
} // namespace

bool CreatePictureFormat(TFile& file, std::unique_ptr<TPictureFormat>& reader, const wxString& extension) {
    reader.reset();
    uint8_t sign[4] = {};
    file.Seek(0, 0);
    // A file of four bytes or fewer leaves sign all zero, matches no signature and goes on to the
    // extension.
    if (file.GetLength() > 4)
        for (uint8_t& byte : sign)
            if (!file.ReadByte(byte)) break;
    int32_t id = 0;
    if (sign[0] == 'R' && sign[1] == 'I') {
        if (sign[2] == 'F' && sign[3] == 'F') id = TPictureFormat::kWebP;
    } else if (sign[1] == 'P' && sign[2] == 'N' && sign[3] == 'G') {
        id = TPictureFormat::kPNG;
    }
    if (id == 0) {
        // Three letters are enough: "webp" is cut to "web" and matches WEB whatever its case. The
        // extension must come without its dot.
        const wxString prefix = extension.Substring(0, 3);
        for (const ExtensionReader& entry : kByExtension)
            if (prefix.CompareNoCase(entry.prefix) == 0) {
                id = entry.id;
                break;
            }
    }
    reader = MakeReader(id);
    return reader != nullptr;
}
