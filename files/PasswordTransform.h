// The password transform of packed containers and savegames, and the picture-header
// transform of packed PNG members. Both are obfuscation that keeps casual readers out of a
// game's files, not security: the key stream repeats every TPasswordKey::kLength bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/wxString.h"

class TPasswordKey {
public:
    // A power of two, so that pieces of 8 MiB continue the key stream unbroken.
    static constexpr size_t kLength = 256;

    explicit TPasswordKey(const wxString& password);

    bool IsEmpty() const { return empty_; }
    // XORs bytes with key-stream elements position, position + 1, ...; its own inverse.
    void Apply(uint8_t* bytes, size_t count, uint64_t position) const;

private:
    std::array<uint8_t, kLength> key_{};
    bool empty_ = true;
};

// Enciphers or deciphers (the same operation) bytes 16 to 23 of a PNG picture, its IHDR
// width and height, with a key made from the member's file name without folder and last
// extension. Pictures shorter than 24 bytes are left alone.
void TransformPictureHeader(uint8_t* bytes, size_t size, const wxString& memberPath);
