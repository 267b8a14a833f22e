// Reference counting of script objects, reference assignment, closures, run-time descriptors
// and boxes, on hand-made objects laid out as generated code lays them out.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <new>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// Stands in the slot before an object's function table. The offset is the distance in bytes from
// the part holding that table pointer back to the start of the object.
struct Locator {
    uint32_t signature;
    int32_t offset;
    int32_t constructorDisplacement;
};

// Shared by both destructors below, and reset before each ScriptObjectTest.
int destroyed = 0;
uint64_t strongDuringDestructor = 0;

// Counts its calls and notes the strong count it finds. It does not free the memory, which is left
// to the release functions.
void Destroy(void* object, int32_t) {
    ++destroyed;
    auto* words = static_cast<uint64_t*>(object);
    strongDuringDestructor = words[1] & StrongReferenceMask;
    // A destructor may briefly retain and release its own object. If that pair brought the count
    // to zero, destruction would start again and destroyed would exceed 1.
    RetainScriptObject(object);
    ReleaseScriptObject(object);
}

void DestroyClosure(void*, int32_t) { ++destroyed; }

Locator mainLocator{0, 0, 0};
// The offsets 40 and 120 must equal the positions at which NewObject writes the matching table
// pointers.
Locator interfaceLocator{0, 40, 0};
Locator farInterfaceLocator{0, 120, 0};
// Entry 0 is the locator and entry 1 the destructor. Objects store the address of entry 1, so the
// locator is found one slot before it.
void* mainTable[2] = {&mainLocator, reinterpret_cast<void*>(&Destroy)};
void* interfaceTable[2] = {&interfaceLocator, reinterpret_cast<void*>(&Destroy)};
void* farInterfaceTable[2] = {&farInterfaceLocator, reinterpret_cast<void*>(&Destroy)};
// Closures have no locator: their table pointer addresses entry 0, which is already the
// destructor.
void* closureTable[1] = {reinterpret_cast<void*>(&DestroyClosure)};

// An object of 128 bytes with one strong reference and interface table pointers at bytes 40
// and 120.
char* NewObject() {
    auto* p = static_cast<char*>(::operator new(128));
    std::memset(p, 0, 128);
    void* table = &mainTable[1];
    void* part = &interfaceTable[1];
    void* farPart = &farInterfaceTable[1];
    // The word at byte 8 holds both counts, strong in the low bits and weak in units of
    // WeakReferenceUnit above them. The value 1 is one strong reference and no weak one.
    uint64_t word = 1;
    std::memcpy(p, &table, sizeof table);
    std::memcpy(p + 8, &word, sizeof word);
    std::memcpy(p + 40, &part, sizeof part);
    std::memcpy(p + 120, &farPart, sizeof farPart);
    return p;
}

// Reads the combined counts. It takes the start of the object, not an interface part, as it adds a
// fixed 8 bytes.
uint64_t Word(const char* object) {
    uint64_t word;
    std::memcpy(&word, object + 8, sizeof word);
    return word;
}

class ScriptObjectTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed = 0; }
};

} // namespace

TEST_F(ScriptObjectTest, NullIsIgnored) {
    RetainScriptObject(nullptr);
    ReleaseScriptObject(nullptr);
    RetainWeakScriptObject(nullptr);
    ReleaseWeakScriptObject(nullptr);
    ReleaseClosure(nullptr);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(ScriptObjectTest, LastStrongReferenceDestroysOnceAndFrees) {
    char* object = NewObject();
    ReleaseScriptObject(object); // the sanitizer reports a leak if it is not freed
    EXPECT_EQ(destroyed, 1);
    // The count is still 1 while the destructor runs, so the retain and release inside it go 1, 2,
    // 1 and never reach zero.
    EXPECT_EQ(strongDuringDestructor, 1u);
}

// While tracking is on, the allocator tells which live object holds an address: from its first
// byte to its last, never one allocated before tracking began or already freed.
TEST_F(ScriptObjectTest, TrackingFindsTheLiveObjectHoldingAnAddress) {
    // Unlike NewObject this goes through AllocateScriptObject, since tracking belongs to that
    // allocator. The object has no interface parts.
    const auto make = [] {
        auto* p = static_cast<char*>(AllocateScriptObject(128));
        std::memset(p, 0, 128);
        void* table = &mainTable[1];
        const uint64_t word = 1;
        std::memcpy(p, &table, sizeof table);
        std::memcpy(p + 8, &word, sizeof word);
        return p;
    };
    // Must be made before tracking is switched on; it is the live object the lookup must not know.
    char* untracked = make();
    TrackScriptObjects(true);
    char* object = make();
    // The object is 128 bytes, so offset 127 is the last address inside it, while 128 and -1 lie
    // just outside.
    const struct {
        const char* address;
        bool found;
    } kCases[] = {{object, true}, {object + 127, true}, {object + 128, false},
                  {object - 1, false}, {untracked + 8, false}, {nullptr, false}};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const auto& c = kCases[i];
        const char* start = nullptr;
        uint64_t size = 0;
        EXPECT_EQ(FindLiveScriptObject(c.address, start, size), c.found) << i;
        if (c.found) {
            EXPECT_EQ(start, object);
            EXPECT_EQ(size, 128u);
        }
    }
    const char* start = nullptr;
    uint64_t size = 0;
    ReleaseScriptObject(object);
    EXPECT_FALSE(FindLiveScriptObject(object, start, size));
    char* later = make();
    // Switching tracking off also forgets objects recorded while it was on, though they are still
    // alive and are released normally below.
    TrackScriptObjects(false);
    EXPECT_FALSE(FindLiveScriptObject(later, start, size));
    ReleaseScriptObject(later);
    ReleaseScriptObject(untracked);
    EXPECT_EQ(destroyed, 3);
}

