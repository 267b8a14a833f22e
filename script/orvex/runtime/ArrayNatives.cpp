/*
 * Clears, copies and slices script arrays by working directly on their memory. An array's first
 * word leads to its class, and the class's element type is turned into a small record that picks
 * the treatment: reference counting, per-element functions, a walk over held fields or a plain
 * byte move. Null arrays and bad spans are stopped before an element is touched. Clearing and
 * copying become static methods of a class definition, while slicing is registered by name as a
 * runtime import.
 */
#include "script/orvex/runtime/ArrayNatives.h"

#include <cstring>
#include <memory>
#include <vector>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/StructValues.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

// How the elements of one array class are kept.
struct ElementHandling {
    // Bytes from one element to the next, used both for addressing and for block moves.
    int64_t size;
    bool counted;                           // object pointers holding one reference each
    ValueFunction release;                  // strings and structs: the clean-up of one element
    ValueCopyFunction assign;               // strings and structs: the assignment of one element
    const ClassDef* scriptStruct = nullptr; // a script struct holding references or strings
};

// With counted false and the three pointers null, the elements are plain bytes that can be moved
// or zeroed without further work.
ElementHandling HandlingOf(const void* array) {
    const bpType& element = ArrayClassOf(array).elementType;
    // An element type marked isRef is not counted, even when its kind is an object kind.
    const bool counted =
        !element.isRef && (element.kind == TypeKind::Class || element.kind == TypeKind::Array ||
                           element.kind == TypeKind::Func);
    ElementHandling handling{element.SizeOf(), counted, nullptr, nullptr};
    if (element.kind == TypeKind::String || element.kind == TypeKind::Struct ||
        element.kind == TypeKind::Range) {
        const RuntimeTypeInfo* info = GetRuntimeTypeInfo(element);
        handling.release = info->release;
        handling.assign = info->assign;
        // A script struct's own functions are generated code: its held fields are walked here.
        const ClassDef* cls = element.classDef;
        // Chosen only when the type info offers neither function, so a struct is handled by its
        // functions or by the field walk, not by both.
        if (element.kind == TypeKind::Struct && !handling.release && !handling.assign && cls &&
            HoldsReleasable(*cls))
            handling.scriptStruct = cls;
    }
    return handling;
}

// Does no bounds check; callers check the span first. The 64-bit index keeps the product from
// overflowing 32 bits: index 3 with size 8 lies 24 bytes past the first element.
char* ElementAt(void* array, int64_t index, int64_t size) {
    return static_cast<char*>(array) + ArrayElementsOffset + index * size;
}

// Meaningful only for arrays whose elements are object pointers, since the stride is the size of a
// pointer.
void* PointerAt(void* array, int64_t index) {
    void* element;
    std::memcpy(&element, ElementAt(array, index, sizeof element), sizeof element);
    return element;
}

// Both ends, in 64 bits: a negative start or count, or a sum past 32 bits, fails too.
void CheckSpan(const void* array, int64_t start, int64_t count) {
    // With 5 elements, start 3 and count 2 pass (the sum is 5), as do start 5 and count 0; start 4
    // and count 2 fail.
    if (start < 0 || count < 0 || start + count > ArrayCount(array)) rangecheck_fail();
}

// Callers read the array's header right afterwards, so they rely on nullcheck_fail not coming
// back.
void CheckArray(const void* array) {
    if (!array) nullcheck_fail();
}

} // namespace

// The first word of the object points at slot 0 of its method table, and the type locator sits one
// entry before that slot. The array must not be null.
const ClassDef& ArrayClassOf(const void* array) {
    void* const* table;
    std::memcpy(&table, array, sizeof table);
    return *static_cast<const TypeLocator*>(table[-1])->cls;
}

int64_t ArrayCount(const void* array) {
    int64_t count;
    std::memcpy(&count, static_cast<const char*>(array) + ArrayCountOffset, sizeof count);
    return count;
}

void ArrayClear(void* array, int32_t start, int32_t count) {
    CheckArray(array);
    CheckSpan(array, start, count);
    const ElementHandling handling = HandlingOf(array);
    for (int64_t i = start; i < int64_t{start} + count; ++i) {
        // Plain elements match none of these cases and are only zeroed below.
        if (handling.counted)
            ReleaseScriptObject(PointerAt(array, i));
        else if (handling.release)
            handling.release(ElementAt(array, i, handling.size));
        else if (handling.scriptStruct)
            ReleaseStructValue(ElementAt(array, i, handling.size), handling.scriptStruct);
    }
    // Zero bytes are a null reference, an empty string and a struct's initial state alike.
    std::memset(ElementAt(array, start, handling.size), 0, static_cast<size_t>(count * handling.size));
}

