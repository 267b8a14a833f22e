// Maps of the four orientations drawn by the real renderer (Mesa's software OpenGL) against the
// pictures that Tiled's own renderer, tmxrasterizer, makes of the same files: the same tiles in
// the same places, mirrored tiles included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Matrix3.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"
#include "tests/graphics/gl/RendererPicturesGLTest.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {

// Writes a small tileset picture and a TMX map for each table entry, lets tmxrasterizer and the
// game's renderer both draw that map, and compares the results pixel by pixel. Both sides read the
// same tiles.png and the same map text, so the files are written before either picture is made.
// RasterizeWithTiled and DrawOurs each return a Picture in the same form, RGB rows from the top
// over black, which lets the test index them alike. The tile shapes leave gaps between neighbours,
// so a difference points to a wrong place, tile or mirroring and not to drawing order.
struct OracleMap {
    const char* name;
    const char* attributes; // of the map element, after its size
    int32_t tileWidth, tileHeight;
    int32_t columns, rows;
    // Cell values row by row, columns * rows of them; 0 leaves a cell empty.
    const char* csv;
};

// Mirrored values carry Tiled's horizontal flag (bit 31): 2147483650 is tile 2 mirrored.
const OracleMap kMaps[] = {
    {"orthogonal", R"(orientation="orthogonal")", 8, 8, 4, 3, "1,2,3,4,2147483650,0,4,1,3,3,2147483651,2"},
    {"isometric", R"(orientation="isometric")", 16, 8, 3, 3, "1,2,3,4,2147483650,1,2,3,4"},
    {"staggeredOddRows", R"(orientation="staggered" staggeraxis="y" staggerindex="odd")", 16, 8, 3, 4,
     "1,2,3,4,1,2,3,2147483652,1,2,3,4"},
    {"staggeredEvenColumns", R"(orientation="staggered" staggeraxis="x" staggerindex="even")", 16, 8, 3, 4,
     "1,2,3,4,1,2,3,4,1,2,3,4"},
    {"hexagonalColumns", R"(orientation="hexagonal" hexsidelength="6" staggeraxis="x" staggerindex="odd")",
     14, 12, 3, 3, "1,2,3,4,2147483649,2,3,4,1"},
    {"hexagonalRows", R"(orientation="hexagonal" hexsidelength="6" staggeraxis="y" staggerindex="odd")", 12,
     14, 3, 3, "1,2,3,4,2147483649,2,3,4,1"},
};

// Whether the pixel centre lies inside the tile's shape, one pixel in from its edge so that
// neighbouring tiles never cover the same pixel and the drawing order does not show.
bool InsideTileShape(const OracleMap& map, int32_t x, int32_t y) {
    const float w = float(map.tileWidth), h = float(map.tileHeight);
    // Distances from the tile's centre, so one quarter of the shape describes all four. In a 16
    // wide tile x = 0 and x = 15 both give 7.5.
    const float dx = std::abs(x + 0.5f - w / 2), dy = std::abs(y + 0.5f - h / 2);
    const std::string name = map.name;
    if (name == "orthogonal") return true;
    // A diamond with both half axes one pixel short. In a 16x8 tile they are 7 and 3: pixel (7, 3)
    // gives 0.5/7 + 0.5/3 = 0.24 and is inside, pixel (1, 3) gives 6.5/7 + 0.5/3 = 1.10 and is
    // outside.
    if (name.rfind("hexagonal", 0) != 0) return dx / (w / 2 - 1) + dy / (h / 2 - 1) < 1;
    // A hexagon whose flat sides of the side length face the stagger axis.
    const bool columns = name == "hexagonalColumns";
    // Swapping the axes here lets one formula serve both hexagon layouts.
    const float along = columns ? dx : dy, across = columns ? dy : dx;
    // The 6 repeats hexsidelength from the map attributes, so the two have to change together.
    // Both layouts, 14x12 and 12x14, come to half = 6, side = 3 and depth = 5.
    const float half = (columns ? w : h) / 2 - 1, side = 6.0f / 2, depth = (columns ? h : w) / 2 - 1;
    // The limit shrinks in a straight line from half on the centre line to side at the flat edge:
    // 6 at across = 0, 4.5 at 2.5, and 3 as across nears 5.
    return across < depth && along < side + (half - side) * (1 - across / depth);
}

