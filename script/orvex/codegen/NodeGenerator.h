// Generation of the nodes of a checked function body into the builder's function. Each returns
// false after setting the builder's error when a node cannot be generated.
#pragma once

#include "script/orvex/compiler/bpType.h"
#include "script/orvex/jit/Mir.h"

#include <vector>

class ClassDef;
class CodeBuilder;
class FunctionCallNode;
class VarNode;
class FunctionDef;
class INode;
class ArrayConstructor;
class MapConstructor;
class FunctionNode;
class FieldDef;
class ForeachNode;
class IFunctionDef;
class AsNode;
class IndexNode;
class IsNode;
class OptNode;
class TernaryNode;
class NewNode;
class StringNode;
class RangeNode;
class VariableDef;

// Leaves the value in builder.result, converted to the expected type when one is given.
bool GenerateExpression(CodeBuilder& builder, INode& node, const bpType* expected);
// The value of an expression in a register of its type.
bool GenerateIntoRegister(CodeBuilder& builder, INode& node, const bpType* expected);
// Jumps to the label when the condition's value equals jumpWhen, falls through otherwise.
bool GenerateBranch(CodeBuilder& builder, INode& node, MIR_label_t label, bool jumpWhen);
bool GenerateStatement(CodeBuilder& builder, INode& node);
// foreach over a class's enumerator (GetEnumerator, MoveNext, Current) or indexer (Len, Index).
bool GenerateProtocolForeach(CodeBuilder& builder, ForeachNode& loop);
// The body of a loop: break and continue reach its labels, releasing what the body holds.
bool GenerateLoopBody(CodeBuilder& builder, INode& loop, INode* body, MIR_label_t breakLabel,
                      MIR_label_t continueLabel);
// The call of a built-in operation that is emitted inline (its native address is an intrinsic
// code); the receiver is the operand written before the operator, or null.
bool GenerateIntrinsicCall(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function,
                           INode* receiver);
// The compare-and-branch that jumps when a built-in comparison's result is jumpWhen; MIR_INSN_BOUND
// when the operation is no comparison or a float comparison's negation has no single branch.
MIR_insn_code_t ComparisonBranch(const FunctionDef& function, bool jumpWhen);
// Both operands of the comparison, then the branch to label.
bool GenerateComparisonBranch(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function,
                              INode* receiver, MIR_insn_code_t branch, MIR_label_t label);

// A place a value can be stored into and read from: a local's register or a static cell.
struct Place {
    MIR_op_t op{};
    TypeKind kind = TypeKind::Void;
    bool isMemory = false;
    bool weak = false; // a weak reference: read as null once its object was destroyed
};
bool FindPlace(CodeBuilder& builder, INode& node, Place& place);
// Kinds whose values live in registers (not strings, structs or ranges, which are used by address).
bool IsRegisterKind(TypeKind kind);
// A local passed to a ref parameter of a register kind: its frame cell, read back after the call.
struct WriteBack {
    MIR_reg_t cell;
    Place local;
};
// One argument for a parameter of type want (may be null): a ref parameter of a register kind
// gets the address of the argument's place.
bool GenerateCallArgument(CodeBuilder& builder, INode& arg, const bpType* want, std::vector<WriteBack>& writeBacks);
void EmitWriteBacks(CodeBuilder& builder, const std::vector<WriteBack>& writeBacks);
void ReadPlace(CodeBuilder& builder, const Place& place);
void WritePlace(CodeBuilder& builder, const Place& place); // stores builder.result
// Instead of storing: where the place is a register the value just computed may be computed into
// (CodeBuilder::ComputeResultInto), it is, and true.
bool ComputeIntoPlace(CodeBuilder& builder, const Place& place);
// The result in a new register of the kind's register type.
void ResultToRegister(CodeBuilder& builder, TypeKind kind);
MIR_insn_code_t MoveFor(MIR_type_t type);
bool IsIntrinsic(const FunctionDef& function);

// Objects: class references, arrays and closures are held by counted pointers.
bool IsCountedType(const bpType& type);
// Fails the script call with "nullcheck fail" when the value is null (never for the receiver).
void EmitNullCheck(CodeBuilder& builder, MIR_op_t value);
// C.f(...): the member is taken from the class, not from a value. The checker counts the value a
// member is called on among its arguments, so a method called so takes its first argument as the
// receiver, and a static member called on a value takes that value as its first argument.
bool IsCalledThroughClass(const INode& call);
// A call of a script function: through the method table for a virtual method, else by link name;
// the receiver (the expression before the name, else this) first for a method.
bool GenerateMethodCall(CodeBuilder& builder, FunctionCallNode& call, FunctionDef& function, INode* receiver);
// A call of the function with the given arguments (the receiver first for a method; through the
// method table at tableSlot when it is positive, or when the method is virtual).
bool GenerateFunctionCall(CodeBuilder& builder, const INode& at, FunctionDef& function, INode* receiver,
                          const std::vector<INode*>& given, int32_t tableSlot);
