// Binding written types to their declarations: classes, structs, enums, template instances,
// array classes, function-type classes and the classes of the primitive kinds.
#pragma once

#include <memory>
#include <vector>

#include "script/orvex/compiler/bpType.h"

class CheckContext;
class ClassDef;
class INode;

// Binds classDef (and enumDef), may turn the kind into Struct, Enum or IntPtr; reports at node.
// True may still leave classDef null (an array class nobody made).
bool ResolveType(bpType& type, CheckContext& context, INode* node);
// Whether ResolveType would leave the type as it is, without a report, in every context: built-in
// value kinds bound to their classes already, and function pointer types of those (the
// signatures of most functions of the library).
bool IsResolvedAlike(const bpType& type);
// Makes the array class of the element type ("int[]") once, unless the element has no class.
void InstantiateArrayClass(const bpType& element, CheckContext& context);
bpType RefCopy(const bpType& type);
// A new class named after the generic class and the argument texts ("List<int>"), holding
// copies of the generic members for the arguments; its functions are made on first lookup.
std::unique_ptr<ClassDef> InstantiateTemplate(const ClassDef& generic, const TypeList& arguments);
// The classes made for the built-in table that have code of their own (template instances of
// library classes written in Orvex) and no unit yet, handed over to the library unit being loaded,
// which generates them.
std::vector<std::unique_ptr<ClassDef>> TakeBuiltinClassesWithCode();
