// bpType: the value record by which the Orvex compiler describes every type, with its kind
// codes, equality, text form and template substitution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/orvex/compiler/NodeAllocator.h"

class ClassDef;
class EnumDef;
class INode;

enum class TypeKind : uint8_t {
    Void = 0,
    Infer = 1, // a return type inferred from the return statements
    Flow = 2,  // control-flow connection of the visual-blocks generator
    Any = 3,
    Bool = 4,
    Int = 5,
    Char = 6,
    Float = 7,
    Double = 8,
    Long = 9,
    Enum = 10,
    String = 11,
    Class = 12,
    Struct = 13,
    Array = 14,
    FuncPtr = 16,
    MemFuncPtr = 17,
    Func = 18,
    Range = 19,
    TypeValue = 20, // a class used as a value, written Class<T>
    IntPtr = 21,
    Byte = 22,
};

struct bpType;
using SymbolList = std::vector<int16_t>;
using TypeList = std::vector<bpType, NodeAllocation<bpType>>;

struct bpType {
    TypeKind kind = TypeKind::Void;
    uint8_t isRef = 0;
    int16_t symbol = 0;
    TypeList typeArgs;
    ClassDef* classDef = nullptr; // not owned
    EnumDef* enumDef = nullptr;   // not owned

    bpType() = default;
    explicit bpType(TypeKind kind, bool isRef = false, int16_t symbol = 0);
    // The types that nodes hold by pointer are made and freed with them.
    static void* operator new(size_t size) { return NodeAllocator::Allocate(size); }
    static void operator delete(void* block) noexcept { NodeAllocator::Release(block); }

    static bpType InitWithElement(TypeKind kind, const bpType& element);
    static bpType InitWithMovedElement(TypeKind kind, bpType&& element);
    static bpType InitWith2(TypeKind kind, const bpType& a, const bpType& b);
    static bpType InitWith3(TypeKind kind, const bpType& a, const bpType& b, const bpType& c);

    // isRef and the resolved declarations are not compared; object accepts null, not the reverse.
    bool Equals(const bpType& other) const;
    // A float accepts an integer literal.
    bool MatchesNode(const INode* node) const;
    bool IsAssignableFromType(const bpType* source) const;
    bool IsAssignableFromNode(const INode* node) const;
    // Function signatures: the return type (last argument) is not compared.
    bool SameParameters(const bpType& other) const;
    // Method signatures: the first argument, the receiver's class, is not compared.
    bool SameSignatureIgnoringThis(const bpType& other) const;

    std::string ToString(bool omitRef) const;
    // ToString's text appended to out.
    void AppendTo(std::string& out, bool omitRef) const;
    std::string DisplayName(bool omitRef) const;
    static std::string KindName(TypeKind kind);

    // Replaces template parameter i (a Class or Struct type of that symbol) by arguments[i];
    // everything rebuilt is unresolved.
    bpType SubstituteTemplateArgs(const SymbolList& parameterSymbols, const TypeList& arguments) const;

    int32_t SizeOf() const;
};

bool IsRefCountedKind(TypeKind kind);
bool IsCompositeValueKind(TypeKind kind);
bool IsValueKind(TypeKind kind);
bool IsScalar32Kind(TypeKind kind);
bool IsFunctionKind(TypeKind kind);

// Shared constant types; the built-in library resolves them once at start-up.
extern bpType VoidType;
extern bpType BoolType;
extern bpType IntType;
extern bpType ByteType;
extern bpType CharType;
extern bpType FloatType;
extern bpType DoubleType;
extern bpType LongType;
extern bpType StringType;
extern bpType WStringType;
extern bpType NullType;
extern bpType EnumBaseType;
extern bpType IntPtrType;
