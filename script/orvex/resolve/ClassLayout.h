// Class layout: method-table slots, instance size, the run-time type records of a class and the
// cast search over them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class ClassDef;
class FunctionDef;
struct BaseRecord;
struct RuntimeClassRecord;
struct TypeLocator;

// Slot 0 the destructor, then the root's virtual functions down to this class's; a virtual
// property takes its getter's slot and the setter's (null when it has none).
void BuildVirtualTable(const ClassDef& cls, std::vector<FunctionDef*>& table);
// Bytes, a multiple of 8.
int32_t InstanceSize(const ClassDef& cls, bool withInterfaces);
// Interface table pointers follow the fields, one word each.
void AssignInterfaceOffsets(ClassDef& cls);
// An interface part of a class that only a base class lists: the listing class, the interface's
// index in its list and the part's byte offset. A class's method tables and type locators hold
// these parts after its own interfaces, in this order.
struct InheritedInterfacePart {
    const ClassDef* lister;
    size_t index;
    int32_t offset;
};
std::vector<InheritedInterfacePart> InheritedInterfaceParts(const ClassDef& cls);
// The class's type descriptor {no table, 0, name}, owned by the class.
void MakeRuntimeClassRecord(ClassDef& cls);
// Locators, hierarchy record and base records of a reference class, once.
void BuildTypeRecords(ClassDef& cls);
// The base record of the target type inside the complete object, null when absent or ambiguous.
const BaseRecord* FindCastTarget(const void* object, const TypeLocator* locator, const RuntimeClassRecord* source,
                                 int32_t sourceOffset, const RuntimeClassRecord* target);

// Once per class with source and no template parameters: allocates the method-table blocks of a
// reference class, then hands its functions to compile in order: constructors, destructor,
// static constructor and destructor, methods, property accessors (native ones are skipped; the
// callback skips what it compiled already).
void GenerateClass(ClassDef& cls, const std::function<void(FunctionDef&)>& compileFunction);
