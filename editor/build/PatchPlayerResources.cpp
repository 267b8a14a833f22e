// The player image's resource section replaced and the sections behind it moved. Every offset
// read from the image is checked against its length before it is used.
#include "editor/build/PatchPlayerResources.h"

#include <algorithm>
#include <cstring>

#include "editor/build/ExporterSettings.h"
#include "editor/build/PlayerResourceSection.h"
#include "platform/ClockFunctions.h"

namespace {

constexpr uint32_t kFileAlignment = 512;
constexpr uint32_t kSectionAlignment = 4096;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint32_t kDirectoryResources = 2;
constexpr uint32_t kDirectoryCertificates = 4;
constexpr uint32_t kDirectoryRelocations = 5;

struct SectionHeader {
    char name[8];
    uint32_t virtualSize, virtualAddress, rawSize, rawPointer;
};

uint32_t Read16(const std::vector<uint8_t>& image, size_t at) {
    return uint32_t(image[at]) | uint32_t(image[at + 1]) << 8;
}

uint32_t Read32(const std::vector<uint8_t>& image, size_t at) {
    return Read16(image, at) | Read16(image, at + 2) << 16;
}

void Write32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        image[at + i] = uint8_t(value >> (8 * i));
}

uint32_t AlignUp(uint32_t value, uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

bool HasName(const SectionHeader& section, const char* name) {
    return std::strncmp(section.name, name, sizeof(section.name)) == 0;
}

// The parts of the image that the patch reads and writes, all checked to lie inside it.
struct PeLayout {
    size_t header = 0;          // the "PE\0\0" signature
    size_t directories = 0;     // the data directories
    size_t sectionTable = 0;
    std::vector<SectionHeader> sections;
    size_t resources = 0;       // indices into sections
    size_t relocations = 0;
};

// The optional header's checksum: the 16-bit words of the file (the checksum's own four bytes
// left out) summed with their carries folded back, plus the file's length.
uint32_t ImageChecksum(const std::vector<uint8_t>& image, size_t checksumAt) {
    uint64_t sum = 0;
    for (size_t at = 0; at < image.size(); at += 2) {
        if (at >= checksumAt && at < checksumAt + 4) continue;
        sum += at + 1 < image.size() ? Read16(image, at) : image[at];
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return uint32_t(sum + image.size());
}

bool PatchPlayerResourcesRefuse(std::string& problem, const char* reason) {
    problem = reason;
    return false;
}

bool ReadLayout(const std::vector<uint8_t>& image, PeLayout& layout, std::string& problem) {
    const size_t size = image.size();
    if (size < 64) return PatchPlayerResourcesRefuse(problem, "the file is too short for a program");
    layout.header = Read32(image, 60);
    if (layout.header > size - 24 || std::memcmp(&image[layout.header], "PE\0\0", 4) != 0)
        return PatchPlayerResourcesRefuse(problem, "the file has no PE signature");
    const size_t optional = layout.header + 24;
    const size_t sectionCount = Read16(image, layout.header + 6);
    const size_t optionalSize = Read16(image, layout.header + 20);
    if (optional + 2 > size)
        return PatchPlayerResourcesRefuse(problem, "the optional header lies outside the file");
    const bool wide = Read16(image, optional) == 0x20B;
    layout.directories = optional + (wide ? 112 : 96);
    const size_t directoryCount = wide ? 108 : 92;
    // The sections follow the optional header as large as it says it is.
    layout.sectionTable = optional + optionalSize;
    if (layout.sectionTable > size || optionalSize < directoryCount + 4 ||
        Read32(image, optional + directoryCount) <= kDirectoryRelocations ||
        layout.directories + 8 * (kDirectoryRelocations + 1) > layout.sectionTable)
        return PatchPlayerResourcesRefuse(problem, "the optional header lacks the data directories");
    if (sectionCount < 2)
        return PatchPlayerResourcesRefuse(problem, "the program has fewer than two sections");
    if (sectionCount * kSectionHeaderSize > size - layout.sectionTable)
        return PatchPlayerResourcesRefuse(problem, "the section table lies outside the file");
    for (size_t i = 0; i < sectionCount; ++i) {
        const size_t at = layout.sectionTable + kSectionHeaderSize * i;
        SectionHeader section;
        std::memcpy(section.name, &image[at], sizeof(section.name));
        section.virtualSize = Read32(image, at + 8);
        section.virtualAddress = Read32(image, at + 12);
        section.rawSize = Read32(image, at + 16);
        section.rawPointer = Read32(image, at + 20);
        layout.sections.push_back(section);
    }
    layout.resources = sectionCount - 2;
    layout.relocations = sectionCount - 1;
    for (size_t i = 0; i < sectionCount; ++i) {
        if (HasName(layout.sections[i], ".rsrc")) layout.resources = i;
        if (HasName(layout.sections[i], ".reloc")) layout.relocations = i;
    }
    const SectionHeader& resources = layout.sections[layout.resources];
    const size_t headersEnd = layout.sectionTable + sectionCount * kSectionHeaderSize;
    if (resources.rawPointer < headersEnd || resources.rawPointer > size ||
        resources.rawSize > size - resources.rawPointer)
        return PatchPlayerResourcesRefuse(problem, "the resource section lies outside the file");
    for (size_t i = layout.resources + 1; i < sectionCount; ++i) {
        const SectionHeader& previous = layout.sections[i - 1];
        const SectionHeader& section = layout.sections[i];
        if (uint64_t(previous.rawPointer) + previous.rawSize != section.rawPointer ||
            section.rawSize > size - std::min<size_t>(size, section.rawPointer))
            return PatchPlayerResourcesRefuse(
                problem, "the sections behind the resource section are not stored one after another");
    }
    return true;
}

} // namespace

bool PatchPlayerResources(std::vector<uint8_t>& image, const ExporterSettings& settings,
                          const std::vector<std::string>& iconImages, std::string& problem) {
    PeLayout layout;
    if (!ReadLayout(image, layout, problem)) return false;
    std::vector<SectionHeader>& sections = layout.sections;
    SectionHeader& resources = sections[layout.resources];

    const std::string section =
        LayOutResourceSection(resources.virtualAddress, iconImages,
                              MakeVersionBlock(settings, GetCurrentLocalYear()), kPlayerManifest);
    const uint32_t oldRawSize = resources.rawSize;
    const uint32_t oldResourcesEnd = resources.rawPointer + oldRawSize;
    // Taken before the resource section changes: it may itself be the last section.
    const uint32_t oldLastAddress = sections.back().virtualAddress;
    const uint64_t oldEnd = uint64_t(sections.back().rawPointer) + sections.back().rawSize;
    resources.virtualSize = uint32_t(section.size());
    resources.rawSize = AlignUp(resources.virtualSize, kFileAlignment);
    const int64_t growth = int64_t(resources.rawSize) - oldRawSize;

    const std::vector<uint8_t> trailing(image.begin() + int64_t(oldEnd), image.end());
    std::vector<std::vector<uint8_t>> moved;
    for (size_t i = layout.resources + 1; i < sections.size(); ++i) {
        SectionHeader& current = sections[i];
        moved.emplace_back(image.begin() + current.rawPointer, image.begin() + current.rawPointer + current.rawSize);
        current.rawPointer = uint32_t(current.rawPointer + growth);
        const SectionHeader& previous = sections[i - 1];
        current.virtualAddress = previous.virtualAddress + AlignUp(previous.virtualSize, kSectionAlignment);
    }
    const SectionHeader& last = sections.back();
    const size_t newLength = size_t(last.rawPointer) + last.rawSize + trailing.size();
    if (newLength != image.size()) {
        std::vector<uint8_t> grown(newLength, 0);
        std::copy_n(image.begin(), std::min(newLength, image.size()), grown.begin());
        image.swap(grown);
    }

    const size_t header = layout.header;
    const size_t optional = header + 24;
    const uint32_t symbols = Read32(image, header + 12);
    if (symbols != 0 && symbols >= oldResourcesEnd) Write32(image, header + 12, uint32_t(symbols + growth));
    Write32(image, optional + 8, uint32_t(Read32(image, optional + 8) + growth));
    // The image ends with the last section, wherever the moves leave it.
    const uint32_t imageSize = Read32(image, optional + 56) + (last.virtualAddress - oldLastAddress);
    Write32(image, optional + 56,
            std::max(imageSize, AlignUp(last.virtualAddress + last.virtualSize, kSectionAlignment)));
    Write32(image, layout.directories + 8 * kDirectoryResources + 4, resources.virtualSize);
    // A program without base relocations keeps none.
    if (Read32(image, layout.directories + 8 * kDirectoryRelocations) != 0) {
        const SectionHeader& relocations = sections[layout.relocations];
        Write32(image, layout.directories + 8 * kDirectoryRelocations, relocations.virtualAddress);
        Write32(image, layout.directories + 8 * kDirectoryRelocations + 4, relocations.virtualSize);
    }
    // The certificate table is addressed by file offset: behind the sections it moves with them.
    const uint32_t certificates = Read32(image, layout.directories + 8 * kDirectoryCertificates);
    if (certificates != 0 && certificates >= oldEnd)
        Write32(image, layout.directories + 8 * kDirectoryCertificates, uint32_t(certificates + growth));
    for (size_t i = layout.resources; i < sections.size(); ++i) {
        const size_t at = layout.sectionTable + kSectionHeaderSize * i;
        Write32(image, at + 8, sections[i].virtualSize);
        Write32(image, at + 12, sections[i].virtualAddress);
        Write32(image, at + 16, sections[i].rawSize);
        Write32(image, at + 20, sections[i].rawPointer);
    }

    size_t at = resources.rawPointer;
    std::copy(section.begin(), section.end(), image.begin() + int64_t(at));
    std::fill_n(image.begin() + int64_t(at + section.size()), resources.rawSize - section.size(), 0);
    at += resources.rawSize;
    for (const std::vector<uint8_t>& raw : moved) {
        std::copy(raw.begin(), raw.end(), image.begin() + int64_t(at));
        at += raw.size();
    }
    std::copy(trailing.begin(), trailing.end(), image.begin() + int64_t(at));
    // The loader checks the sum of drivers and system programs only, but readers of the file
    // report a stale one.
    Write32(image, optional + 64, ImageChecksum(image, optional + 64));
    return true;
}
