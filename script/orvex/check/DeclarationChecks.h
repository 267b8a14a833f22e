// Checks of declarations beside classes and functions.
#pragma once

class CheckContext;
class INode;

// A local variable definition: declares its name, infers or resolves its type.
bool CheckVarDef(INode& node, CheckContext& context);
bool CheckVariableDef(INode& node, CheckContext& context);
// A property: false without a getter.
bool CheckProperty(INode& node, CheckContext& context);
bool CheckExtension(INode& node, CheckContext& context);
