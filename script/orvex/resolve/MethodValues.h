// Methods reached by member access that become something else: a template method becomes the
// instance for its template arguments, and a method used where a Func value is expected becomes
// a function literal that calls it.
#pragma once

#include "script/orvex/compiler/bpType.h"

class CheckContext;
class ClassDef;
class FunctionDef;
class IndexNode;

// The instance of the template method for the access's explicit template arguments, completed
// from the receiver or inferred from the pending call arguments; made and checked once per
// distinct instance. Null after reporting "wrong number of template arguments".
FunctionDef* InstantiateTemplateMethod(IndexNode& access, FunctionDef& method, ClassDef& cls,
                                       const bpType& objectType, CheckContext& context);
// Makes the access's lambda: a literal capturing the object's name, with parameters "_arg1" ...
// for the method type's parameters after the receiver, whose body calls the method; returns the
// literal's check.
bool MakeMethodClosure(IndexNode& access, const bpType& methodType, bool isMethodReference, CheckContext& context);
