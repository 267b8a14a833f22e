// String pools of Android's binary formats: checked reading, UTF-16 writing.
#include "editor/build/AndroidStringPool.h"

#include "platform/wxString.h"

namespace {

// Reads a string pool chunk into UTF-8 strings and builds a UTF-16 chunk from them again. Reading
// checks the header, then the offset table, then each string against the chunk's end, and stops at
// the first failure with its reason in problem. Writing copies the header from data at pool.start,
// so it needs the same data the pool was read from; the new chunk is returned apart and data stays
// unchanged. The little-endian helpers check no bounds, so their callers must have checked the
// range.
constexpr uint16_t kStringPoolType = 0x0001;
constexpr uint16_t kStringPoolHeader = 28;
constexpr uint32_t kUtf8Flag = 0x100;

void AppendLittle16(std::string& data, uint16_t value) {
    data += char(value & 0xFF);
    data += char(value >> 8);
}

void AppendLittle32(std::string& data, uint32_t value) {
    AppendLittle16(data, uint16_t(value & 0xFFFF));
    AppendLittle16(data, uint16_t(value >> 16));
}

// A length of one unit, or of two with the high bit of the first set; sets the count of units read.
bool ReadLength8(const uint8_t* bytes, size_t available, size_t& length, size_t& used) {
    if (available < 1) return false;
    if (!(bytes[0] & 0x80)) return length = bytes[0], used = 1, true;
    if (available < 2) return false;
    // The bytes 0x81 0x05 give 1 * 256 + 5 = 261.
    length = size_t(bytes[0] & 0x7F) << 8 | bytes[1];
    used = 2;
    return true;
}

bool ReadLength16(const uint8_t* bytes, size_t available, size_t& length, size_t& used) {
    if (available < 2) return false;
    const size_t first = size_t(bytes[0]) | size_t(bytes[1]) << 8;
    if (!(first & 0x8000)) return length = first, used = 2, true;
    if (available < 4) return false;
    // The words 0x8001 and 0x0002 give 1 * 65536 + 2 = 65538.
    length = (first & 0x7FFF) << 16 | size_t(bytes[2]) | size_t(bytes[3]) << 8;
    used = 4;
    return true;
}

} // namespace

uint16_t ReadLittle16(const std::string& data, size_t at) {
    // The casts to uint8_t matter where char is signed: a byte 0xFF would otherwise become -1 and
    // set all the upper bits.
    return uint16_t(uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
}

uint32_t ReadLittle32(const std::string& data, size_t at) {
    return uint32_t(ReadLittle16(data, at)) | uint32_t(ReadLittle16(data, at + 2)) << 16;
}

// Overwrites four bytes in place; the string must already reach to at + 4.
void WriteLittle32(std::string& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (8 * i) & 0xFF);
}

bool ReadPoolString(const uint8_t* bytes, size_t available, bool utf8, std::string& text) {
    size_t length = 0, used = 0;
    if (utf8) {
        // The length in UTF-16 units first, then the one that counts: the bytes.
        if (!ReadLength8(bytes, available, length, used)) return false;
        size_t skip = used;
        if (!ReadLength8(bytes + skip, available - skip, length, used)) return false;
        skip += used;
        // Both lengths were read inside the available bytes, so skip is at most available and the
        // subtraction cannot wrap.
        if (length > available - skip) return false;
        text.assign(reinterpret_cast<const char*>(bytes + skip), length);
        return true;
    }
    if (!ReadLength16(bytes, available, length, used)) return false;
    // Halving the bytes left, instead of doubling the length, keeps a huge length from
    // overflowing: 9 bytes left hold 4 units.
    if (length > (available - used) / 2) return false;
    std::u16string units;
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = char16_t(bytes[used + 2 * i] | bytes[used + 2 * i + 1] << 8);
        if (unit == 0) break;
        units += unit;
    }
    text = wxString(units).ToUtf8();
    return true;
}

