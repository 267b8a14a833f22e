// Fuzz step of the polygon triangulation: every 4 bytes are a corner (two small signed
// coordinates, so that repeats, crossings and collinear runs are common); a corner whose
// first byte is 0x80 starts the next ring. Any input ends with triangles or the error.
#include "tests/data/game/fuzz/FuzzPolygonTriangulation.h"

#include <vector>

#include "data/game/PolygonTriangulation.h"

void FuzzPolygonTriangulation(const uint8_t* data, size_t size) {
    std::vector<std::vector<wxPoint>> rings(1);
    for (size_t i = 0; i + 4 <= size && i < 4 * 4096; i += 4) {
        if (data[i] == 0x80) {
            rings.emplace_back();
            continue;
        }
        rings.back().emplace_back(int16_t(data[i] | data[i + 1] << 8) % 512,
                                  int16_t(data[i + 2] | data[i + 3] << 8) % 512);
    }
    const std::vector<wxPoint> outline = rings.front();
    rings.erase(rings.begin());
    try {
        (void)TriangulatePolygon(outline, rings);
    } catch (const TriangulationError&) {
    }
}
