// The TMX loader on small map texts: attributes, the three data encodings, and files that are
// faulty or hostile, which must give an error line and never a crash.
#include "runtime/tilemaps/TmxMapLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <zlib.h>

#include "files/Base64.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

// Error lines written while it lives.
class ErrorLines {
public:
    // Sends the log to a temporary file. The log has one target at a time, so an instance made
    // later takes over from an earlier one.
    ErrorLines() : file(std::tmpfile()) { SetLogFile(file); }
    ~ErrorLines() {
        // The log is detached first, so that nothing can be written to a closed file.
        SetLogFile(nullptr);
        std::fclose(file);
    }
    // Returns all text logged since construction. The flush brings out buffered writes and the
    // rewind starts reading at the first byte.
    std::string Text() {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // An int, not a char, so that a byte of 0xFF is not taken for the end of the file.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += char(c);
        return text;
    }

private:
    FILE* file;
};

// With the spacing of 2 this picture holds 5 columns and 3 rows. The last tile element has no id
// and must not flag a tile.
const char* const kTileset =
    R"(<tileset firstgid="1" name="ground" tilewidth="16" tileheight="16" spacing="2">
  <image source="ground.png" width="100" height="52"/>
  <tile id="3"/><tile id="7"/><tile id="12"/><tile/>
</tileset>)";

// Passing attributes replaces the default tile size, so a caller that still wants a valid map has
// to name both tile dimensions again.
std::string Map(const std::string& body,
                const std::string& attributes = R"(tilewidth="16" tileheight="16")") {
    return "<?xml version=\"1.0\"?>\n<map " + attributes + ">\n" + body + "\n</map>\n";
}

// An empty encoding leaves the attribute out altogether, which is how cells written as child
// elements are tested.
std::string Layer(const std::string& data, int width, int height, const std::string& encoding = "csv") {
    const std::string open = encoding.empty() ? "<data>" : "<data encoding=\"" + encoding + "\">";
    return "<layer name=\"floor\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + open + data + "</data></layer>";
}

// Writes each value as four bytes, lowest first, then compresses them: 9 becomes 09 00 00 00
// before packing. The buffer starts at the largest size zlib may need and is cut to the size it
// reports.
std::string Zlib(const std::vector<int32_t>& tiles) {
    std::string raw;
    for (int32_t v : tiles)
        for (int shift = 0; shift < 32; shift += 8)
            raw += char(uint32_t(v) >> shift & 0xFF);
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(size);
    return packed;
}

// The folder "maps/" is the base for picture names, so one step up still lies within the game and
// two steps leave it.
std::unique_ptr<TMXRenderer> Load(const std::string& text) {
    auto map = std::make_unique<TMXRenderer>();
    LoadTmxMap(*map, "maps/", text);
    return map;
}

} // namespace

// Values are taken modulo 2^32, then bit 31 becomes a minus sign on the remaining bits. 2147483653
// is 2^31 + 5 and gives -5; 99999999999 less 23 times 2^32 leaves 1215752191, which has bit 31
// clear and stays positive.
TEST(TmxMapLoaderTest, CsvValuesWrapUnsignedAndBit31MirrorsTheTile) {
    struct Case {
        const char* csv;
        int width, height;
        std::vector<int32_t> tiles;
    } const cases[] = {
        {"1,2,\n3", 3, 1, {1, 2, 3}},
        {"\r\n 1,2,\r\n", 3, 1, {1, 2, 0}},
        {"1,2,", 3, 1, {1, 2, 0}},
        {"2147483653", 1, 1, {-5}},
        {"4294967295", 1, 1, {-2147483647}},
        {"99999999999", 1, 1, {1215752191}},
        {"", 1, 1, {0}},
        {"7", 2, 2, {7, 0, 0, 0}},   // short data: the rest of the cells are empty
        {"1,2,3,4,5", 2, 1, {1, 2}}, // values beyond the layer's cells are not kept
    };
    for (const Case& c : cases) {
        const auto map = Load(Map(Layer(c.csv, c.width, c.height)));
        ASSERT_EQ(map->layers.size(), 1u) << c.csv;
        EXPECT_EQ(map->layers[0]->tiles, c.tiles) << c.csv;
    }
}

