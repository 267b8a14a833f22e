// TmxMapLoader: the map, its tilesets and its layers from the XML text.
#include "runtime/tilemaps/TmxMapLoader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "data/model/XmlProjectReader.h"
#include "files/Base64.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TSprite.h"
#include "files/TXmlDocument.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

using Node = rapidxml::xml_node<char>;

// Turns Tiled XML into a TMXRenderer in one pass over the children of the map element.
// LoadTmxMapFile reads the file and derives the picture folder, LoadTmxMap parses a private copy
// of the text, and ReadMap hands each tileset or layer element to its reader. A reader fills a
// fresh record and adds it to the map once its required attributes have passed, so a rejected
// element leaves the map as it was. The small attribute helpers at the top do the checking and the
// logging. Layer cells are decoded last, by the encoding that the data element names.
const char* Attribute(const Node* node, const char* name) {
    const rapidxml::xml_attribute<char>* attribute = node->first_attribute(name, std::strlen(name));
    return attribute ? attribute->value() : nullptr;
}

int32_t DecimalOf(const char* text) {
    return ParseDecimalInt(text, text + std::strlen(text));
}

wxString Utf8Text(const char* text) {
    wxString wide;
    wide.AssignUtf8(text, int(std::strlen(text)));
    return wide;
}

// A required integer of at least `least`; a missing or smaller one is logged for the element.
bool RequireInt(const Node* node, const char* name, int32_t least, int32_t& value) {
    // The value is stored before the range test, so after a false return it may hold the rejected
    // number; callers give up the record or the map attributes then.
    const char* text = Attribute(node, name);
    if (text) value = DecimalOf(text);
    if (text && value >= least) return true;
    LogPrintf(LOG_ERROR, u"tmx: %s attribute \"%s\" is missing or invalid", Utf8Text(node->name()),
              Utf8Text(name));
    return false;
}

bool RequireText(const Node* node, const char* name, std::string& value) {
    const char* text = Attribute(node, name);
    if (text) {
        value = text;
        return true;
    }
    LogPrintf(LOG_ERROR, u"tmx: %s attribute \"%s\" is missing or invalid", Utf8Text(node->name()),
              Utf8Text(name));
    return false;
}

// A missing attribute counts as 0, with nothing logged; range checks are left to the caller.
int32_t OptionalInt(const Node* node, const char* name) {
    const char* text = Attribute(node, name);
    return text ? DecimalOf(text) : 0;
}

bool ReadMapAttributes(TMXRenderer& map, const Node* node) {
    if (!RequireInt(node, "tilewidth", 1, map.tileWidth) ||
        !RequireInt(node, "tileheight", 1, map.tileHeight))
        return false;
    const char* orientation = Attribute(node, "orientation");
    const std::string kind = orientation ? orientation : "orthogonal";
    // An unknown orientation name falls through to orthogonal instead of failing the map.
    map.orientation = kind == "staggered"   ? kTmxStaggered
                      : kind == "hexagonal" ? kTmxHexagonal
                      : kind == "isometric" ? kTmxIsometric
                                            : kTmxOrthogonal;
    if (map.orientation == kTmxHexagonal && !RequireInt(node, "hexsidelength", 0, map.hexSideLength))
        return false;
    // The stagger attributes are required for staggered and hexagonal maps; other maps keep the
    // defaults.
    if (map.orientation != kTmxStaggered && map.orientation != kTmxHexagonal) return true;
    std::string axis, index;
    if (!RequireText(node, "staggeraxis", axis) || !RequireText(node, "staggerindex", index)) return false;
    // Only the first letter decides: "y" gives 1 and other text 0 for the axis, while "even" gives
    // 0 and other text 1 for the index.
    map.staggerAxis = axis.starts_with('y') ? 1 : 0;
    map.staggerIndex = index.starts_with('e') ? 0 : 1;
    return true;
}

