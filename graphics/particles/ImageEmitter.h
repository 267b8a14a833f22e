// ImageEmitter: particles are born on the opaque pixels of a picture, optionally taking the
// pixel's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/particles/Emitter.h"

// Loads a picture as RGBA bytes, rows top first; installed by the picture subsystem.
using ParticlePictureLoader = bool (*)(const std::string& path, int32_t& width, int32_t& height,
                                       std::vector<uint8_t>& rgba);

class ImageEmitter : public Emitter {
public:
    enum Mode : int32_t { MODE_ALPHA = 0, MODE_COLOR = 1 };

    static void SetPictureLoader(ParticlePictureLoader loader);

    // A picture that does not load leaves no spawn points.
    void LoadImage(const std::string& path, int32_t mode);
    // Every pixel with alpha 128 or more becomes a spawn point.
    void SetSpawnPoints(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);

    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t imageMode = MODE_ALPHA;
    std::string imagePath;
    std::vector<float> spawnPoints;   // x, y pairs
    std::vector<uint32_t> spawnColors; // the pixel's four bytes, colour mode only

protected:
    void PlaceParticle(Particle& p) override;
    void SerializeHeader(std::string& out) const override;
};
