// Text forms of primitive values and script objects: ToString (with a C format where the kind
// takes one), Parse, and the constant and bit properties of the kinds.
#pragma once

#include "script/orvex/compiler/bpType.h"

class ClassDef;

// The members of the kind's class that read or write text.
void AddTextForms(ClassDef& cls, TypeKind kind);
// object.ToString: "{Class:address}", "{object:null}".
void AddObjectTextForm(ClassDef& object);
