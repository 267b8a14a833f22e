// The player program's new resources, laid out as their section.
#include "editor/build/PlayerResourceSection.h"

#include "editor/build/ExporterSettings.h"
#include "graphics/pictures/TPictureMEM.h"
#include "platform/wxString.h"

const int32_t kPlayerIconSizes[4] = {16, 32, 48, 256};

const char kPlayerManifest[] =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
    "<assembly xmlns='urn:schemas-microsoft-com:asm.v1' manifestVersion='1.0'>\n"
    "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
    "    <security>\n"
    "      <requestedPrivileges>\n"
    "        <requestedExecutionLevel level='asInvoker' uiAccess='false' />\n"
    "      </requestedPrivileges>\n"
    "    </security>\n"
    "  </trustInfo>\n"
    "</assembly>";

namespace {

constexpr uint16_t kLanguageEnglishUs = 1033;
constexpr uint32_t kSubdirectory = 0x80000000u;

void Put16(std::string& out, size_t at, uint32_t value) {
    out[at] = char(value & 0xFF);
    out[at + 1] = char((value >> 8) & 0xFF);
}

void Put32(std::string& out, size_t at, uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

void Append16(std::string& out, uint32_t value) {
    out.append(2, '\0');
    Put16(out, out.size() - 2, value);
}

void Append32(std::string& out, uint32_t value) {
    out.append(4, '\0');
    Put32(out, out.size() - 4, value);
}

void PadTo4(std::string& out) {
    out.append((4 - out.size() % 4) % 4, '\0');
}

void AppendUtf16(std::string& out, const std::u16string& text) {
    for (const char16_t unit : text)
        Append16(out, unit);
    Append16(out, 0);
}

struct VersionNode {
    std::u16string key;
    uint16_t type = 1; // 0 bytes, 1 text
    uint16_t valueLength = 0;
    std::string value;
    std::vector<VersionNode> children;
};

// Length, value length, type, the key, zeros to a multiple of 4, the value, then each child
// followed by zeros to a multiple of 4; the length counts all of it.
std::string WriteVersionNode(const VersionNode& node) {
    std::string out(6, '\0');
    AppendUtf16(out, node.key);
    PadTo4(out);
    out += node.value;
    for (const VersionNode& child : node.children) {
        out += WriteVersionNode(child);
        PadTo4(out);
    }
    Put16(out, 0, uint32_t(out.size()));
    Put16(out, 2, node.valueLength);
    Put16(out, 4, node.type);
    return out;
}

VersionNode VersionString(const char16_t* key, const std::string& value) {
    const wxString text = Utf8ToWxString(value);
    VersionNode node{key, 1, uint16_t(text.size() + 1), {}, {}};
    AppendUtf16(node.value, text);
    return node;
}

std::string FixedFileInfo(const FixedVersion& file, const FixedVersion& product) {
    std::string info;
    for (const uint32_t value : {0xFEEF04BDu, 0x00010000u, file.high, file.low, product.high, product.low, 0u,
                                 0u, 4u, 1u, 0u, 0u, 0u})
        Append32(info, value);
    return info;
}

// A directory header and its entries: {name or id, offset}.
void PutDirectory(std::string& out, size_t at, uint16_t named, const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
    Put16(out, at + 12, named);
    Put16(out, at + 14, uint32_t(entries.size()) - named);
    for (size_t i = 0; i < entries.size(); ++i) {
        Put32(out, at + 16 + 8 * i, entries[i].first);
        Put32(out, at + 20 + 8 * i, entries[i].second);
    }
}

} // namespace

std::string MakeIconImage(const TPictureMEM& picture, int32_t side) {
    TPictureMEM scaled;
    if (!scaled.ScaleFrom(picture, side, side, false)) return {};
    // The doubled height announces a mask of one bit a pixel, rows padded to 32 bits, behind the
    // colours: readers count it in the image's size. All clear, so the alpha channel decides.
    const size_t maskSize = size_t((side + 31) / 32 * 4 * side);
    std::string image(40, '\0');
    Put32(image, 0, 40);
    Put32(image, 4, uint32_t(side));
    Put32(image, 8, uint32_t(2 * side));
    Put16(image, 12, 1);
    Put16(image, 14, 32);
    Put32(image, 20, uint32_t(size_t(4 * side * side) + maskSize));
    image.reserve(40 + size_t(4 * side * side) + maskSize);
    for (int32_t y = side - 1; y >= 0; --y) {
        const uint8_t* pixel = scaled.GetRow(y);
        for (int32_t x = 0; x < side; ++x) {
            uint8_t red = 0, green = 0, blue = 0, alpha = 255;
            pixel = scaled.ReadPixel(pixel, red, green, blue, alpha);
            image += char(blue);
            image += char(green);
            image += char(red);
            image += char(alpha);
        }
    }
    image.append(maskSize, '\0');
    return image;
}

std::vector<std::string> MakeIconImages(const TPictureMEM& picture) {
    std::vector<std::string> images;
    for (const int32_t side : kPlayerIconSizes) {
        images.push_back(MakeIconImage(picture, side));
        if (images.back().empty()) return {};
    }
    return images;
}

std::string MakeGroupIcon(const std::vector<std::string>& images) {
    std::string group;
    Append16(group, 0);
    Append16(group, 1);
    Append16(group, uint32_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const int32_t side = kPlayerIconSizes[i];
        group += char(side >= 256 ? 0 : side);
        group += char(side >= 256 ? 0 : side);
        group += '\0';
        group += '\0';
        Append16(group, 0);
        Append16(group, 32);
        Append32(group, uint32_t(images[i].size()));
        Append16(group, uint32_t(i + 1));
    }
    return group;
}

FixedVersion ParseVersionCode(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', start)) {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.substr(start));
    while (parts.size() < 4)
        parts.push_back("0");
    uint32_t number[4];
    for (size_t i = 0; i < 4; ++i)
        number[i] = uint32_t(ParseIntegerUtf8(parts[i].c_str()));
    return {(number[0] << 16) | (number[1] & 0xFFFF), (number[2] << 16) | (number[3] & 0xFFFF)};
}

std::string MakeVersionBlock(const ExporterSettings& settings, int32_t year) {
    const std::string version = settings.Get("windows/versionCode");
    VersionNode table{u"040904b0", 1, 0, {}, {}};
    const std::pair<const char16_t*, std::string> strings[] = {{u"ProductVersion", version},
                                                               {u"CompanyName", settings.Get("company")},
                                                               {u"ProductName", settings.Get("gamename")},
                                                               {u"FileVersion", version}};
    for (const auto& [key, value] : strings)
        if (!value.empty()) table.children.push_back(VersionString(key, value));
    table.children.push_back(VersionString(u"LegalCopyright", "Copyright (c) " + std::to_string(year)));

    VersionNode translation{u"Translation", 0, 4, {}, {}};
    Append32(translation.value, 0x04B00409u);
    const FixedVersion fixed = version.empty() ? FixedVersion{} : ParseVersionCode(version);
    VersionNode root{u"VS_VERSION_INFO", 0, 52, FixedFileInfo(fixed, fixed), {}};
    root.children.push_back({u"StringFileInfo", 1, 0, {}, {table}});
    root.children.push_back({u"VarFileInfo", 1, 0, {}, {translation}});
    return WriteVersionNode(root);
}

std::string LayOutResourceSection(uint32_t virtualAddress, const std::vector<std::string>& icons,
                                  const std::string& versionBlock, const std::string& manifest) {
    const uint32_t n = uint32_t(icons.size());
    const uint32_t a = 32 * n;
    const uint32_t dataEntries = a + 0xDC;
    std::string out(a + 16 * n + 0x10C, '\0');
    PutDirectory(out, 0, 0,
                 {{3, kSubdirectory | 0x30},
                  {14, kSubdirectory | (a + 0x40)},
                  {16, kSubdirectory | (a + 0x70)},
                  {24, kSubdirectory | (a + 0xA0)}});
    std::vector<std::pair<uint32_t, uint32_t>> iconEntries;
    for (uint32_t i = 0; i < n; ++i) {
        iconEntries.push_back({i + 1, kSubdirectory | (0x40 + 8 * n + 24 * i)});
        PutDirectory(out, 0x40 + 8 * n + 24 * i, 0, {{kLanguageEnglishUs, dataEntries + 16 * i}});
    }
    PutDirectory(out, 0x30, 0, iconEntries);
    PutDirectory(out, a + 0x40, 1, {{kSubdirectory | (a + 0xD0), kSubdirectory | (a + 0x58)}});
    PutDirectory(out, a + 0x58, 0, {{kLanguageEnglishUs, dataEntries + 16 * n}});
    PutDirectory(out, a + 0x70, 0, {{1, kSubdirectory | (a + 0x88)}});
    PutDirectory(out, a + 0x88, 0, {{kLanguageEnglishUs, dataEntries + 16 * n + 0x10}});
    PutDirectory(out, a + 0xA0, 0, {{1, kSubdirectory | (a + 0xB8)}});
    PutDirectory(out, a + 0xB8, 0, {{kLanguageEnglishUs, dataEntries + 16 * n + 0x20}});
    Put16(out, a + 0xD0, 4);
    for (size_t i = 0; i < 4; ++i)
        Put16(out, a + 0xD2 + 2 * i, uint32_t(u"ICON"[i]));

    std::vector<std::string> blocks = icons;
    blocks.push_back(MakeGroupIcon(icons));
    blocks.push_back(versionBlock);
    blocks.push_back(manifest);
    for (size_t i = 0; i < blocks.size(); ++i) {
        Put32(out, dataEntries + 16 * i, virtualAddress + uint32_t(out.size()));
        Put32(out, dataEntries + 16 * i + 4, uint32_t(blocks[i].size()));
        out += blocks[i];
        PadTo4(out);
    }
    return out;
}
