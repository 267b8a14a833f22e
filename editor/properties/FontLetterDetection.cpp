/*
 * Finds glyph rectangles in a font sheet by looking for ink. The leftmost inked column gives the
 * start row of each line, a first pass over the lines measures one height shared by all of them,
 * and a second pass cuts each line into runs of inked columns. The first run of a line is skipped
 * as its marker.
 */
#include "editor/properties/FontLetterDetection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/pictures/TPictureMEM.h"

namespace {

// Keeps a reference to the pixel description, which must outlive it. The background is the
// top-left pixel, so for formats without alpha that pixel must not belong to a glyph.
class InkTest {
public:
    explicit InkTest(const FontPixels& pixels) : pixels(pixels), background(pixels.firstRow) {}

    const uint8_t* Row(int32_t y) const { return pixels.firstRow + pixels.rowStep * y; }
    bool IsInk(const uint8_t* row, int32_t x) const {
        const int32_t size = pixels.bytesPerPixel;
        // Widened to 64 bits so that the byte offset cannot overflow for wide rows.
        const uint8_t* pixel = row + int64_t(x) * size;
        if (size == 4) return pixel[3] != 0;
        return std::memcmp(pixel, background, size_t(size)) != 0;
    }
    // Whether the row holds ink in the columns from..width-1.
    bool RowHasInk(int32_t y, int32_t from) const {
        const uint8_t* row = Row(y);
        for (int32_t x = from; x < pixels.width; ++x)
            if (IsInk(row, x)) return true;
        return false;
    }

private:
    const FontPixels& pixels;
    const uint8_t* background;
};

// Everything after this check reads memory without further tests. The row step may be negative, so
// its size is compared: 10 pixels of 3 bytes need at least 30 bytes, and a step of -32 passes.
bool IsValid(const FontPixels& pixels) {
    if (!pixels.firstRow || pixels.width <= 0 || pixels.height <= 0) return false;
    if (pixels.bytesPerPixel < 1 || pixels.bytesPerPixel > 4) return false;
    return std::llabs(pixels.rowStep) >= int64_t(pixels.width) * pixels.bytesPerPixel;
}

// The first column holding ink in any row; -1 when none. Read row by row.
int32_t LeftColumn(const FontPixels& pixels, const InkTest& ink) {
    // Starts one past the last column as "none found". Later rows are searched only left of the
    // best column so far, and the search ends at column 0.
    int32_t left = pixels.width;
    for (int32_t y = 0; y < pixels.height && left > 0; ++y) {
        const uint8_t* row = ink.Row(y);
        for (int32_t x = 0; x < left; ++x)
            if (ink.IsInk(row, x)) {
                left = x;
                break;
            }
    }
    return left == pixels.width ? -1 : left;
}

// A line starts where column x0 turns from blank to ink: ink in rows 2 to 4 and 8 to 9 gives the
// starts 2 and 8.
std::vector<int32_t> LineStarts(const FontPixels& pixels, const InkTest& ink, int32_t x0) {
    std::vector<int32_t> starts;
    bool inside = false;
    for (int32_t y = 0; y < pixels.height && int32_t(starts.size()) < kMaxFontLetterLines; ++y) {
        const bool isInk = ink.IsInk(ink.Row(y), x0);
        if (isInk && !inside) starts.push_back(y);
        inside = isInk;
    }
    return starts;
}

// The columns from x0 that hold ink in the rows top..bottom, read row by row (alpha bytes
// directly for 4 bytes per pixel, the common sheet).
std::vector<uint8_t> InkedColumns(const FontPixels& pixels, const InkTest& ink, int32_t x0, int32_t top, int32_t bottom) {
    std::vector<uint8_t> inked(size_t(pixels.width), 0);
    for (int32_t y = top; y <= bottom; ++y) {
        const uint8_t* row = ink.Row(y);
        if (pixels.bytesPerPixel == 4) {
            for (int32_t x = x0; x < pixels.width; ++x)
                inked[size_t(x)] |= uint8_t(row[size_t(x) * 4 + 3] != 0);
            continue;
        }
        for (int32_t x = x0; x < pixels.width; ++x)
            if (!inked[size_t(x)] && ink.IsInk(row, x)) inked[size_t(x)] = 1;
    }
    return inked;
}

} // namespace

std::vector<TRect> DetectFontLetters(const FontPixels& pixels) {
    std::vector<TRect> letters;
    if (!IsValid(pixels)) return letters;
    const InkTest ink(pixels);
    const int32_t x0 = LeftColumn(pixels, ink);
    if (x0 < 0) return letters;
    const std::vector<int32_t> starts = LineStarts(pixels, ink, x0);

    // Computed once per row, because the loops below look at the same rows repeatedly.
    std::vector<bool> rowInk(size_t(pixels.height));
    for (int32_t y = 0; y < pixels.height; ++y)
        rowInk[size_t(y)] = ink.RowHasInk(y, x0);
    // The largest extents over all lines. With a start at row 5 and ink in rows 3 to 11, above
    // becomes 3 and below 8, so the line later covers rows 2 to 13.
    int32_t above = 0, below = 0, cursor = 0;
    for (const int32_t start : starts) {
        if (cursor >= pixels.height) break;
        int32_t first = cursor;
        while (first < pixels.height && !rowInk[size_t(first)])
            ++first;
        // If the cursor has already passed this start, the difference may be negative; the maximum
        // then keeps the earlier value.
        above = std::max(above, start - first + 1);
        int32_t end = start;
        while (end < pixels.height && rowInk[size_t(end)])
            ++end;
        below = std::max(below, end - start + 1);
        cursor = end + 1;
    }

    // A separate pass, since the shared extents are final only after all lines are measured.
    // Clamping at the picture's edges can make an outer line shorter.
    for (const int32_t start : starts) {
        const int32_t top = std::max(0, start - above);
        const int32_t bottom = std::min(pixels.height - 1, start + below);
        const std::vector<uint8_t> inked = InkedColumns(pixels, ink, x0, top, bottom);
        // The start row has ink at x0 and lies within top to bottom, so the first run always
        // begins at x0.
        bool firstGlyph = true;
        for (int32_t x = x0; x < pixels.width;) {
            if (!inked[size_t(x)]) {
                ++x;
                continue;
            }
            const int32_t begin = x;
            // Glyphs whose columns touch or overlap form one run and thus one rectangle. Here x
            // ends one past the run: columns 12 to 17 give a width of 6.
            while (x < pixels.width && inked[size_t(x)])
                ++x;
            if (!firstGlyph) letters.push_back(TRect(begin, top, x - begin, bottom - top + 1));
            firstGlyph = false;
        }
    }
    return letters;
}

FontPixels FontPixelsOf(const TPictureMEM& picture) {
    FontPixels pixels;
    const int32_t height = picture.GetPixelHeight();
    // The default description has no first row, so the detection returns no letters for it.
    if (!picture.GetPixels() || height <= 0) return pixels;
    pixels.firstRow = picture.GetRow(0);
    // The difference of two row addresses carries the storage direction in its sign; a single row
    // has no neighbour to measure, so the stride serves.
    pixels.rowStep = height > 1 ? picture.GetRow(1) - picture.GetRow(0) : picture.GetStride();
    pixels.width = picture.GetPixelWidth();
    pixels.height = height;
    pixels.bytesPerPixel = picture.GetBytesPerPixel();
    return pixels;
}
