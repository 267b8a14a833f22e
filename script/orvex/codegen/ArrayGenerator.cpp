// Arrays: made by new T[n] (zeroed, through the runtime, which refuses a bad length) or from a
// literal, elements read and written at byte 24 + index * size after a null and a range check,
// and the length read from byte 16. An array class gets its method table on first use: the type
// locator in front, slot 0 the destructor of its kind of elements, slot 1 GetEnumerator.
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/StructValues.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassLayout.h"

// Storage belongs to cls and is made once, but the slots are filled again on later calls with
// values worked out the same way. The pointer returned is one entry into the three, so that the
// locator can sit at index -1, where EmitCompleteObject looks for it 8 bytes before the table.
void* const* ArrayClassTable(ClassDef& cls) {
    if (cls.runtimeTables.empty()) cls.runtimeTables.push_back(std::make_unique<void*[]>(3));
    if (cls.typeLocators.empty()) BuildTypeRecords(cls);
    void** table = cls.runtimeTables[0].get() + 1;
    table[-1] = cls.typeLocators.front();
    // Stays null unless the elements are structs held by value, which guards the HoldsReleasable
    // test below.
    const ClassDef* element = IsStructValue(cls.elementType) ? cls.elementType.classDef : nullptr;
    // The cases are tried in order and the last takes what is left: an int array and an array of
    // structs for which HoldsReleasable is false both get DestroyValueArray.
    table[0] = IsCountedType(cls.elementType)         ? reinterpret_cast<void*>(&DestroyReferenceArray)
               : IsStringValue(cls.elementType)       ? reinterpret_cast<void*>(&DestroyStringArray)
               : element && HoldsReleasable(*element) ? reinterpret_cast<void*>(&DestroyStructArray)
                                                      : reinterpret_cast<void*>(&DestroyValueArray);
    table[1] = reinterpret_cast<void*>(InstalledValueRuntime().arrayEnumerator);
    return table;
}

namespace {

// String and struct kinds pass only in their by-value form, and ranges are refused outright. The
// last test drops kinds with no register type, such as Void, for which MirRegTypeOf gives
// MIR_T_UNDEF.
bool IsSupportedElement(const bpType& element) {
    return (element.kind != TypeKind::String || IsStringValue(element)) &&
           (element.kind != TypeKind::Struct || IsStructValue(element)) && element.kind != TypeKind::Range &&
           MirRegTypeOf(element.kind, false) != MIR_T_UNDEF;
}

int32_t ElementSize(const bpType& element) {
    return element.SizeOf();
}

// In a new temporary, the array's address plus index elements: element index lies
// ArrayElementsOffset bytes further on.
MIR_reg_t ElementBase(CodeBuilder& builder, MIR_op_t array, MIR_op_t index, const bpType& element) {
    // For 12-byte elements and index 3 this gives array + 36. The header is left out so that a
    // memory operand can carry it as its displacement; ElementAddress adds it and gives array +
    // 60.
    const MIR_reg_t at = builder.NewTemp(MIR_T_I64, "element");
    builder.Emit(MIR_MUL, builder.Reg(at), index, builder.Int(ElementSize(element)));
    builder.Emit(MIR_ADD, builder.Reg(at), builder.Reg(at), array);
    return at;
}

// The address of element index in a new temporary.
MIR_reg_t ElementAddress(CodeBuilder& builder, MIR_op_t array, MIR_op_t index, const bpType& element) {
    const MIR_reg_t at = ElementBase(builder, array, index, element);
    builder.Emit(MIR_ADD, builder.Reg(at), builder.Reg(at), builder.Int(ArrayElementsOffset));
    return at;
}

// Every element of a new array of structs constructed in place (the memory is zero).
bool ConstructElements(CodeBuilder& builder, const INode& at, MIR_op_t array, const bpType& element) {
    const MIR_reg_t index = builder.NewTemp(MIR_T_I64, "index");
    const MIR_reg_t count = builder.NewTemp(MIR_T_I64, "count");
    MIR_label_t top = builder.NewLabel(), done = builder.NewLabel();
    builder.Emit(MIR_MOV, builder.Reg(index), builder.Int(0));
    // The bound is read back from the new array, so the loop follows the length stored there.
    builder.Emit(MIR_MOV, builder.Reg(count),
                 MIR_new_mem_op(builder.context, MIR_T_I64, ArrayCountOffset, array.u.reg, 0, 1));
    builder.PlaceLabel(top);
    // Tested before the body, so an array of length 0 constructs nothing.
    builder.Emit(MIR_BGE, builder.LabelOp(done), builder.Reg(index), builder.Reg(count));
    // The body is a statement of its own: the releases of its temporaries are emitted before the
    // jump back and so run on each pass. index and count belong to the enclosing statement and
    // stay reserved across the loop.
    builder.BeginStatement();
    // A failure is returned only after the statement is closed and the label placed, which keeps
    // statementDepth balanced.
    const bool generated =
        EmitStructConstruction(builder, at, *element.classDef,
                               builder.Reg(ElementAddress(builder, array, builder.Reg(index), element)), {});
    builder.EndStatement();
    builder.Emit(MIR_ADD, builder.Reg(index), builder.Reg(index), builder.Int(1));
    builder.Emit(MIR_JMP, builder.LabelOp(top));
    builder.PlaceLabel(done);
    return generated;
}

// A new array of count elements in an owned temporary.
MIR_op_t EmitNewArray(CodeBuilder& builder, ClassDef& cls, MIR_op_t count) {
    // The owned temporary is zeroed on entry and released at the end of the statement unless a
    // holder takes it over through Keep.
    const MIR_op_t array = builder.Reg(builder.NewOwnedTemp());
    // The operands are the routine, the register for its result, then the arguments: method table,
    // count and element size. The table's address is written into the code as a constant, so cls
    // must outlive that code.
    builder.EmitCall(builder.session.Prototype("protoppll", MIR_T_P, {MIR_T_P, MIR_T_I64, MIR_T_I64}),
                     {MIR_new_ref_op(builder.context, builder.session.Import("ScriptArrayNew")), array,
                      builder.Int(reinterpret_cast<int64_t>(ArrayClassTable(cls))), count,
                      builder.Int(ElementSize(cls.elementType))});
    return array;
}

} // namespace