TEST(TmxMapLoaderTest, Base64WithZlibReadsAsTheSameMapInCsv) {
    const std::vector<int32_t> tiles = {1, 0, 3, int32_t(0x80000002u), 5, 6};
    // The pointer and the size come from two separate packings of the same values, which agree
    // because the compression gives the same result each time. Both temporaries live until the
    // whole statement ends.
    const std::string base64 = Base64Encode(Zlib(tiles).data(), int32_t(Zlib(tiles).size()));
    // The blanks around the payload stand for the indentation of a real file and must not disturb
    // the decoding.
    const auto packed = Load(Map(Layer("\n   " + base64 + "\n  ", 3, 2, "base64")));
    const auto csv = Load(Map(Layer("1,0,3,\n2147483650,5,6", 3, 2)));
    ASSERT_EQ(packed->layers.size(), 1u);
    // Here the fourth value stays -2147483646, the plain bit pattern of 0x80000002.
    EXPECT_EQ(packed->layers[0]->tiles, tiles);
    // CSV turns the mirror bit into a sign; Base64 keeps the file's value.
    EXPECT_EQ(csv->layers[0]->tiles, (std::vector<int32_t>{1, 0, 3, -2, 5, 6}));
    // Fewer values than cells leave empty cells.
    const std::string shortData = Base64Encode(Zlib({9}).data(), int32_t(Zlib({9}).size()));
    EXPECT_EQ(Load(Map(Layer(shortData, 2, 1, "base64")))->layers[0]->tiles, (std::vector<int32_t>{9, 0}));
}

// A payload that fails leaves the layer in place with all its cells empty. Too many values count
// as a failure here, 20 bytes for the 16 of a 2 x 2 layer, whereas CSV just drops the surplus.
TEST(TmxMapLoaderTest, DataThatDoesNotInflateKeepsAnEmptyLayer) {
    const std::vector<std::string> payloads = {
        Base64Encode("\1\0\0\0\2\0\0\0", 8),           // uncompressed
        "@@@@",                                        // not Base64 at all
        Base64Encode(Zlib({1, 2, 3, 4, 5}).data(), 6), // cut short
        Base64Encode(Zlib({1, 2, 3, 4, 5}).data(),
                     int32_t(Zlib({1, 2, 3, 4, 5}).size())), // more than the cells
    };
    for (const std::string& payload : payloads) {
        ErrorLines errors;
        // The second layer is sound, which shows that loading goes on after the failed one.
        const auto map = Load(Map(Layer(payload, 2, 2, "base64") + Layer("4", 1, 1)));
        EXPECT_NE(errors.Text().find("decompressing code failed"), std::string::npos) << payload;
        ASSERT_EQ(map->layers.size(), 2u);
        EXPECT_EQ(map->layers[0]->tiles, (std::vector<int32_t>{0, 0, 0, 0}));
        EXPECT_EQ(map->layers[1]->tiles, std::vector<int32_t>{4});
    }
}

TEST(TmxMapLoaderTest, ElementDataTakesEachChildsFirstAttribute) {
    // The attribute's name plays no part: the third child gives -3 from x, not 8 from gid. A child
    // without attributes gives 0, and so does the fourth cell, which has no child.
    const auto map = Load(Map(Layer(R"(<tile gid="5"/><tile/><other x="-3" gid="8"/>)", 4, 1, "")));
    EXPECT_EQ(map->layers[0]->tiles, (std::vector<int32_t>{5, 0, -3, 0}));
    // An encoding the loader does not know still yields a layer, but one with no tiles at all
    // rather than cells filled with 0.
    EXPECT_TRUE(Load(Map(Layer("1,2", 2, 1, "zstd-like")))->layers[0]->tiles.empty());
}

TEST(TmxMapLoaderTest, TilesetsGetColumnsRangeAndCollisionFlags) {
    const auto map = Load(Map(kTileset));
    ASSERT_EQ(map->tilesets.size(), 1u);
    const TMXTileset& t = *map->tilesets[0];
    EXPECT_EQ(t.columns, 5);         // (100 + 2) / (16 + 2)
    // The end is exclusive: tiles 1 to 15 belong to the set, and 16 is refused below.
    EXPECT_EQ(t.endTile, 1 + 5 * 3); // (52 + 2) / (16 + 2) rows
    EXPECT_EQ(t.name, "ground");
    EXPECT_EQ(t.source, "ground.png");
    // The map's folder and the source are joined, and the stored path uses backslashes.
    EXPECT_STREQ(t.picture->GetPathRef().CStr(), "maps\\ground.png");
    std::vector<bool> flags(15, false);
    // Flags are indexed by local id, starting at 0, and not by the map's tile numbers.
    flags[3] = flags[7] = flags[12] = true;
    EXPECT_EQ(t.collision, flags);
    // The sign only means mirrored, so -4 is tile 4, local id 3, which is flagged. Tile 5 is local
    // id 4, which is not.
    EXPECT_TRUE(t.IsSolid(-4));
    EXPECT_FALSE(t.IsSolid(5));
    EXPECT_FALSE(t.Holds(16));
    // The one value whose sign cannot be dropped within 32 bits, so it needs its own check.
    EXPECT_FALSE(t.Holds(INT32_MIN));
}

