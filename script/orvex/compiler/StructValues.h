// Script struct values held inline (in frames, objects, arrays and boxes): the references and
// strings a value holds, found through its fields and the fields of the structs it contains,
// and their release when the value ends.
#pragma once

#include <cstdint>
#include <vector>

class ClassDef;

struct HeldField {
    // Native: a built-in value (path, sprite...) released through its class's native.
    enum Kind : uint8_t { Reference, WeakReference, String, Native };
    int32_t offset;
    Kind kind;
    const ClassDef* native = nullptr;
};

// The held fields of a value of the struct placed at base, nested structs flattened.
void CollectHeldFields(const ClassDef& cls, int32_t base, std::vector<HeldField>& out);
bool HoldsReleasable(const ClassDef& cls);
// Releases what the value holds and leaves those fields zero, so the value can be reused; a
// built-in value (path, sprite...) through its class's release native.
void ReleaseStructValue(void* value, const ClassDef* cls);
// Copies the value at source over the one at target (a script struct's assignment): the target's
// old references, strings and built-in values are released, the copy holds its own. held is the
// class's (CollectHeldFields, once for many values); scratch keeps the target's old fields.
void AssignStructValue(void* target, const void* source, const ClassDef& cls, const std::vector<HeldField>& held,
                       std::vector<char>& scratch);
// Copies count values from source over as many at target, two places that do not overlap, as
// count assignments would: false, and nothing done, for a struct holding a built-in value.
bool CopyStructValues(void* target, const void* source, int64_t count, const ClassDef& cls,
                      const std::vector<HeldField>& held);
// Slot 0 of the table of an array of structs: every element released.
void DestroyStructArray(void* array, int32_t flags);
