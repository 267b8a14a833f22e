// TPlayerParticleServices: pictures are read as pixels only; the system makes its textures.
#include "player/script/TPlayerParticleServices.h"

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/particles/ImageEmitter.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TRectPacker.h"
#include "player/script/TPlayerParticleSystem.h"

namespace {

// Adapts the rectangle packer to the interface the Lua class uses, for one square of a fixed side.
class TPlayerRectanglePacking final : public TRectanglePacking {
public:
    explicit TPlayerRectanglePacking(int32_t side) : packer(side, side) {}
    bool Insert(int32_t width, int32_t height, wxPoint& place) override {
        const TRect found = packer.FindBestLongSideFit(width, height);
        // A result without area means no room is left, and place is then not written.
        if (found.width <= 0 || found.height <= 0) return false;
        // Finding a spot and taking it are separate steps; without this one the next Insert could
        // be given the same area.
        packer.Place(found);
        place = wxPoint(found.x, found.y);
        return true;
    }

private:
    TRectPacker packer;
};

} // namespace

bool LoadParticlePicture(const wxString& path, TParticlePicture& picture) {
    TPictureIO source;
    // The picture is written only after this check, so a failed load leaves the caller's picture
    // as it was.
    if (!source.LoadFromFile(path, 2) || !source.GetPixels()) return false;
    picture.width = source.GetPixelWidth();
    picture.height = source.GetPixelHeight();
    // Widened before multiplying: 30000 x 20000 pixels need 2,400,000,000 bytes, more than an
    // int32_t holds.
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height) * 4);
    uint8_t* out = picture.pixels.data();
    for (int32_t y = 0; y < picture.height; ++y) {
        // The source pointer is fetched anew for each row, while out runs on without gaps, so the
        // result is tightly packed whatever the source's row layout.
        const uint8_t* in = source.GetRow(y);
        for (int32_t x = 0; x < picture.width; ++x, out += 4) {
            out[3] = 255; // kept by pictures without alpha
            in = source.ReadPixel(in, out[0], out[1], out[2], out[3]);
        }
    }
    return true;
}

bool LoadEmitterPicture(const std::string& path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba) {
    TParticlePicture picture;
    // On failure width, height and rgba keep their old values.
    if (!LoadParticlePicture(Utf8CStringToWxString(path.c_str()), picture)) return false;
    width = picture.width;
    height = picture.height;
    rgba = std::move(picture.pixels);
    return true;
}

TScriptParticleSystem* TPlayerParticleServices::CreateSystem() {
    return new TPlayerParticleSystem();
}

bool TPlayerParticleServices::LoadPicture(const wxString& path, TParticlePicture& picture) {
    return LoadParticlePicture(path, picture);
}

int32_t TPlayerParticleServices::GetMaxTextureSize() {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    // Zero tells the caller that there is no device.
    return device ? device->GetMaxTextureSize() : 0;
}

std::unique_ptr<TRectanglePacking> TPlayerParticleServices::CreatePacker(int32_t side) {
    return std::make_unique<TPlayerRectanglePacking>(side);
}

void InstallParticleServicesWhenMissing() {
    static TPlayerParticleServices services;
    // Services that are already installed stay, and the image emitter's loader is then left alone
    // as well.
    if (TScriptParticleServices::Get()) return;
    TScriptParticleServices::Install(&services);
    ImageEmitter::SetPictureLoader(LoadEmitterPicture);
}
