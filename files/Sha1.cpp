// SHA-1 over bytes in memory.
#include "files/Sha1.h"

#include <cstring>

namespace {

uint32_t Sha1Rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

uint32_t LoadBe(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void StoreBe(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

Sha1State Sha1Init() {
    return {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
}

void Sha1Block(const uint8_t* block, uint32_t work[16], Sha1State& state) {
    for (int i = 0; i < 16; ++i)
        work[i] = LoadBe(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        // The schedule lives in a ring of 16 words.
        if (t >= 16) {
            uint32_t w = work[(t + 13) & 15] ^ work[(t + 8) & 15] ^ work[(t + 2) & 15] ^ work[t & 15];
            work[t & 15] = Sha1Rotl(w, 1);
        }
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        uint32_t temp = Sha1Rotl(a, 5) + f + e + k + work[t & 15];
        e = d;
        d = c;
        c = Sha1Rotl(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void Sha1Final(const uint8_t* last, uint32_t work[16], int count, uint64_t totalLength, Sha1State& state,
               uint8_t out[20]) {
    uint8_t block[64] = {};
    if (count > 0) std::memcpy(block, last, size_t(count));
    block[count] = 0x80;
    if (count > 55) {
        Sha1Block(block, work, state);
        std::memset(block, 0, sizeof block);
    }
    uint64_t bits = totalLength * 8;
    StoreBe(block + 56, uint32_t(bits >> 32));
    StoreBe(block + 60, uint32_t(bits));
    Sha1Block(block, work, state);
    for (int i = 0; i < 5; ++i)
        StoreBe(out + 4 * i, state[i]);
}

Sha1Hash Sha1Digest(const void* bytes, int32_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint64_t length = count > 0 ? uint64_t(count) : 0;
    Sha1State state = Sha1Init();
    uint32_t work[16];
    uint64_t done = 0;
    for (; length - done >= 64; done += 64)
        Sha1Block(p + done, work, state);
    Sha1Hash digest;
    Sha1Final(p + done, work, int(length - done), length, state, digest.data());
    return digest;
}

void Sha1ToHex(const uint8_t digest[20], char out[41]) {
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 20; ++i) {
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 15];
    }
    out[40] = 0;
}
