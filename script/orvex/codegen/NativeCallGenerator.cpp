// Calls of the library's natives as plain functions: the receiver's value first (a string by its
// address), the address of a string result next, then the arguments converted to the
// parameters' types. The native is imported under its link name.
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

MIR_op_t NativeTarget(CodeBuilder& builder, const std::string& name, uint64_t address) {
    return builder.ImportNative(("native " + name).c_str(), reinterpret_cast<void*>(address));
}

// The receiver: the expression before the name, else this.
bool GenerateNativeReceiver(CodeBuilder& builder, const INode& at, INode* receiver) {
    if (receiver) return GenerateIntoRegister(builder, *receiver, nullptr);
    if (!builder.hasReceiver) return builder.Fail(at, "native method call without a receiver");
    builder.result = builder.Reg(builder.parameterRegisters[0]);
    return true;
}

std::string PropertyLinkName(const FieldDef& property, const char* accessor) {
    const std::string owner = property.ownerClass ? GetSymbolName(property.ownerClass->symbol) : "";
    return owner + "::" + GetSymbolName(property.symbol) + accessor;
}

// A property bound to a number (a field id, say) passes it after the other arguments.
void AddBoundArgument(CodeBuilder& builder, const FieldDef& property, std::vector<MIR_op_t>& args,
                      std::vector<MIR_type_t>& types) {
    if (property.extraArgument < 0) return;
    args.push_back(builder.Int(property.extraArgument));
    types.push_back(MirTypeOf(TypeKind::Int, false));
}

// The enumeration a native is called through: E in E.Index(name).
const EnumDef* CalledThroughEnumeration(const INode& at) {
    if (at.nodeKind != NodeKind::FunctionCallNode) return nullptr;
    const INode* callee = static_cast<const FunctionCallNode&>(at).callee.get();
    if (!callee || callee->nodeKind != NodeKind::IndexNode) return nullptr;
    const INode* object = static_cast<const IndexNode*>(callee)->object.get();
    const bpType* type = object ? object->GetType() : nullptr;
    return type ? type->enumDef : nullptr;
}

// A counted or native-pointer receiver is checked before the native sees it.
bool GenerateNativePropertyReceiver(CodeBuilder& builder, INode& object, const bpType& type) {
    if (!GenerateIntoRegister(builder, object, nullptr)) return false;
    if (IsCountedType(type) || (type.kind == TypeKind::IntPtr && !type.isRef)) EmitNullCheck(builder, builder.result);
    return true;
}

// s += "text": the string's own AddAssign with a literal.
bool IsLiteralAppend(const FunctionDef& function, INode* receiver, const std::vector<INode*>& given) {
    static const int16_t addAssign = InternSymbol("AddAssign");
    return receiver && function.symbol == addAssign && function.params.size() == 2 && given.size() == 1 &&
           given[0] && function.params[0]->type.kind == TypeKind::String &&
           function.params[1]->type.kind == TypeKind::String && IsPlainLiteral(*given[0]);
}

} // namespace

bool GenerateNativeCall(CodeBuilder& builder, const INode& at, const FunctionDef& function, INode* receiver,
                        const std::vector<INode*>& arguments) {
    std::vector<MIR_op_t> args;
    const bool method = !function.params.empty() && function.params[0]->symbol == SymThis;
    // string.FromBase64(s) and ",".Join(parts) alike, whatever the member's declared form.
    std::vector<INode*> given = arguments;
    if (method && !receiver && IsCalledThroughClass(at) && !given.empty() &&
        given.size() == function.params.size()) {
        receiver = given.front();
        given.erase(given.begin());
    } else if (!method && receiver && given.size() + 1 == function.params.size()) {
        given.insert(given.begin(), receiver);
        receiver = nullptr;
    }
    // range(start, end): the constructor fills 16 bytes of the statement, which are the result.
    const bool buildsRange = method && !receiver && function.role == RoleConstructor &&
                             function.params[0]->type.kind == TypeKind::Range;
    MIR_op_t built{};
    if (buildsRange) {
        built = builder.Reg(builder.NewValueSlot(function.params[0]->type, true));
        args.push_back(built);
    } else if (method) {
        if (!GenerateNativeReceiver(builder, at, receiver)) return false;
        args.push_back(builder.result);
    }
    if (method && IsLiteralAppend(function, receiver, given)) {
        EmitLiteralAppend(builder, args[0], static_cast<const StringNode&>(*given[0]));
        builder.result = MIR_op_t{};
        return true;
    }
    const size_t first = method ? 1 : 0;
    if (given.size() + first != function.params.size())
        return builder.Fail(at, "native call with a different number of arguments");
    std::vector<WriteBack> writeBacks;
    for (size_t i = 0; i < given.size(); ++i) {
        if (!given[i] || !GenerateCallArgument(builder, *given[i], &function.params[first + i]->type, writeBacks))
            return false;
        args.push_back(builder.result);
    }
    const MIR_op_t target = NativeTarget(builder, FunctionLinkName(function), function.nativeAddress);
    MIR_item_t proto = FunctionPrototype(function);
    // A native bound to a number (a table id, say) takes it after the declared arguments, as one of
    // enum takes the enumeration's declaration.
    MIR_type_t boundType = MIR_T_UNDEF;
    if (function.takesEnumeration) {
        const EnumDef* enumeration = CalledThroughEnumeration(at);
        if (!enumeration) return builder.Fail(at, "call without its enumeration");
        args.push_back(builder.Int(static_cast<int64_t>(reinterpret_cast<uintptr_t>(enumeration))));
        boundType = MIR_T_P;
    } else if (function.extraArgument >= 0) {
        args.push_back(builder.Int(function.extraArgument));
        boundType = MirTypeOf(TypeKind::Int, false);
    }
    if (boundType != MIR_T_UNDEF) {
        std::vector<MIR_type_t> types = FunctionParameterTypes(function);
        types.push_back(boundType);
        const MIR_type_t result = FunctionResultType(function);
        proto = builder.session.Prototype(PrototypeName(result, types, ReturnsInMemory(function.returnType)),
                                          result, types);
    }
    if (!EmitScriptCall(builder, function.returnType, proto, target, args, method ? 1 : 0)) return false;
    EmitWriteBacks(builder, writeBacks);
    if (buildsRange) builder.result = built;
    return true;
}

