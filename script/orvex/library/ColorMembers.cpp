/*
 * Implements the natives of Color and lists them in the record tables that AddColorMembers hands
 * to DeclareNativeRecords. The natives keep no state and write through pointers that the caller
 * supplies: the Init forms fill self, the others a result or target. The packed form has one byte
 * per channel with red lowest; ColorInitPacked reads it and ColorInt writes it.
 */
#include "script/orvex/library/ColorMembers.h"

#include <cmath>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/library/PointMembers.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Order and size of the members are tied to ColorFields, which places R, G, B and A at byte
// offsets 0, 4, 8 and 12; a change here needs the same change there.
struct Color {
    float r, g, b, a;
};

void ColorInitZero(Color* self) {
    *self = {0, 0, 0, 0};
}
// R in the low byte, A in the high one.
void ColorInitPacked(Color* self, int32_t color) {
    // Unsigned, so that the shift by 24 brings in zeros: -1 becomes 0xFFFFFFFF and gives 255 / 255
    // = 1 in each channel. A signed shift would carry the sign along and make alpha -1 / 255.
    const auto bits = static_cast<uint32_t>(color);
    *self = {static_cast<float>(bits & 0xFF) / 255.0f, static_cast<float>((bits >> 8) & 0xFF) / 255.0f,
             static_cast<float>((bits >> 16) & 0xFF) / 255.0f, static_cast<float>(bits >> 24) / 255.0f};
}
void ColorInit(Color* self, float r, float g, float b, float a) {
    *self = {r, g, b, a};
}
void ColorAssign(Color* to, const Color* from) {
    *to = *from;
}
void ColorClone(const Color* self, Color* result) {
    *result = *self;
}
// The result pointer comes after the first colour, as in ColorClone and ColorToHSV, and has no
// entry in ColorMix. The new value is built whole before it is stored, so result may be the same
// object as a or b.
void ColorInterpolate(const Color* a, Color* result, const Color* b, float f) {
    // Keeps the mix between a and b: an f of 1.5 counts as 1 and gives b.
    f = f > 1.0f ? 1.0f : f < 0.0f ? 0.0f : f;
    const float keep = 1.0f - f;
    *result = {keep * a->r + f * b->r, keep * a->g + f * b->g, keep * a->b + f * b->b,
               keep * a->a + f * b->a};
}
// One channel from the hue, where k shifts the same curve for red (1), green (2/3) and blue (1/3).
// Hue is a fraction of a turn and wraps, so 1 equals 0. Hue 0 gives red |0 - 3| - 1 = 2, clamped
// to 1, green |4 - 3| - 1 = 0 and blue |2 - 3| - 1 = 0. A lower s blends towards white, then v
// scales the result.
float HsvChannel(float h, float k, float s, float v) {
    const float shifted = h + k;
    const float fraction = shifted - std::floor(shifted);
    float p = std::fabs(fraction * 6.0f - 3.0f) - 1.0f;
    p = p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
    return (p * s + (1.0f - s)) * v;
}
void ColorFromHSV(Color* result, float h, float s, float v, float a) {
    *result = {HsvChannel(h, 1.0f, s, v), HsvChannel(h, 2.0f / 3.0f, s, v), HsvChannel(h, 1.0f / 3.0f, s, v),
               a};
}
// Hue, saturation and value in R, G and B without a branch per sextant.
void ColorToHSV(const Color* c, Color* result) {
    // p puts the larger of green and blue first, and q the larger of that and red, so q[0] is the
    // maximum and q[2] the hue offset for that order. Pure green gives p = {1, 0, 0, -1/3}, q =
    // {1, 0, -1/3, 0}, d = 1 and shift 0, so the hue is |-1/3| = 1/3.
    const float p[4] = {c->g >= c->b ? c->g : c->b, c->g >= c->b ? c->b : c->g, c->g >= c->b ? 0.0f : -1.0f,
                        c->g >= c->b ? -1.0f / 3.0f : 2.0f / 3.0f};
    const bool red = c->r >= p[0];
    const float q[4] = {red ? c->r : p[0], p[1], red ? p[2] : p[3], red ? p[0] : c->r};
    const float d = q[0] - std::fmin(q[3], q[1]);
    // The small constants here and in the saturation avoid a division by zero: for a grey d is 0
    // and the shift 0 / 1e-10 = 0, and black gets saturation 0.
    const double shift = static_cast<double>(q[3] - q[1]) / (6.0 * static_cast<double>(d) + 1e-10);
    const auto hue = static_cast<float>(std::fabs(static_cast<double>(q[2]) + shift));
    *result = {hue, d / (q[0] + 1e-10f), q[0], c->a};
}
void ColorWhite(Color* result) {
    *result = {1, 1, 1, 1};
}
void ColorBlack(Color* result) {
    *result = {0, 0, 0, 1};
}
uint32_t PackedChannel(float channel, int shift) {
    // The mask keeps a channel within its own byte; without it a value above 1 would set bits of
    // the neighbouring channel.
    return (static_cast<uint32_t>(TruncatePointComponent(channel * 255.0f)) & 0xFF) << shift;
}
int32_t ColorInt(const Color* c) {
    return static_cast<int32_t>(PackedChannel(c->r, 0) | PackedChannel(c->g, 8) | PackedChannel(c->b, 16) |
                                PackedChannel(c->a, 24));
}

