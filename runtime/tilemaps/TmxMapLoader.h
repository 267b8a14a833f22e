// Loading a Tiled map file's text into a TMXRenderer: orthogonal, isometric, staggered and
// hexagonal maps, inline tilesets with one image, tile layers in CSV, Base64 with zlib or one
// element per tile. Faults of the file are logged as errors and skip what they concern.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wxString.h"

class TMXRenderer;

// The base directory is put in front of every image source as it is (it ends with a path
// separator).
void LoadTmxMap(TMXRenderer& map, const std::string& baseDirectory, const std::string& text);
// The map of the file (an engine path), its images found beside it; null, logged as an error,
// when the file cannot be read or is larger than the limit below.
std::unique_ptr<TMXRenderer> LoadTmxMapFile(const wxString& path);
// Removes leading and trailing tab, line feed, vertical tab, form feed, carriage return and
// space in place.
void TrimTmxText(std::string& text);

// A layer of more cells, or a tileset of more tiles, is refused.
constexpr int64_t kMaxTmxLayerCells = int64_t(1) << 24;
constexpr int64_t kMaxTmxTilesetTiles = int64_t(1) << 24;
constexpr int64_t kMaxTmxFileSize = int64_t(64) << 20;
