// Reference counting of script objects. An object starts with its method-table pointer and a
// 64-bit reference word: the low 32 bits count strong references, the bits above count weak
// ones in units of 2^32 (a 16-bit strong count would carry into the weak count at the 65,536th
// reference, and a later release would destroy a live object). The word before a method table
// points to the table's type locator, whose 32-bit field at byte 4 is the offset of that table
// pointer in the complete object, so a reference may point at an interface part. All four
// accept null. Generated code calls them.
#pragma once

#include <cstdint>
#include <cstring>

// Slot 0 of every method table: destroys the object (flags 0: do not free it).
using ScriptDestructor = void (*)(void* object, int32_t flags);

constexpr uint64_t WeakReferenceUnit = uint64_t(1) << 32;
constexpr uint64_t StrongReferenceMask = WeakReferenceUnit - 1;

// Memory for a new object, null when there is none (no exception); counted as live until freed.
void* AllocateScriptObject(uint64_t size);
int64_t LiveScriptObjects();
// While tracking is on (the script debugger sets it before scripts run), every object allocated
// is recorded until it is freed, so that a reader of script values can ask first whether an
// address lies inside a live object.
void TrackScriptObjects(bool on);
// The start and size of the live object whose memory holds the address; false when none does
// or tracking was off when it was allocated.
bool FindLiveScriptObject(const void* address, const char*& start, uint64_t& size);

void RetainScriptObject(void* object);
// The last strong reference destroys the object; it is freed once no reference is left.
void ReleaseScriptObject(void* object);
// The strong count of the complete object the reference points into; 0 for null.
uint32_t StrongReferenceCount(const void* object);
void RetainWeakScriptObject(void* object);
void ReleaseWeakScriptObject(void* object);
// An object (zeroed when allocated) whose constructor failed: released once its constructor wrote
// the method table, else only freed.
void AbandonScriptObject(void* object);

// Arrays hold their element count at byte 16 and the elements from byte 24. The destructors of
// the two kinds of array tables: values need nothing, references are released one by one.
constexpr int32_t ArrayCountOffset = 16;
constexpr int32_t ArrayElementsOffset = 24;
void DestroyValueArray(void* array, int32_t flags);
void DestroyReferenceArray(void* array, int32_t flags);

// The method table an object (or interface part) points to; slot i is table[i].
inline void* const* ScriptMethodTable(const void* object) {
    void* const* table;
    std::memcpy(&table, object, sizeof table);
    return table;
}
