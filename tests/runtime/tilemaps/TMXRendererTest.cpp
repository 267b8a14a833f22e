// Drawing a loaded map: tile places in the four orientations, one batch per layer and
// tileset, mirrored tiles, and values that belong to no tileset.
#include "runtime/tilemaps/TMXRenderer.h"

#include <gtest/gtest.h>

#include "graphics/Matrix3.h"
#include "runtime/tilemaps/TmxMapLoader.h"
#include "tests/graphics/pictures/FakePictureRenderer.h"

namespace {

struct TileDraw {
    TRectF source, destination;
    bool mirrored;
};

class RecordingRenderer : public FakePictureRenderer {
public:
    void BeginBatch() override { calls.push_back("begin"); }
    void FlushBatch() override { calls.push_back("flush"); }
    void DrawTexture(const std::shared_ptr<TSpriteHandle>&, const Matrix3&, const TRectF& source,
                     const TRectF& destination, float, bool mirrored, uint32_t) override {
        tiles.push_back({source, destination, mirrored});
        calls.push_back("tile");
    }
    bool GetVisibleArea(TRectF& area) const override {
        area = visible;
        return knowsArea;
    }
    std::vector<TileDraw> tiles;
    std::vector<std::string> calls;
    bool knowsArea = false;
    TRectF visible{};
};

// A 200 x 100 picture cut into 20 x 20 tiles: 10 columns, 5 rows.
std::string Tileset(int first) {
    return "<tileset firstgid=\"" + std::to_string(first) + R"(" name="t" tilewidth="20" tileheight="20">)" +
           R"(<image source="background-200x100.png" width="200" height="100"/></tileset>)";
}

std::unique_ptr<TMXRenderer> LoadDrawnMap(const std::string& attributes, const std::string& body) {
    auto map = std::make_unique<TMXRenderer>();
    LoadTmxMap(*map, std::string(QEL_TEST_DATA) + "/runtime/", "<map " + attributes + ">" + body + "</map>");
    return map;
}

} // namespace

TEST(TMXRendererTest, CellsArePlacedByTheMapsOrientation) {
    struct Case {
        const char* attributes;
        int32_t column, row;
        int64_t x, y;
    } const cases[] = {
        // Orthogonal maps step by the tileset's tile size, not the map's.
        {R"(tilewidth="16" tileheight="16")", 2, 1, 40, 20},
        {R"(orientation="isometric" tilewidth="32" tileheight="16")", 0, 0, 32, 0},
        {R"(orientation="isometric" tilewidth="32" tileheight="16")", 1, 2, 16, 24},
        {R"(orientation="staggered" staggeraxis="y" staggerindex="odd" tilewidth="32" tileheight="16")", 1, 1,
         48, 8},
        {R"(orientation="staggered" staggeraxis="y" staggerindex="odd" tilewidth="32" tileheight="16")", 1, 2,
         32, 16},
        // Along the x axis diamonds interlock half a tile apart and hexagons by side plus slant.
        {R"(orientation="staggered" staggeraxis="x" staggerindex="even" tilewidth="32" tileheight="16")", 2,
         1, 32, 24},
        {R"(orientation="hexagonal" hexsidelength="8" staggeraxis="y" staggerindex="odd" tilewidth="32" tileheight="16")",
         2, 1, 80, 12},
        {R"(orientation="hexagonal" hexsidelength="8" staggeraxis="x" staggerindex="even" tilewidth="32" tileheight="16")",
         2, 1, 40, 24},
    };
    for (const Case& c : cases) {
        const auto map = LoadDrawnMap(
            c.attributes, Tileset(1) + R"(<layer name="l" width="5" height="3"><data encoding="csv">)" +
                              "0</data></layer>");
        int64_t x = 0, y = 0;
        GetTmxCellPosition(*map, *map->tilesets[0], *map->layers[0], c.column, c.row, x, y);
        EXPECT_EQ(x, c.x) << c.attributes;
        EXPECT_EQ(y, c.y) << c.attributes;
    }
}

