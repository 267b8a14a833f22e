// TMXRenderer: a loaded Tiled map (orientation, tile size, tilesets with one picture each and
// tile layers) and its drawing, one batch per layer and tileset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Matrix3;
class TPictureIO;

enum TMXOrientation : int32_t { kTmxOrthogonal = 0, kTmxIsometric = 1, kTmxStaggered = 2, kTmxHexagonal = 3 };

struct TMXTileset {
    TMXTileset();
    ~TMXTileset();

    std::unique_ptr<TPictureIO> picture; // loaded on first drawing
    std::string source;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t columns = 0;
    int32_t imageWidth = 0, imageHeight = 0;
    int32_t spacing = 0;
    int32_t firstTile = 0;
    int32_t endTile = 0; // one past the last tile number
    std::string name;
    std::vector<bool> collision; // one flag per local tile id

    // Whether the tile value (its sign is the horizontal mirror) is one of this tileset's.
    bool Holds(int32_t value) const;
    bool IsSolid(int32_t value) const;
};

struct TMXLayer {
    std::string name;
    int32_t offsetX = 0, offsetY = 0;
    int32_t width = 0, height = 0;
    float parallax = 1.0f;
    std::vector<int32_t> tiles; // row by row; 0 is an empty cell, negative mirrors
};

class TMXRenderer {
public:
    TMXRenderer();
    ~TMXRenderer();

    // Draws every layer in the entity's space, a later layer over an earlier one.
    void Draw(const Matrix3& transform);

    int32_t tileWidth = 0, tileHeight = 0;
    int32_t orientation = kTmxOrthogonal;
    int32_t hexSideLength = 0;
    int32_t staggerAxis = 0;  // 1 = y, 0 = x
    int32_t staggerIndex = 0; // 1 = odd, 0 = even
    std::vector<std::unique_ptr<TMXTileset>> tilesets;
    std::vector<std::unique_ptr<TMXLayer>> layers;
};

// The pixel position of a cell's tile by the map's orientation, before the layer offset.
void GetTmxCellPosition(const TMXRenderer& map, const TMXTileset& tileset, const TMXLayer& layer,
                        int32_t column, int32_t row, int64_t& x, int64_t& y);
// The tile number of a value: its magnitude, 64-bit so that INT32_MIN has one.
inline int64_t TmxTileNumber(int32_t value) {
    return value < 0 ? -int64_t(value) : int64_t(value);
}