// Four tiles side by side in the map's tile shape, each a different colour with a dark corner at
// its top left, so that a mirrored tile shows.
std::vector<uint8_t> TilesetPixels(const OracleMap& map) {
    const int32_t w = map.tileWidth, h = map.tileHeight;
    static const uint8_t kColours[4][3] = {{220, 40, 40}, {40, 200, 60}, {50, 80, 230}, {230, 210, 40}};
    // Everything starts transparent, so pixels skipped by the shape test keep alpha 0 and let the
    // background through.
    std::vector<uint8_t> rgba(size_t(4 * w) * size_t(h) * 4, 0);
    for (int32_t tile = 0; tile < 4; ++tile)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (!InsideTileShape(map, x, y)) continue;
                // The tiles share each pixel row, so a row is 4 * w pixels long. With 8x8 tiles,
                // pixel (3, 1) of tile 2 starts at byte (1 * 32 + 19) * 4 = 204.
                uint8_t* p = &rgba[(size_t(y) * size_t(4 * w) + size_t(tile * w + x)) * 4];
                // The dark quarter breaks the left-right symmetry of the shapes; mirrored
                // horizontally, it lands at the top right.
                const bool marker = x < w / 2 && y < h / 2;
                for (int c = 0; c < 3; ++c)
                    p[c] = marker ? uint8_t(kColours[tile][c] / 4) : kColours[tile][c];
                p[3] = 255;
            }
    return rgba;
}

// The tileset starts at firstgid 1 and has four tiles, so the values 1 to 4 in the table name its
// tiles from left to right. The image name and size must agree with the PNG the test writes beside
// the map.
std::string MapText(const OracleMap& map) {
    const std::string w = std::to_string(map.tileWidth), h = std::to_string(map.tileHeight);
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<map version=\"1.8\" " +
           std::string(map.attributes) + " width=\"" + std::to_string(map.columns) + "\" height=\"" +
           std::to_string(map.rows) + "\" tilewidth=\"" + w + "\" tileheight=\"" + h + "\">\n" +
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"" + w + "\" tileheight=\"" + h +
           "\" tilecount=\"4\" columns=\"4\"><image source=\"tiles.png\" width=\"" +
           std::to_string(4 * map.tileWidth) + "\" height=\"" + h + "\"/></tileset>\n" +
           "<layer name=\"ground\" width=\"" + std::to_string(map.columns) + "\" height=\"" +
           std::to_string(map.rows) + "\"><data encoding=\"csv\">" + map.csv + "</data></layer>\n</map>\n";
}

// Rows have no padding: pixel (x, y) starts at byte (y * width + x) * 3.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows top first
};

// Tiled's picture of the map, laid over black.
bool RasterizeWithTiled(const std::string& folder, Picture& out, std::string& error) {
    const std::string png = folder + "/tiled.png";
    // The offscreen platform lets the Qt program run without a display. Its error output is joined
    // to the normal output, so that the failed assertion can show the reason.
    if (RunCommand("QT_QPA_PLATFORM=offscreen tmxrasterizer '" + folder + "/map.tmx' '" + png + "' 2>&1",
                   &error) != 0)
        return false;
    // The raw file written below has no header, so the size has to be asked from the PNG first.
    std::string size;
    if (RunCommand("identify -format '%w %h' '" + png + "'", &size) != 0) return false;
    if (std::sscanf(size.c_str(), "%d %d", &out.width, &out.height) != 2) return false;
    const std::string raw = folder + "/tiled.rgb";
    // Flattening over black removes the alpha channel and leaves three bytes per pixel, the same
    // form as the pixels read back from the window.
    if (RunCommand("convert '" + png + "' -background black -flatten -depth 8 'rgb:" + raw + "'") != 0)
        return false;
    const std::vector<uint8_t> bytes = ReadPictureBytes(raw);
    out.rgb.assign(bytes.begin(), bytes.end());
    // A raw file of another length counts as a failure, because the comparison indexes the bytes
    // by width and height.
    return out.rgb.size() == size_t(out.width) * size_t(out.height) * 3;
}

