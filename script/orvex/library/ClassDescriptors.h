// The built-in classes of Orvex as data: one descriptor per class with its value layout, the
// value natives it names, its base, its flags, the numbers of its member records and the
// binder of the members whose natives exist. The registration walks the rows in order.
#pragma once

#include <cstdint>
#include <span>

class CheckContext;
class ClassDef;

enum ValueNative : uint8_t { kValueDestroy = 1, kValueCopy = 2, kValueAssign = 4 };
enum DescriptorFlag : uint8_t { kHookPrototype = 1, kNativePointer = 2, kNativeInterface = 4 };

struct ClassDescriptor {
    const char* name;
    int32_t valueSize; // value structs only
    uint8_t valueNatives;
    const char* base;
    uint8_t flags;
    int16_t methods;
    int16_t properties;
    int16_t fields;
    // Adds the members whose natives exist; null for rows that have none bound yet.
    void (*bindMembers)(ClassDef& cls);
};

std::span<const ClassDescriptor> ClassDescriptorTable();

// Once per process, before the table classes: a class per row (an existing library or kind class
// of the same name is kept with its members), value layout, interface flags and bound members.
void DeclareClassDescriptors(CheckContext& context);
// After the table classes: the bases (behaviours derive from the engine class they attach to)
// and the rows' member maps.
void PublishClassDescriptors(CheckContext& context);
