/*
 * Computes 32-bit hash codes for script values and declares them to the compiler as natives.
 * AddHashCodeNatives puts one static GetHashCode overload per value type on the class it is given,
 * and DeclareFreeFunctions does this for a class of its own, which it publishes once the overloads
 * are on it. DeclareRangeCheckFailure takes another path, entering a plain function in the global
 * symbol map.
 */
#include "script/orvex/runtime/HashCodes.h"

#include <cstring>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"

int32_t HashCodeOfString(const ScriptString* text) {
    return text->HashCode();
}

// The bit pattern is the hash, with no rounding: 1.0f has the bits 0x3F800000 and gives
// 1065353216.
int32_t HashCodeOfFloat(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

int32_t HashCodeOfDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Doubling as unsigned drops the top bit of the low half without signed overflow: a low half
    // of 0x80000001 gives 2.
    return static_cast<int32_t>(static_cast<uint32_t>(bits) * 2u);
}

// Values that differ only in their high half share a hash: 0x100000005 and 5 both give 5.
int32_t HashCodeOfWord(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// An int is its own hash: the operation is inline (code 1012, the operand itself).
void AddHashCodeNatives(ClassDef& cls) {
    const bpType object(TypeKind::Class, false, SymObject);
    const std::pair<uint64_t, bpType> overloads[] = {
        {NativeCode(&HashCodeOfString), StringType}, {1012, IntType},
        {NativeCode(&HashCodeOfFloat), FloatType},   {NativeCode(&HashCodeOfDouble), DoubleType},
        {NativeCode(&HashCodeOfWord), LongType},     {NativeCode(&HashCodeOfWord), object},
        {NativeCode(&HashCodeOfWord), IntPtrType},
    };
    // The null receiver makes each overload static, so the value to hash is its only parameter.
    for (const auto& [code, parameter] : overloads)
        AddNativeMethod(cls, "GetHashCode", code, nullptr, IntType, {parameter});
}

void DeclareFreeFunctions(CheckContext& context) {
    ClassDef* list = NewLibraryClass("GlobalFunctionList");
    AddHashCodeNatives(*list);
    PublishLibraryClass(*list, context);
}

void DeclareRangeCheckFailure() {
    // Built on the first call and reused after it. A signature lists the parameter types and then
    // the result, so the single void entry means no parameters and no result.
    static bpType* const type = [] {
        auto* made = new bpType(TypeKind::FuncPtr);
        made->typeArgs.push_back(VoidType);
        return made;
    }();
    static BuiltinGlobal* const global =
        new BuiltinGlobal{type, reinterpret_cast<void*>(&rangecheck_fail), 0};
    GlobalSymbolMap().Set(InternSymbol("rangecheck_fail"), global);
}
