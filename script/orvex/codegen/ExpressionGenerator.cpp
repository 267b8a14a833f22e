// Expressions: literals, locals, static fields, calls of script functions and of inline
// operations, assignments and the conditional operator. Values of 32-bit kinds are held
// sign-extended in 64-bit registers; bools as 0 or 1.
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/CodegenContext.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"

// Every type but float and double takes the integer move. For a narrower value in memory the
// operand's own type gives the width, so the same move serves for loads and stores of each size.
MIR_insn_code_t MoveFor(MIR_type_t type) {
    return type == MIR_T_F ? MIR_FMOV : type == MIR_T_D ? MIR_DMOV : MIR_MOV;
}

// A result can be an immediate (a literal 5 is one), which cannot serve as the base of a memory
// operand. The kind has to be that of the result as it stands now, before any conversion, since it
// picks both the register type and the move.
void ResultToRegister(CodeBuilder& builder, TypeKind kind) {
    if (builder.result.mode == MIR_OP_REG) return;
    const MIR_type_t type = MirRegTypeOf(kind, false);
    const MIR_reg_t reg = builder.NewTemp(type, "tmp");
    builder.Emit(MoveFor(type), builder.Reg(reg), builder.result);
    builder.result = builder.Reg(reg);
}

namespace {

// A node without a type counts as void, so callers can read the kind without a null test. The
// reference points into the node and lasts no longer than the node's type does.
const bpType& TypeOf(const INode& node) {
    const bpType* type = node.GetType();
    return type ? *type : VoidType;
}

// Bool, Char and Enum count as numeric because they are held as integers. IntPtr does not, so code
// that accepts it, as GenerateStore does, has to name it separately.
bool IsNumericKind(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Byte:
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum:
    case TypeKind::Long:
    case TypeKind::Float:
    case TypeKind::Double:
        return true;
    default:
        return false;
    }
}

// Numeric conversions between the kinds the language converts implicitly or by construction.
void Convert(CodeBuilder& builder, TypeKind from, TypeKind to) {
    // References, strings and structs leave here with their result untouched; GenerateExpression
    // relies on that when it calls this for whatever type a node has.
    if (from == to || !IsNumericKind(from) || !IsNumericKind(to)) return;
    const bool fromFloat = from == TypeKind::Float, fromDouble = from == TypeKind::Double;
    const bool toFloat = to == TypeKind::Float, toDouble = to == TypeKind::Double;
    MIR_insn_code_t code;
    if (fromFloat)
        code = toDouble ? MIR_F2D : MIR_F2I;
    else if (fromDouble)
        code = toFloat ? MIR_D2F : MIR_D2I;
    else if (toFloat)
        code = MIR_I2F;
    else if (toDouble)
        code = MIR_I2D;
    else if (to == TypeKind::Long)
        return; // 32-bit values are held sign-extended already
    else if (from == TypeKind::Long || fromFloat || fromDouble)
        code = MIR_EXT32;
    else
        return;
    // The source is put into a register by its old kind and the converted value gets a new one.
    // The result may be a local's own register (see ReadPlace), and converting in place would
    // change the variable. Example: Float 2.9 to Int runs F2I into "cast", giving 2, then EXT32 on
    // "cast" itself.
    ResultToRegister(builder, from);
    const MIR_reg_t reg = builder.NewTemp(MirRegTypeOf(to, false), "cast");
    builder.Emit(code, builder.Reg(reg), builder.result);
    builder.result = builder.Reg(reg);
    // A real truncated to a 32-bit kind is held sign-extended; a real made wider stays a real.
    if ((fromFloat || fromDouble) && !toFloat && !toDouble && to != TypeKind::Long)
        builder.Emit(MIR_EXT32, builder.result, builder.result);
}

bool GenerateLiteral(CodeBuilder& builder, INode& node, const bpType* expected) {
    MIR_context_t ctx = builder.context;
    switch (node.nodeKind) {
    case NodeKind::IntNode: {
        const auto& literal = static_cast<IntNode&>(node);
        // An integer literal is emitted in the wanted type at once: 3 where a Double is expected
        // becomes the immediate 3.0 and needs no conversion instruction. GenerateExpression
        // therefore leaves out Convert for an IntNode; running it as well would treat the double
        // as an integer.
        const TypeKind want = expected ? expected->kind : TypeKind::Int;
        if (literal.asFloat || want == TypeKind::Float)
            builder.result = MIR_new_float_op(ctx, static_cast<float>(literal.value));
        else if (want == TypeKind::Double)
            builder.result = MIR_new_double_op(ctx, literal.value);
        else
            builder.result = builder.Int(literal.value);
        return true;
    }
    case NodeKind::Int64Node:
        builder.result = builder.Int(static_cast<Int64Node&>(node).value);
        return true;
    case NodeKind::FloatNode:
        builder.result = MIR_new_float_op(ctx, static_cast<FloatNode&>(node).value);
        return true;
    case NodeKind::DoubleNode:
        builder.result = MIR_new_double_op(ctx, static_cast<DoubleNode&>(node).value);
        return true;
    case NodeKind::BoolNode:
        builder.result = builder.Int(static_cast<BoolNode&>(node).value ? 1 : 0);
        return true;
    case NodeKind::CharNode:
        builder.result = builder.Int(static_cast<CharNode&>(node).value);
        return true;
    case NodeKind::NullNode:
        // Null is the integer 0, whatever reference type is expected.
        builder.result = builder.Int(0);
        return true;
    default:
        return builder.Fail(node, "not a literal");
    }
}

