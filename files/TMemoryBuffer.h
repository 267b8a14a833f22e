// TMemoryBuffer: the engine's growable byte buffer, with big-endian pushes, zlib
// compression, the password transform and the seeded scramble of binary project files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wxString.h"

class TMemoryBuffer {
public:
    // Appends grow to the needed size plus this step.
    static constexpr uint64_t kGrowthStep = 4u << 20;
    // Largest size Deompress and DecompressWhole will produce: sizes come from files.
    static constexpr uint64_t kMaxUnpackedSize = 1u << 30;

    TMemoryBuffer() = default;
    TMemoryBuffer(TMemoryBuffer&& other) noexcept;
    TMemoryBuffer& operator=(TMemoryBuffer&& other) noexcept;
    TMemoryBuffer(const TMemoryBuffer&) = delete;
    TMemoryBuffer& operator=(const TMemoryBuffer&) = delete;
    ~TMemoryBuffer() { Free(); }

    void Free();
    // Size 0 with at least n bytes allocated; a smaller allocation is replaced. False when
    // the memory cannot be had (the buffer is then empty).
    bool Reset(uint64_t n);
    // Like Reset, but an allocation that is large enough keeps its bytes and size.
    bool Allocate(uint64_t n);
    // Raises the capacity to n, keeping the bytes in use.
    bool Grow(uint64_t n);
    void Clear() { size_ = 0; }

    uint8_t* GetData() { return data_; }
    const uint8_t* GetData() const { return data_; }
    uint64_t GetSize() const { return size_; }
    uint64_t GetCapacity() const { return capacity_; }
    // Sets the size of bytes filled in directly; must not exceed the capacity.
    void SetSize(uint64_t size);

    TMemoryBuffer& Append(const void* bytes, uint64_t count);
    TMemoryBuffer& AppendString(const char* text);
    TMemoryBuffer& AppendWide(const wxString& text);
    TMemoryBuffer& PushU8(uint8_t value);
    TMemoryBuffer& PushU32(uint32_t value);

    // The content becomes one zlib stream of itself (default level).
    bool Compress();
    // The content, a zlib stream, becomes the n bytes it inflates to. Fails, leaving the
    // buffer as it was, when the stream is corrupt, does not end, or gives other than n bytes.
    bool Deompress(uint64_t n);
    // The same for a stream whose unpacked size is not stored: at most maximum bytes.
    bool DecompressWhole(uint64_t maximum);

    // The password transform; its own inverse. When position is given, byte i meets key
    // element *position + i and *position advances, so pieces continue one stream.
    bool Encrypt(const wxString& password, uint64_t* position = nullptr);
    bool Decrypt(const wxString& password, uint64_t* position = nullptr) {
        return Encrypt(password, position);
    }

    // The seeded scramble of binary project files; its own inverse.
    void Scramble(uint32_t seed);

    // The most bytes Compress can produce from n bytes.
    static uint64_t MaxCompressedSize(uint64_t n);

private:
    void EnsureRoom(uint64_t extra);
    void Adopt(uint8_t* data, uint64_t size, uint64_t capacity);

    uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
    uint64_t capacity_ = 0;
};
