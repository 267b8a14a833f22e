/*
 * Generates the function of an inline literal, the value a literal stands for, and calls through a
 * literal or a function value. Definition and references meet by link name: GenerateLambda defines
 * the name, while the others take a forward of it from the session, so a reference can be
 * generated before its definition. Definition and direct call take their signature from the same
 * helpers, which keeps them in step. Values come back in builder.result, which the next generated
 * argument overwrites.
 */
#include "script/orvex/codegen/LambdaGenerator.h"

#include <cstddef>
#include <cstdio>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"

namespace {

std::vector<MIR_type_t> LambdaParameterTypes(const FunctionNode& lambda) {
    std::vector<MIR_type_t> types;
    for (const auto& param : lambda.params)
        types.push_back(MirTypeOf(param->type.kind, param->type.isRef));
    return types;
}

// A string or struct result travels through a hidden address before the parameters.
std::vector<MIR_type_t> LambdaCallTypes(const FunctionNode& lambda) {
    std::vector<MIR_type_t> types = LambdaParameterTypes(lambda);
    // With two int parameters and a string result the list is address, int, int. GenerateLambda
    // tells the address from the parameters by this position, so it has to stay in front.
    if (ReturnsInMemory(lambda.returnType)) types.insert(types.begin(), MIR_T_P);
    return types;
}

// MIR_T_UNDEF means no direct result: Prototype then declares zero results, and the value is left
// at the hidden address.
MIR_type_t LambdaResultType(const FunctionNode& lambda) {
    if (ReturnsInMemory(lambda.returnType)) return MIR_T_UNDEF;
    return MirTypeOf(lambda.returnType.kind, lambda.returnType.isRef);
}

// Closures are objects whose class's first virtual method, Call, runs the literal.
constexpr int32_t ClosureCallSlot = 1;

} // namespace

// The name is built from the node's address, so a definition and its references must come from the
// same node, not from a copy.
std::string LambdaName(const FunctionNode& lambda) {
    char name[48];
    // At most 21 characters: 12 letters, 8 hex digits and the comma.
    std::snprintf(name, sizeof name, "FunctionNode%x,",
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&lambda)));
    return name;
}

bool GenerateLambda(FunctionNode& lambda, const ClassDef& owner, const std::vector<SourceToken>* tokens,
                    std::string& error) {
    MirSession& session = MirSession::Get();
    const std::string name = LambdaName(lambda);
    const MIR_type_t result = LambdaResultType(lambda);
    const std::vector<MIR_type_t> args = LambdaCallTypes(lambda);
    MIR_item_t item = NewMirFunction(name, result, args);
    CodeBuilder builder(session, item, lambda.returnType, tokens);
    const bool hidden = ReturnsInMemory(lambda.returnType);
    for (size_t i = 0; i < args.size(); ++i) {
        // Registers count from 1 in the order of args. With a hidden result and two parameters,
        // register 1 is the result address and 2 and 3 are the parameters; without one, the
        // parameters start at 1.
        const auto reg = static_cast<MIR_reg_t>(i + 1);
        if (hidden && i == 0)
            builder.resultAddress = reg;
        else
            builder.parameterRegisters.push_back(reg);
    }
    builder.SetLine(lambda);
    builder.EmitCallDepthEntry();
    // A literal without a body counts as generated and gets just the closing return.
    bool generated = !lambda.body || GenerateStatement(builder, *lambda.body);
    if (generated) builder.EmitEndReturn(result);
    builder.DropDepthCountOfLeaf();
    builder.FinishFrameRecord();
    // Runs after a failed body too, so the kit's function is closed before the error goes back to
    // the caller.
    const bool finished = MIR_finish_func(session.Context());
    if (!generated || !finished) {
        // A failed body has its reason in the builder; otherwise it was the kit that refused the
        // function.
        error = name + ": " + (generated ? MIR_get_error(session.Context()) : builder.error);
        return false;
    }
    lambda.debugVariables = builder.DebugVariables(lambda.params);
    lambda.codeItem = item;
    // The batch keeps the addresses of the literal and its class, not copies. A failed literal
    // returns earlier and is not queued.
    session.AddLiteralToBatch(lambda, owner, item);
    return true;
}

