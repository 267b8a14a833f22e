// TMXRenderer: tile placement by orientation and drawing from the tileset pictures.
#include "runtime/tilemaps/TMXRenderer.h"

#include <cmath>

#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureRenderer.h"

// Draws a tile map layer by layer, turning each stored tile value into a tileset, a source
// rectangle in its picture and a position in the map. Draw asks each tileset whether it holds the
// value, takes the cell's position from GetTmxCellPosition and skips tiles that cannot reach the
// visible area. Within a layer the tilesets are drawn one after another, so where tiles overlap, a
// later tileset's tile is drawn after an earlier one's, whatever their cell order.
TMXTileset::TMXTileset() = default;
TMXTileset::~TMXTileset() = default;

bool TMXTileset::Holds(int32_t value) const {
    const int64_t number = TmxTileNumber(value);
    // The range is half open: with firstTile 1 and endTile 5 it holds 1 to 4.
    return number >= firstTile && number < endTile;
}

bool TMXTileset::IsSolid(int32_t value) const {
    if (!Holds(value)) return false;
    const size_t local = size_t(TmxTileNumber(value) - firstTile);
    // The collision list may be shorter than the tile range; a tile past its end counts as not
    // solid.
    return local < collision.size() && collision[local];
}

TMXRenderer::TMXRenderer() = default;
TMXRenderer::~TMXRenderer() = default;

void GetTmxCellPosition(const TMXRenderer& map, const TMXTileset& tileset, const TMXLayer& layer, int32_t c,
                        int32_t r, int64_t& x, int64_t& y) {
    // 64-bit: a wide layer of large tiles would pass the 32-bit range.
    const int64_t w = map.tileWidth, h = map.tileHeight, column = c, row = r;
    // Adds to x and y, so it must run after the case has set them.
    const auto stagger = [&] {
        if (map.staggerAxis == 1 && r % 2 == map.staggerIndex) x += w / 2;
        if (map.staggerAxis == 0 && c % 2 == map.staggerIndex) y += h / 2;
    };
    switch (map.orientation) {
    case kTmxIsometric:
        // Half the layer's width shifts the map right: in a layer 10 wide with 64x32 tiles, column
        // 3, row 1 lands at x (3 + 5 - 1) * 32 = 224, y 4 * 16 = 64.
        x = (column + layer.width / 2 - row) * (w / 2);
        y = (row + column) * (h / 2);
        break;
    // Cells interlock along the stagger axis: half a tile apart on it for diamonds, the side
    // length plus one slanted edge for hexagons, a whole tile across it.
    case kTmxStaggered:
        x = map.staggerAxis == 1 ? column * w : column * (w / 2);
        y = map.staggerAxis == 1 ? row * (h / 2) : row * h;
        stagger();
        break;
    case kTmxHexagonal:
        // With width 32, side length 16 and stagger axis 0, columns are (32 - 16) / 2 + 16 = 24
        // apart.
        x = map.staggerAxis == 1 ? column * w : column * ((w - map.hexSideLength) / 2 + map.hexSideLength);
        y = map.staggerAxis == 1 ? row * ((h - map.hexSideLength) / 2 + map.hexSideLength) : row * h;
        stagger();
        break;
    default:
        x = column * tileset.tileWidth;
        y = row * tileset.tileHeight;
        break;
    }
}

namespace {

// Whether the destination rectangle, moved by the affine transform, can reach the area.
bool TmxTileReaches(const Matrix3& t, const TRectF& d, const TRectF& area) {
    const float* m = t.m;
    const float cx = d.x + d.width / 2, cy = d.y + d.height / 2;
    const float x = m[0] * cx + m[3] * cy + m[6], y = m[1] * cx + m[4] * cy + m[7];
    // Half the size of the moved tile's bounding box. Under a quarter turn m[0] is 0 and the
    // tile's height sets the horizontal reach.
    const float ex = (std::abs(m[0]) * d.width + std::abs(m[3]) * d.height) / 2;
    const float ey = (std::abs(m[1]) * d.width + std::abs(m[4]) * d.height) / 2;
    return x + ex >= area.x && x - ex <= area.x + area.width && y + ey >= area.y &&
           y - ey <= area.y + area.height;
}

} // namespace

void TMXRenderer::Draw(const Matrix3& transform) {
    for (const auto& tileset : tilesets)
        tileset->picture->EnsureLoaded(0);
    TPictureRenderer* renderer = GetPictureRenderer();
    if (!renderer) return;
    // A large map draws only the tiles that reach the target; the picture stays the same.
    TRectF visible;
    // The reach test does no perspective division, so any other transform draws every tile.
    const bool affine = transform.m[2] == 0 && transform.m[5] == 0 && transform.m[8] == 1;
    const bool cull = affine && renderer->GetVisibleArea(visible);
    for (const auto& layer : layers) {
        if (layer->width < 1) continue;
        for (const auto& tileset : tilesets) {
            const std::shared_ptr<TSpriteHandle>& handle = tileset->picture->GetSpriteHandle();
            // The column count divides the local tile number below, so zero must not get through.
            if (!handle || tileset->columns < 1) continue;
            renderer->BeginBatch();
            for (size_t i = 0; i < layer->tiles.size(); ++i) {
                const int32_t value = layer->tiles[i];
                if (!tileset->Holds(value)) continue;
                const int32_t local = int32_t(TmxTileNumber(value) - tileset->firstTile);
                const int32_t column = int32_t(i % size_t(layer->width));
                const int32_t row = int32_t(i / size_t(layer->width));
                int64_t x = 0, y = 0;
                GetTmxCellPosition(*this, *tileset, *layer, column, row, x, y);
                // Local tile 7 with 5 columns, 32 pixel tiles and spacing 2 is column 2, row 1:
                // its source starts at 68, 34.
                const TRectF source{
                    float((tileset->tileWidth + tileset->spacing) * (local % tileset->columns)),
                    float((tileset->tileHeight + tileset->spacing) * (local / tileset->columns)),
                    float(tileset->tileWidth), float(tileset->tileHeight)};
                const TRectF destination{float(x + layer->offsetX), float(y + layer->offsetY),
                                         float(tileset->tileWidth), float(tileset->tileHeight)};
                if (cull && !TmxTileReaches(transform, destination, visible)) continue;
                renderer->DrawTexture(handle, transform, source, destination, 1.0f, value < 0, 0xFFFFFFFF);
            }
            renderer->FlushBatch();
        }
    }
}
