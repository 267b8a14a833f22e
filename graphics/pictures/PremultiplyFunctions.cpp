// Premultiplication. For every product x of two bytes, (x + 1 + (x >> 8)) >> 8 equals
// x / 255 and stays below 65536, so four pixels go through 16-bit lanes at a time.
#include "graphics/pictures/PremultiplyFunctions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
inline uint8_t Product(uint32_t value, uint32_t alpha) {
    const uint32_t x = value * alpha;
    return uint8_t((x + 1 + (x >> 8)) >> 8);
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits: each channel times its pixel's alpha, divided by 255; the
// alpha lanes multiply by 255 and so come back unchanged.
inline __m128i PremultiplyTwo(__m128i pixels) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
    const __m128i factor = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), alpha),
                                        _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i x = _mm_mullo_epi16(pixels, factor);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(sum, 8);
}
#endif
} // namespace

void PremultiplyPixels(uint8_t* pixels, int64_t count) {
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        uint8_t* p = pixels + i * 4;
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = PremultiplyTwo(_mm_unpacklo_epi8(four, zero));
        const __m128i high = PremultiplyTwo(_mm_unpackhi_epi8(four, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        p[0] = Product(p[0], p[3]);
        p[1] = Product(p[1], p[3]);
        p[2] = Product(p[2], p[3]);
    }
}