// A call with the arguments in registers (the receiver first for a method).
bool EmitFunctionCall(CodeBuilder& builder, const FunctionDef& function, const std::vector<MIR_op_t>& args,
                      int32_t tableSlot);
// The getter of an instance property called on the object; false for a native property.
bool EmitPropertyRead(CodeBuilder& builder, const FieldDef& property, MIR_op_t object);
// A property read (value null) or written through its accessor; a virtual one through the method table.
bool GeneratePropertyAccess(CodeBuilder& builder, IndexNode& access, FieldDef& property, INode* value);
// A call through the interface part's method table (the receiver an interface reference).
bool GenerateInterfaceCall(CodeBuilder& builder, FunctionCallNode& call, IFunctionDef& method,
                           INode* receiver);
// A class reference converted to an interface it implements: the interface part (null stays null).
void ConvertToInterface(CodeBuilder& builder, const bpType& from, const bpType& to);
// A new object of the class made by the constructor chosen for the arguments, an owned temporary.
bool GenerateConstruction(CodeBuilder& builder, const INode& at, ClassDef& cls, const std::vector<INode*>& given);
// new C(args): the allocating constructor's new object, an owned temporary.
bool GenerateNewObject(CodeBuilder& builder, NewNode& made);
// The place of an instance field of the object the access is made on, checked for null.
bool GenerateFieldAddress(CodeBuilder& builder, IndexNode& access, const VariableDef& field, Place& place);
// Stores a reference: the new value counted (or taken over), the old one released.
bool GenerateReferenceStore(CodeBuilder& builder, const Place& place, INode& value, const bpType& type,
                            bool weak);
// The value of a weak reference in a register: null when no strong reference is left.
void ReadWeakReference(CodeBuilder& builder, MIR_op_t reference);
// The holder (a register or memory) takes the fresh reference and gives up the one it held.
void ReplaceReference(CodeBuilder& builder, MIR_op_t holder, MIR_op_t fresh, bool weak);
// A field at the offset from the object (a new object's, or a static cell) set to its initial
// value, or to zero.
bool InitializeField(CodeBuilder& builder, MIR_reg_t object, VariableDef& field, const bpType& type,
                     int32_t offset);

// Arrays: element accesses a[i], ranges a[r] and the length a.Len of an array class.
bool IsArrayElementAccess(const IndexNode& access);
bool IsArraySlice(const IndexNode& access);
// A new array with the range's elements, through the runtime's ArrayRange.
bool GenerateArraySlice(CodeBuilder& builder, IndexNode& access);
// Len and IntPtr of an array.
bool IsArrayProperty(const IndexNode& access);
bool GenerateNewArray(CodeBuilder& builder, NewNode& made);
bool GenerateArrayLiteral(CodeBuilder& builder, ArrayConstructor& literal);
// [k : v, ...]: a new map, each pair stored through its Newindex in order; an owned temporary.
bool GenerateMapLiteral(CodeBuilder& builder, MapConstructor& literal);
// The element's place after the null check of the array and the range check of the index.
bool GenerateElementPlace(CodeBuilder& builder, IndexNode& access, Place& place);
bool GenerateArrayProperty(CodeBuilder& builder, IndexNode& access);

// x is T (with an optional pattern variable) and x as T: the object's part of that type, or null.
bool GenerateTypeTest(CodeBuilder& builder, IsNode& test);
bool GenerateConversion(CodeBuilder& builder, AsNode& conversion);
// c ? a : b and a ?? b over references: the chosen reference, owned by the statement.
bool GenerateReferenceTernary(CodeBuilder& builder, TernaryNode& ternary, const bpType& type);
bool GenerateNullCoalescing(CodeBuilder& builder, OptNode& choice, const bpType* expected);

// A call whose result (an owned temporary when counted) comes from the target.
// A string result goes to a new statement slot whose address is passed after the receivers.
bool EmitScriptCall(CodeBuilder& builder, const bpType& returnType, MIR_item_t proto, MIR_op_t target,
                    const std::vector<MIR_op_t>& args, size_t receivers);
// The entry at the slot of the method table the object (or its interface part) points at.
// firstLoad, when given, receives the first of its two loads.
MIR_op_t TableEntry(CodeBuilder& builder, MIR_op_t object, int32_t slot, MIR_insn_t* firstLoad = nullptr);
// Function literals as values (a closure object, or a plain function's address), an inline
// literal called directly, and calls of function values (closures through Call).
bool GenerateFunctionLiteral(CodeBuilder& builder, FunctionNode& literal);
bool GenerateLiteralCall(CodeBuilder& builder, FunctionCallNode& call, FunctionNode& literal);
bool GenerateFunctionValueCall(CodeBuilder& builder, FunctionCallNode& call, const bpType& type);