// Where a local lives: a parameter by index, a definition or loop variable by its node.
MIR_reg_t LocalRegister(CodeBuilder& builder, const VarNode& name) {
    // A name bound to a declaration is looked up there alone: when it has no register yet the
    // answer is 0, and the parameter index is not tried instead. The same holds for localOwner
    // below.
    if (name.declaration) {
        auto it = builder.variables.find(name.declaration);
        return it == builder.variables.end() ? 0 : it->second;
    }
    if (name.localOwner) {
        auto it = builder.variables.find(name.localOwner);
        return it == builder.variables.end() ? 0 : it->second;
    }
    // Index 0 is the receiver in a function that has one, since parameterRegisters starts with it.
    // A negative or too large index gives 0, which FindPlace turns into a failure.
    if (name.localIndex >= 0 && static_cast<size_t>(name.localIndex) < builder.parameterRegisters.size())
        return builder.parameterRegisters[name.localIndex];
    return 0;
}

// A static member variable's address in a register.
MIR_reg_t StaticAddress(CodeBuilder& builder, const VariableDef& variable) {
    // Reported before the cell is used, so that the class joins the work list of the compilation
    // under way.
    CodegenContext::NoteStaticAccess(variable);
    const MIR_reg_t reg = builder.NewTemp(MIR_T_I64, "static");
    // The address goes into the code as a constant, so the variable's storage must stay where it
    // is for as long as the code can run.
    builder.Emit(MIR_MOV, builder.Reg(reg), builder.Int(reinterpret_cast<int64_t>(variable.staticAddress)));
    return reg;
}

// Emits the address load at the point of the call and returns an operand based on that register,
// so the operand is of use only to code that follows. The variable's type is read without a null
// test.
MIR_op_t StaticCell(CodeBuilder& builder, const VariableDef& variable) {
    const bpType& type = *variable.GetType();
    return MIR_new_mem_op(builder.context, MirTypeOf(type.kind, false), 0, StaticAddress(builder, variable),
                          0, 1);
}

// A built-in global that is a value (the game object, say) lives in the cell its entry points at.
bool IsGlobalValue(const VarNode& name) {
    // A global of function pointer type is left out because its entry is the target that
    // GenerateCall hands to GenerateGlobalCall, not a cell to load from.
    return name.global && name.global->entry && name.type.kind != TypeKind::FuncPtr;
}

MIR_op_t GlobalCell(CodeBuilder& builder, const VarNode& name) {
    const MIR_reg_t reg = builder.NewTemp(MIR_T_I64, "global");
    builder.Emit(MIR_MOV, builder.Reg(reg), builder.Int(reinterpret_cast<int64_t>(name.global->entry)));
    return MIR_new_mem_op(builder.context, MirTypeOf(name.type.kind, false), 0, reg, 0, 1);
}

const VariableDef* StaticVariable(const INode& node) {
    if (node.nodeKind != NodeKind::IndexNode) return nullptr;
    const INode* resolved = static_cast<const IndexNode&>(node).resolved;
    if (!resolved || resolved->nodeKind != NodeKind::VariableDef) return nullptr;
    const auto* variable = static_cast<const VariableDef*>(resolved);
    // A static variable that has no address yet gives null as well, and since InstanceField
    // refuses static ones, the access then finds no place at all.
    return variable->isStatic && variable->staticAddress ? variable : nullptr;
}

const VariableDef* InstanceField(const INode& node) {
    if (node.nodeKind != NodeKind::IndexNode) return nullptr;
    const auto& access = static_cast<const IndexNode&>(node);
    const INode* resolved = access.resolved;
    if (!resolved || resolved->nodeKind != NodeKind::VariableDef || !access.object) return nullptr;
    const auto* variable = static_cast<const VariableDef*>(resolved);
    // A field needs a slot and a type before an address can be worked out; a negative slot means
    // that it has none.
    return variable->isStatic || variable->slot < 0 || !variable->GetType() ? nullptr : variable;
}

// A static script function named as a function pointer value: its code's address.
const FunctionDef* StaticFunctionValue(const IndexNode& access) {
    const INode* resolved = access.resolved;
    if (resolved && resolved->nodeKind == NodeKind::OverloadNode)
        resolved = static_cast<const OverloadNode*>(resolved)->chosen;
    // The chosen overload can be null, so this test follows the step through the OverloadNode. The
    // access must also be typed as a function pointer.
    if (!resolved || resolved->nodeKind != NodeKind::FunctionDef || TypeOf(access).kind != TypeKind::FuncPtr)
        return nullptr;
    const auto* function = static_cast<const FunctionDef*>(resolved);
    // An instance function would need a receiver, which a bare address cannot carry; native and
    // template functions are refused too. GenerateMember reports each of them as unsupported.
    return function->isStatic && !function->nativeAddress && function->templateParams.empty() ? function : nullptr;
}

FieldDef* PropertyOf(IndexNode& access) {
    INode* resolved = access.resolved;
    return resolved && resolved->nodeKind == NodeKind::FieldDef ? static_cast<FieldDef*>(resolved) : nullptr;
}

bool GenerateUnconverted(CodeBuilder& builder, INode& node, const bpType* expected);

