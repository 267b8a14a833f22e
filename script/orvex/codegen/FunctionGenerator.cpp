// Function bodies: the function item with its parameters, the body, and a closing return.
#include "script/orvex/codegen/FunctionGenerator.h"

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

char ProtoLetter(MIR_type_t type) {
    switch (type) {
    case MIR_T_I8:
        return 'b';
    case MIR_T_I16:
        return 's';
    case MIR_T_I32:
        return 'i';
    case MIR_T_I64:
        return 'l';
    case MIR_T_F:
        return 'f';
    case MIR_T_D:
        return 'd';
    case MIR_T_P:
        return 'p';
    default:
        return '_';
    }
}

std::vector<MIR_type_t> ParameterTypes(const FunctionDef& function) {
    std::vector<MIR_type_t> types;
    for (const auto& param : function.params)
        types.push_back(MirTypeOf(param->type.kind, param->type.isRef));
    return types;
}

} // namespace

std::string FunctionLinkName(const FunctionDef& function) {
    std::string name = function.ownerClass ? GetSymbolName(function.ownerClass->symbol) : "";
    name += "::";
    switch (function.role) {
    case RoleConstructor:
        name += ".ctor";
        break;
    case RoleDestructor:
        name += ".dtor";
        break;
    case RoleStaticConstructor:
        name += ".sctor";
        break;
    case RoleStaticDestructor:
        name += ".sdtor";
        break;
    default:
        name += GetSymbolName(function.symbol);
        break;
    }
    name += "(";
    for (size_t i = 0; i < function.signature.typeArgs.size(); ++i) {
        if (i) name += ",";
        name += function.signature.typeArgs[i].ToString(true);
    }
    return name + ")";
}

std::string PrototypeName(MIR_type_t result, const std::vector<MIR_type_t>& args, bool hiddenResult) {
    std::string name = "proto";
    name += ProtoLetter(result);
    for (MIR_type_t t : args)
        name += ProtoLetter(t);
    if (hiddenResult) name += "_s";
    return name;
}

MIR_item_t FunctionPrototype(const FunctionDef& function) {
    const MIR_type_t result = MirTypeOf(function.returnType.kind, function.returnType.isRef);
    const std::vector<MIR_type_t> args = ParameterTypes(function);
    return MirSession::Get().Prototype(PrototypeName(result, args, false), result, args);
}

MIR_item_t FunctionReference(const FunctionDef& function) {
    return MirSession::Get().Forward(FunctionLinkName(function));
}

bool GenerateFunction(FunctionDef& function, const std::vector<SourceToken>* tokens, std::string& error) {
    MirSession& session = MirSession::Get();
    const MIR_type_t result = MirTypeOf(function.returnType.kind, function.returnType.isRef);
    const std::vector<MIR_type_t> args = ParameterTypes(function);
    std::vector<std::string> names;
    std::vector<MIR_var_t> vars;
    for (size_t i = 0; i < args.size(); ++i)
        names.push_back("a" + std::to_string(i));
    for (size_t i = 0; i < args.size(); ++i)
        vars.push_back(MIR_var_t{args[i], names[i].c_str()});
    const std::string name = FunctionLinkName(function);
    MIR_item_t item = MIR_new_func_arr(session.Context(), name.c_str(), result == MIR_T_UNDEF ? 0 : 1,
                                       &result, vars.size(), vars.data());
    CodeBuilder builder(session, item, function.returnType, tokens);
    for (size_t i = 0; i < args.size(); ++i)
        builder.parameterRegisters.push_back(static_cast<MIR_reg_t>(i + 1));
    builder.SetLine(function);
    builder.EmitCallDepthEntry();
    bool generated = !function.body || GenerateStatement(builder, *function.body);
    if (generated) {
        // A body that can end without a return (void, or one the check let through) returns here.
        const MIR_op_t zero = result == MIR_T_F   ? MIR_new_float_op(session.Context(), 0)
                              : result == MIR_T_D ? MIR_new_double_op(session.Context(), 0)
                                                  : builder.Int(0);
        builder.EmitReturn(result == MIR_T_UNDEF ? nullptr : &zero);
    }
    const bool finished = MIR_finish_func(session.Context());
    if (!generated) {
        error = name + ": " + builder.error;
        return false;
    }
    if (!finished) {
        error = name + ": " + MIR_get_error(session.Context());
        return false;
    }
    function.codeItem = item;
    session.AddToBatch(&function, item);
    return true;
}
