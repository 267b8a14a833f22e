// The fuzz step of the map loader: the input is the map text.
#include "tests/runtime/tilemaps/fuzz/FuzzTmxMapInput.h"

#include <cstdlib>
#include <string>

#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"

void FuzzTmxMapInput(const uint8_t* data, size_t size) {
    TMXRenderer map;
    LoadTmxMap(map, "", std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& layer : map.layers) {
        if (layer->width < 1 || layer->height < 1) std::abort();
        // Read layers hold exactly their cells; one of an unknown encoding holds none.
        if (!layer->tiles.empty() && layer->tiles.size() != size_t(layer->width) * size_t(layer->height))
            std::abort();
        for (const auto& tileset : map.tilesets) {
            if (tileset->columns < 1 || tileset->endTile <= tileset->firstTile) std::abort();
            for (size_t i = 0; i < layer->tiles.size(); ++i) {
                if (!tileset->Holds(layer->tiles[i])) continue;
                int64_t x = 0, y = 0;
                GetTmxCellPosition(map, *tileset, *layer, int32_t(i % size_t(layer->width)),
                                   int32_t(i / size_t(layer->width)), x, y);
                tileset->IsSolid(layer->tiles[i]);
            }
        }
    }
}
