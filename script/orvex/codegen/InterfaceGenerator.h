// Interfaces in generated code. An interface reference points at the object's interface part,
// whose method table holds adjusting entries: each moves the receiver back to the object's start
// and calls the class's implementation.
#pragma once

#include <string>

class ClassDef;

// The adjusting entries of every interface table of the class, in the current module; their
// slots are filled when the module is linked. As stand-ins (GenerateStandIn), for a class whose
// code is made at its first call. False with the reason in error.
bool GenerateInterfaceEntries(ClassDef& cls, std::string& error, bool standIns = false);