class TmxDrawingOracleGLTest : public RendererPicturesGLTest,
                               public ::testing::WithParamInterface<OracleMap> {
protected:
    void TearDown() override {
        // The map is destroyed ahead of the base class's tear-down, and so before anything that
        // function takes down.
        map.reset();
        RendererPicturesGLTest::TearDown();
    }

    // The map drawn with its top-left cell corner at the window's origin.
    Picture DrawOurs() {
        // Both start at the largest value, so the first cell replaces them.
        int64_t left = std::numeric_limits<int64_t>::max(), top = left;
        const TMXLayer& layer = *map->layers.front();
        for (int32_t r = 0; r < layer.height; ++r)
            for (int32_t c = 0; c < layer.width; ++c) {
                int64_t x = 0, y = 0;
                // Each cell is asked for its place, empty ones too, because outside the orthogonal
                // layout the first cell need not be the leftmost: in an isometric map the lower
                // rows reach further left.
                GetTmxCellPosition(*map, *map->tilesets.front(), layer, c, r, x, y);
                left = std::min(left, x);
                top = std::min(top, y);
            }
        renderer->BeginFrame(true, 0);
        // Shifting by the negated minimum brings the outermost cell corner to (0, 0), where
        // Tiled's picture starts as well.
        map->Draw(Matrix3::Translation(float(-left), float(-top)));
        renderer->EndFrame(false, true);
        Picture picture;
        // The rows come bottom first, so the loop below turns them over: with a height of 3, row 0
        // of the picture is taken from row 2.
        const uint8_t* bottomUp = renderer->ReadScreenPixels(picture.width, picture.height, true);
        picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
        const size_t row = size_t(picture.width) * 3;
        for (int32_t y = 0; y < picture.height; ++y)
            std::copy_n(bottomUp + size_t(picture.height - 1 - y) * row, row,
                        picture.rgb.begin() + ptrdiff_t(y * row));
        // The pixels are already copied, so the renderer's pointer is not needed past this call.
        renderer->Present();
        return picture;
    }

    std::unique_ptr<TMXRenderer> map;
};

TEST_P(TmxDrawingOracleGLTest, DrawsWhatTiledDraws) {
    // Without the tool there is nothing to compare with, and the test is skipped instead of
    // failing.
    if (RunCommand("command -v tmxrasterizer >/dev/null") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed";
    const OracleMap& spec = GetParam();
    const std::string folder = TestFolder();
    ASSERT_TRUE(
        WritePngFile(folder + "/tiles.png", TilesetPixels(spec), 4 * spec.tileWidth, spec.tileHeight, false));
    const std::string text = MapText(spec);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before tmxrasterizer opens the file.
    std::ofstream(folder + "/map.tmx") << text;

    Picture tiled;
    std::string error;
    ASSERT_TRUE(RasterizeWithTiled(folder, tiled, error)) << error;
    // A larger picture would have parts that the loop over the window does not compare.
    ASSERT_LE(tiled.width, kWindowSize);
    ASSERT_LE(tiled.height, kWindowSize);

    map = std::make_unique<TMXRenderer>();
    // The folder ends in a slash because the map names its image relative to itself.
    LoadTmxMap(*map, folder + "/", text);
    // DrawOurs measures the first layer, so one must exist before it is called.
    ASSERT_EQ(map->layers.size(), 1u);
    const Picture ours = DrawOurs();

    int differing = 0;
    std::string first;
    // The loop covers the window and not just Tiled's picture; beyond that picture black is
    // expected, so a tile drawn too far out counts as a difference.
    for (int32_t y = 0; y < kWindowSize; ++y)
        for (int32_t x = 0; x < kWindowSize; ++x) {
            const uint8_t* o = &ours.rgb[(size_t(y) * size_t(ours.width) + size_t(x)) * 3];
            const bool inside = x < tiled.width && y < tiled.height;
            const uint8_t black[3] = {0, 0, 0};
            const uint8_t* t = inside ? &tiled.rgb[(size_t(y) * size_t(tiled.width) + size_t(x)) * 3] : black;
            // Small rounding differences pass: 220 against 212 is accepted, 220 against 211 is
            // not. The break counts a pixel once even if several channels differ.
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(o[c]) - int(t[c])) > 8) {
                    if (differing++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): ours " +
                                std::to_string(o[0]) + "," + std::to_string(o[1]) + "," +
                                std::to_string(o[2]) + " Tiled's " + std::to_string(t[0]) + "," +
                                std::to_string(t[1]) + "," + std::to_string(t[2]);
                    break;
                }
        }
    EXPECT_EQ(differing, 0) << spec.name << ": first difference at " << first;
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores
// but no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(FourOrientations, TmxDrawingOracleGLTest, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
