// The check of a class, interface or struct: its layout, static storage, the rules of
// abstract, virtual and override members and of interface implementation, and its members.
#pragma once

class CheckContext;
class INode;

// Once per class; a template class is only checked through its instances.
bool CheckClassDef(INode& node, CheckContext& context);