// Strings: values in memory, held in registers by address. A string expression's result is the
// address of a variable's, field's or literal's value, or of a statement-owned string slot.
bool IsStringValue(const bpType& type);
// Results of this type come back through a hidden address after the receiver.
bool ReturnsInMemory(const bpType& type);
bool GenerateStringLiteral(CodeBuilder& builder, StringNode& literal);
// A narrow literal without interpolated parts; its bytes can be appended as they stand.
bool IsPlainLiteral(const INode& node);
// Appends such a literal's bytes to the string at the address, without a string made for them.
void EmitLiteralAppend(CodeBuilder& builder, MIR_op_t address, const StringNode& literal);
// A local string variable in a slot of its scope, copied from its initial value.
bool GenerateStringVarDef(CodeBuilder& builder, INode& definition, INode* init);
// The value copied into the string at the address; the result is the address.
bool GenerateStringStore(CodeBuilder& builder, MIR_op_t address, INode& value);
void EmitStringAssign(CodeBuilder& builder, MIR_op_t address, MIR_op_t value);
// Whether the two strings hold the same bytes, in a new temporary.
MIR_op_t EmitStringEquality(CodeBuilder& builder, MIR_op_t a, MIR_op_t b);
bool GenerateStringTernary(CodeBuilder& builder, TernaryNode& ternary);
// The address of the value a memory place holds.
MIR_op_t PlaceAddress(CodeBuilder& builder, const Place& place);
// A string field (or static cell) at the offset from the object: empty, then its initial value.
bool InitializeStringField(CodeBuilder& builder, MIR_reg_t object, INode* init, int32_t offset);
// A range field at the offset: the empty range, then its initial value.
bool InitializeRangeField(CodeBuilder& builder, MIR_reg_t object, INode* init, int32_t offset);
void EmitStringFieldCleanUp(CodeBuilder& builder, MIR_reg_t object, int32_t offset);

// Calls of the library's natives: the receiver first, the hidden string result next, then the
// arguments and a bound number last; calls of the free natives among the built-in globals; and
// reads and writes of native properties.
bool GenerateNativeCall(CodeBuilder& builder, const INode& at, const FunctionDef& function, INode* receiver,
                        const std::vector<INode*>& given);
bool GenerateNativePropertyRead(CodeBuilder& builder, IndexNode& access, const FieldDef& property);
bool GenerateGlobalCall(CodeBuilder& builder, FunctionCallNode& call, const VarNode& callee);
bool GenerateNativePropertyWrite(CodeBuilder& builder, IndexNode& access, const FieldDef& property,
                                 INode& value);

// Structs: values in memory, held in registers by address, copied through their Clone.
bool IsStructValue(const bpType& type);
// Strings and structs: held in memory, results through a hidden address.
bool IsInlineValue(const bpType& type);
bool EmitStructCopy(CodeBuilder& builder, const ClassDef& cls, MIR_op_t destination, MIR_op_t source);
// The value copied into the struct at the address; the result is the address.
bool GenerateStructStore(CodeBuilder& builder, const ClassDef& cls, MIR_op_t address, INode& value);
// A constructor of the struct chosen for the arguments run on the (zero) value at the address.
bool EmitStructConstruction(CodeBuilder& builder, const INode& at, const ClassDef& cls, MIR_op_t address,
                            const std::vector<INode*>& given);
// S(args) { member = value }: a new value in a statement slot.
bool GenerateNewStruct(CodeBuilder& builder, NewNode& made);
// A local struct in a slot of its scope: copied from its initial value, else constructed.
bool GenerateStructVarDef(CodeBuilder& builder, INode& definition, const ClassDef& cls, INode* init);
// A struct field (or static cell) at the offset from the object: its initial value, else constructed.
bool InitializeStructField(CodeBuilder& builder, MIR_reg_t object, VariableDef& field, const ClassDef& cls,
                           int32_t offset);
void EmitStructFieldRelease(CodeBuilder& builder, MIR_reg_t object, const ClassDef& cls, int32_t offset);
bool GenerateStructTernary(CodeBuilder& builder, TernaryNode& ternary, const ClassDef& cls);
// The field-wise copy of a struct's generated Clone.
bool GenerateStructCloneBody(CodeBuilder& builder, const ClassDef& cls);

// A range as a value: {from, to, kind} as 32-bit words in a statement slot (kind 0 "...", 1 "..<",
// 2 "..>"; an omitted bound is -2147483648); the result is the slot's address.
bool GenerateRangeValue(CodeBuilder& builder, RangeNode& range);
// A range variable: 16 bytes of the frame, its register their address; without a value the
// range 0...0 with stride 1.
bool GenerateRangeVarDef(CodeBuilder& builder, INode& definition, INode* init);
// The 16 bytes of the range value copied into the one at destination.
bool GenerateRangeStore(CodeBuilder& builder, MIR_op_t destination, INode& value);
