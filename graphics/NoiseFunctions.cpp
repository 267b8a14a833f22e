// NoiseFunctions: one classic-noise routine serves every dimension: corners are hashed through
// the doubled permutation from the last coordinate to the first and interpolated with the last
// coordinate innermost, which gives the same sums as the hand-unrolled forms.
#include "graphics/NoiseFunctions.h"

#include <cmath>

namespace {

// Maps a point to a smooth value that depends only on its arguments. The Perlin entry points pack
// their coordinates for ClassicNoise, which fills a Cell through SetCoordinate, then lets
// Interpolate blend the CornerValue results and scales the sum. The simplex functions share the
// table and the gradient helpers but add fading corner contributions instead of interpolating.
// Nothing is written outside the call's own locals.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

// The mask makes the table cyclic, so a corner index plus an earlier hash, at most 510, needs no
// second copy, and negative indices wrap too.
inline int32_t P(int32_t index) {
    return kPermutation[index & 255];
}

// Coordinates far outside any useful range (and NaN) would overflow the integer cell index.
inline float Usable(float v) {
    // NaN fails both comparisons and becomes 0; the limit keeps the cast in Floor within int32_t.
    return v > -1e9f && v < 1e9f ? v : 0.0f;
}

// trunc for v > 0, else trunc - 1: an integral v <= 0 gets a fraction of 1, which the
// continuous noise does not notice.
inline int32_t Floor(float v) {
    const int32_t t = static_cast<int32_t>(v);
    return v > 0 ? t : t - 1;
}

inline float Fade(float t) {
    // Has zero first and second derivatives at 0 and 1, so neighbouring cells join without a
    // visible crease; Fade(0.5) is 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
inline float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// The low three bits give a slope of 1 to 8 and bit 3 its sign: hash 11 gives -4x.
float Gradient1(int32_t hash, float x) {
    const int32_t h = hash & 15;
    const float g = 1.0f + (h & 7);
    return (h & 8) ? -g * x : g * x;
}

// Picks one of eight gradients with components 1 and 2 in either order: hash 5 gives 2x - y.
float Gradient2(int32_t hash, float x, float y) {
    const int32_t h = hash & 7;
    const float u = h < 4 ? x : y;
    const float v = h < 4 ? y : x;
    return ((h & 1) ? -u : u) + ((h & 2) ? -2.0f * v : 2.0f * v);
}

// Sixteen codes cover twelve directions, each with one zero component; 12, 13, 14 and 15 repeat 0,
// 9, 1 and 11.
float Gradient3(int32_t hash, float x, float y, float z) {
    const int32_t h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

// Each of the 32 gradients leaves one coordinate out: hash 18 gives x - z + t.
float Gradient4(int32_t hash, float x, float y, float z, float t) {
    const int32_t h = hash & 31;
    const float u = h < 24 ? x : y;
    const float v = h < 16 ? y : z;
    const float w = h < 8 ? z : t;
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v) + ((h & 4) ? -w : w);
}

// The lattice cell around the sample; only the first count columns are filled.
struct Cell {
    int32_t count;
    int32_t i[2][4]; // corner indices per coordinate: [0] low, [1] high
    float f[2][4];   // offsets from the low and the high corner
    float fade[4];
};

void SetCoordinate(Cell& cell, int32_t d, float c, int32_t period) {
    c = Usable(c);
    const int32_t i0 = Floor(c);
    cell.f[0][d] = c - static_cast<float>(i0);
    cell.f[1][d] = cell.f[0][d] - 1.0f;
    cell.fade[d] = Fade(cell.f[0][d]);
    // Wrapping both corners makes the last cell end on the first cell's gradients: 3.25 with
    // period 4 gives corners 3 and 0 and offsets 0.25 and -0.75.
    if (period > 0) {
        cell.i[0][d] = (i0 % period) & 255;
        cell.i[1][d] = static_cast<int32_t>((static_cast<int64_t>(i0) + 1) % period) & 255;
    } else {
        cell.i[0][d] = i0 & 255;
        cell.i[1][d] = (i0 + 1) & 255;
    }
}

// Each hash is added to the next index, so a corner's gradient depends on all its coordinates; in
// two dimensions this is P(x + P(y)).
float CornerValue(const Cell& cell, const int32_t corner[4]) {
    int32_t hash = P(cell.i[corner[cell.count - 1]][cell.count - 1]);
    for (int32_t d = cell.count - 2; d >= 0; --d)
        hash = P(cell.i[corner[d]][d] + hash);
    float f[4];
    for (int32_t d = 0; d < cell.count; ++d)
        f[d] = cell.f[corner[d]][d];
    switch (cell.count) {
    case 1:
        return Gradient1(hash, f[0]);
    case 2:
        return Gradient2(hash, f[0], f[1]);
    case 3:
        return Gradient3(hash, f[0], f[1], f[2]);
    default:
        return Gradient4(hash, f[0], f[1], f[2], f[3]);
    }
}

// Recurses one coordinate per level and reaches all 2^count corners. The corner array is shared
// scratch: each level sets its own element before descending, so it needs no reset.
float Interpolate(const Cell& cell, int32_t d, int32_t corner[4]) {
    if (d == cell.count) return CornerValue(cell, corner);
    corner[d] = 0;
    const float low = Interpolate(cell, d + 1, corner);
    corner[d] = 1;
    const float high = Interpolate(cell, d + 1, corner);
    return Lerp(cell.fade[d], low, high);
}

// The count must be 1 to 4, the size of the arrays; null periods mean no tiling.
float ClassicNoise(int32_t count, const float* c, const int32_t* periods, float scale) {
    Cell cell{};
    cell.count = count;
    for (int32_t d = 0; d < count; ++d)
        SetCoordinate(cell, d, c[d], periods ? periods[d] : 0);
    int32_t corner[4] = {0, 0, 0, 0};
    return scale * Interpolate(cell, 0, corner);
}

// The gradients differ in length between dimensions, so each has its own factor, shared by the
// plain and periodic forms to keep them at equal amplitude.
constexpr float kScale1 = 0.188f, kScale2 = 0.507f, kScale3 = 0.936f, kScale4 = 0.87f;

} // namespace

float PerlinNoise1(float x) {
    return ClassicNoise(1, &x, nullptr, kScale1);
}
float PerlinNoise2(float x, float y) {
    const float c[] = {x, y};
    return ClassicNoise(2, c, nullptr, kScale2);
}
float PerlinNoise3(float x, float y, float z) {
    const float c[] = {x, y, z};
    return ClassicNoise(3, c, nullptr, kScale3);
}
float PerlinNoise4(float x, float y, float z, float w) {
    const float c[] = {x, y, z, w};
    return ClassicNoise(4, c, nullptr, kScale4);
}

float PeriodicPerlinNoise1(float x, int32_t px) {
    return ClassicNoise(1, &x, &px, kScale1);
}
float PeriodicPerlinNoise2(float x, float y, int32_t px, int32_t py) {
    const float c[] = {x, y};
    const int32_t p[] = {px, py};
    return ClassicNoise(2, c, p, kScale2);
}
float PeriodicPerlinNoise3(float x, float y, float z, int32_t px, int32_t py, int32_t pz) {
    const float c[] = {x, y, z};
    const int32_t p[] = {px, py, pz};
    return ClassicNoise(3, c, p, kScale3);
}
float PeriodicPerlinNoise4(float x, float y, float z, float w, int32_t px, int32_t py, int32_t pz,
                           int32_t pw) {
    const float c[] = {x, y, z, w};
    const int32_t p[] = {px, py, pz, pw};
    return ClassicNoise(4, c, p, kScale4);
}

float SimplexNoise1(float x) {
    x = Usable(x);
    const int32_t i0 = Floor(x);
    const float x0 = x - static_cast<float>(i0);
    const float x1 = x0 - 1.0f;
    // Both offsets lie within -1 to 1, so neither falloff goes negative and no cut-off is needed.
    // At x = 0.5 each weight is 0.75 to the fourth power, about 0.316.
    float t0 = 1.0f - x0 * x0;
    t0 *= t0;
    float t1 = 1.0f - x1 * x1;
    t1 *= t1;
    const float n0 = t0 * t0 * Gradient1(P(i0), x0);
    const float n1 = t1 * t1 * Gradient1(P(i0 + 1), x1);
    return 0.395f * (n0 + n1);
}

float SimplexNoise2(float x, float y) {
    constexpr double kF2 = 0.366025403, kG2d = 0.211324865;
    constexpr float kG2 = 0.211324865f;
    x = Usable(x);
    y = Usable(y);
    // Skewing turns the triangular grid into squares, so Floor can find the cell; t undoes the
    // skew to get offsets in the original space.
    const float s = static_cast<float>((x + y) * kF2);
    const int32_t i = Floor(x + s), j = Floor(y + s);
    const float t = static_cast<float>(static_cast<double>(i + j) * kG2d);
    const float x0 = x - (static_cast<float>(i) - t), y0 = y - (static_cast<float>(j) - t);
    // The diagonal splits the square into two triangles, and this picks the middle corner: offsets
    // (0.5, 0.2) take (1, 0), while a tie takes (0, 1).
    const int32_t i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
    const float x1 = x0 - i1 + kG2, y1 = y0 - j1 + kG2;
    const float x2 = x0 - 1.0f + 0.42264973f, y2 = y0 - 1.0f + 0.42264973f;
    const int32_t ii = i & 255, jj = j & 255;
    const int32_t hashes[3] = {P(ii + P(jj)), P(ii + i1 + P(jj + j1)), P(ii + 1 + P(jj + 1))};
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
        float r = 0.5f - xs[k] * xs[k] - ys[k] * ys[k];
        // A corner too far away must be dropped before the squaring, which would turn its negative
        // weight positive. Offsets (0.5, 0.2) leave r = 0.21.
        if (r < 0) continue;
        r *= r;
        sum += r * r * Gradient2(hashes[k], xs[k], ys[k]);
    }
    return 45.23f * sum;
}