bool ReadStringPool(const std::string& data, size_t offset, AndroidStringPool& pool, std::string& problem) {
    // The offset is compared first, as the subtraction would wrap for one behind the end.
    if (offset > data.size() || data.size() - offset < kStringPoolHeader) return problem = "no string pool", false;
    if (ReadLittle16(data, offset) != kStringPoolType || ReadLittle16(data, offset + 2) != kStringPoolHeader)
        return problem = "no string pool where it belongs", false;
    const uint32_t chunkSize = ReadLittle32(data, offset + 4);
    const uint32_t count = ReadLittle32(data, offset + 8);
    const uint32_t styles = ReadLittle32(data, offset + 12);
    const bool utf8 = ReadLittle32(data, offset + 16) & kUtf8Flag;
    const uint32_t stringsStart = ReadLittle32(data, offset + 20);
    // All later reads rely on the chunk lying wholly inside the data.
    if (chunkSize < kStringPoolHeader || chunkSize > data.size() - offset)
        return problem = "a string pool larger than the file", false;
    // The writer produces no style data, so a pool with styles could not be written back whole.
    if (styles != 0) return problem = "a string pool with styles", false;
    // The count is bounded before it is multiplied, so 4 * count cannot overflow. A chunk of 40
    // bytes has room for (40 - 28) / 4 = 3 offsets, and 3 strings must start at 28 + 12 = 40.
    if (count > (chunkSize - kStringPoolHeader) / 4 || stringsStart != kStringPoolHeader + 4 * count)
        return problem = "a string pool whose strings are not behind its offsets", false;
    // From here on the pool is changed even when a later string fails, so it must not be used
    // after false.
    pool.start = offset;
    pool.end = offset + chunkSize;
    pool.strings.assign(count, std::string());
    const size_t strings = offset + stringsStart;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = ReadLittle32(data, offset + kStringPoolHeader + 4 * i);
        // An offset equal to the size of the string data is refused too, which leaves at least one
        // byte for ReadPoolString.
        if (at >= pool.end - strings ||
            !ReadPoolString(reinterpret_cast<const uint8_t*>(data.data()) + strings + at, pool.end - strings - at, utf8,
                            pool.strings[i]))
            return problem = "a string outside its pool", false;
    }
    return true;
}

bool WriteStringPool(const std::string& data, const AndroidStringPool& pool, std::string& chunk) {
    const uint32_t count = uint32_t(pool.strings.size());
    std::string offsets, strings;
    for (const std::string& text : pool.strings) {
        const std::u16string units = Utf8ToWxString(text);
        // 0x7FFF, or 32767 units, is the longest length that leaves the high bit clear.
        if (units.size() > 0x7FFF) return false;
        // Taken before the string is appended, counted from the first string. For "ab" and "c" the
        // offsets are 0 and 8: two bytes of length, four of units, two of the closing 0.
        AppendLittle32(offsets, uint32_t(strings.size()));
        AppendLittle16(strings, uint16_t(units.size()));
        for (const char16_t unit : units)
            AppendLittle16(strings, uint16_t(unit));
        AppendLittle16(strings, 0);
    }
    chunk = data.substr(pool.start, kStringPoolHeader) + offsets + strings;
    // A chunk of 50 bytes gets (4 - 2) % 4 = 2 zeros; the outer remainder makes it 0 instead of 4
    // for one of 52.
    chunk.append((4 - chunk.size() % 4) % 4, '\0');
    // The size is written after the padding, so that it counts the padding too.
    WriteLittle32(chunk, 4, uint32_t(chunk.size()));
    WriteLittle32(chunk, 8, count);
    // The units are now UTF-16; with the flag left set a reader would take them for UTF-8.
    WriteLittle32(chunk, 16, ReadLittle32(chunk, 16) & ~kUtf8Flag);
    WriteLittle32(chunk, 20, kStringPoolHeader + 4 * count);
    return true;
}