bool GenerateFunctionLiteral(CodeBuilder& builder, FunctionNode& literal) {
    // Tested first: a literal with captures becomes a new closure object, not a code address.
    if (literal.closureCreation) return GenerateNewObject(builder, *literal.closureCreation);
    if (!literal.isInline && literal.type.kind != TypeKind::FuncPtr)
        return builder.Fail(literal, "function literal not supported yet");
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "function");
    builder.Emit(MIR_MOV, builder.Reg(address),
                 MIR_new_ref_op(builder.context, builder.session.Forward(LambdaName(literal))));
    builder.result = builder.Reg(address);
    return true;
}

bool GenerateLiteralCall(CodeBuilder& builder, FunctionCallNode& call, FunctionNode& literal) {
    std::vector<MIR_op_t> args;
    std::vector<WriteBack> writeBacks;
    for (size_t i = 0; i < call.args.size(); ++i) {
        // Arguments past the declared parameters have no wanted type; their number is not checked
        // here.
        const bpType* want = i < literal.params.size() ? &literal.params[i]->type : nullptr;
        if (!call.args[i]) return builder.Fail(call, "argument without a value");
        if (!GenerateCallArgument(builder, *call.args[i], want, writeBacks)) return false;
        args.push_back(builder.result);
    }
    const MIR_type_t result = LambdaResultType(literal);
    const std::vector<MIR_type_t> types = LambdaCallTypes(literal);
    MIR_item_t proto = builder.session.Prototype(
        PrototypeName(result, types, ReturnsInMemory(literal.returnType)), result, types);
    if (!EmitScriptCall(builder, literal.returnType, proto,
                        MIR_new_ref_op(builder.context, builder.session.Forward(LambdaName(literal))), args, 0))
        return false;
    // Write-backs collected from the arguments can only follow the call, which produces the values
    // they store.
    EmitWriteBacks(builder, writeBacks);
    return true;
}

bool GenerateFunctionValueCall(CodeBuilder& builder, FunctionCallNode& call, const bpType& type) {
    const bool closure = type.kind == TypeKind::Func;
    if (!closure && type.kind != TypeKind::FuncPtr)
        return builder.Fail(call, "call of this value not supported yet");
    if (!GenerateIntoRegister(builder, *call.callee, nullptr)) return false;
    // Copied now because each argument below replaces builder.result. The null check is also
    // emitted ahead of the arguments, so a null callee fails before they are evaluated.
    const MIR_op_t value = builder.result;
    EmitNullCheck(builder, value);
    // The type lists the parameters, then the result.
    const size_t count = type.typeArgs.empty() ? 0 : type.typeArgs.size() - 1;
    std::vector<MIR_op_t> args;
    std::vector<MIR_type_t> types;
    if (closure) {
        args.push_back(value);
        types.push_back(MIR_T_P);
    }
    std::vector<WriteBack> writeBacks;
    for (size_t i = 0; i < call.args.size(); ++i) {
        const bpType* want = i < count ? &type.typeArgs[i] : nullptr;
        if (!call.args[i]) return builder.Fail(call, "argument without a value");
        if (!GenerateCallArgument(builder, *call.args[i], want, writeBacks)) return false;
        args.push_back(builder.result);
    }
    for (size_t i = 0; i < count; ++i)
        types.push_back(MirTypeOf(type.typeArgs[i].kind, type.typeArgs[i].isRef));
    // For type arguments int, string, bool, count is 2 and the result is bool. A single entry is a
    // result without parameters, and an empty list means void.
    const bpType& returnType = count < type.typeArgs.size() ? type.typeArgs.back() : VoidType;
    // A closure's Call takes the hidden result after the closure, as methods do.
    const bool hidden = ReturnsInMemory(returnType);
    const size_t receivers = closure ? 1 : 0;
    // A closure returning a string with one int parameter gets closure, address, int; a plain
    // function pointer gets address, int.
    if (hidden) types.insert(types.begin() + static_cast<std::ptrdiff_t>(receivers), MIR_T_P);
    const MIR_type_t result = hidden ? MIR_T_UNDEF : MirTypeOf(returnType.kind, returnType.isRef);
    MIR_item_t proto = builder.session.Prototype(PrototypeName(result, types, hidden), result, types);
    // A closure's code is read from its method table, past the destructor in slot 0; a function
    // pointer is itself the address to call.
    const MIR_op_t target = closure ? TableEntry(builder, value, ClosureCallSlot) : value;
    if (!EmitScriptCall(builder, returnType, proto, target, args, receivers)) return false;
    EmitWriteBacks(builder, writeBacks);
    return true;
}
