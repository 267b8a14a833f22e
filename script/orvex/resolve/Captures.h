// What a function literal's captures refer to, captures and parameters declared as locals, and
// the choice of an overload by the arity of a lambda argument before the call is checked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/orvex/compiler/INode.h"

class bpCapture;
class bpParam;
class CheckContext;
class FunctionCallNode;
class FunctionDef;
class FunctionNode;

bool ResolveCapture(bpCapture& capture, CheckContext& context, FunctionNode* lambda, int32_t captureIndex);
void DeclareCaptureLocal(bpCapture& capture, CheckContext& context);
void DeclareParamLocal(bpParam& param, CheckContext& context, int32_t index);
// For a call object.name(...) with a lambda argument, its callee's object and member checked
// (CheckIndexOperands); out is left alone without a single answer.
bool PreselectLambdaOverload(FunctionCallNode& call, CheckContext& context,
                             const ArgumentList& arguments, FunctionDef*& out);
