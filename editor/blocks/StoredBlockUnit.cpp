/*
 * Converts between a unit's stored text and its definitions: reading decodes the text, inflates it
 * and parses the records, and PackBlockUnit makes the same layout in reverse.
 */
#include "editor/blocks/StoredBlockUnit.h"

#include <vector>

#include <zlib.h>

#include "data/game/GameXmlIds.h"
#include "files/Base64.h"
#include "platform/MessageLog.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

bool ReadBlockUnitText(const std::string& text, CompileResult& result) {
    // A container without a unit is an ordinary case and logs nothing.
    if (text.empty()) return false;
    std::string packed, inflated, error;
    if (text[0] != '#' || !DecodePrecompiledText(text, packed) || !InflatePrecompiledUnit(packed, inflated)) {
        QEL_LOG(LOG_ERROR, u"decompressing code failed");
        return false;
    }
    // The reader takes the packed bytes; the inflated copy above served only to show that the text
    // unpacks.
    if (!ReadPrecompiledUnit(packed, result, error)) {
        QEL_LOG(LOG_ERROR, u"%s", Utf8ToWxString(error));
        return false;
    }
    return true;
}

bool ReadStoredBlockUnit(const TQelObjRef& container, CompileResult& result) {
    return ReadBlockUnitText(container.GetString(XmlId::BlockContainerCode).ToUtf8(), result);
}

bool IsSourceUnitText(const std::string& text) {
    std::string packed, inflated;
    if (text.empty() || text[0] != '#' || !DecodePrecompiledText(text, packed) ||
        !InflatePrecompiledUnit(packed, inflated))
        return false;
    constexpr size_t kTokenTableAt = 5; // after the marker byte and the 32-bit version
    // The size test comes first, because it guards the read at offset 5.
    return inflated.size() > kTokenTableAt && static_cast<uint8_t>(inflated[0]) == 0xFF &&
           inflated[kTokenTableAt] == '.';
}

std::string PackBlockUnit(const std::string& inflated) {
    // Checked before the length is narrowed to 32 bits below.
    if (inflated.size() > MaxInflatedUnitSize) {
        QEL_LOG(LOG_ERROR, u"writing the precompiled unit failed: %s", u"the unit is too large");
        return std::string();
    }
    const auto size = static_cast<uint32_t>(inflated.size());
    uLongf packedSize = compressBound(size);
    std::vector<uint8_t> packed(4 + packedSize);
    // Lowest byte first: a length of 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) packed[size_t(i)] = static_cast<uint8_t>(size >> (8 * i));
    if (compress(packed.data() + 4, &packedSize, reinterpret_cast<const Bytef*>(inflated.data()), size) != Z_OK) {
        QEL_LOG(LOG_ERROR, u"writing the precompiled unit failed: %s", u"compression failed");
        return std::string();
    }
    // The buffer was sized for the worst case; compress has set packedSize to the real length, so
    // only that much and the 4 length bytes are encoded.
    return "#" + Base64Encode(packed.data(), static_cast<int32_t>(packedSize + 4));
}
