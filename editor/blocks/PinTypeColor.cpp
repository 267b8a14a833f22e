/*
 * Finds a type kind's colour by a linear search of a fixed table and packs colours into integers
 * for drawing.
 */
#include "editor/blocks/PinTypeColor.h"

#include "script/orvex/compiler/bpType.h"

namespace {

// Kinds are raw numbers compared with the value of TypeKind, so renumbering that enum means
// changing this table too.
constexpr struct {
    uint8_t kind;
    PinColor color;
} KindColors[] = {
    {1, {1.0f, 0.8f, 0.0f}},     {23, {1.0f, 0.8f, 0.0f}},    {16, {1.0f, 0.8f, 0.0f}},   {17, {1.0f, 0.8f, 0.0f}},
    {18, {1.0f, 0.8f, 0.0f}},    {2, {1, 1, 1}},              {3, {1, 1, 1}},             {4, {0.57f, 0, 0}},
    {5, {0.11f, 0.89f, 0.68f}},  {6, {0, 0.36f, 0.99f}},      {7, {0.64f, 1.0f, 0.24f}},  {8, {0.86f, 0.9f, 0.24f}},
    {9, {0.31f, 0.89f, 0.18f}},  {10, {0.93f, 0.63f, 0.0f}},  {19, {0.93f, 0.63f, 0.0f}}, {11, {0.93f, 0.0f, 0.78f}},
    {12, {0.07f, 0.33f, 0.74f}}, {21, {0.07f, 0.33f, 0.74f}}, {13, {0.53f, 0.40f, 0.78f}}, {14, {0.13f, 0.63f, 0.56f}},
    {20, {0.94f, 0.74f, 0.53f}}, {22, {0.51f, 0.89f, 0.18f}},
};

uint32_t Channel(float value) {
    return static_cast<uint32_t>(value * 255.0f) & 0xFF;
}

} // namespace

PinColor PinTypeColor(const bpType& type) {
    for (const auto& row : KindColors)
        if (row.kind == static_cast<uint8_t>(type.kind)) return row.color;
    return PinColor{}; // void
}

uint32_t PackedPinColor(const PinColor& color) {
    // Alpha is left out. The colour {0, 0.36, 0.99} gives the bytes 0, 91 and 252, packed as
    // 0xFC5B00.
    return Channel(color.r) | Channel(color.g) << 8 | Channel(color.b) << 16;
}
