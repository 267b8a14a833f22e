// Test helper: a binary project body assembled by hand, stored without compression (equal
// lengths in the header).
#pragma once

#include <cstdint>
#include <string>

class BodyBuilder {
public:
    BodyBuilder& U8(uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    BodyBuilder& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    BodyBuilder& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    BodyBuilder& Node(uint16_t tag, uint16_t count) { return U16(tag).U16(count); }
    std::string File() const {
        BodyBuilder header;
        header.bytes = "VBIN";
        header.U32(0).U32(uint32_t(bytes.size())).U32(uint32_t(bytes.size()));
        return header.bytes + bytes;
    }
    std::string bytes;
};