bool GenerateName(CodeBuilder& builder, VarNode& name, const bpType* expected) {
    // The caller converts the value once, for the name and its replacement alike.
    if (name.replacement) return GenerateUnconverted(builder, *name.replacement, expected);
    // Local definitions and the variables that "is" and "as" introduce have a value. A name
    // declared by anything else, such as a function, is refused here before a register is looked
    // for. A name without a declaration passes, as FindPlace can still resolve it to a global, a
    // loop variable or a parameter.
    if (name.declaration && name.declaration->nodeKind != NodeKind::VarDefNode &&
        name.declaration->nodeKind != NodeKind::IsNode && name.declaration->nodeKind != NodeKind::AsNode)
        return builder.Fail(name, "name of no value");
    // Reads go through the same place lookup as stores do, so both agree on where a name lives.
    Place place;
    if (!FindPlace(builder, name, place)) return false;
    ReadPlace(builder, place);
    return true;
}

// a[i] through the class's Index (a read) or Newindex (a store of value) member.
FunctionDef* IndexerFunction(IndexNode& access) {
    // Null means that the access is not an indexer call, and callers go on to the next
    // possibility.
    if (access.memberByName || !access.member || !access.resolved) return nullptr;
    if (access.resolved->nodeKind == NodeKind::OverloadNode)
        return static_cast<OverloadNode*>(access.resolved)->chosen;
    return access.resolved->nodeKind == NodeKind::FunctionDef ? static_cast<FunctionDef*>(access.resolved)
                                                              : nullptr;
}

bool GenerateIndexerCall(CodeBuilder& builder, IndexNode& access, FunctionDef& function, INode* value) {
    // The index comes first and the stored value, if there is one, second: a[2] = 7 passes 2, then
    // 7. The vector borrows the nodes; the tree keeps owning them.
    std::vector<INode*> given{access.member.get()};
    if (value) given.push_back(value);
    if (function.nativeAddress)
        return GenerateNativeCall(builder, access, function, access.object.get(), given);
    return GenerateFunctionCall(builder, access, function, access.object.get(), given, -1);
}

// The place an indexer's reference ("Refindex") points at: stores and compound assignments write
// through it.
bool GenerateReferencePlace(CodeBuilder& builder, IndexNode& access, FunctionDef& indexer, Place& place) {
    if (!GenerateIndexerCall(builder, access, indexer, nullptr)) return false;
    // The call returned the element's address, and a memory operand needs it in a register as its
    // base.
    ResultToRegister(builder, TypeKind::IntPtr);
    // Works on a copy of the return type with the reference taken off: the place describes the
    // element, not the pointer to it.
    bpType element = indexer.returnType;
    element.isRef = false;
    const MIR_type_t memory = IsInlineValue(element) ? MIR_T_P : MirTypeOf(element.kind, false);
    place.op = MIR_new_mem_op(builder.context, memory, 0, builder.result.u.reg, 0, 1);
    // A counted reference is described as Long, so that ReadPlace and WritePlace move its pointer
    // as a plain 64-bit integer. FindPlace does the same for globals, statics and ref parameters.
    place.kind = IsCountedType(element) ? TypeKind::Long : element.kind;
    place.isMemory = true;
    return true;
}

bool GenerateMember(CodeBuilder& builder, IndexNode& access) {
    if (const VariableDef* variable = StaticVariable(access)) {
        Place place{StaticCell(builder, *variable), variable->GetType()->kind, true};
        ReadPlace(builder, place);
        return true;
    }
    // The constant is generated without an expected type, so it stays an integer; a conversion, if
    // one is wanted, is applied once by the caller.
    if (access.resolved && access.resolved->nodeKind == NodeKind::IntNode) // an enum constant
        return GenerateExpression(builder, *access.resolved, nullptr);
    if (const VariableDef* field = InstanceField(access)) {
        Place place;
        if (!GenerateFieldAddress(builder, access, *field, place)) return false;
        ReadPlace(builder, place);
        return true;
    }
    if (IsArraySlice(access)) return GenerateArraySlice(builder, access);
    if (IsArrayElementAccess(access)) {
        Place place;
        if (!GenerateElementPlace(builder, access, place)) return false;
        ReadPlace(builder, place);
        return true;
    }
    if (IsArrayProperty(access)) return GenerateArrayProperty(builder, access);
    // Reached after the array cases above, so this is an indexer that a class declares. The null
    // value marks a read, as it does for the property below.
    if (FunctionDef* indexer = IndexerFunction(access))
        return GenerateIndexerCall(builder, access, *indexer, nullptr);
    if (FieldDef* property = PropertyOf(access))
        return GeneratePropertyAccess(builder, access, *property, nullptr);
    if (const FunctionDef* function = StaticFunctionValue(access)) {
        const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "function");
        // The operand refers to the function's module item, not to a number, so the address may
        // still be unknown at this point and is filled in when the module is linked.
        builder.Emit(MIR_MOV, builder.Reg(address), MIR_new_ref_op(builder.context, FunctionReference(*function)));
        builder.result = builder.Reg(address);
        return true;
    }
    return builder.Fail(access, "member access not supported yet");
}

