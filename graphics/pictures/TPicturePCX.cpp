// The PCX reader.
#include "graphics/pictures/TPicturePCX.h"

#include <vector>

#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"

namespace {
// ReadHeader keeps the raw header and, for one-plane pictures, the palette from the end of the
// stream; ReadImage relies on both, so it must follow a successful ReadHeader. The image data
// passes through a RunReader that hands out one decoded byte at a time and is written with the
// picture's own WritePixel. Data that ends early is not an error: decoding stops and the remaining
// rows keep what the buffer held.
constexpr int32_t kPaletteMarker = 12;
constexpr uint32_t kPaletteBytes = 768;

uint16_t PcxLittle16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Run-length decoding: a byte of 192 or more repeats the next byte (its low six bits) times.
class RunReader {
public:
    explicit RunReader(TFile& stream) : stream_(stream) {}
    bool Next(uint8_t& value) {
        // A run of count 0 yields nothing.
        while (repeat_ == 0) {
            uint8_t byte = 0;
            if (!stream_.ReadByte(byte)) return false;
            if (byte >= 192) {
                // The pair 197, 7 gives five bytes of 7. A pixel value of 192 or more cannot stand
                // alone and has to be coded as a run, so 193, 200 is a single 200.
                repeat_ = byte & 63;
                if (!stream_.ReadByte(value_)) return false;
            } else {
                repeat_ = 1;
                value_ = byte;
            }
        }
        --repeat_;
        value = value_;
        return true;
    }
    // Called at the end of a row, so that repeats left over from its last run do not spill into
    // the next one.
    void DropRun() { repeat_ = 0; }

private:
    TFile& stream_;
    uint8_t value_ = 0;
    int32_t repeat_ = 0;
};
} // namespace

bool TPicturePCX::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    if (!stream.Seek(0, 0) || stream.Read(header_, kHeaderSize) != kHeaderSize) return false;
    // The header holds the first and last coordinates, both inclusive: rows 0 to 479 give 480. The
    // result is kept to 16 bits, so 0 to 65535 wraps to 0.
    height = int32_t(uint16_t(PcxLittle16(header_ + 10) - PcxLittle16(header_ + 6) + 1));
    width = int32_t(uint16_t(PcxLittle16(header_ + 8) - PcxLittle16(header_ + 4) + 1));
    const uint8_t planes = header_[65];
    // A line of no bytes or a plane count the decoder has no layout for would never end a row.
    if (PcxLittle16(header_ + 66) < 1 || (planes != 1 && planes != 3)) return false;
    paletted_ = planes == 1;
    if (!paletted_) return stream.Seek(kHeaderSize, 0);
    const int64_t length = stream.GetLength();
    uint8_t marker = 0;
    uint8_t table[kPaletteBytes];
    // The palette is the last 768 bytes with the marker just before it: in a stream of 10000 bytes
    // the marker is at 9231. The length test comes first, as a shorter stream would give a
    // negative position.
    if (length < int64_t(kPaletteBytes + 1) || !stream.Seek(uint32_t(length - kPaletteBytes - 1), 0) ||
        !stream.ReadByte(marker) || marker != kPaletteMarker || stream.Read(table, kPaletteBytes) != kPaletteBytes)
        return false;
    for (int32_t i = 0; i < 256; ++i) {
        palette_[i][0] = table[i * 3];
        palette_[i][1] = table[i * 3 + 1];
        palette_[i][2] = table[i * 3 + 2];
        palette_[i][3] = 0;
    }
    return true;
}

bool TPicturePCX::ReadImage(TFile& stream, TPictureMEM& picture) {
    if (!stream.Seek(kHeaderSize, 0)) return true;
    const uint16_t bytesPerLine = PcxLittle16(header_ + 66);
    const int32_t width = picture.GetPixelWidth(), height = picture.GetPixelHeight();
    RunReader runs(stream);
    uint8_t value = 0;
    if (paletted_) {
        uint16_t column = 0;
        int32_t row = 0;
        uint8_t* out = picture.GetRow(0);
        while (row < height && runs.Next(value)) {
            // A line may be longer than the picture is wide. With 102 bytes for 101 pixels, the
            // last byte is read and dropped.
            if (column < width) {
                const uint8_t* colour = palette_[value];
                out = picture.WritePixel(out, colour[0], colour[1], colour[2], 255);
            }
            if (++column == bytesPerLine) {
                // After the last row GetRow returns null, but the loop ends on the row count
                // before another byte is read.
                out = picture.GetRow(++row);
                column = 0;
                runs.DropRun();
            }
        }
        return true;
    }
    // One line holds all its red bytes, then green, then blue. With 100 bytes per plane, pixel 5
    // is made of bytes 5, 105 and 205.
    std::vector<uint8_t> planes(size_t(bytesPerLine) * 3);
    size_t filled = 0;
    int32_t row = 0;
    while (row < height && runs.Next(value)) {
        planes[filled++] = value;
        if (filled < planes.size()) continue;
        uint8_t* out = picture.GetRow(row);
        for (int32_t k = 0; k < bytesPerLine && k < width; ++k)
            out = picture.WritePixel(out, planes[size_t(k)], planes[size_t(bytesPerLine + k)],
                                     planes[size_t(2 * bytesPerLine + k)], 255);
        ++row;
        filled = 0;
        // Runs are dropped only after the third plane, so a run may continue from one plane into
        // the next.
        runs.DropRun();
    }
    return true;
}
