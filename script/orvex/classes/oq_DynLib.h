// The script class DynLib: a native shared library loaded by path (oq_DynLib, unloaded with its
// last reference) and the addresses of its exported symbols. A bare name is looked for in the
// program's folder first, then where the system looks.
#pragma once

#include <cstdint>

class ClassDef;
struct ScriptString;
struct oq_DynLib;

// Null when the library cannot be loaded.
oq_DynLib* DynLibLoad(const ScriptString* path);
// 0 for a name the library does not export.
int64_t DynLibGetSymbol(oq_DynLib* library, const ScriptString* name);

void AddDynLibMembers(ClassDef& cls);