// A stranger's map must not show a file outside the game as its tiles. Joined on the map's
// folder, the picture's name may climb inside the game's folder (the working folder, where the
// player runs the game), never out of it; a map named by an absolute path keeps its pictures
// below its own folder.
bool PictureStaysInGame(const std::string& base, const std::string& source) {
    const wxString folder = Utf8Text(base.c_str());
    if (IsAbsolutePath(folder)) return IsPathBelowFolder(source, ToOsPath(folder));
    return IsPathBelowFolder(base + source, ".");
}

void ReadTileset(TMXRenderer& map, const std::string& base, const Node* node) {
    // The picture is looked up first because a tileset element without an image child, such as one
    // that refers to an external file, has nothing to cut tiles from.
    const Node* image = node->first_node("image", 5);
    if (!image) {
        LogPrintf(LOG_ERROR, u"tmx: tilesets need to be inlined");
        return;
    }
    // The record stays in this local pointer until the last line, so each early return below frees
    // it and the map gets no half-filled tileset.
    auto tileset = std::make_unique<TMXTileset>();
    TMXTileset& t = *tileset;
    if (!RequireText(node, "name", t.name) || !RequireText(image, "source", t.source) ||
        !RequireInt(image, "width", 0, t.imageWidth) || !RequireInt(image, "height", 0, t.imageHeight) ||
        !RequireInt(node, "firstgid", 1, t.firstTile) || !RequireInt(node, "tilewidth", 1, t.tileWidth) ||
        !RequireInt(node, "tileheight", 1, t.tileHeight))
        return;
    if (!PictureStaysInGame(base, t.source)) {
        LogPrintf(LOG_ERROR, u"tmx: the picture \"%s\" of tileset \"%s\" lies outside the game",
                  Utf8Text(t.source.c_str()), Utf8Text(t.name.c_str()));
        return;
    }
    t.spacing = OptionalInt(node, "spacing");
    if (t.spacing < 0) {
        LogPrintf(LOG_ERROR, u"tmx: tileset attribute \"spacing\" is missing or invalid");
        return;
    }
    // 64-bit: image sizes and spacings near the 32-bit limit must not wrap.
    const int64_t columns = (int64_t(t.imageWidth) + t.spacing) / (int64_t(t.tileWidth) + t.spacing);
    const int64_t rows = (int64_t(t.imageHeight) + t.spacing) / (int64_t(t.tileHeight) + t.spacing);
    const int64_t count = columns * rows;
    // The last test keeps endTile within 32 bits. The product itself cannot overflow, as each
    // factor stays below 2^31.
    if (count < 1 || count > kMaxTmxTilesetTiles || t.firstTile + count > INT32_MAX) {
        LogPrintf(LOG_ERROR, u"tmx: tileset \"%s\" holds no usable range of tiles", Utf8Text(t.name.c_str()));
        return;
    }
    t.columns = int32_t(columns);
    // With firstgid 1 and 49 tiles the range is 1 to 49 and endTile is 50.
    t.endTile = int32_t(t.firstTile + count);
    wxString path = Utf8Text((base + t.source).c_str());
    MakeNativePath(path);
    t.picture = std::make_unique<TPictureIO>();
    t.picture->Assign(TSprite(path));
    t.collision.assign(size_t(count), false);
    // A tile child with an id inside the range marks that tile as solid, whatever else the element
    // holds. The ids are local, counted from 0 and not from firstgid; ids out of range are
    // skipped.
    for (const Node* tile = node->first_node("tile", 4); tile; tile = tile->next_sibling("tile", 4)) {
        const char* id = Attribute(tile, "id");
        if (!id) continue;
        const int32_t local = DecimalOf(id);
        if (local >= 0 && local < count) t.collision[size_t(local)] = true;
    }
    map.tilesets.push_back(std::move(tileset));
}

// Bit 31 is the horizontal mirror: the value becomes the negation of its low 31 bits.
int32_t CsvValue(uint32_t value) {
    return (value & 0x80000000u) ? -int32_t(value & 0x7FFFFFFFu) : int32_t(value);
}

