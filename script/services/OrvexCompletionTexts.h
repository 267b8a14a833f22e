// The texts of Orvex completion rows and call signatures: a type's text, a function's return
// type and parameter list, the row of a class member, and the skeleton of an override.
#pragma once

#include <string>

#include "script/services/CompletionEntry.h"

class INode;
struct bpType;

// "ref " shown for reference types.
std::string OrvexTypeText(const bpType& type);
// The last entry of a signature's type list; empty without one.
std::string ReturnTypeText(const bpType& signature);
// "type name, ..." from the declarations of a FunctionDef or IFunctionDef; a native function
// without declarations lists its signature's types as "type a<index>". skipReceiver leaves
// out the receiver (a declared "this", or a native's first type).
std::string ParameterListText(const INode* function, bool skipReceiver);
// The row of a member of a class's member table.
CompletionEntry OrvexMemberEntry(const std::string& name, const INode* member);
// The first line of the method that overrides (a FunctionDef) or implements (an IFunctionDef)
// the declaration: "override void Run(int value)". Taken while the declaration exists.
std::string OverrideHead(const INode* declaration);
// The whole method after its first line, its lines indented by indent spaces; caretOffset is
// set inside the body.
std::string MethodSkeleton(const std::string& head, int32_t indent, size_t& caretOffset);
