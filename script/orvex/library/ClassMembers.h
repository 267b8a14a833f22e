// Members of the library's engine classes, whose parameters and results are class types that
// the kind rows of NativeMembers cannot name: methods bound to natives and native properties,
// optionally bound to a number that the natives receive last (a field id, say).
#pragma once

#include <cstdint>
#include <vector>

#include "script/orvex/compiler/bpType.h"

class ClassDef;

// The class type of the class, as a parameter or result.
bpType ClassType(const ClassDef& cls);
// A method of the class's objects (receiver first) or, when isStatic, a function of the class.
void AddClassMethod(ClassDef& cls, const char* name, void* native, const bpType& result,
                    const std::vector<bpType>& params, bool isStatic = false);
// An instance property; no setter makes it read-only.
void AddClassProperty(ClassDef& cls, const char* name, const bpType& type, void* getter, void* setter,
                      int32_t boundArgument = -1);
