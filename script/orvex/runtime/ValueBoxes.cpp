/*
 * Puts numbers, strings, structs and counted references into script objects of one common layout
 * and reads them out again. Generated code reaches these functions by the names that
 * RegisterBoxImports enters. Boxing goes through NewBox, which writes the header, and then stores
 * the value behind it; unboxing compares the descriptor in that header first and fails the script
 * call on a mismatch. DestroyBox reads the same descriptor to decide how the held value is
 * released, so boxing, unboxing and destruction have to agree on the offsets.
 */
#include "script/orvex/runtime/ValueBoxes.h"

#include <cstring>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/StructValues.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

constexpr uint64_t BoxValueOffset = 24;

// The boxed value goes with its box.
void DestroyBox(void* box, int64_t) {
    const RuntimeTypeInfo* info;
    std::memcpy(&info, static_cast<char*>(box) + 16, sizeof info);
    char* value = static_cast<char*>(box) + BoxValueOffset;
    // A struct's class lies in front of it: a built-in struct releases through its class too.
    if (info && info->scriptStruct) {
        // BoxStruct put the class pointer at 24 and the struct itself behind it, so the struct's
        // address is eight bytes past value, at 32.
        const ClassDef* cls;
        std::memcpy(&cls, value, sizeof cls);
        ReleaseStructValue(value + StructBoxValueOffset - BoxValueOffset, cls);
    } else if (info && info->refCounted) {
        // The box holds only a pointer here, so release gets that pointer. The branch below passes
        // the address inside the box instead, for a value stored in place such as a string.
        void* held;
        std::memcpy(&held, value, sizeof held);
        if (info->release) info->release(held);
    } else if (info && info->release) {
        info->release(value);
    }
}

const TypeLocator BoxLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Objects point at the second entry (see BoxClassTable), which makes DestroyBox method 0 and
// leaves the locator at index -1.
void* const BoxTable[] = {const_cast<TypeLocator*>(&BoxLocator), reinterpret_cast<void*>(&DestroyBox)};

char* NewBox(const RuntimeTypeInfo* info, uint64_t valueSize) {
    // Small values still get eight bytes: a size of 4 gives 24 + 8 = 32 bytes, and a size of 20
    // gives 44.
    const uint64_t size = BoxValueOffset + (valueSize > 8 ? valueSize : 8);
    auto* box = static_cast<char*>(ScriptObjectNew(size));
    std::memset(box, 0, size);
    // The order of the array is the header's layout. The count starts at 1, a reference that
    // belongs to the caller.
    const void* header[3] = {BoxClassTable(), reinterpret_cast<void*>(1), info};
    std::memcpy(box, header, sizeof header);
    return box;
}

void* BoxInteger(const RuntimeTypeInfo* info, int64_t value) {
    char* box = NewBox(info, info->size);
    if (info->size == 8)
        std::memcpy(box + BoxValueOffset, &value, 8);
    else {
        // Kinds that are not eight bytes wide are stored as 32 bits, and UnboxInteger reads them
        // back at that width.
        const auto narrow = static_cast<int32_t>(value);
        std::memcpy(box + BoxValueOffset, &narrow, 4);
    }
    return box;
}

void* BoxReference(const RuntimeTypeInfo* info, void* value) {
    char* box = NewBox(info, 8);
    // A closure's count word, as its release reads it.
    if (value) static_cast<uint64_t*>(value)[1] += 1;
    std::memcpy(box + BoxValueOffset, &value, sizeof value);
    return box;
}

template <class T> void* BoxReal(const RuntimeTypeInfo* info, T value) {
    char* box = NewBox(info, info->size);
    std::memcpy(box + BoxValueOffset, &value, sizeof value);
    return box;
}

// NewBox has zeroed the memory, so Set starts from a zero string and the box gets its own text,
// which DestroyBox releases.
void* BoxString(const RuntimeTypeInfo* info, const ScriptString* value) {
    char* box = NewBox(info, info->size);
    reinterpret_cast<ScriptString*>(box + BoxValueOffset)->Set(value->View());
    return box;
}

// A zero struct value in a new box; generated code copies the value in at 32.
void* BoxStruct(const RuntimeTypeInfo* info, const ClassDef* cls) {
    // The extra eight bytes hold the class pointer: a structSize of 12 asks for 20 bytes.
    char* box = NewBox(info, StructBoxValueOffset - BoxValueOffset + static_cast<uint64_t>(cls->structSize));
    std::memcpy(box + BoxValueOffset, &cls, sizeof cls);
    return box;
}

// Answers false for a mismatch, where the readers below fail the call.
bool UnboxCastCheck(const void* object, const RuntimeTypeInfo* info) {
    return IsBoxOf(object, info);
}

const char* BoxedValue(const void* object, const RuntimeTypeInfo* info) {
    if (!IsBoxOf(object, info)) nullcheck_fail();
    return static_cast<const char*>(object) + BoxValueOffset;
}

int64_t UnboxInteger(const void* object, const RuntimeTypeInfo* info) {
    const char* value = BoxedValue(object, info);
    if (info->size == 8) {
        int64_t wide;
        std::memcpy(&wide, value, 8);
        return wide;
    }
    // The return widens with the sign, so a stored -1 comes back as a 64-bit -1.
    int32_t narrow;
    std::memcpy(&narrow, value, 4);
    return narrow;
}

template <class T> T UnboxReal(const void* object, const RuntimeTypeInfo* info) {
    T real;
    std::memcpy(&real, BoxedValue(object, info), sizeof real);
    return real;
}

// The address of the boxed struct, which generated code copies from; a struct of the same name
// from another unit is no box of this one.
const void* UnboxStruct(const void* object, const RuntimeTypeInfo* info, const ClassDef* cls) {
    const char* value = BoxedValue(object, info);
    const ClassDef* boxed;
    std::memcpy(&boxed, value, sizeof boxed);
    if (boxed != cls) nullcheck_fail();
    return value + StructBoxValueOffset - BoxValueOffset;
}

void UnboxString(ScriptString* destination, const void* object, const RuntimeTypeInfo* info) {
    destination->Set(reinterpret_cast<const ScriptString*>(BoxedValue(object, info))->View());
}

} // namespace

const void* BoxClassTable() {
    return &BoxTable[1];
}

void RegisterBoxImports() {
    // The names are the contract with generated code. Float and double need separate entries
    // because each is its own instance of the template.
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("BoxInteger", reinterpret_cast<void*>(&BoxInteger));
    session.SetRuntimeImport("BoxFloat", reinterpret_cast<void*>(&BoxReal<float>));
    session.SetRuntimeImport("BoxDouble", reinterpret_cast<void*>(&BoxReal<double>));
    session.SetRuntimeImport("BoxString", reinterpret_cast<void*>(&BoxString));
    session.SetRuntimeImport("BoxReference", reinterpret_cast<void*>(&BoxReference));
    session.SetRuntimeImport("UnboxInteger", reinterpret_cast<void*>(&UnboxInteger));
    session.SetRuntimeImport("UnboxFloat", reinterpret_cast<void*>(&UnboxReal<float>));
    session.SetRuntimeImport("UnboxDouble", reinterpret_cast<void*>(&UnboxReal<double>));
    session.SetRuntimeImport("PUnboxCast", reinterpret_cast<void*>(&UnboxString));
    session.SetRuntimeImport("BoxStruct", reinterpret_cast<void*>(&BoxStruct));
    session.SetRuntimeImport("UnboxStruct", reinterpret_cast<void*>(&UnboxStruct));
    session.SetRuntimeImport("UnboxCastCheck", reinterpret_cast<void*>(&UnboxCastCheck));
}
