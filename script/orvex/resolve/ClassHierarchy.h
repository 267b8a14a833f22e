// The first declaration pass: base class, interfaces, implicit members, member maps and
// virtual slots of a class.
#pragma once

#include "script/orvex/compiler/SymbolMap.h"

class CheckContext;
class ClassDef;
class INode;

// Once per class; a generic class is only resolved through its instances.
void ResolveClassHierarchy(ClassDef& cls, CheckContext& context);
// The members of the class and its base chain, outermost base first.
void DeclareMembers(ClassDef& cls, CheckContext& context, SymbolMap<INode*>& map);
// A native class takes its method addresses and slots from the built-in library's table first.
void DeclareNativeMembers(ClassDef& cls, CheckContext& context);