namespace {

// A StringVarNode member names a property, such as Len, and is left to IsArrayProperty.
bool IsArrayIndexing(const IndexNode& access) {
    const INode* resolved = access.resolved;
    return resolved && resolved->nodeKind == NodeKind::ClassDef &&
           static_cast<const ClassDef*>(resolved)->isArrayClass && access.member &&
           access.member->nodeKind != NodeKind::StringVarNode;
}

// Reads access.member without a test, so both callers ask IsArrayIndexing first. A key whose type
// is unknown counts as no range and makes the access an element access.
bool HasRangeKey(const IndexNode& access) {
    const bpType* key = access.member->GetType();
    return key && key->kind == TypeKind::Range;
}

} // namespace

bool IsArrayElementAccess(const IndexNode& access) {
    return IsArrayIndexing(access) && !HasRangeKey(access);
}

bool IsArraySlice(const IndexNode& access) {
    return IsArrayIndexing(access) && HasRangeKey(access);
}

bool GenerateArraySlice(CodeBuilder& builder, IndexNode& access) {
    if (!GenerateIntoRegister(builder, *access.object, nullptr)) return false;
    // Copied out because generating the range overwrites builder.result.
    const MIR_op_t array = builder.result;
    if (!GenerateIntoRegister(builder, *access.member, nullptr)) return false;
    const MIR_op_t range = builder.result;
    const MIR_op_t made = builder.Reg(builder.NewOwnedTemp());
    builder.EmitCall(
        builder.session.Prototype("protoppp", MIR_T_P, {MIR_T_P, MIR_T_P}),
        {MIR_new_ref_op(builder.context, builder.session.Import("ArrayRange")), made, array, range});
    builder.result = made;
    return true;
}

bool IsArrayProperty(const IndexNode& access) {
    const INode* resolved = access.resolved;
    if (!resolved || resolved->nodeKind != NodeKind::ClassDef ||
        !static_cast<const ClassDef*>(resolved)->isArrayClass || !access.member ||
        access.member->nodeKind != NodeKind::StringVarNode)
        return false;
    const std::string name = GetSymbolName(static_cast<const StringVarNode&>(*access.member).symbol);
    return name == "Len" || name == "IntPtr";
}

bool GenerateNewArray(CodeBuilder& builder, NewNode& made) {
    ClassDef& cls = *made.type.classDef;
    // Exactly one argument, the length, is accepted. made.type.classDef has been dereferenced by
    // now, so the caller must pass a node whose class is resolved.
    if (!IsSupportedElement(cls.elementType) || made.args.size() != 1 || !made.args[0])
        return builder.Fail(made, "array of this type not supported yet");
    if (!GenerateIntoRegister(builder, *made.args[0], &IntType)) return false;
    const MIR_op_t array = EmitNewArray(builder, cls, builder.result);
    // Elements of other types keep the zeroes the runtime gave them.
    if (IsStructValue(cls.elementType) && !ConstructElements(builder, made, array, cls.elementType))
        return false;
    // Set again, since constructing the elements may have left another value there.
    builder.result = array;
    return true;
}

