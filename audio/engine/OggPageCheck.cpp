// The page walk: capture pattern, version, header type, segment table against the length
// left and the checksum of every page, and the order of each stream's pages.
#include "audio/engine/OggPageCheck.h"

#include <array>
#include <cstring>
#include <vector>

namespace soundengine {

namespace {
constexpr int64_t kPageHeader = 27;

// The page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at zero.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t PageCrc(const uint8_t* page, int64_t size) {
    const std::array<uint32_t, 256>& table = CrcTable();
    uint32_t crc = 0;
    for (int64_t i = 0; i < size; ++i) {
        // The checksum field itself counts as zeros.
        const uint8_t byte = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[(crc >> 24) ^ byte];
    }
    return crc;
}

uint32_t ReadOggU32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// What the pages so far of one logical stream promise the next one.
struct StreamState {
    uint32_t serial = 0;
    uint32_t nextPage = 0;
    bool packetOpen = false; // the last page ended inside a packet
    bool ended = false;
};

constexpr uint8_t kContinued = 1, kFirst = 2, kLast = 4;
constexpr size_t kMaxStreams = 64;

// The order of a stream's pages, as every writer makes it: the first page alone opens it,
// numbers run on by one, a page continues a packet exactly when the one before left it open,
// and nothing follows the last page.
const char16_t* CheckOrder(const uint8_t* page, std::vector<StreamState>& streams) {
    const uint32_t serial = ReadOggU32(page + 14), number = ReadOggU32(page + 18);
    const uint8_t type = page[5];
    StreamState* stream = nullptr;
    for (StreamState& s : streams)
        if (s.serial == serial) stream = &s;
    if (!stream) {
        if (!(type & kFirst) || number != 0 || (type & kContinued))
            return u"stream does not start with its first page";
        if (streams.size() == kMaxStreams) return u"too many streams";
        streams.push_back({serial, 0, false, false});
        stream = &streams.back();
    } else if (type & kFirst) {
        return u"stream started twice";
    }
    if (stream->ended) return u"page after the last page of its stream";
    if (number != stream->nextPage) return u"page out of sequence";
    if (bool(type & kContinued) != stream->packetOpen) return u"continuation does not match the page before";
    const uint8_t segments = page[26];
    stream->packetOpen = segments > 0 ? page[26 + segments] == 255 : stream->packetOpen;
    stream->nextPage = number + 1;
    stream->ended = type & kLast;
    return nullptr;
}
} // namespace

OggPageScan ScanOggPages(const uint8_t* image, int64_t length) {
    OggPageScan scan;
    std::vector<StreamState> streams;
    int64_t at = 0;
    while (length - at >= kPageHeader && std::memcmp(image + at, "OggS", 4) == 0) {
        const uint8_t* page = image + at;
        const int64_t segments = page[26];
        if (length - at < kPageHeader + segments) break;
        int64_t body = 0;
        for (int64_t i = 0; i < segments; ++i)
            body += page[kPageHeader + i];
        const int64_t size = kPageHeader + segments + body;
        if (length - at < size) break;
        const char16_t* fault = nullptr;
        if (page[4] != 0)
            fault = u"unknown version";
        else if (page[5] > 7)
            fault = u"unknown header type";
        else if (PageCrc(page, size) != ReadOggU32(page + 22))
            fault = u"checksum mismatch";
        else
            fault = CheckOrder(page, streams);
        if (fault) {
            scan.fault = fault;
            scan.faultAt = at;
            break;
        }
        at += size;
    }
    scan.length = at;
    return scan;
}

} // namespace soundengine
