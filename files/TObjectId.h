// TObjectId: names a project object system-wide by its table and its id in that table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxString.h"

struct TObjectId {
    int32_t id = -1;
    int32_t table = -1;

    TObjectId() = default;
    TObjectId(int32_t objectId, int32_t tableId) : id(objectId), table(tableId) {}

    bool operator==(const TObjectId& other) const { return id == other.id && table == other.table; }
    bool operator!=(const TObjectId& other) const { return !(*this == other); }
    bool IsNone() const { return id == -1 && table == -1; }
    // The reference text "(table,id)".
    wxString ToText() const;
    std::string ToUtf8Text() const;

    // One 32-bit value: id * 128 + (table & 127); holds tables -1 to 126 only.
    int32_t ToPacked() const {
        return static_cast<int32_t>((static_cast<uint32_t>(id) << 7) | (table & 127));
    }
    static TObjectId FromPacked(int32_t packed) {
        const int32_t table = packed & 127;
        return TObjectId(packed >> 7, table == 127 ? -1 : table);
    }
};