// Names are matched by exact case, so "Isometric" falls back to orthogonal. For the stagger
// settings y and odd are 1, x and even are 0, and maps that do not stagger keep 0 in both.
TEST(TmxMapLoaderTest, OrientationAndStaggerAttributes) {
    struct Case {
        const char* attributes;
        int32_t orientation, hexSide, axis, index;
    } const cases[] = {
        {R"(tilewidth="8" tileheight="8")", kTmxOrthogonal, 0, 0, 0},
        {R"(orientation="Isometric" tilewidth="8" tileheight="8")", kTmxOrthogonal, 0, 0, 0},
        {R"(orientation="isometric" tilewidth="8" tileheight="8")", kTmxIsometric, 0, 0, 0},
        {R"(orientation="staggered" staggeraxis="y" staggerindex="odd" tilewidth="8" tileheight="8")",
         kTmxStaggered, 0, 1, 1},
        {R"(orientation="hexagonal" hexsidelength="6" staggeraxis="x" staggerindex="even" tilewidth="8" tileheight="8")",
         kTmxHexagonal, 6, 0, 0},
    };
    for (const Case& c : cases) {
        const auto map = Load(Map("", c.attributes));
        EXPECT_EQ(map->orientation, c.orientation) << c.attributes;
        EXPECT_EQ(map->hexSideLength, c.hexSide) << c.attributes;
        EXPECT_EQ(map->staggerAxis, c.axis) << c.attributes;
        EXPECT_EQ(map->staggerIndex, c.index) << c.attributes;
    }
}

// A later parallax property replaces an earlier one, 0.25 over 0.5, and properties of other names
// between them are passed over.
TEST(TmxMapLoaderTest, LayersReadOffsetsAndTheLastParallaxProperty) {
    const auto map = Load(Map(R"(<layer name="sky" width="1" height="1" offsetx="-4" offsety="9">
      <properties><property name="parallax" value="0.5"/><property name="other" value="x"/>
      <property name="parallax" value="0.25"/></properties><data encoding="csv">1</data></layer>)"));
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0]->offsetX, -4);
    EXPECT_EQ(map->layers[0]->offsetY, 9);
    EXPECT_FLOAT_EQ(map->layers[0]->parallax, 0.25f);
}

