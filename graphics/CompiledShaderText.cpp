// Encoding and decoding of compiled shader text.
#include "graphics/CompiledShaderText.h"

#include <zlib.h>

#include <cstdint>

#include "files/Base64.h"
#include "platform/MessageLog.h"

namespace {

// zlib cannot expand a stream by more than about 1032:1, so a larger stated length is a
// lie that must not decide an allocation.
constexpr uint64_t kMaxExpansion = 1032;
// No shader container comes near this; the stated length decides an allocation.
constexpr uint32_t kMaxShaderBytes = 64u << 20;

std::string Failed() {
    QEL_LOG(LOG_ERROR, u"decompressing shader failed");
    return std::string();
}

} // namespace

std::string DecodeCompiledShaderText(const std::string& text) {
    if (text.size() < 6 || text.compare(0, 6, "QSCBIN") != 0) return std::string();
    const std::string bytes = Base64Decode(text.substr(6));
    if (bytes.size() < 4) return Failed();
    const uint32_t length = uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 |
                            uint32_t(uint8_t(bytes[2])) << 16 | uint32_t(uint8_t(bytes[3])) << 24;
    const uint64_t streamSize = bytes.size() - 4;
    if (length > kMaxShaderBytes || length > streamSize * kMaxExpansion + 64) return Failed();
    std::string out(length, '\0');
    uLongf outLength = length;
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                   reinterpret_cast<const Bytef*>(bytes.data() + 4), uLong(streamSize)) != Z_OK)
        return Failed();
    // A stream shorter than its stated length is as broken as one that does not inflate.
    if (outLength != length) return Failed();
    return out;
}

std::string EncodeCompiledShaderText(const std::string& container) {
    // The bound covers incompressible and tiny inputs, where a fixed margin is too small.
    uLongf capacity = compressBound(uLong(container.size()));
    std::string block(4 + capacity, '\0');
    const uint32_t length = uint32_t(container.size());
    for (int i = 0; i < 4; ++i)
        block[i] = char(length >> (8 * i));
    if (compress(reinterpret_cast<Bytef*>(block.data() + 4), &capacity,
                 reinterpret_cast<const Bytef*>(container.data()), uLong(container.size())) != Z_OK)
        return std::string();
    return "QSCBIN" + Base64Encode(block.data(), int32_t(4 + capacity));
}
