// TLink: the value of a link field: a target object, the holder's field and the owned and any
// flags. An owned link makes the target a child of the holder; an any link stands for any object.
#pragma once

#include <cstdint>

#include "files/TObjectId.h"

class TProjectFileWriter;

class TLink {
public:
    static constexpr uint8_t kOwned = 1;
    static constexpr uint8_t kAny = 2;

    TLink() = default;
    explicit TLink(bool any) : flags(any ? kAny : 0) {}
    TLink(const TObjectId& target, int16_t field, bool owned)
        : target(target), field(field), flags(owned ? kOwned : 0) {}

    uint8_t Set(int32_t id, int32_t table, int16_t fieldId, bool owned, bool any) {
        target = TObjectId(id, table);
        field = fieldId;
        flags = static_cast<uint8_t>((owned ? kOwned : 0) | (any ? kAny : 0));
        return flags;
    }
    void Reset() { *this = TLink(); }

    TObjectId& GetTarget() { return target; }
    const TObjectId& GetTarget() const { return target; }
    int32_t GetField() const { return field; }
    bool IsOwned() const { return (flags & kOwned) != 0; }
    bool IsAny() const { return (flags & kAny) != 0; }
    bool IsEmpty() const { return target.IsNone(); }

    // Any links equal each other; links without target equal each other; otherwise target,
    // field and owned flag decide.
    bool operator==(const TLink& other) const;
    bool operator!=(const TLink& other) const { return !(*this == other); }

    // One empty element: parentLink, id, tableId, LinkAny. The field member is not written.
    void Write(TProjectFileWriter& writer, int32_t elementId) const;

private:
    TObjectId target;
    int16_t field = -1;
    uint8_t flags = 0;
};