const NativeParam NoColorParams[] = {{nullptr, 0}};
const NativeParam ColorPacked[] = {{"color", TypeCode::Int}, {nullptr, 0}};
const NativeParam ColorChannels[] = {{"r", TypeCode::Float},
                                     {"g", TypeCode::Float},
                                     {"b", TypeCode::Float},
                                     {"a", TypeCode::Float},
                                     {nullptr, 0}};
const NativeParam ColorInPlace[] = {{"to", TypeCode::RefColor}, {"i", TypeCode::Color}, {nullptr, 0}};
const NativeParam ColorSelf[] = {{"i", TypeCode::Color}, {nullptr, 0}};
const NativeParam ColorMix[] = {
    {"a", TypeCode::Color}, {"b", TypeCode::Color}, {"f", TypeCode::Float}, {nullptr, 0}};
const NativeParam ColorHsv[] = {{"h", TypeCode::Float},
                                {"s", TypeCode::Float},
                                {"v", TypeCode::Float},
                                {"a", TypeCode::Float},
                                {nullptr, 0}};
const char* const PackedNames[] = {"color"};
const char* const ChannelNames[] = {"r", "g", "b", "a"};
const char* const MixNames[] = {"a", "b", "f"};
const char* const HsvNames[] = {"h", "s", "v", "a"};

// clang-format off
const NativeMethodRecord ColorMethods[] = {
    {"Init", 1, NativeCode(&ColorInitZero), TypeCode::Color, NoColorParams, 0, nullptr},
    {"Init", 1, NativeCode(&ColorInitPacked), TypeCode::Color, ColorPacked, 0, PackedNames},
    {"Init", 1, NativeCode(&ColorInit), TypeCode::Color, ColorChannels, 0, ChannelNames},
    {"Assign", 1, NativeCode(&ColorAssign), TypeCode::Void, ColorInPlace, 0, nullptr},
    {"Clone", 1, NativeCode(&ColorClone), TypeCode::Color, ColorSelf, 0, nullptr},
    {"Interpolate", 1, NativeCode(&ColorInterpolate), TypeCode::Color, ColorMix, 0, MixNames},
    {"FromHSV", 1, NativeCode(&ColorFromHSV), TypeCode::Color, ColorHsv, 0, HsvNames},
    {"ToHSV", 1, NativeCode(&ColorToHSV), TypeCode::Color, ColorSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// White and Black need no colour to read from, so their getters take only the result; Int takes
// the colour and answers by value. None of the three has a setter.
const NativePropertyRecord ColorProperties[] = {
    {"White", 1, 0, NativeAddress(&ColorWhite), nullptr, TypeCode::Color},
    {"Black", 1, 0, NativeAddress(&ColorBlack), nullptr, TypeCode::Color},
    {"Int", 0, 1, NativeAddress(&ColorInt), nullptr, TypeCode::Int},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
const NativeFieldRecord ColorFields[] = {
    {"R", TypeCode::Float, 0}, {"G", TypeCode::Float, 4}, {"B", TypeCode::Float, 8}, {"A", TypeCode::Float, 12}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddColorMembers(ClassDef& color) {
    DeclareNativeRecords(color, ColorMethods, ColorProperties, ColorFields);
}