void ReadCsv(TMXLayer& layer, std::string text) {
    TrimTmxText(text);
    uint32_t value = 0;
    // Digits build up the number in unsigned arithmetic, so a value with bit 31 set still fits:
    // "47" goes 4, then 4 * 10 + 7. Line breaks between rows are skipped, and the comma alone ends
    // a cell; "1,,3" gives 1, 0, 3.
    for (const char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == ',') {
            layer.tiles.push_back(CsvValue(value));
            value = 0;
        } else {
            value = value * 10u + uint32_t(uint8_t(c)) - uint32_t('0');
        }
    }
    // The last number has no comma after it and is added here. Empty text therefore yields one
    // empty cell; ReadLayer later brings the list to the exact cell count.
    layer.tiles.push_back(CsvValue(value));
}

void ReadBase64(TMXLayer& layer, std::string text, size_t cells) {
    TrimTmxText(text);
    const std::string packed = Base64Decode(text);
    // Four bytes per cell. The caller has already bounded the cell count, which keeps this buffer
    // at 64 MiB or less.
    std::vector<uint8_t> bytes(cells * 4);
    uLongf size = uLongf(bytes.size());
    // Filled before unpacking, so that a failure leaves a layer of empty cells. Data that unpack
    // to more than the buffer holds also count as a failure.
    layer.tiles.assign(cells, 0);
    if (uncompress(bytes.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK) {
        LogPrintf(LOG_ERROR, u"decompressing code failed");
        return;
    }
    // zlib has set size to the bytes really written, so short data leave the remaining cells at 0.
    // Cells are little-endian whatever the machine: 05 01 00 00 gives 5 + 256 = 261.
    for (size_t i = 0; i < size / 4; ++i)
        layer.tiles[i] = int32_t(uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                                 uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24);
}

void ReadTileElements(TMXLayer& layer, const Node* data) {
    for (const Node* child = data->first_node(); child; child = child->next_sibling()) {
        // The value comes from the element's first attribute, whatever its name; an element
        // without attributes is an empty cell.
        const rapidxml::xml_attribute<char>* first = child->first_attribute();
        layer.tiles.push_back(first ? DecimalOf(first->value()) : 0);
    }
}

// from_chars does not depend on the locale but accepts neither leading blanks nor a plus sign, so
// both are skipped by hand: " +0.5" gives 0.5. Text that is no number leaves the default 1.0.
double ParallaxOf(const char* text) {
    double value = 1.0;
    const char* end = text + std::strlen(text);
    while (text < end && (*text == ' ' || *text == '\t'))
        ++text;
    if (text < end && *text == '+') ++text;
    std::from_chars(text, end, value);
    return value;
}

void ReadLayer(TMXRenderer& map, const Node* node) {
    const Node* data = node->first_node("data", 4);
    if (!data) {
        LogPrintf(LOG_ERROR, u"tmx: data in layer is missing");
        return;
    }
    auto layer = std::make_unique<TMXLayer>();
    TMXLayer& l = *layer;
    if (!RequireText(node, "name", l.name) || !RequireInt(node, "width", 1, l.width) ||
        !RequireInt(node, "height", 1, l.height))
        return;
    // Multiplied in 64 bits, because two valid 32-bit sizes can exceed 32 bits. A layer of 4096 x
    // 4096 = 2^24 cells is just within the limit.
    const int64_t cells = int64_t(l.width) * l.height;
    if (cells > kMaxTmxLayerCells) {
        LogPrintf(LOG_ERROR, u"tmx: layer \"%s\" of %d x %d tiles is too large", Utf8Text(l.name.c_str()),
                  l.width, l.height);
        return;
    }
    if (const Node* properties = node->first_node("properties", 10)) {
        for (const Node* property = properties->first_node(); property; property = property->next_sibling()) {
            if (property->type() != rapidxml::node_element) continue;
            const char* name = Attribute(property, "name");
            const char* value = Attribute(property, "value");
            // If the property occurs more than once, the last one wins.
            if (name && value && std::strcmp(name, "parallax") == 0) l.parallax = float(ParallaxOf(value));
        }
    }
    l.offsetX = OptionalInt(node, "offsetx");
    l.offsetY = OptionalInt(node, "offsety");
    const char* encoding = Attribute(data, "encoding");
    // Without an encoding attribute the cells are child elements of data.
    const std::string kind = encoding ? encoding : "tiles";
    const std::string text(data->value(), data->value_size());
    // Moving the pointer does not move the layer, so the reference l stays valid for the decoding
    // below.
    map.layers.push_back(std::move(layer));
    if (kind == "csv")
        ReadCsv(l, text);
    else if (kind == "base64")
        ReadBase64(l, text, size_t(cells));
    else if (kind == "tiles")
        ReadTileElements(l, data);
    else
        return;
    // Every cell of the layer has a value and no value lies outside it: short data end in
    // empty cells.
    l.tiles.resize(size_t(cells), 0);
}

// The map attributes come first: if they fail, no tileset or layer is read. Children are taken in
// document order, which is also the order in which layers are drawn.
void ReadMap(TMXRenderer& map, const std::string& base, const Node* root) {
    if (!ReadMapAttributes(map, root)) return;
    for (const Node* child = root->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element) continue;
        const std::string name(child->name(), child->name_size());
        if (name == "tileset")
            ReadTileset(map, base, child);
        else if (name == "layer")
            ReadLayer(map, child);
    }
}

} // namespace