// Null means that the callee is not a function known at this point; GenerateCall then tries a
// global and after that a function value. A replaced name is followed to what replaced it, however
// long the chain.
FunctionDef* CalledFunction(INode& callee) {
    if (callee.nodeKind == NodeKind::VarNode && static_cast<VarNode&>(callee).replacement)
        return CalledFunction(*static_cast<VarNode&>(callee).replacement);
    INode* target = nullptr;
    if (callee.nodeKind == NodeKind::IndexNode)
        target = static_cast<IndexNode&>(callee).resolved;
    else if (callee.nodeKind == NodeKind::VarNode)
        target = static_cast<VarNode&>(callee).declaration;
    if (target && target->nodeKind == NodeKind::OverloadNode)
        return static_cast<OverloadNode*>(target)->chosen;
    if (target && target->nodeKind == NodeKind::FunctionDef) return static_cast<FunctionDef*>(target);
    return nullptr;
}

IFunctionDef* CalledInterfaceMethod(INode& callee) {
    if (callee.nodeKind == NodeKind::VarNode && static_cast<VarNode&>(callee).replacement)
        return CalledInterfaceMethod(*static_cast<VarNode&>(callee).replacement);
    if (callee.nodeKind != NodeKind::IndexNode) return nullptr;
    INode* target = static_cast<IndexNode&>(callee).resolved;
    return target && target->nodeKind == NodeKind::IFunctionDef ? static_cast<IFunctionDef*>(target)
                                                                : nullptr;
}

// The object a call is made on, or null when there is none: a bare name has no object, and in
// C.F() the object is the type C itself (TypeValue), which has no value to pass.
INode* Receiver(INode& callee) {
    if (callee.nodeKind == NodeKind::VarNode && static_cast<VarNode&>(callee).replacement)
        return Receiver(*static_cast<VarNode&>(callee).replacement);
    if (callee.nodeKind != NodeKind::IndexNode) return nullptr;
    INode* object = static_cast<IndexNode&>(callee).object.get();
    if (!object || TypeOf(*object).kind == TypeKind::TypeValue) return nullptr;
    return object;
}

bool GenerateCall(CodeBuilder& builder, FunctionCallNode& call) {
    if (call.constructorCall) {
        NewNode& made = *call.constructorCall;
        // Constructing a numeric kind from one argument is a conversion, not an allocation. The
        // argument is generated in its own type first, so that Convert sees the true source kind.
        if (IsNumericKind(made.type.kind) && made.args.size() == 1) {
            if (!GenerateExpression(builder, *made.args[0], nullptr)) return false;
            Convert(builder, TypeOf(*made.args[0]).kind, made.type.kind);
            return true;
        }
        if (made.type.kind == TypeKind::Char && made.args.empty()) { // char() is the code 0
            builder.result = builder.Int(0);
            return true;
        }
        return GenerateNewObject(builder, made);
    }
    if (!call.callee) return builder.Fail(call, "call without a target");
    if (call.callee->nodeKind == NodeKind::FunctionNode)
        return GenerateLiteralCall(builder, call, static_cast<FunctionNode&>(*call.callee));
    // Has to come before the lookup of a function: CalledFunction gives null for an interface
    // method, and the call would then be taken for one through a function value.
    if (IFunctionDef* method = CalledInterfaceMethod(*call.callee))
        return GenerateInterfaceCall(builder, call, *method, Receiver(*call.callee));
    FunctionDef* function = CalledFunction(*call.callee);
    if (!function && call.callee->nodeKind == NodeKind::VarNode) {
        const auto& name = static_cast<const VarNode&>(*call.callee);
        if (name.global && name.global->entry && name.type.kind == TypeKind::FuncPtr)
            return GenerateGlobalCall(builder, call, name);
    }
    // What is left is a callee whose value is a function pointer, so the call's shape comes from
    // the type alone.
    if (!function) return GenerateFunctionValueCall(builder, call, TypeOf(*call.callee));
    // nativeAddress can hold an operation's code instead of an address, as the values compared in
    // GenerateBranch show. Intrinsics are therefore picked out before the next test, which takes
    // any nonzero value for a native routine.
    if (IsIntrinsic(*function)) {
        return GenerateIntrinsicCall(builder, call, *function, Receiver(*call.callee));
    }
    if (function->nativeAddress) {
        std::vector<INode*> given;
        for (auto& arg : call.args)
            given.push_back(arg.get());
        return GenerateNativeCall(builder, call, *function, Receiver(*call.callee), given);
    }
    return GenerateMethodCall(builder, call, *function, Receiver(*call.callee));
}

bool GenerateStore(CodeBuilder& builder, INode& at, INode& targetNode, INode& valueNode);

// (c ? a : b) = v stores into the branch the condition selects: v is generated in each branch,
// each bracketed so that its temporaries end with it.
bool GenerateTernaryStore(CodeBuilder& builder, INode& at, TernaryNode& ternary, INode& valueNode) {
    if (!ternary.condition || !ternary.whenTrue || !ternary.whenFalse)
        return builder.Fail(at, "incomplete assignment");
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    // A false condition jumps to otherwise; a true one falls through into the code of whenTrue.
    // Although v is generated twice, one of the two copies runs.
    if (!GenerateBranch(builder, *ternary.condition, otherwise, false)) return false;
    for (INode* branch : {ternary.whenTrue.get(), ternary.whenFalse.get()}) {
        builder.BeginStatement();
        const bool stored = GenerateStore(builder, at, *branch, valueNode);
        // The statement is closed before the outcome is looked at, so the depth is balanced on
        // failure too. Its releases land inside the branch that made the temporaries, not after
        // the join, where the other path would run them as well.
        builder.EndStatement();
        if (!stored) return false;
        if (branch == ternary.whenTrue.get()) {
            builder.Emit(MIR_JMP, builder.LabelOp(done));
            builder.PlaceLabel(otherwise);
        }
    }
    builder.PlaceLabel(done);
    // The two paths leave their value in different registers, so no single operand is right after
    // the join, and the result is cleared.
    builder.result = MIR_op_t{};
    return true;
}

