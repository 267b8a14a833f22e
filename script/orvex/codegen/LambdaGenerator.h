// Function literals. One typed in place is a plain function of the module, named
// "FunctionNode<address>,"; one with captures was lowered by the checks into a closure class
// whose virtual Call passes the captured members on to such an inline function.
#pragma once

#include <string>
#include <vector>

#include "script/orvex/creator/CompileResult.h"

class ClassDef;
class FunctionNode;

std::string LambdaName(const FunctionNode& lambda);
// The function of an inline literal of the owner class in the current module; false with the
// reason in error.
bool GenerateLambda(FunctionNode& lambda, const ClassDef& owner, const std::vector<SourceToken>* tokens,
                    std::string& error);
