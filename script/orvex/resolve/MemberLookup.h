// Member lookup, with the functions of template instances made on first use, and the choice of
// one function out of an overload set.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/orvex/compiler/bpType.h"

class CheckContext;
class ClassDef;
class FunctionDef;
class IFunctionDef;
class INode;
class OverloadNode;

INode* FindMember(ClassDef* cls, int16_t symbol, CheckContext* context);

// Candidates newest first; the first that fits wins, null when none does.
FunctionDef* ChooseByArguments(const OverloadNode& set, const std::vector<INode*>& args);
FunctionDef* ChooseByFunctionType(const OverloadNode& set, const bpType& expected);
FunctionDef* ChooseByPendingArguments(const OverloadNode& set, const std::vector<INode*>& args);
// The function that a method of this signature overrides or implements.
FunctionDef* FindSameSignature(const OverloadNode& set, const bpType& signature);
FunctionDef* ChooseConstructor(const OverloadNode& set, const std::vector<INode*>& args);

using MemberInitializer = std::pair<int16_t, std::unique_ptr<INode>*>;
void CheckConstruction(ClassDef& cls, CheckContext& context, const std::vector<INode*>& args,
                       const std::vector<MemberInitializer>& initializers, INode* construction);

// "(int,string,bool)": the signature's types without "ref ".
std::string ParameterListText(const bpType& signature);