// The struct property an element or member store goes through (h.Pos.x = v, h.Pos[i] = v), or null.
FieldDef* StructPropertyUnder(IndexNode& access) {
    if (!access.object || access.object->nodeKind != NodeKind::IndexNode) return nullptr;
    // Only a field of the struct or an element through its indexer qualifies; other accesses are
    // left to the usual store paths.
    if (!InstanceField(access) && !IndexerFunction(access)) return nullptr;
    auto& read = static_cast<IndexNode&>(*access.object);
    FieldDef* property = PropertyOf(read);
    bpType held = TypeOf(read);
    held.isRef = false;
    // Without a setter there is nothing that could take the changed copy back, so null sends the
    // store down the usual paths.
    return property && IsStructValue(held) && (property->setter || property->nativeSetter) ? property : nullptr;
}

// The store goes into a copy of the property's value, which the setter then takes: stored into
// the getter's result alone, it was lost.
bool GenerateStoreThroughProperty(CodeBuilder& builder, INode& at, IndexNode& access, FieldDef& property,
                                  INode& valueNode) {
    auto& read = static_cast<IndexNode&>(*access.object);
    // For h.Pos.x = 5 the order is: call the getter, write 5 into x of the value it returned, then
    // pass that value to the setter.
    if (!GenerateIntoRegister(builder, read, nullptr)) return false;
    // The address of the getter's value is kept in a register of its own, because the store that
    // follows overwrites builder.result.
    const MIR_reg_t copy = builder.NewTemp(MIR_T_I64, "copy");
    builder.Emit(MIR_MOV, builder.Reg(copy), builder.result);
    auto local = std::make_unique<LocalNode>(read.span);
    // An index of -1 is the mark by which GenerateUnconverted returns constructedObject, set below
    // to the copy's address.
    local->index = -1;
    local->type = std::make_unique<bpType>(TypeOf(read));
    local->type->isRef = false;
    LocalNode& copyNode = *local;
    // The original object node moves into a local owner, which keeps the reference read valid
    // while the tree is altered.
    std::unique_ptr<INode> object = std::move(access.object);
    // With a LocalNode as the object, StructPropertyUnder gives null for this access, so the
    // GenerateStore below takes the plain path instead of coming back here without end.
    access.object = std::move(local);
    const MIR_op_t outer = builder.constructedObject;
    builder.constructedObject = builder.Reg(copy);
    // The setter call needs copyNode, which access.object owns by now, so it must finish before
    // the original object is put back and the LocalNode destroyed.
    const bool generated = GenerateStore(builder, at, access, valueNode) &&
                           GeneratePropertyAccess(builder, read, property, &copyNode);
    // Restored on failure too. The enclosing object initialiser still needs its own object, and
    // the tree has to be whole again because the same nodes can be generated more than once, as
    // GenerateTernaryStore does with its value.
    builder.constructedObject = outer;
    access.object = std::move(object);
    builder.result = MIR_op_t{};
    return generated;
}

bool GenerateStore(CodeBuilder& builder, INode& at, INode& targetNode, INode& valueNode) {
    INode* target = &targetNode;
    // A replaced name is followed first, since the node kinds tested below are those of the real
    // target.
    while (target->nodeKind == NodeKind::VarNode && static_cast<VarNode&>(*target).replacement)
        target = static_cast<VarNode&>(*target).replacement.get();
    if (target->nodeKind == NodeKind::TernaryNode)
        return GenerateTernaryStore(builder, at, static_cast<TernaryNode&>(*target), valueNode);
    // Must precede the indexer and field paths: they would match the same access and write into
    // the getter's result without calling the setter.
    if (target->nodeKind == NodeKind::IndexNode)
        if (FieldDef* property = StructPropertyUnder(static_cast<IndexNode&>(*target)))
            return GenerateStoreThroughProperty(builder, at, static_cast<IndexNode&>(*target), *property, valueNode);
    // An indexer that returns by value takes the new value as an argument. One that returns a
    // reference goes on and is written through the address that FindPlace gets from it.
    if (target->nodeKind == NodeKind::IndexNode && !IsArrayElementAccess(static_cast<IndexNode&>(*target)))
        if (FunctionDef* indexer = IndexerFunction(static_cast<IndexNode&>(*target));
            indexer && !indexer->returnType.isRef)
            return GenerateIndexerCall(builder, static_cast<IndexNode&>(*target), *indexer, &valueNode);
    if (target->nodeKind == NodeKind::IndexNode)
        if (FieldDef* property = PropertyOf(static_cast<IndexNode&>(*target)))
            return GeneratePropertyAccess(builder, static_cast<IndexNode&>(*target), *property, &valueNode);
    const bpType& targetType = TypeOf(targetNode);
    bpType held = targetType; // a member written through a reference holds the value itself
    held.isRef = false;
    // Strings, structs and ranges are stored by address, each by a routine of its own that is
    // given the place first and then generates the value.
    if (IsStringValue(held)) {
        Place place;
        return FindPlace(builder, targetNode, place) &&
               GenerateStringStore(builder, PlaceAddress(builder, place), valueNode);
    }
    if (IsStructValue(held)) {
        Place place;
        return FindPlace(builder, targetNode, place) &&
               GenerateStructStore(builder, *held.classDef, PlaceAddress(builder, place), valueNode);
    }
    if (held.kind == TypeKind::Range) {
        Place place;
        return FindPlace(builder, targetNode, place) && GenerateRangeStore(builder, PlaceAddress(builder, place), valueNode);
    }
    // The place says whether the holder is weak, which the store needs to know to count the
    // reference the right way.
    if (IsCountedType(held)) {
        Place place;
        return FindPlace(builder, targetNode, place) &&
               GenerateReferenceStore(builder, place, valueNode, held, place.weak);
    }
    if (!IsNumericKind(targetType.kind) && targetType.kind != TypeKind::IntPtr)
        return builder.Fail(at, "assignment of this type not supported yet");
    // For these kinds the value is generated before the place: in a[f()] = g(), g runs first. It
    // is converted to the target's type here, so the write below is a plain move.
    if (!GenerateIntoRegister(builder, valueNode, &targetType)) return false;
    // Finding the place can emit loads and calls that overwrite builder.result, so the operand is
    // kept aside and put back before the write.
    const MIR_op_t value = builder.result;
    Place place;
    if (!FindPlace(builder, targetNode, place)) return false;
    builder.result = value;
    // In a statement such as i = i + 1 nobody reads the value, so the addition can write straight
    // into the register of i. With a reader, as in j = i = i + 1, the temporary is needed and the
    // copy stays.
    if (&at == builder.unreadValue && ComputeIntoPlace(builder, place)) return true;
    WritePlace(builder, place);
    builder.result = value;
    return true;
}

