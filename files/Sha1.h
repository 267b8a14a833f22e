// SHA-1 (FIPS 180-4), in one call or block by block for callers that hold the message in
// memory, and its lower-case hexadecimal text.
#pragma once

#include <array>
#include <cstdint>

using Sha1State = std::array<uint32_t, 5>;
using Sha1Hash = std::array<uint8_t, 20>;

Sha1Hash Sha1Digest(const void* bytes, int32_t count);

Sha1State Sha1Init();
// One full 64-byte block; work is scratch space for the message schedule.
void Sha1Block(const uint8_t* block, uint32_t work[16], Sha1State& state);
// The last count (< 64) bytes of a message of totalLength bytes: pads, compresses, writes
// the digest. The bit count is kept in 64 bits.
void Sha1Final(const uint8_t* last, uint32_t work[16], int count, uint64_t totalLength, Sha1State& state,
               uint8_t out[20]);

void Sha1ToHex(const uint8_t digest[20], char out[41]);