TEST_F(ScriptObjectTest, WeakReferenceKeepsTheMemory) {
    char* object = NewObject();
    RetainWeakScriptObject(object);
    ReleaseScriptObject(object);
    EXPECT_EQ(destroyed, 1);
    // The strong part is zero and one weak unit remains. Reading the word is valid only because
    // that weak reference still holds the memory.
    EXPECT_EQ(Word(object), WeakReferenceUnit);
    ReleaseWeakScriptObject(object);
}

TEST_F(ScriptObjectTest, ReleaseThroughAnInterfacePart) {
    char* object = NewObject();
    // The pointer addresses the interface part, whose locator says 40, so the count changed is the
    // one at the object's start.
    RetainScriptObject(object + 40);
    EXPECT_EQ(Word(object), 2u);
    ReleaseScriptObject(object + 40);
    ReleaseScriptObject(object + 40);
    EXPECT_EQ(destroyed, 1);
}

// Interface parts lie past byte 100 in classes with many fields: they still release the object.
TEST_F(ScriptObjectTest, ReleaseThroughAFarInterfacePart) {
    char* object = NewObject();
    RetainScriptObject(object + 120);
    RetainWeakScriptObject(object + 120);
    EXPECT_EQ(Word(object), 2u + WeakReferenceUnit);
    ReleaseScriptObject(object + 120);
    ReleaseScriptObject(object + 120);
    EXPECT_EQ(destroyed, 1);
    // The object is destroyed by now, but its table pointers are still in place, so the weak
    // release can find the start from byte 120 and free the memory.
    ReleaseWeakScriptObject(object + 120);
}

// More strong references than 16 bits hold must neither reach the weak count nor let a release
// destroy the object while references remain.
TEST_F(ScriptObjectTest, SeventyThousandRetainsNeverDestroyEarly) {
    constexpr int retains = 70000;
    char* object = NewObject();
    RetainWeakScriptObject(object);
    for (int i = 0; i < retains; ++i) RetainScriptObject(object);
    // 70001 strong references plus one weak unit. In a 16-bit field the strong count would wrap to
    // 70001 - 65536 = 4465 and carry into the bits above.
    EXPECT_EQ(Word(object), uint64_t(retains + 1) + WeakReferenceUnit);
    for (int i = 0; i < retains; ++i) ReleaseScriptObject(object);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(Word(object), 1u + WeakReferenceUnit);
    ReleaseScriptObject(object);
    EXPECT_EQ(destroyed, 1);
    ReleaseWeakScriptObject(object); // the sanitizer reports a leak if this does not free it
}

