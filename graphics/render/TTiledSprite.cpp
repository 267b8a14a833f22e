// The sprite record's one-tile form.
#include "graphics/render/TTiledSprite.h"

// Replaces the whole tile list with one tile; fields not passed keep their defaults, so pageX and
// pageY are 0.
void TTiledSprite::SetSingleTile(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t page) {
    TSpriteTile tile;
    tile.x0 = x0;
    tile.y0 = y0;
    tile.x1 = x1;
    tile.y1 = y1;
    tile.page = page;
    tiles.assign(1, tile);
}