bool GenerateAssignment(CodeBuilder& builder, AssignNode& assign) {
    if (!assign.target || !assign.value) return builder.Fail(assign, "incomplete assignment");
    return GenerateStore(builder, assign, *assign.target, *assign.value);
}

bool GenerateTernary(CodeBuilder& builder, TernaryNode& ternary, const bpType* expected) {
    // The expected type takes precedence over the ternary's own, so both branches are generated in
    // the type that the surrounding code wants.
    const bpType& type = expected ? *expected : TypeOf(ternary);
    if (IsCountedType(type)) return GenerateReferenceTernary(builder, ternary, type);
    if (IsStringValue(type)) return GenerateStringTernary(builder, ternary);
    if (IsStructValue(type)) return GenerateStructTernary(builder, ternary, *type.classDef);
    const MIR_type_t regType = MirRegTypeOf(type.kind, type.isRef);
    if (regType == MIR_T_UNDEF || !IsNumericKind(type.kind))
        return builder.Fail(ternary, "ternary of this type");
    // Both paths must leave their value in the same register, since the code after the join cannot
    // tell which one ran. It is kept out of the pool, so no temporary made in a branch can share
    // it.
    const MIR_reg_t reg = builder.NewRegister(regType, "sel");
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    if (!GenerateBranch(builder, *ternary.condition, otherwise, false)) return false;
    // Passing the type converts each branch before its move: in c ? 1 : x with a Float x, the 1
    // becomes 1.0 and both moves are FMOV.
    if (!GenerateExpression(builder, *ternary.whenTrue, &type)) return false;
    builder.Emit(MoveFor(regType), builder.Reg(reg), builder.result);
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (!GenerateExpression(builder, *ternary.whenFalse, &type)) return false;
    builder.Emit(MoveFor(regType), builder.Reg(reg), builder.result);
    builder.PlaceLabel(done);
    builder.result = builder.Reg(reg);
    return true;
}

// Leaves the node's value in builder.result in the type the node produces. The expected type is a
// hint for the kinds that can use it, such as literals and ternaries; the conversion itself is
// left to GenerateExpression, so that it happens once.
bool GenerateUnconverted(CodeBuilder& builder, INode& node, const bpType* expected) {
    switch (node.nodeKind) {
    case NodeKind::IntNode:
    case NodeKind::Int64Node:
    case NodeKind::FloatNode:
    case NodeKind::DoubleNode:
    case NodeKind::BoolNode:
    case NodeKind::CharNode:
        return GenerateLiteral(builder, node, expected);
    case NodeKind::VarNode:
        return GenerateName(builder, static_cast<VarNode&>(node), expected);
    case NodeKind::IndexNode:
        return GenerateMember(builder, static_cast<IndexNode&>(node));
    case NodeKind::FunctionCallNode:
        return GenerateCall(builder, static_cast<FunctionCallNode&>(node));
    case NodeKind::AssignNode:
        return GenerateAssignment(builder, static_cast<AssignNode&>(node));
    case NodeKind::TernaryNode:
        return GenerateTernary(builder, static_cast<TernaryNode&>(node), expected);
    case NodeKind::NullNode:
        return GenerateLiteral(builder, node, expected);
    case NodeKind::StringNode:
        return GenerateStringLiteral(builder, static_cast<StringNode&>(node));
    case NodeKind::RangeNode:
        return GenerateRangeValue(builder, static_cast<RangeNode&>(node));
    case NodeKind::NewNode:
        return GenerateNewObject(builder, static_cast<NewNode&>(node));
    case NodeKind::OptNode:
        return GenerateNullCoalescing(builder, static_cast<OptNode&>(node), expected);
    case NodeKind::IsNode:
        return GenerateTypeTest(builder, static_cast<IsNode&>(node));
    case NodeKind::AsNode:
        return GenerateConversion(builder, static_cast<AsNode&>(node));
    case NodeKind::FunctionNode:
        return GenerateFunctionLiteral(builder, static_cast<FunctionNode&>(node));
    case NodeKind::LocalNode:
        // Index -1 stands for the object being initialised or the copy in
        // GenerateStoreThroughProperty. Outside both, constructedObject is no register, and the
        // node is refused.
        if (static_cast<LocalNode&>(node).index != -1 || builder.constructedObject.mode != MIR_OP_REG)
            return builder.Fail(node, "local value not supported yet");
        builder.result = builder.constructedObject;
        return true;
    case NodeKind::ArrayConstructor:
        return GenerateArrayLiteral(builder, static_cast<ArrayConstructor&>(node));
    case NodeKind::MapConstructor:
        return GenerateMapLiteral(builder, static_cast<MapConstructor&>(node));
    case NodeKind::DefaultNode: { // the value its check made for the type
        INode* value = static_cast<DefaultNode&>(node).value.get();
        if (!value) return builder.Fail(node, "default of a type without a value");
        return GenerateUnconverted(builder, *value, expected);
    }
    default:
        return builder.Fail(node, "expression not supported yet");
    }
}

} // namespace

