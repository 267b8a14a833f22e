// Spawn points from a picture and the image emitter's text header.
#include "graphics/particles/ImageEmitter.h"

#include <algorithm>
#include <cmath>

#include "graphics/particles/ParticleRandom.h"

namespace {
// Turns a picture into a list of birth positions and places particles on them. LoadImage gets the
// pixels through the installed loader, SetSpawnPoints keeps the sufficiently opaque ones, and
// PlaceParticle picks one at random. The loader is shared by all image emitters and stays null
// until SetPictureLoader is called.
ParticlePictureLoader pictureLoader = nullptr;
}

void ImageEmitter::SetPictureLoader(ParticlePictureLoader loader) { pictureLoader = loader; }

void ImageEmitter::LoadImage(const std::string& path, int32_t mode) {
    imagePath = path;
    // Must be set before SetSpawnPoints, which reads it to decide whether to store colours.
    imageMode = mode;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (pictureLoader && pictureLoader(path, width, height, rgba)) SetSpawnPoints(width, height, rgba);
}

void ImageEmitter::SetSpawnPoints(int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    spawnPoints.clear();
    spawnColors.clear();
    // Dividing the byte count instead of multiplying the dimensions avoids overflow. The lists are
    // already cleared, so a rejected picture leaves no points.
    if (width <= 0 || height <= 0 || rgba.size() / 4 / size_t(width) < size_t(height)) return;
    imageWidth = width;
    imageHeight = height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = &rgba[(size_t(y) * width + x) * 4];
            if (pixel[3] < 128) continue;
            spawnPoints.push_back(float(x));
            spawnPoints.push_back(float(y));
            if (imageMode == MODE_COLOR)
                spawnColors.push_back(pixel[0] | pixel[1] << 8 | pixel[2] << 16 | uint32_t(pixel[3]) << 24);
        }
    }
}

void ImageEmitter::PlaceParticle(Particle& p) {
    const size_t count = spawnPoints.size() / 2;
    if (count == 0) return;
    // Subtracting 0.02 keeps a draw of exactly 1 in range: 10 points give 9.98, hence index 9.
    // With a million points float rounding loses the 0.02, so the min below is still needed.
    const auto drawn = static_cast<size_t>(std::floor(ParticleRandom() * (float(count) - 0.02f)));
    const size_t index = std::min(drawn, count - 1);
    // The halving is integer division: in a picture 5 wide, column 2 lands on centerX.
    p.x = spawnPoints[index * 2] - float(imageWidth / 2) + centerX;
    p.y = spawnPoints[index * 2 + 1] - float(imageHeight / 2) + centerY;
    if (imageMode == MODE_COLOR && index < spawnColors.size()) {
        p.red = spawnColors[index] & 0xFF;
        p.green = (spawnColors[index] >> 8) & 0xFF;
        p.blue = (spawnColors[index] >> 16) & 0xFF;
    }
}

void ImageEmitter::SerializeHeader(std::string& out) const {
    out += "{emitterType=\"image\",image=\"qelpath:";
    AppendParticleString(out, imagePath);
    out += "\",imageType=\"";
    out += imageMode == MODE_COLOR ? "color" : "alpha";
    out += "\",";
}
