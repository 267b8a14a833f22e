// The GIF reader.
#include "graphics/pictures/TPictureGIF.h"

#include <vector>

#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"

namespace {
// Decodes the first image of a GIF into a picture, pulling bytes from the stream as it needs them.
// ReadHeader must run first: it fills the palette, size, interlace flag and minimum code size, and
// leaves the stream at the first data sub-block, where ReadImage carries on. There, codes are
// assembled from bits, bits from bytes and bytes from sub-blocks, with the position at each level
// kept in members between calls. The code table itself lives only as long as one ReadImage call.
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kTrailer = 0x3B;
constexpr int32_t kMaxCodeSize = 12;
constexpr int32_t kTableSize = 4097;

uint16_t GifLittle16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
} // namespace

bool TPictureGIF::ReadColourTable(TFile& stream, uint8_t packed) {
    // The low three bits give 2 to 256 entries: 7 means 1 << 8 = 256, or 768 bytes, which exactly
    // fills the local table.
    const int32_t entries = 1 << ((packed & 7) + 1);
    uint8_t table[256 * 3];
    if (stream.Read(table, uint32_t(entries * 3)) != uint32_t(entries * 3)) return false;
    for (int32_t i = 0; i < entries; ++i) {
        // An image's own table is read after the screen's and overwrites it from entry 0; when it
        // is shorter, the later screen entries stay.
        palette_[i][0] = table[i * 3];
        palette_[i][1] = table[i * 3 + 1];
        palette_[i][2] = table[i * 3 + 2];
        palette_[i][3] = 0;
    }
    return true;
}

// Extensions are walked by their sub-block sizes, so their contents (a delay or transparent
// index of 0x2C, a comment holding ',') are never taken for the image separator.
bool TPictureGIF::SkipSubBlocks(TFile& stream) {
    for (;;) {
        uint8_t length = 0;
        if (!stream.ReadByte(length)) return false;
        if (length == 0) return true;
        uint8_t skipped[255];
        if (stream.Read(skipped, length) != length) return false;
    }
}

bool TPictureGIF::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    uint8_t screen[13];
    // Seeking to the start matters because choosing the format has already read the first bytes.
    if (!stream.Seek(0, 0) || stream.Read(screen, 6) != 6 || screen[0] != 'G' || screen[1] != 'I' ||
        screen[2] != 'F')
        return false;
    if (stream.Read(screen + 6, 7) != 7) return false;
    const uint8_t packed = screen[10];
    if ((packed & 0x80) && !ReadColourTable(stream, packed)) return false;
    for (;;) {
        uint8_t introducer = 0;
        if (!stream.ReadByte(introducer)) return false;
        if (introducer == kImageSeparator) break;
        if (introducer == kTrailer) return false;
        // Stray bytes between blocks are passed over.
        if (introducer != kExtensionIntroducer) continue;
        uint8_t label = 0;
        if (!stream.ReadByte(label) || !SkipSubBlocks(stream)) return false;
    }
    uint8_t descriptor[9];
    if (stream.Read(descriptor, 9) != 9) return false;
    imageWidth_ = GifLittle16(descriptor + 4);
    imageHeight_ = GifLittle16(descriptor + 6);
    interlaced_ = (descriptor[8] & 0x40) != 0;
    if ((descriptor[8] & 0x80) && !ReadColourTable(stream, descriptor[8])) return false;
    if (!stream.ReadByte(minimumCodeSize_) || minimumCodeSize_ < 2 || minimumCodeSize_ > 9) return false;
    width = imageWidth_;
    height = imageHeight_;
    return true;
}

bool TPictureGIF::FillSubBlock(TFile& stream) {
    uint8_t length = 0;
    // A zero length is the block that ends the image data, so it counts as the end just like a
    // failed read.
    if (!stream.ReadByte(length) || length == 0) return false;
    if (stream.Read(subBlock_, length) != length) return false;
    subBlockLeft_ = length;
    subBlockPosition_ = 0;
    return true;
}

bool TPictureGIF::NextByte(TFile& stream, uint8_t& byte) {
    if (subBlockLeft_ == 0 && !FillSubBlock(stream)) return false;
    --subBlockLeft_;
    byte = subBlock_[subBlockPosition_++];
    return true;
}

// One code, least significant bits first; false when the data ends.
bool TPictureGIF::ReadCode(TFile& stream, int32_t& code) {
    if (bitsLeft_ == 0) {
        if (!NextByte(stream, currentByte_)) return false;
        bitsLeft_ = 8;
    }
    // The unread bits are the upper ones of currentByte_. With 9-bit codes, the first code takes
    // one byte and 1 bit of the next, leaving 7; the second starts with that byte >> 1 and adds 2
    // bits of the third byte, leaving 6.
    uint32_t value = uint32_t(currentByte_) >> (8 - bitsLeft_);
    int32_t collected = bitsLeft_;
    while (codeSize_ > collected) {
        if (!NextByte(stream, currentByte_)) return false;
        value |= uint32_t(currentByte_) << collected;
        collected += 8;
    }
    bitsLeft_ = collected - codeSize_;
    code = int32_t(value & ((1u << codeSize_) - 1));
    return true;
}