bool GenerateArrayLiteral(CodeBuilder& builder, ArrayConstructor& literal) {
    ClassDef* cls = literal.type.classDef;
    if (!cls || !cls->isArrayClass || !IsSupportedElement(cls->elementType))
        return builder.Fail(literal, "array of this type not supported yet");
    // The array exists before its items are evaluated. As an owned temporary it is copied to its
    // home in the frame at the calls the items make, so a failing item still leaves it on record.
    const MIR_op_t array =
        EmitNewArray(builder, *cls, builder.Int(static_cast<int64_t>(literal.items.size())));
    const bpType& element = cls->elementType;
    const MIR_type_t memoryType = MirTypeOf(element.kind, false);
    for (size_t i = 0; i < literal.items.size(); ++i) {
        if (IsInlineValue(element)) { // copied into the zeroed element
            const MIR_reg_t at = builder.NewTemp(MIR_T_I64, "element");
            builder.Emit(MIR_ADD, builder.Reg(at), array,
                         builder.Int(ArrayElementsOffset + static_cast<int64_t>(i) * ElementSize(element)));
            if (!literal.items[i]) return false;
            // Both stores take the element's address and the item's node, and so generate the item
            // themselves instead of receiving it in a register.
            const bool stored =
                IsStructValue(element)
                    ? GenerateStructStore(builder, *element.classDef, builder.Reg(at), *literal.items[i])
                    : GenerateStringStore(builder, builder.Reg(at), *literal.items[i]);
            if (!stored) return false;
            continue;
        }
        if (!literal.items[i] || !GenerateIntoRegister(builder, *literal.items[i], &element)) return false;
        // The array needs one reference of its own: an owned temporary hands its reference over,
        // and for other values the count is raised.
        if (IsCountedType(element)) builder.Keep(builder.result, false);
        // The position is known while generating, so no range check is emitted: item 2 of 4-byte
        // elements goes to 24 + 2 * 4 = 32.
        const int64_t at = ArrayElementsOffset + static_cast<int64_t>(i) * ElementSize(element);
        // The register is 64 bits wide even for a bool; memoryType narrows the store, to one byte
        // in that case, so that the neighbouring elements stay intact.
        builder.Emit(MoveFor(MirRegTypeOf(element.kind, false)),
                     MIR_new_mem_op(builder.context, memoryType, at, array.u.reg, 0, 1), builder.result);
    }
    builder.result = array;
    return true;
}

// Expects an access that passed IsArrayElementAccess, as resolved is used unchecked. The array is
// evaluated and checked for null before the index is evaluated, so a null array fails before any
// side effect of the index.
bool GenerateElementPlace(CodeBuilder& builder, IndexNode& access, Place& place) {
    const auto& cls = static_cast<const ClassDef&>(*access.resolved);
    if (!IsSupportedElement(cls.elementType))
        return builder.Fail(access, "array of this type not supported yet");
    if (!GenerateIntoRegister(builder, *access.object, nullptr)) return false;
    const MIR_op_t array = builder.result;
    EmitNullCheck(builder, array);
    if (!GenerateIntoRegister(builder, *access.member, &IntType)) return false;
    // With a length of 3 the indexes 0 to 2 pass and 3 fails. The length is read from memory at
    // each access.
    const MIR_op_t index = builder.result;
    // Unsigned, so that a negative index fails too.
    builder.EmitFailureBranch(MIR_UBGE, index,
                              MIR_new_mem_op(builder.context, MIR_T_I64, ArrayCountOffset, array.u.reg, 0, 1),
                              builder.session.Prototype("proto_", MIR_T_UNDEF, {}),
                              {MIR_new_ref_op(builder.context, builder.session.Import("rangecheck_fail"))});
    const bpType& element = cls.elementType;
    if (IsInlineValue(element)) { // wider than an address scale: the element's address computed
        // ElementBase and not ElementAddress: the operand below already adds ArrayElementsOffset,
        // which would otherwise count twice.
        const MIR_reg_t at = ElementBase(builder, array, index, element);
        place.op = MIR_new_mem_op(builder.context, MIR_T_P, ArrayElementsOffset, at, 0, 1);
        place.kind = element.kind;
        place.isMemory = true;
        return true;
    }
    // The size serves as the scale, which must be 1, 2, 4 or 8. Index 3 of 4-byte elements
    // addresses array + 24 + 3 * 4 = array + 36.
    place.op = MIR_new_mem_op(builder.context, MirTypeOf(element.kind, false), ArrayElementsOffset,
                              array.u.reg, index.u.reg, static_cast<uint8_t>(ElementSize(element)));
    // A reference is presented as a plain 64-bit value; no count is changed here.
    place.kind = IsCountedType(element) ? TypeKind::Long : element.kind;
    place.isMemory = true;
    return true;
}

// Len is the element count; IntPtr the address of the first element (valid while the array lives).
bool GenerateArrayProperty(CodeBuilder& builder, IndexNode& access) {
    if (!GenerateIntoRegister(builder, *access.object, nullptr)) return false;
    EmitNullCheck(builder, builder.result);
    const MIR_reg_t value = builder.NewTemp(MIR_T_I64, "arrayprop");
    // The property is told apart by the type of the access and not by its name: IntPtr gives the
    // address, anything else the length.
    if (access.type.kind == TypeKind::IntPtr)
        builder.Emit(MIR_ADD, builder.Reg(value), builder.result, builder.Int(ArrayElementsOffset));
    else
        builder.Emit(
            MIR_MOV, builder.Reg(value),
            MIR_new_mem_op(builder.context, MIR_T_I64, ArrayCountOffset, builder.result.u.reg, 0, 1));
    builder.result = builder.Reg(value);
    return true;
}