// A faulty tileset or layer is left out alone, while a missing map attribute refuses the whole
// map, even with a sound layer in it. Several cases sit on arithmetic edges: a spacing of -16
// makes the step 16 - 16 = 0, a width of 15 holds no 16 wide column, and 4096 x 4096 tiles from
// 2147483000 on run past the largest 32-bit number.
TEST(TmxMapLoaderTest, FaultyElementsAreSkippedWithAnErrorLine) {
    const std::string layer = Layer("1", 1, 1);
    // The counts are what must remain after loading, so a case can hold a sound element next to
    // the faulty one.
    struct Case {
        std::string text;
        const char* error;
        size_t tilesets, layers;
    } const cases[] = {
        {Map(R"(<tileset firstgid="1" source="outside.tsx"/>)" + std::string(kTileset)),
         "tmx: tilesets need to be inlined", 1, 0},
        {Map(R"(<layer name="a" width="1" height="1"/>)" + layer), "tmx: data in layer is missing", 0, 1},
        {Map(layer, R"(tilewidth="16")"), "map attribute \"tileheight\" is missing", 0, 0},
        {Map(layer, R"(orientation="hexagonal" tilewidth="16" tileheight="16")"), "\"hexsidelength\"", 0, 0},
        {Map(layer, R"(orientation="staggered" staggeraxis="x" tilewidth="16" tileheight="16")"),
         "\"staggerindex\"", 0, 0},
        {Map(R"(<tileset firstgid="1" name="t" tilewidth="16"><image source="a.png" width="9" height="9"/></tileset>)"),
         "tileset attribute \"tileheight\"", 0, 0},
        {Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16"><image width="9" height="9"/></tileset>)"),
         "image attribute \"source\"", 0, 0},
        {Map(R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" spacing="-16">)"
             R"(<image source="a.png" width="64" height="64"/></tileset>)"),
         "tileset attribute \"spacing\"", 0, 0},
        {Map(R"(<tileset firstgid="1" name="narrow" tilewidth="16" tileheight="16">)"
             R"(<image source="a.png" width="15" height="64"/></tileset>)"),
         "tileset \"narrow\" holds no usable range of tiles", 0, 0},
        {Map(R"(<tileset firstgid="2147483000" name="late" tilewidth="1" tileheight="1">)"
             R"(<image source="a.png" width="4096" height="4096"/></tileset>)"),
         "tileset \"late\" holds no usable range of tiles", 0, 0},
        // A picture name may climb inside the game, never out of it.
        {Map(R"(<tileset firstgid="1" name="up" tilewidth="16" tileheight="16">)"
             R"(<image source="../tiles/a.png" width="64" height="64"/></tileset>)"),
         "", 1, 0},
        {Map(R"(<tileset firstgid="1" name="out" tilewidth="16" tileheight="16">)"
             R"(<image source="../../secret.png" width="64" height="64"/></tileset>)"),
         "tmx: the picture \"../../secret.png\" of tileset \"out\" lies outside the game", 0, 0},
        {Map(R"(<tileset firstgid="1" name="root" tilewidth="16" tileheight="16">)"
             R"(<image source="/etc/secret.png" width="64" height="64"/></tileset>)"),
         "tmx: the picture \"/etc/secret.png\" of tileset \"root\" lies outside the game", 0, 0},
        {Map(Layer("1", 0, 5)), "layer attribute \"width\"", 0, 0},
        {Map(Layer("1", -3, 5)), "layer attribute \"width\"", 0, 0},
        {Map(R"(<layer width="1" height="1"><data encoding="csv">1</data></layer>)"),
         "layer attribute \"name\"", 0, 0},
        {Map(Layer("1", 100000, 100000, "base64")), "layer \"floor\" of 100000 x 100000 tiles is too large",
         0, 0},
        {Map(Layer("1", 65536, 65536)), "is too large", 0, 0}, // 2^32 cells: wraps to 0 in 32 bits
        {"<map tilewidth=\"16\" tileheight=\"16\"><layer", "Failed to parse tmx file. Error: ", 0, 0},
    };
    for (const Case& c : cases) {
        ErrorLines errors;
        const auto map = Load(c.text);
        // An empty expected error is found in whatever was logged, so the case that has one is
        // decided by its counts.
        EXPECT_NE(errors.Text().find(c.error), std::string::npos) << c.text << "\n" << errors.Text();
        EXPECT_EQ(map->tilesets.size(), c.tilesets) << c.text;
        EXPECT_EQ(map->layers.size(), c.layers) << c.text;
    }
}

// A map opened by an absolute name (here that of the working folder, which is on disk) has no
// game folder around it: its pictures stay below the map's own folder.
TEST(TmxMapLoaderTest, AnAbsoluteMapKeepsItsPicturesBelowItsFolder) {
    // The name that climbs one step is accepted for a map in the game's "maps/" folder, but must
    // be refused here.
    for (const auto& [source, kept] : {std::pair{"tiles/a.png", true}, std::pair{"../a.png", false}}) {
        ErrorLines errors;
        TMXRenderer map;
        const std::string tileset = R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16">)"
                                    R"(<image width="64" height="64" source=")" +
                                    std::string(source) + "\"/></tileset>";
        // The folder has to exist on disk for this case, which the working folder does on each
        // machine.
        LoadTmxMap(map, std::filesystem::current_path().string() + "/", Map(tileset));
        EXPECT_EQ(map.tilesets.size(), kept ? 1u : 0u) << source << errors.Text();
    }
}

// Position and excerpt both count the three bytes of the byte order mark. The second opening
// bracket is at byte 19 of the element text, so at 22 with the mark, and the excerpt starts at 22
// - 8 = 14, the d of "tilewidth".
TEST(TmxMapLoaderTest, AParseErrorNamesItsPositionAndTheTextFromEightBytesBefore) {
    ErrorLines errors;
    Load("\xEF\xBB\xBF<map tilewidth=\"1\" <x/></map>");
    EXPECT_NE(errors.Text().find("Error: expected > Position: 22 dth=\"1\" <x/></map>"), std::string::npos)
        << errors.Text();
    // No map element: nothing and no message.
    ErrorLines quiet;
    // The second recorder now holds the log, so the first one's error cannot show up in this
    // check.
    EXPECT_TRUE(Load("<other/>")->layers.empty());
    EXPECT_EQ(quiet.Text(), "");
}

TEST(TmxMapLoaderTest, TrimRemovesOnlyOuterBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {" \t\n\v\f\r1, 2\r\n", "1, 2"}, {" \n\t ", ""}, {"", ""}, {"x", "x"}};
    // Binds to a copy of each pair, since the trimming changes its argument in place and the table
    // is const.
    for (auto [text, trimmed] : cases) {
        TrimTmxText(text);
        EXPECT_EQ(text, trimmed);
    }
}