bool TPictureGIF::ReadImage(TFile& stream, TPictureMEM& picture) {
    std::vector<uint8_t> stack(kTableSize), suffix(kTableSize);
    std::vector<int32_t> prefix(kTableSize);
    // Empty sub-block and bit counts make the first ReadCode fetch a new sub-block, whatever an
    // earlier read left behind.
    subBlockLeft_ = 0;
    bitsLeft_ = 0;
    const int32_t clear = 1 << minimumCodeSize_;
    const int32_t end = clear + 1;
    const int32_t firstFree = clear + 2;
    codeSize_ = minimumCodeSize_ + 1;
    int32_t codeLimit = 1 << codeSize_;
    int32_t nextFree = firstFree;
    int32_t column = 0, row = 0, pass = 1, oldCode = 0;
    uint8_t firstCharacter = 0;
    uint8_t* out = picture.GetRow(0);
    const int32_t width = picture.GetPixelWidth(), height = picture.GetPixelHeight();

    // False once the last row is done.
    auto output = [&](uint8_t index) {
        // Only the writing is clipped to the picture. Column and row go on counting in the image's
        // own size, so a smaller picture does not shift the pixels that follow.
        if (column < width && row < height && out) {
            const uint8_t* colour = palette_[index];
            out = picture.WritePixel(out, colour[0], colour[1], colour[2], 255);
        }
        if (++column < imageWidth_) return true;
        column = 0;
        if (!interlaced_) {
            ++row;
        } else {
            row += pass <= 2 ? 8 : pass == 3 ? 4 : 2;
            // A loop, since a low image can skip whole passes: at height 2, row 0 is followed by
            // 8, then 4, then 2, all too large, and pass 4 gives row 1. At height 5 the order is
            // 0, 4, 2, 1, 3.
            while (row >= imageHeight_ && pass < 4) {
                ++pass;
                row = pass == 2 ? 4 : pass == 3 ? 2 : 1;
            }
        }
        if (row >= imageHeight_) return false;
        out = picture.GetRow(row);
        return true;
    };

    int32_t code = 0;
    while (ReadCode(stream, code) && code != end) {
        if (code == clear) {
            nextFree = firstFree;
            codeSize_ = minimumCodeSize_ + 1;
            codeLimit = 1 << codeSize_;
            // The first code after a clear stands for a single colour and defines no entry, as
            // there is no previous string to extend. Repeated clears are passed over.
            do {
                if (!ReadCode(stream, code)) return true;
            } while (code == clear);
            if (code == end) break;
            if (code >= nextFree) code = 0;
            oldCode = code;
            firstCharacter = uint8_t(code);
            if (!output(firstCharacter)) break;
            continue;
        }
        const int32_t incoming = code;
        int32_t top = 0;
        if (code >= nextFree) {
            // Only the code about to be defined may be used early; anything beyond is damage.
            if (code > nextFree) break;
            // The code being defined right now means the previous string followed by its own first
            // character. That character is pushed first because the stack is emptied from the top,
            // so it comes out last.
            stack[top++] = firstCharacter;
            code = oldCode;
        }
        // Follows the prefixes back to a plain colour, collecting the string from its end to its
        // start. The colour left in code is the string's first character.
        while (code >= firstFree) {
            if (top >= kTableSize - 1) return true;
            stack[top++] = suffix[size_t(code)];
            code = prefix[size_t(code)];
        }
        stack[top++] = uint8_t(code);
        // False only when all 4096 codes are taken. The table then stays as it is until a clear
        // code, and oldCode and firstCharacter are not needed before that.
        if (nextFree < codeLimit) {
            suffix[size_t(nextFree)] = uint8_t(code);
            prefix[size_t(nextFree)] = oldCode;
            ++nextFree;
            firstCharacter = uint8_t(code);
            oldCode = incoming;
        }
        // Codes grow by a bit as soon as the table reaches the limit: with 8-bit colours they
        // start at 9 bits, and defining entry 511 makes nextFree 512, so the next code has 10
        // bits. At 12 bits growth stops.
        if (nextFree >= codeLimit && codeSize_ < kMaxCodeSize) {
            codeLimit *= 2;
            ++codeSize_;
        }
        bool more = true;
        while (top > 0 && more) more = output(stack[size_t(--top)]);
        if (!more) break;
    }
    // Data that ends early also arrives here, so the rows decoded so far are kept as the result.
    return true;
}