void ArrayCopy(void* source, int32_t sourceIndex, void* target, int32_t targetIndex, int32_t count) {
    CheckArray(source);
    CheckArray(target);
    // Classes are compared by identity. Arrays of different classes are left untouched, and since
    // this comes before the span checks, bad indexes are not reported for them.
    if (&ArrayClassOf(source) != &ArrayClassOf(target)) return;
    CheckSpan(source, sourceIndex, count);
    CheckSpan(target, targetIndex, count);
    const ElementHandling handling = HandlingOf(source);
    if (handling.assign || handling.scriptStruct) {
        // Backwards when the target lies after the source in one array, so that no element is
        // overwritten before it is read.
        const bool backwards = source == target && targetIndex > sourceIndex;
        // Collected once here and reused for every element; it stays empty when the type has its
        // own assignment function.
        std::vector<HeldField> held;
        if (handling.scriptStruct) CollectHeldFields(*handling.scriptStruct, 0, held);
        // Between two arrays (a map's or a list's growth) the elements go over in one move.
        if (handling.scriptStruct && source != target &&
            CopyStructValues(ElementAt(target, targetIndex, handling.size),
                             ElementAt(source, sourceIndex, handling.size), count, *handling.scriptStruct, held))
            return;
        std::vector<char> scratch;
        for (int64_t k = 0; k < count; ++k) {
            // Copying 3 elements from index 0 to index 1 of one array visits i = 2, 1, 0, so
            // element 2 reaches slot 3 before slot 2 is overwritten.
            const int64_t i = backwards ? count - 1 - k : k;
            char* to = ElementAt(target, targetIndex + i, handling.size);
            const char* from = ElementAt(source, sourceIndex + i, handling.size);
            if (handling.assign)
                handling.assign(to, from);
            else
                AssignStructValue(to, from, *handling.scriptStruct, held, scratch);
        }
        return;
    }
    if (handling.release) return; // a struct without an assignment copies nothing
    if (!handling.counted) {
        // The two spans may overlap in one array, which memmove allows and memcpy does not.
        std::memmove(ElementAt(target, targetIndex, handling.size),
                     ElementAt(source, sourceIndex, handling.size),
                     static_cast<size_t>(count * handling.size));
        return;
    }
    // New references first, the overwritten ones dropped only after the move: a destructor run by
    // the release then sees every slot holding exactly one reference.
    std::vector<void*> overwritten(static_cast<size_t>(count));
    // Copying 2 elements of [A, B, C] from index 0 to 1 retains A and B and notes B and C as
    // overwritten. The array becomes [A, A, B]: A has gained a reference, B is unchanged and C has
    // lost one.
    for (int64_t i = 0; i < count; ++i) {
        RetainScriptObject(PointerAt(source, sourceIndex + i));
        overwritten[static_cast<size_t>(i)] = PointerAt(target, targetIndex + i);
    }
    std::memmove(ElementAt(target, targetIndex, handling.size), ElementAt(source, sourceIndex, handling.size),
                 static_cast<size_t>(count * handling.size));
    for (void* object : overwritten)
        ReleaseScriptObject(object);
}

void* ArrayRange(void* array, const RangeValue* range) {
    CheckArray(array);
    const int64_t n = ArrayCount(array);
    int64_t from, to;
    if (!SliceBounds(range, n, from, to)) rangecheck_fail();
    // An omitted end falls back to the array's own: with 5 elements, an omitted start and an end
    // of 3 give first 0 and limit 3. Equal ends give an empty array.
    const int64_t first = from == OmittedBound ? 0 : from;
    const int64_t limit = to == OmittedBound ? n : to;
    if (limit > n || limit < first) rangecheck_fail();
    const ElementHandling handling = HandlingOf(array);
    // Passing on the source's method table gives the new array the same class, and so the same
    // element type.
    void* const* table;
    std::memcpy(&table, array, sizeof table);
    void* made = ScriptArrayNew(table, limit - first, handling.size);
    for (int64_t i = 0; i < limit - first; ++i) {
        char* element = ElementAt(made, i, handling.size);
        char* original = ElementAt(array, first + i, handling.size);
        if (handling.assign)
            handling.assign(element, original);
        else if (handling.release)
            continue; // left in its zeroed, valid state
        else
            std::memcpy(element, original, static_cast<size_t>(handling.size));
        // The byte copy duplicated only the pointer, so the new array needs a reference of its
        // own.
        if (handling.counted) RetainScriptObject(PointerAt(made, i));
    }
    return made;
}

void AddArrayNatives(ClassDef& arrayClass) {
    const bpType array(TypeKind::Class, false, arrayClass.symbol);
    struct Row {
        const char* name;
        void* native;
        std::vector<std::pair<const char*, bpType>> params;
    };
    const Row rows[] = {
        {"Clear",
         reinterpret_cast<void*>(&ArrayClear),
         {{"array", array}, {"start", IntType}, {"count", IntType}}},
        {"Copy",
         reinterpret_cast<void*>(&ArrayCopy),
         {{"source", array},
          {"sourceIndex", IntType},
          {"target", array},
          {"targetIndex", IntType},
          {"count", IntType}}},
    };
    for (const Row& row : rows) {
        auto f = std::make_unique<FunctionDef>(NoSpan);
        f->symbol = InternSymbol(row.name);
        // A function with a native address is passed over when code is generated for functions
        // that lack it.
        f->nativeAddress = reinterpret_cast<uint64_t>(row.native);
        f->ownerClass = &arrayClass;
        f->isStatic = 1;
        f->returnType = VoidType;
        f->signature = bpType(TypeKind::FuncPtr);
        for (const auto& [name, type] : row.params) {
            f->params.push_back(std::make_unique<bpParam>(InternSymbol(name), type));
            f->signature.typeArgs.push_back(type);
        }
        // The return type comes last, after the parameters: Clear's list is array, int, int, void.
        f->signature.typeArgs.push_back(VoidType);
        arrayClass.methods.push_back(std::move(f));
    }
}

void RegisterArrayImports() {
    MirSession::Get().SetRuntimeImport("ArrayRange", reinterpret_cast<void*>(&ArrayRange));
}
