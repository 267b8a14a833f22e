// Growth, compression and the byte transforms of TMemoryBuffer.
#include "files/TMemoryBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <zlib.h>

#include "files/PasswordTransform.h"
#include "platform/MessageLog.h"

namespace {

// Deflate cannot expand a byte into more than this many output bytes (about 1032:1).
constexpr uint64_t kMaxInflateRatio = 1032;

// The scramble generator; writer and reader of binary project files share it.
constexpr uint32_t kScrambleMultiplier = 214013u;
constexpr uint32_t kScrambleIncrement = 2531011u;

bool InflateCouldReach(uint64_t sourceSize, uint64_t n) {
    return n <= sourceSize * kMaxInflateRatio + 64;
}

} // namespace

TMemoryBuffer::TMemoryBuffer(TMemoryBuffer&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
}

TMemoryBuffer& TMemoryBuffer::operator=(TMemoryBuffer&& other) noexcept {
    if (this != &other) {
        Free();
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    return *this;
}

void TMemoryBuffer::Free() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

void TMemoryBuffer::Adopt(uint8_t* data, uint64_t size, uint64_t capacity) {
    std::free(data_);
    data_ = data;
    size_ = size;
    capacity_ = capacity;
}

bool TMemoryBuffer::Reset(uint64_t n) {
    size_ = 0;
    if (data_ && capacity_ >= n) return true;
    Free();
    if (n == 0) return true;
    auto* data = static_cast<uint8_t*>(std::malloc(n));
    if (!data) return false;
    Adopt(data, 0, n);
    return true;
}

bool TMemoryBuffer::Allocate(uint64_t n) {
    if (data_ && capacity_ >= n) return true;
    return Reset(n);
}

bool TMemoryBuffer::Grow(uint64_t n) {
    if (data_ && capacity_ >= n) return true;
    if (n == 0) return true;
    auto* data = static_cast<uint8_t*>(std::realloc(data_, n));
    if (!data) return false;
    data_ = data;
    capacity_ = n;
    return true;
}

void TMemoryBuffer::SetSize(uint64_t size) {
    size_ = std::min(size, capacity_);
}

void TMemoryBuffer::EnsureRoom(uint64_t extra) {
    if (size_ + extra <= capacity_ && data_) return;
    if (!Grow(size_ + extra + kGrowthStep)) throw std::bad_alloc();
}

TMemoryBuffer& TMemoryBuffer::Append(const void* bytes, uint64_t count) {
    if (count == 0) return *this;
    EnsureRoom(count);
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
    return *this;
}

TMemoryBuffer& TMemoryBuffer::AppendString(const char* text) {
    return Append(text, std::strlen(text));
}

TMemoryBuffer& TMemoryBuffer::AppendWide(const wxString& text) {
    std::string utf8 = text.ToUtf8();
    return Append(utf8.data(), utf8.size());
}

TMemoryBuffer& TMemoryBuffer::PushU8(uint8_t value) {
    return Append(&value, 1);
}

TMemoryBuffer& TMemoryBuffer::PushU32(uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                              uint8_t(value)};
    return Append(bytes, 4);
}

uint64_t TMemoryBuffer::MaxCompressedSize(uint64_t n) {
    uint64_t given = 12 + uint64_t(double(n) * 1.001);
    return std::max<uint64_t>(given, compressBound(uLong(n)));
}

bool TMemoryBuffer::Compress() {
    uint64_t destLength = MaxCompressedSize(size_);
    auto fail = [&] {
        QEL_LOG(LOG_ERROR, u"TMemoryBuffer::Compress failed (srclen: %lld, destlen: %lld)", int64_t(size_),
                int64_t(destLength));
        return false;
    };
    if (size_ > UINT32_MAX) return fail();
    auto* dest = static_cast<uint8_t*>(std::malloc(destLength));
    if (!dest) return fail();
    uLongf produced = uLongf(destLength);
    static const uint8_t empty = 0;
    if (compress(dest, &produced, data_ ? data_ : &empty, uLong(size_)) != Z_OK) {
        std::free(dest);
        return fail();
    }
    Adopt(dest, produced, destLength);
    return true;
}

bool TMemoryBuffer::Deompress(uint64_t n) {
    auto fail = [&] {
        QEL_LOG(LOG_ERROR, u"TMemoryBuffer::Decompress failed (srclen: %lld, destlen: %lld)", int64_t(size_),
                int64_t(n));
        return false;
    };
    if (n > kMaxUnpackedSize || size_ > UINT32_MAX || !InflateCouldReach(size_, n)) return fail();
    // One spare byte tells a stream that inflates to more than n bytes from one that fits.
    auto* dest = static_cast<uint8_t*>(std::malloc(n + 1));
    if (!dest) return fail();
    uLongf produced = uLongf(n + 1);
    static const uint8_t empty = 0;
    if (uncompress(dest, &produced, data_ ? data_ : &empty, uLong(size_)) != Z_OK || produced != n) {
        std::free(dest);
        return fail();
    }
    Adopt(dest, n, n + 1);
    return true;
}

bool TMemoryBuffer::DecompressWhole(uint64_t maximum) {
    maximum = std::min(maximum, kMaxUnpackedSize);
    auto fail = [&] {
        QEL_LOG(LOG_ERROR, u"TMemoryBuffer::Decompress failed (srclen: %lld, destlen: %lld)", int64_t(size_),
                int64_t(maximum));
        return false;
    };
    if (size_ > UINT32_MAX) return fail();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return fail();
    TMemoryBuffer out;
    static uint8_t empty = 0;
    stream.next_in = data_ ? data_ : &empty;
    stream.avail_in = uInt(size_);
    int status = Z_OK;
    while (status == Z_OK) {
        uint64_t room = std::min<uint64_t>(maximum + 1 - out.size_, std::max<uint64_t>(size_ * 4, 1u << 16));
        if (room == 0 || !out.Grow(out.size_ + room)) break;
        stream.next_out = out.data_ + out.size_;
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.size_ += room - stream.avail_out;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size_ > maximum) return fail();
    *this = std::move(out);
    return true;
}

bool TMemoryBuffer::Encrypt(const wxString& password, uint64_t* position) {
    if (password.empty() || size_ == 0) return true;
    TPasswordKey(password).Apply(data_, size_, position ? *position : 0);
    if (position) *position += size_;
    return true;
}

void TMemoryBuffer::Scramble(uint32_t seed) {
    uint8_t table[4096];
    uint32_t state = seed;
    for (int i = 0; i < 2048; ++i) {
        state = state * kScrambleMultiplier + kScrambleIncrement;
        uint16_t entry = uint16_t(state >> 10);
        table[2 * i] = uint8_t(entry);
        table[2 * i + 1] = uint8_t(entry >> 8);
    }
    for (uint64_t i = 0; i < size_; ++i)
        data_[i] ^= table[i & 4095];
}