TEST(TMXRendererTest, EachLayerDrawsItsTilesetsInTurnWithMirroredTiles) {
    RecordingRenderer renderer;
    const auto map = LoadDrawnMap(
        R"(tilewidth="20" tileheight="20")",
        Tileset(1) + Tileset(51) +
            R"(<layer name="a" width="3" height="2" offsetx="5"><data encoding="csv">52,0,2147483660,)"
            R"(2147483648,999,1</data></layer>)"
            R"(<layer name="b" width="1" height="1"><data encoding="csv">2</data></layer>)");
    ASSERT_EQ(map->tilesets.size(), 2u);
    map->Draw(Matrix3());
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"begin", "tile", "tile", "flush", "begin", "tile", "flush", "begin",
                                        "tile", "flush", "begin", "flush"}));
    ASSERT_EQ(renderer.tiles.size(), 4u);
    // -12: tile 12 of the first tileset (local 11: column 1, row 1), mirrored, at cell (2, 0).
    const TileDraw& mirrored = renderer.tiles[0];
    EXPECT_TRUE(mirrored.mirrored);
    EXPECT_EQ(mirrored.source.x, 20);
    EXPECT_EQ(mirrored.source.y, 20);
    EXPECT_EQ(mirrored.destination.x, 45);
    EXPECT_EQ(mirrored.destination.y, 0);
    // 1 at cell (2, 1); the mirror bit alone is an empty cell and 999 belongs to no tileset.
    EXPECT_EQ(renderer.tiles[1].destination.x, 45);
    EXPECT_EQ(renderer.tiles[1].destination.y, 20);
    EXPECT_FALSE(renderer.tiles[1].mirrored);
    // 52: local 1 of the second tileset.
    EXPECT_EQ(renderer.tiles[2].source.x, 20);
    EXPECT_EQ(renderer.tiles[2].destination.x, 5);
    EXPECT_EQ(renderer.tiles[3].destination.x, 0);
    EXPECT_EQ(renderer.tiles[3].destination.width, 20);
}

TEST(TMXRendererTest, TilesThatCannotReachTheVisibleAreaAreLeftOut) {
    // A 10 x 10 map of 20 x 20 tiles, every cell tile 1.
    std::string cells;
    for (int i = 0; i < 100; ++i)
        cells += i ? ",1" : "1";
    const auto map =
        LoadDrawnMap(R"(tilewidth="20" tileheight="20")",
                     Tileset(1) + R"(<layer name="a" width="10" height="10"><data encoding="csv">)" + cells +
                         "</data></layer>");
    struct Case {
        const char* what;
        bool knowsArea;
        TRectF visible;
        Matrix3 transform;
        size_t drawn;
    } const cases[] = {
        {"a renderer that cannot tell draws all", false, {0, 0, 50, 30}, Matrix3(), 100},
        // Columns 0-2 (x 0-60 reaches 50) and rows 0-1 (y 0-40 reaches 30); touching edges count.
        {"the area's tiles, partly covered ones too", true, {0, 0, 50, 30}, Matrix3(), 6},
        {"an edge that only touches", true, {0, 0, 40, 20}, Matrix3(), 6},
        {"moved by the transform", true, {0, 0, 50, 30}, Matrix3::Translation(-100, -100), 12},
        {"scaled by the transform", true, {0, 0, 50, 30}, Matrix3::Scaling(0.5f, 0.5f), 24},
        // A quarter turn sends rows to negative x: rows 0-2 and columns 0-1 reach the area.
        {"turned a quarter", true, {-50, 0, 50, 30}, Matrix3::Rotation(1.5707964f), 6},
        {"nothing in the area", true, {500, 500, 10, 10}, Matrix3(), 0},
    };
    for (const Case& c : cases) {
        RecordingRenderer renderer;
        renderer.knowsArea = c.knowsArea;
        renderer.visible = c.visible;
        map->Draw(c.transform);
        EXPECT_EQ(renderer.tiles.size(), c.drawn) << c.what;
    }
}