TEST_F(ScriptObjectTest, ObjectAssign) {
    char* a = NewObject();
    char* b = NewObject();
    void* slot = nullptr;
    // The test's own reference plus the slot's make two.
    ObjectAssign(&slot, a);
    EXPECT_EQ(Word(a), 2u);
    ObjectAssign(&slot, a); // the object the slot holds stays alive
    EXPECT_EQ(Word(a), 2u);
    // Replacing the content moves one reference: a drops to 1 and b rises to 2.
    ObjectAssign(&slot, b);
    EXPECT_EQ(Word(a), 1u);
    ObjectAssign(&slot, nullptr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(Word(b), 1u);
    // The slot was emptied first because a strong and a weak assignment release the old content
    // differently; mixing them on a filled slot would unbalance the counts.
    ObjectAssignWeak(&slot, b);
    EXPECT_EQ(Word(b), 1u + WeakReferenceUnit);
    // Gives back the weak reference, without which b's memory would outlive its last strong
    // release.
    ObjectAssignWeak(&slot, nullptr);
    ReleaseScriptObject(a);
    ReleaseScriptObject(b);
    EXPECT_EQ(destroyed, 2);
    // a has already been destroyed, so this must store the pointer without touching any count.
    AssignPlain(&slot, a);
    EXPECT_EQ(slot, a);
}

TEST_F(ScriptObjectTest, ClosureIsDestroyedWithItsLastReference) {
    auto* closure = static_cast<uint64_t*>(::operator new(16));
    void* table = &closureTable[0];
    std::memcpy(closure, &table, sizeof table);
    // A closure is a table pointer followed by its reference count, here two, so the first release
    // must leave it alive.
    closure[1] = 2;
    ReleaseClosure(closure);
    EXPECT_EQ(destroyed, 0);
    ReleaseClosure(closure);
    EXPECT_EQ(destroyed, 1);
}

TEST(RuntimeTypeInfoTest, DescriptorsAndReleaseFunctions) {
    static int releases = 0;
    // The counter is static, so the lambda needs no capture and converts to a plain function
    // pointer.
    ValueFunction stringRelease = [](void*) { ++releases; };
    InstallValueRuntime(ValueRuntime{stringRelease, nullptr, nullptr, nullptr});
    bpType listA = bpType::InitWithElement(TypeKind::Class, IntType);
    listA.symbol = InternSymbol("List");
    bpType listB = listA;
    // Equal types built separately share one descriptor, so descriptors can be compared by
    // address, as the box test does.
    EXPECT_EQ(GetRuntimeTypeInfo(listA), GetRuntimeTypeInfo(listB));
    EXPECT_NE(GetRuntimeTypeInfo(IntType), GetRuntimeTypeInfo(LongType));
    EXPECT_EQ(GetRuntimeTypeInfo(IntType)->size, 4u);
    EXPECT_EQ(GetRuntimeTypeInfo(StringType)->release, stringRelease);
    EXPECT_EQ(GetRuntimeTypeInfo(StringType)->size, 32u);
    const RuntimeTypeInfo* func = GetRuntimeTypeInfo(bpType::InitWithElement(TypeKind::Func, VoidType));
    EXPECT_EQ(func->refCounted, 1);
    EXPECT_EQ(func->release, ReleaseClosure);

    // A native struct brings its own size and functions, and the descriptor must carry exactly
    // these.
    ClassDef vec;
    vec.structSize = 12;
    vec.structRelease = [](void*) {};
    vec.structAssign = [](void*, const void*) {};
    vec.structClone = [](void*, const void*) {};
    bpType vecType(TypeKind::Struct, false, InternSymbol("NativeVec12"));
    vecType.classDef = &vec;
    const RuntimeTypeInfo* info = GetRuntimeTypeInfo(vecType);
    EXPECT_EQ(info->size, 12u);
    EXPECT_EQ(info->release, vec.structRelease);
    EXPECT_EQ(info->assign, vec.structAssign);
    EXPECT_EQ(info->clone, vec.structClone);
    EXPECT_EQ(GetReleaseFunction(vecType, false, false), vec.structRelease);

    bpType refClass(TypeKind::Class, true, InternSymbol("Foo"));
    // A ref type owns no reference, so there is nothing to release unless the second argument asks
    // for it. The third argument selects the weak release instead.
    EXPECT_EQ(GetReleaseFunction(refClass, false, false), nullptr);
    EXPECT_EQ(GetReleaseFunction(refClass, true, false), ReleaseScriptObject);
    EXPECT_EQ(GetReleaseFunction(bpType(TypeKind::Array), false, true), ReleaseWeakScriptObject);
    EXPECT_EQ(GetReleaseFunction(bpType(TypeKind::Func, true), false, false), nullptr);
    EXPECT_EQ(GetReleaseFunction(StringType, false, false), stringRelease);
    // An int holds nothing to release, even when the second argument is set.
    EXPECT_EQ(GetReleaseFunction(IntType, true, false), nullptr);
}

TEST(RuntimeTypeInfoTest, BoxTest) {
    // Only the address matters: it is installed as the mark by which a box is recognized.
    static const int boxTable = 0;
    InstallValueRuntime(ValueRuntime{nullptr, nullptr, nullptr, &boxTable});
    const RuntimeTypeInfo* intInfo = GetRuntimeTypeInfo(IntType);
    // Word 0 is the table pointer and word 2 the descriptor of the boxed type. Both must match, so
    // notBox fails on the first although its descriptor is right.
    const void* box[4] = {&boxTable, nullptr, intInfo, nullptr};
    const void* notBox[4] = {&mainTable[1], nullptr, intInfo, nullptr};
    EXPECT_TRUE(IsBoxOf(box, intInfo));
    EXPECT_FALSE(IsBoxOf(box, GetRuntimeTypeInfo(LongType)));
    EXPECT_FALSE(IsBoxOf(notBox, intInfo));
    EXPECT_FALSE(IsBoxOf(nullptr, intInfo));
    // The installed functions are global, so they are reset for whatever test runs next.
    InstallValueRuntime(ValueRuntime{});
}
