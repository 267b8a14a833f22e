// ParticleAtlas: loading, packing and uploading the pictures of a particle system.
#include "lua/graphics/ParticleAtlas.h"

#include "lua/graphics/TScriptParticleSystem.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kFirstSide = 128;
const wxString kGamePathPrefix = u"qelpath:";

wxString WithoutGamePrefix(const wxString& path) {
    return path.StartsWith(kGamePathPrefix) ? wxString(path.substr(kGamePathPrefix.size())) : path;
}

// The largest power of two not above the device's limit: 5000 gives 4096. Comparing with half the
// limit keeps the doubling from overflowing.
int32_t LargestSide(TScriptParticleServices& services) {
    const int32_t limit = services.GetMaxTextureSize();
    int32_t side = 1;
    while (side <= limit / 2)
        side *= 2;
    return side;
}

// Each picture needs a border of one pixel to its right and bottom neighbours.
bool AllFit(TScriptParticleServices& services, int32_t side, const std::vector<TParticlePicture>& pictures) {
    // Insert marks space as used, so each side is tried with a fresh packer.
    std::unique_ptr<TRectanglePacking> packer = services.CreatePacker(side);
    wxPoint place;
    for (const TParticlePicture& picture : pictures)
        if (!packer->Insert(picture.width + 1, picture.height + 1, place)) return false;
    return true;
}

void BuildAtlas(TScriptParticleServices& services, TScriptParticleSystem& system,
                const std::vector<wxString>& paths) {
    std::vector<TParticlePicture> pictures;
    std::vector<wxString> names;
    // names grows together with pictures, not with paths: a failed load is skipped in both, so the
    // same index still finds the right name for the log.
    for (const wxString& path : paths) {
        TParticlePicture picture;
        if (!services.LoadPicture(path, picture)) continue;
        pictures.push_back(std::move(picture));
        names.push_back(path);
    }
    const int32_t largest = LargestSide(services);
    int32_t side = kFirstSide;
    while (side < largest && !AllFit(services, side, pictures))
        side *= 2;
    // Matters only when the device's largest side is below 128: the loop then never runs and side
    // is still 128.
    if (side > largest) side = largest;
    system.CreateAtlas(side);
    // The trial kept no places, so the pictures are packed again in the same order. The loop stops
    // at the largest side without trying it, which is why Insert can still fail below.
    std::unique_ptr<TRectanglePacking> packer = services.CreatePacker(side);
    std::vector<TParticleFrame>& frames = system.GetFrames();
    const float scale = 1.0f / static_cast<float>(side);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TParticlePicture& picture = pictures[i];
        wxPoint place;
        if (!packer->Insert(picture.width + 1, picture.height + 1, place)) {
            QEL_LOG(LOG_ERROR, u"particle image %s does not fit into a texture of %d pixels", names[i], side);
            // Later pictures are still tried, as a smaller one may fit in the space left.
            continue;
        }
        system.UploadToAtlas(place.x, place.y, picture);
        TParticleFrame frame;
        // The frame leaves out the border pixel. In a texture of 256, a picture 64 wide at x 64
        // gets left 0.25 and width 0.25.
        frame.left = place.x * scale;
        frame.top = place.y * scale;
        frame.width = picture.width * scale;
        frame.height = picture.height * scale;
        frame.aspect = picture.width > 0 ? static_cast<float>(picture.height) / picture.width : 1.0f;
        // Frames follow the order of the paths, but a picture left out gets no frame, so later
        // frames move down by one index.
        frames.push_back(frame);
    }
}

} // namespace

void BuildParticleImages(TScriptParticleServices& services, TScriptParticleSystem& system,
                         const std::vector<wxString>& paths) {
    std::vector<wxString> stripped;
    for (const wxString& path : paths) {
        stripped.push_back(WithoutGamePrefix(path));
        system.AddImagePath(stripped.back());
    }
    // An empty list also goes this way and gives an atlas of the first side without frames.
    if (stripped.size() != 1) {
        BuildAtlas(services, system, stripped);
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    // After a failed load the path stays in the system's list, but no frame is added.
    if (!system.LoadOwnPicture(stripped[0], width, height)) return;
    // left and top keep their default of 0, so with width and height 1 the frame covers the whole
    // picture.
    TParticleFrame frame;
    frame.width = 1;
    frame.height = 1;
    frame.aspect = width > 0 ? static_cast<float>(height) / width : 1.0f;
    system.GetFrames().push_back(frame);
}