// Strings, structs and ranges are named explicitly because they are handled through the address of
// their memory, whatever register type that address has.
bool IsRegisterKind(TypeKind kind) {
    return kind != TypeKind::String && kind != TypeKind::Struct && kind != TypeKind::Range &&
           MirRegTypeOf(kind, false) != MIR_T_UNDEF;
}

// Finds where a name or member access lives, for reads and stores alike, emitting whatever code
// works out the address. Callers pass a newly made Place: each path sets just the fields that
// differ from the defaults, and the one for a local in a register leaves isMemory alone.
bool FindPlace(CodeBuilder& builder, INode& node, Place& place) {
    if (node.nodeKind == NodeKind::VarNode) {
        auto& name = static_cast<VarNode&>(node);
        if (name.replacement) return FindPlace(builder, *name.replacement, place);
        if (IsGlobalValue(name)) {
            place.op = GlobalCell(builder, name);
            place.kind = IsCountedType(name.type) ? TypeKind::Long : name.type.kind;
            place.isMemory = true;
            return true;
        }
        const MIR_reg_t reg = LocalRegister(builder, name);
        if (!reg) return builder.Fail(node, "no local variable to store into");
        // A ref parameter of a kind held in registers holds the address of the caller's value.
        const bool parameter = !name.declaration && name.localIndex >= 0 &&
                               static_cast<size_t>(name.localIndex) < builder.parameterRegisters.size() &&
                               builder.parameterRegisters[name.localIndex] == reg;
        // Strings, structs and ranges are excluded: their register holds an address with or
        // without ref. For an Int parameter by reference, the place becomes the 32-bit cell that
        // the register points at, so a store reaches the caller's variable.
        if (parameter && (name.isRefVariable || name.type.isRef) && IsRegisterKind(TypeOf(node).kind)) {
            bpType held = TypeOf(node);
            held.isRef = false;
            place.op = MIR_new_mem_op(builder.context, MirTypeOf(held.kind, false), 0, reg, 0, 1);
            place.kind = IsCountedType(held) ? TypeKind::Long : held.kind;
            place.isMemory = true;
            return true;
        }
        // A ref variable that is no parameter ends here with an error, so that its register is not
        // mistaken for the value.
        if (name.isRefVariable && IsRegisterKind(TypeOf(node).kind))
            return builder.Fail(node, "no local variable to store into");
        // The place is the register itself, and ReadPlace hands out this same operand instead of a
        // copy.
        place.op = builder.Reg(reg);
        place.kind = TypeOf(node).kind;
        // A weak local is marked so that ReadPlace goes through ReadWeakReference instead of using
        // the stored pointer as it is.
        place.weak = name.declaration && name.declaration->nodeKind == NodeKind::VarDefNode &&
                     static_cast<const VarDefNode*>(name.declaration)->referenceKind == 2;
        return true;
    }
    if (const VariableDef* variable = StaticVariable(node)) {
        place.op = StaticCell(builder, *variable);
        place.kind = IsCountedType(*variable->GetType()) ? TypeKind::Long : variable->GetType()->kind;
        place.isMemory = true;
        return true;
    }
    if (const VariableDef* field = InstanceField(node))
        return GenerateFieldAddress(builder, static_cast<IndexNode&>(node), *field, place);
    if (node.nodeKind == NodeKind::IndexNode && IsArrayElementAccess(static_cast<IndexNode&>(node)))
        return GenerateElementPlace(builder, static_cast<IndexNode&>(node), place);
    // An indexer that returns by value has no address to offer, so it falls through to the
    // failure.
    if (node.nodeKind == NodeKind::IndexNode)
        if (FunctionDef* indexer = IndexerFunction(static_cast<IndexNode&>(node));
            indexer && indexer->returnType.isRef)
            return GenerateReferencePlace(builder, static_cast<IndexNode&>(node), *indexer, place);
    return builder.Fail(node, "no place to store into");
}