void TrimTmxText(std::string& text) {
    static const char* const kBlank = "\t\n\v\f\r ";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail goes first, because erasing the front would shift the positions. The text has a
    // non-blank character here, so the search succeeds.
    text.erase(text.find_last_not_of(kBlank) + 1);
    text.erase(0, first);
}

void LoadTmxMap(TMXRenderer& map, const std::string& baseDirectory, const std::string& text) {
    // The parser works inside this buffer and needs a terminating zero, and the nodes point into
    // it. It is declared before the document so that it outlives it; the caller's text stays
    // intact for the error excerpt.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    size_t start = 0;
    // A UTF-8 byte order mark is skipped before parsing.
    if (text.size() >= 3 && uint8_t(text[0]) == 0xEF && uint8_t(text[1]) == 0xBB && uint8_t(text[2]) == 0xBF)
        start = 3;
    rapidxml::xml_document<char> document;
    try {
        ParseXmlInPlace(document, copy.data() + start);
    } catch (const rapidxml::parse_error& error) {
        // Counted from the start of the copy, byte order mark included, so the position also fits
        // the original text. The excerpt starts up to 8 bytes earlier: an error at 20 shows the
        // text from 12.
        const size_t position = size_t(error.where<char>() - copy.data());
        const size_t from = position > 8 ? position - 8 : 0;
        LogPrintf(LOG_ERROR, u"Failed to parse tmx file. Error: %s Position: %d %s", Utf8Text(error.what()),
                  int32_t(position), Utf8Text(text.substr(std::min(from, text.size())).c_str()));
        return;
    }
    // Text without a map root leaves the map unchanged.
    if (const Node* root = document.first_node("map", 3)) ReadMap(map, baseDirectory, root);
}

std::unique_ptr<TMXRenderer> LoadTmxMapFile(const wxString& path) {
    TFile reader;
    TMemoryBuffer content;
    // The order matters: the length is checked after opening and before the content is read, so an
    // oversized file is not loaded into memory.
    if (path.empty() || !reader.Open(path) || reader.GetLength() > kMaxTmxFileSize || !reader.ReadContent(content)) {
        LogPrintf(LOG_ERROR, u"tmx: cannot read the map file '%s'", path);
        return nullptr;
    }
    const std::string utf8 = path.ToUtf8();
    // Either separator counts, and it is kept: "maps/a.tmx" gives "maps/". A bare file name gives
    // an empty folder.
    const size_t slash = utf8.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : utf8.substr(0, slash + 1);
    // From here on the result is not null, even if the text does not parse; such a map simply has
    // no layers.
    auto map = std::make_unique<TMXRenderer>();
    LoadTmxMap(*map, folder, std::string(reinterpret_cast<const char*>(content.GetData()), size_t(content.GetSize())));
    return map;
}