// A free native of the library (GetTime, say): its FuncPtr type lists the parameters, then the result.
bool GenerateGlobalCall(CodeBuilder& builder, FunctionCallNode& call, const VarNode& callee) {
    const TypeList& declared = callee.global->type->typeArgs;
    if (declared.empty() || call.args.size() + 1 != declared.size())
        return builder.Fail(call, "native call with a different number of arguments");
    const bpType& result = declared.back();
    std::vector<MIR_op_t> args;
    std::vector<MIR_type_t> types;
    std::vector<WriteBack> writeBacks;
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (!call.args[i]) return builder.Fail(call, "argument without a value");
        if (!GenerateCallArgument(builder, *call.args[i], &declared[i], writeBacks)) return false;
        args.push_back(builder.result);
        types.push_back(MirTypeOf(declared[i].kind, declared[i].isRef));
    }
    const bool hidden = ReturnsInMemory(result);
    if (hidden) types.insert(types.begin(), MIR_T_P);
    const MIR_type_t resultType = hidden ? MIR_T_UNDEF : MirTypeOf(result.kind, result.isRef);
    MIR_item_t proto = builder.session.Prototype(PrototypeName(resultType, types, hidden), resultType, types);
    const MIR_op_t target =
        NativeTarget(builder, GetSymbolName(callee.symbol), reinterpret_cast<uint64_t>(callee.global->entry));
    if (!EmitScriptCall(builder, result, proto, target, args, 0)) return false;
    EmitWriteBacks(builder, writeBacks);
    return true;
}

bool GenerateNativePropertyRead(CodeBuilder& builder, IndexNode& access, const FieldDef& property) {
    std::vector<MIR_op_t> args;
    std::vector<MIR_type_t> types;
    const bpType* objectType = access.object ? access.object->GetType() : nullptr;
    const bool instance = !property.isStatic && objectType && objectType->kind != TypeKind::TypeValue;
    if (instance) {
        if (!GenerateNativePropertyReceiver(builder, *access.object, *objectType)) return false;
        args.push_back(builder.result);
        types.push_back(MirTypeOf(objectType->kind, objectType->isRef));
    }
    AddBoundArgument(builder, property, args, types);
    const bool hidden = ReturnsInMemory(property.type);
    if (hidden) types.insert(types.begin() + (instance ? 1 : 0), MIR_T_P);
    const MIR_type_t result = hidden ? MIR_T_UNDEF : MirTypeOf(property.type.kind, property.type.isRef);
    MIR_item_t proto = builder.session.Prototype(PrototypeName(result, types, hidden), result, types);
    const MIR_op_t target = NativeTarget(builder, PropertyLinkName(property, "_get"),
                                         reinterpret_cast<uint64_t>(property.nativeGetter));
    return EmitScriptCall(builder, property.type, proto, target, args, instance ? 1 : 0);
}

// The setter takes the receiver, the value converted to the property's type, then the bound argument.
bool GenerateNativePropertyWrite(CodeBuilder& builder, IndexNode& access, const FieldDef& property,
                                 INode& value) {
    std::vector<MIR_op_t> args;
    std::vector<MIR_type_t> types;
    const bpType* objectType = access.object ? access.object->GetType() : nullptr;
    if (!property.isStatic && objectType && objectType->kind != TypeKind::TypeValue) {
        if (!GenerateNativePropertyReceiver(builder, *access.object, *objectType)) return false;
        args.push_back(builder.result);
        types.push_back(MirTypeOf(objectType->kind, objectType->isRef));
    }
    if (!GenerateIntoRegister(builder, value, &property.type)) return false;
    args.push_back(builder.result);
    types.push_back(MirTypeOf(property.type.kind, property.type.isRef));
    AddBoundArgument(builder, property, args, types);
    MIR_item_t proto =
        builder.session.Prototype(PrototypeName(MIR_T_UNDEF, types, false), MIR_T_UNDEF, types);
    const MIR_op_t target = NativeTarget(builder, PropertyLinkName(property, "_set"),
                                         reinterpret_cast<uint64_t>(property.nativeSetter));
    return EmitScriptCall(builder, VoidType, proto, target, args, 0);
}
