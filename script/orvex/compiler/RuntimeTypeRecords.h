// The run-time type records of compiled classes, laid out word for word as the native cast and
// type-test code reads them. They are plain arrays of our own, never the compiler's own tables.
#pragma once

#include <cstdint>

class ClassDef;
struct BaseRecord;
struct HierarchyRecord;

// The class's type descriptor: the table pointer, a zero word, then the class name's text.
struct RuntimeClassRecord {
    const void* table;
    uint64_t reserved;
    char name[1]; // allocated to the name's length
};

struct HierarchyRecord {
    uint32_t signature;
    uint32_t attributes;
    uint32_t baseCount;
    BaseRecord* const* baseArrayCell; // the cell holds the base array
};

struct BaseRecord {
    const RuntimeClassRecord* type;
    uint32_t containedBases;
    int32_t memberDisplacement;
    int32_t tableDisplacement;
    int32_t displacementInTable;
    uint32_t attributes;
    const HierarchyRecord* hierarchy;
};

// Stored in the word in front of a method table.
struct TypeLocator {
    uint32_t signature;
    int32_t offset;
    int32_t constructorDisplacement;
    const RuntimeClassRecord* type;
    const HierarchyRecord* hierarchy;
    uint32_t number; // 0 the class, k the k-th interface
    const ClassDef* cls;
};
