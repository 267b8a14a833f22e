// The toolkit's pictures read from files.
#include "gui/gl/GuiPictureFile.h"

#include <vector>

#include "files/TFile.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/pictures/PictureFormatChoice.h"
#include "graphics/pictures/TPictureFormat.h"
#include "graphics/pictures/TPictureMEM.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "platform/PathFunctions.h"

namespace {

// The decoded picture, or false.
bool ReadGuiPictureFile(const wxString& path, float scale, TPictureMEM& picture) {
    // The header has to be read before the pixels: it yields the size for SetSize and
    // AllocatePixels, and ReadImage then fills that buffer. After a successful Open, a step that
    // fails leaves read false and control still reaches the Close calls below.
    TFile file;
    if (!file.Open(path)) return false;
    std::unique_ptr<TPictureFormat> reader;
    int32_t width = 0, height = 0;
    bool read = false;
    if (CreatePictureFormat(file, reader, ExtractExtension(path)) &&
        reader->ReadHeader(file, width, height)) {
        // Drawings are rendered at the scale; pixel pictures are scaled when drawn.
        if (reader->GetFormatId() == TPictureFormat::kSVG && scale != 1.0f) {
            // The cast drops the fraction: a drawing 25 units wide at scale 1.5 gives 37.5 and is
            // rendered 37 pixels wide.
            width = int32_t(float(width) * scale);
            height = int32_t(float(height) * scale);
        }
        picture.SetSize(width, height);
        picture.SetPremultiply(false);
        read = picture.AllocatePixels(true) && reader->ReadImage(file, picture);
    }
    // The reader can still be empty when no format was chosen, hence the test; it is closed while
    // its file is still open.
    if (reader) reader->Close();
    file.Close();
    return read;
}

} // namespace

std::shared_ptr<GuiPicture> LoadGuiPictureFile(TGraphicsSubSystem& device, const std::string& path,
                                               float scale) {
    TPictureMEM picture;
    if (!ReadGuiPictureFile(Utf8ToWxString(path), scale, picture)) return nullptr;
    const int32_t width = picture.GetPixelWidth(), height = picture.GetPixelHeight();
    // Four bytes per pixel with no padding between rows, so a 24 by 10 picture takes 960 bytes.
    // The casts keep the product out of int32_t arithmetic.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = 0; y < height; ++y) {
        // ReadPixel returns the position of the next pixel, so in walks along one row and is
        // fetched anew for the next, while out runs on through the packed buffer.
        const uint8_t* in = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x, out += 4)
            in = picture.ReadPixel(in, out[0], out[1], out[2], out[3]);
    }
    auto result = std::make_shared<GuiTexturePicture>();
    result->texture.reset(device.CreateTexture());
    result->texture->Create(true, true, false, false, PIXEL_RGBA, width, height);
    result->texture->UpdateAll(rgba.data());
    result->width = width;
    result->height = height;
    return result;
}
