// Small builders shared by the block generator and the declarations made from stored blocks:
// the source position of a block's nodes, class types by name, parameters from a signature
// text, and enums from a comma-separated item text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "script/orvex/compiler/INode.h"

class BlockEditor;
class BlockInfo;
class ClassDef;
class EnumDef;
class FunctionDef;
class bpParam;

// The node as the node class its kind code names.
template <class T> std::unique_ptr<T> NodeAs(std::unique_ptr<INode> node) {
    return std::unique_ptr<T>(static_cast<T*>(node.release()));
}

// Start = the block object's id, end = -1.
SourceSpan BlockSpan(const BlockEditor& block);
SourceSpan ObjectSpan(const TQelObjRef& block);
// The object type of a class name.
bpType ClassTypeNamed(const std::string& name);
// The function's parameters and return type from the signature text (parameter types, then the
// return type) and the parameter names; a parameter beyond the names gets unnamed.
void SetSignature(FunctionDef& function, const BlockInfo& record, const std::string& unnamed, const SourceSpan& span);
// The class of a class block without members: named by the class text; the func text names its
// base types, or is "interface" for an interface.
std::unique_ptr<ClassDef> ClassOfBlock(const BlockInfo& record, const SourceSpan& span);
// A function named ".ctor", ".dtor" or ".sctor" becomes the class's constructor (unnamed, its
// first parameter "this" dropped), destructor (likewise without "this") or static constructor,
// a later one replacing an earlier; true when the function was one of them (it is then taken).
bool PlaceConstructor(ClassDef& cls, std::unique_ptr<FunctionDef>& function);
// Class, enum and event blocks: the kinds declared before a compile.
bool IsDeclarationBlockKind(int32_t kind);
// Flags of the count of function blocks: 1 static, 2 override, 4 virtual (4 wins over 2).
void SetFunctionFlags(FunctionDef& function, int32_t count);
// The enum of the name with the comma-separated items numbered from 0 (no item after a final
// comma, none for an empty text).
std::unique_ptr<EnumDef> EnumOfTexts(const std::string& name, const std::string& items, const SourceSpan& span);