void ReadPlace(CodeBuilder& builder, const Place& place) {
    // Has to be tested first: a weak local lives in a register, and the next test would hand out
    // its pointer unexamined.
    if (place.weak) {
        ReadWeakReference(builder, place.op);
        return;
    }
    if (!place.isMemory) {
        // The result is the variable's own register, without a copy. Code that wants to change the
        // value has to put it into a new register first, as Convert does.
        builder.result = place.op;
        return;
    }
    if (place.kind == TypeKind::String || place.kind == TypeKind::Struct ||
        place.kind == TypeKind::Range) { // used where it lies
        builder.result = PlaceAddress(builder, place);
        return;
    }
    const MIR_type_t type = MirRegTypeOf(place.kind, false);
    // The load goes into a register of the full register type, while place.op keeps the width it
    // has in memory.
    const MIR_reg_t reg = builder.NewTemp(type, "load");
    builder.Emit(MoveFor(type), builder.Reg(reg), place.op);
    builder.result = builder.Reg(reg);
}

// Serves registers and memory alike, since a move can have either as its destination. The value in
// builder.result must already have the place's kind: nothing is converted here.
void WritePlace(CodeBuilder& builder, const Place& place) {
    builder.Emit(MoveFor(MirRegTypeOf(place.kind, false)), place.op, builder.result);
}

bool ComputeIntoPlace(CodeBuilder& builder, const Place& place) {
    // The order of the tests matters: ComputeResultInto alters the last instruction when it
    // succeeds, so it is asked last, once the place is known to be an integer register. On false
    // nothing was written, and the caller must still call WritePlace.
    return !place.isMemory && MoveFor(MirRegTypeOf(place.kind, false)) == MIR_MOV && builder.ComputeResultInto(place.op);
}

bool GenerateExpression(CodeBuilder& builder, INode& node, const bpType* expected) {
    builder.SetLine(node);
    // Cleared so that a node which yields no value cannot pass on the operand of the expression
    // generated before it.
    builder.result = MIR_op_t{};
    if (!GenerateUnconverted(builder, node, expected)) return false;
    // Judged by the node itself: a name that was replaced by an integer literal is still a VarNode
    // here and does go through Convert.
    const bool literal = node.nodeKind == NodeKind::IntNode;
    if (expected && !literal) Convert(builder, TypeOf(node).kind, expected->kind);
    // Convert left object types alone; here an object given where an interface is expected gets
    // the form the interface needs.
    if (expected) ConvertToInterface(builder, TypeOf(node), *expected);
    return true;
}

bool GenerateIntoRegister(CodeBuilder& builder, INode& node, const bpType* expected) {
    if (!GenerateExpression(builder, node, expected)) return false;
    // After a conversion the result has the expected kind, so that kind and not the node's own
    // chooses the register.
    ResultToRegister(builder, expected ? expected->kind : TypeOf(node).kind);
    return true;
}

// Jumps to label when the condition equals jumpWhen and falls through otherwise. Conditions built
// from and, or, not and comparisons turn into jumps directly; anything else is computed as a bool
// and tested.
bool GenerateBranch(CodeBuilder& builder, INode& node, MIR_label_t label, bool jumpWhen) {
    if (node.nodeKind == NodeKind::FunctionCallNode) {
        auto& call = static_cast<FunctionCallNode&>(node);
        FunctionDef* function = call.callee ? CalledFunction(*call.callee) : nullptr;
        INode* receiver = call.callee ? Receiver(*call.callee) : nullptr;
        // For built-in operators this field holds a code: 1005 is "and", 1006 is "or" and 1007 is
        // "not".
        const uint64_t code = function ? function->nativeAddress : 0;
        if (receiver && (code == 1005 || code == 1006) && call.args.size() == 1) {
            // Short circuit: "and" leaves at the first false operand, "or" at the first true one.
            const bool stopWhen = code == 1006;
            // The value that settles the outcome is also the one to jump on, so either operand may
            // jump to label. Example: a and b with jumpWhen false jumps when a is false, else when
            // b is false, and falls through when both are true.
            if (jumpWhen == stopWhen) {
                return GenerateBranch(builder, *receiver, label, jumpWhen) &&
                       GenerateBranch(builder, *call.args[0], label, jumpWhen);
            }
            // Here the settling value means not jumping. For a and b with jumpWhen true, a false a
            // goes to skip, past the test of b; otherwise b alone decides whether to jump to
            // label.
            MIR_label_t skip = builder.NewLabel();
            if (!GenerateBranch(builder, *receiver, skip, stopWhen) ||
                !GenerateBranch(builder, *call.args[0], label, jumpWhen))
                return false;
            builder.PlaceLabel(skip);
            return true;
        }
        if (receiver && code == 1007 && call.args.empty())
            return GenerateBranch(builder, *receiver, label, !jumpWhen);
        // A comparison branches itself instead of making a 0 or 1 to test.
        const MIR_insn_code_t branch =
            function && !call.constructorCall ? ComparisonBranch(*function, jumpWhen) : MIR_INSN_BOUND;
        // MIR_INSN_BOUND, which is no real instruction, marks that the call has no branch form; it
        // then goes through the general path below.
        if (receiver && call.args.size() == 1 && branch != MIR_INSN_BOUND) {
            // This path does not pass through GenerateExpression for the call itself, so the
            // source line has to be set here.
            builder.SetLine(node);
            return GenerateComparisonBranch(builder, call, *function, receiver, branch, label);
        }
    }
    // The test needs the bool in a register as 0 or 1; a constant condition is loaded into one as
    // well.
    if (!GenerateIntoRegister(builder, node, &BoolType)) return false;
    builder.Emit(jumpWhen ? MIR_BT : MIR_BF, builder.LabelOp(label), builder.result);
    return true;
}
