// NineSliceLayout: three spans per axis, in the picture and in the destination.
#include "player/script/NineSliceLayout.h"

#include <algorithm>

namespace {

struct NineSliceSpan {
    int32_t start = 0;
    int32_t size = 0;
};

// The picture's spans [0, low), [low, whole - high), [whole - high, whole).
std::array<NineSliceSpan, 3> SourceSpans(int32_t whole, int32_t low, int32_t high) {
    return {{{0, low}, {low, whole - low - high}, {whole - high, high}}};
}

// The middle takes what the two ends leave; the far end runs to the destination's edge.
std::array<NineSliceSpan, 3> DestinationSpans(int32_t start, int32_t size, int32_t low, int32_t high) {
    const int32_t middle = std::max(0, size - low - high);
    const int32_t farStart = start + low + middle;
    return {{{start, low}, {start + low, middle}, {farStart, std::max(0, start + size - farStart)}}};
}

} // namespace

std::array<NineSlice, 9> LayoutNineSlices(int32_t pictureWidth, int32_t pictureHeight,
                                          const NineSliceBorders& borders, const TRect& destination) {
    const std::array<NineSliceSpan, 3> sourceColumns = SourceSpans(pictureWidth, borders.left, borders.right);
    const std::array<NineSliceSpan, 3> sourceRows = SourceSpans(pictureHeight, borders.top, borders.bottom);
    const auto columns = DestinationSpans(destination.x, destination.width, borders.left, borders.right);
    const auto rows = DestinationSpans(destination.y, destination.height, borders.top, borders.bottom);
    std::array<NineSlice, 9> slices;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            NineSlice& slice = slices[row * 3 + column];
            slice.source = TRect(sourceColumns[column].start, sourceRows[row].start,
                                 sourceColumns[column].size, sourceRows[row].size);
            slice.destination =
                TRect(columns[column].start, rows[row].start, columns[column].size, rows[row].size);
        }
    }
    return slices;
}
