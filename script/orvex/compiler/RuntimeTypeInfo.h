// Run-time support derived from script types: the descriptor of a type's values held in boxes
// and generic containers, release functions, the box test and reference assignment. The
// runtime library installs the string functions and the box class; generated code imports the
// functions below by name.
#pragma once

#include <cstdint>

struct bpType;

using ValueFunction = void (*)(void* value);
using ValueCopyFunction = void (*)(void* destination, const void* source);

struct RuntimeTypeInfo {
    ValueFunction release = nullptr;
    ValueCopyFunction assign = nullptr; // null: a plain 8-byte copy
    ValueCopyFunction clone = nullptr;
    uint8_t refCounted = 0; // closures: release gets the stored pointer
    uint32_t size = 0;
    // A struct, the script's own or a built-in one: its box keeps the struct's class in front of
    // the value (descriptors are shared by every struct of the name, whatever unit made it).
    uint8_t scriptStruct = 0;
};

// Where a box keeps a script struct's value: after its table, reference word, descriptor and
// the struct's class.
constexpr int64_t StructBoxValueOffset = 32;

// What the runtime library supplies: the inline string's functions and the method table that
// marks a box {table, reference word, descriptor, value}.
struct ValueRuntime {
    ValueFunction stringRelease = nullptr;
    ValueCopyFunction stringAssign = nullptr;
    ValueCopyFunction stringClone = nullptr;
    const void* boxClassTable = nullptr;
    void* (*arrayEnumerator)(void* array) = nullptr; // GetEnumerator of every array class
};
void InstallValueRuntime(const ValueRuntime& runtime);
const ValueRuntime& InstalledValueRuntime();

// Release function of a value of the type; by-reference values are not released unless forced.
ValueFunction GetReleaseFunction(const bpType& type, bool force, bool weak);
// One descriptor per distinct type (by Equals), made on first request and kept for good.
const RuntimeTypeInfo* GetRuntimeTypeInfo(const bpType& type);
// Slot 0 of the table of an array of strings: every element's string freed.
void DestroyStringArray(void* array, int32_t flag);
bool IsBoxOf(const void* object, const RuntimeTypeInfo* expectedInfo);

// Stores a reference into a strong (weak) slot: the new object is retained before the old one
// is released, so storing the object a slot already holds keeps it alive.
void ObjectAssign(void** slot, void* object);
void ObjectAssignWeak(void** slot, void* object);
void AssignPlain(void** destination, void* value);
// Drops one reference of a closure {table, count}; the last destroys and frees it.
void ReleaseClosure(void* closure);
