// Declarations made from stored block objects rather than from the canvas: the class, enum or
// event of a declaration block, and the member declarations of a class block, without bodies.
// The symbol rebuild and the compile use them to make the other containers' classes, enums
// and events known before anything is checked.
#pragma once

#include <memory>

#include "data/model/TQelObjRef.h"

class ClassDef;
class INode;

// A ClassDef (kind 0), an EnumDef (34) or a virtual FunctionDef without body (35); none for
// other kinds.
std::unique_ptr<INode> DeclareBlock(const TQelObjRef& block);
void DeclareClassMembers(const TQelObjRef& classBlock, ClassDef& cls);
