// The four reference-count primitives of script objects.
#include "script/orvex/compiler/ScriptObjectRefs.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <new>

#include "platform/MemoryFunctions.h"

namespace {

char* CompleteObject(void* object) {
    char* p = static_cast<char*>(object);
    char* table;
    std::memcpy(&table, p, sizeof table);
    char* locator;
    std::memcpy(&locator, table - sizeof(void*), sizeof locator);
    int32_t offset;
    std::memcpy(&offset, locator + 4, sizeof offset);
    return p - offset;
}

uint64_t& ReferenceWord(char* object) {
    return *reinterpret_cast<uint64_t*>(object + sizeof(void*));
}

int64_t LiveObjects = 0;

// Start address to size of every object allocated while tracking is on.
struct TrackedObjects {
    std::mutex lock;
    std::map<uintptr_t, uint64_t> objects;
    std::atomic<bool> on{false};
};

TrackedObjects& Tracked() {
    static auto* const tracked = new TrackedObjects;
    return *tracked;
}

void FreeObject(char* start) {
    --LiveObjects;
    TrackedObjects& tracked = Tracked();
    if (tracked.on.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> hold(tracked.lock);
        tracked.objects.erase(reinterpret_cast<uintptr_t>(start));
    }
    ::operator delete(start);
}

} // namespace

void* AllocateScriptObject(uint64_t size) {
    void* memory = ::operator new(size, std::nothrow);
    if (!memory) return nullptr;
    AdviseHugePages(memory, size);
    ++LiveObjects;
    TrackedObjects& tracked = Tracked();
    if (tracked.on.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> hold(tracked.lock);
        tracked.objects[reinterpret_cast<uintptr_t>(memory)] = size;
    }
    return memory;
}

void TrackScriptObjects(bool on) {
    TrackedObjects& tracked = Tracked();
    std::lock_guard<std::mutex> hold(tracked.lock);
    tracked.on = on;
    if (!on) tracked.objects.clear();
}

bool FindLiveScriptObject(const void* address, const char*& start, uint64_t& size) {
    TrackedObjects& tracked = Tracked();
    std::lock_guard<std::mutex> hold(tracked.lock);
    const auto at = reinterpret_cast<uintptr_t>(address);
    auto after = tracked.objects.upper_bound(at);
    if (after == tracked.objects.begin()) return false;
    const auto& [first, bytes] = *std::prev(after);
    if (at - first >= bytes) return false;
    start = reinterpret_cast<const char*>(first);
    size = bytes;
    return true;
}

int64_t LiveScriptObjects() {
    return LiveObjects;
}

void RetainScriptObject(void* object) {
    if (object) ReferenceWord(CompleteObject(object)) += 1;
}

void ReleaseScriptObject(void* object) {
    if (!object) return;
    char* start = CompleteObject(object);
    uint64_t& word = ReferenceWord(start);
    uint64_t old = word;
    word = old - 1;
    if ((word & StrongReferenceMask) == 0) {
        // The object still counts one strong reference while its destructor runs, so that
        // retains and releases made there cannot destroy it again.
        word = old;
        ScriptDestructor destroy;
        void** table;
        std::memcpy(&table, start, sizeof table);
        std::memcpy(&destroy, table, sizeof destroy);
        destroy(start, 0);
        word -= 1;
    }
    if (word == 0) FreeObject(start);
}

uint32_t StrongReferenceCount(const void* object) {
    if (!object) return 0;
    return static_cast<uint32_t>(ReferenceWord(CompleteObject(const_cast<void*>(object))) &
                                 StrongReferenceMask);
}

void RetainWeakScriptObject(void* object) {
    if (object) ReferenceWord(CompleteObject(object)) += WeakReferenceUnit;
}

void ReleaseWeakScriptObject(void* object) {
    if (!object) return;
    char* start = CompleteObject(object);
    uint64_t& word = ReferenceWord(start);
    word -= WeakReferenceUnit;
    if (word == 0) FreeObject(start);
}

void AbandonScriptObject(void* object) {
    if (!object) return;
    void* table;
    std::memcpy(&table, object, sizeof table);
    if (table)
        ReleaseScriptObject(object);
    else
        FreeObject(static_cast<char*>(object));
}

void DestroyValueArray(void*, int32_t) {}

void DestroyReferenceArray(void* array, int32_t) {
    char* start = static_cast<char*>(array);
    int64_t count;
    std::memcpy(&count, start + ArrayCountOffset, sizeof count);
    for (int64_t i = 0; i < count; ++i) {
        void* element;
        std::memcpy(&element, start + ArrayElementsOffset + i * sizeof element, sizeof element);
        ReleaseScriptObject(element);
    }
}
