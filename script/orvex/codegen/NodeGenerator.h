// Generation of the nodes of a checked function body into the builder's function. Each returns
// false after setting the builder's error when a node cannot be generated.
#pragma once

#include "script/orvex/compiler/bpType.h"
#include "script/orvex/jit/Mir.h"

class CodeBuilder;
class FunctionCallNode;
class FunctionDef;
class INode;

// Leaves the value in builder.result, converted to the expected type when one is given.
bool GenerateExpression(CodeBuilder& builder, INode& node, const bpType* expected);
// The value of an expression in a register of its type.
bool GenerateIntoRegister(CodeBuilder& builder, INode& node, const bpType* expected);
// Jumps to the label when the condition's value equals jumpWhen, falls through otherwise.
bool GenerateBranch(CodeBuilder& builder, INode& node, MIR_label_t label, bool jumpWhen);
bool GenerateStatement(CodeBuilder& builder, INode& node);
// The call of a built-in operation that is emitted inline (its native address is an intrinsic
// code); the receiver is the operand written before the operator, or null.
bool GenerateIntrinsicCall(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function,
                           INode* receiver);

// A place a value can be stored into and read from: a local's register or a static cell.
struct Place {
    MIR_op_t op{};
    TypeKind kind = TypeKind::Void;
    bool isMemory = false;
};
bool FindPlace(CodeBuilder& builder, INode& node, Place& place);
void ReadPlace(CodeBuilder& builder, const Place& place);
void WritePlace(CodeBuilder& builder, const Place& place); // stores builder.result
// The result in a new register of the kind's register type.
void ResultToRegister(CodeBuilder& builder, TypeKind kind);
MIR_insn_code_t MoveFor(MIR_type_t type);
bool IsIntrinsic(const FunctionDef& function);
