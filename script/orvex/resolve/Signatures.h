// Signatures of functions and interface members, properties with their backing variables and
// accessors, and the field pass that types member variables.
#pragma once

class CheckContext;
class ClassDef;
class FieldDef;
class FunctionDef;
class IFieldDef;
class IFunctionDef;

// The parameter types followed by the return type; constructors and destructors get their
// "this" parameter and are left alone once they have a signature.
void ResolveSignature(FunctionDef& function, CheckContext& context);
void ResolveInterfaceSignature(IFunctionDef& method, CheckContext& context);
void ResolveInterfacePropertyType(IFieldDef& property, CheckContext& context);
// Needs the owning class on top of the context's class stack.
void DeclareProperty(FieldDef& property, CheckContext& context);
// Once per class; never for a generic class.
void DeclareFields(ClassDef& cls, CheckContext& context);
