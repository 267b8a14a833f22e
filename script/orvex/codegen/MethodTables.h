// The method tables of a generated class, filled once its functions are linked: the type locator
// in the word in front, then each slot's entry (slot 0 the destructor).
#pragma once

class ClassDef;

void InstallMethodTables(ClassDef& cls);
// The method table of an array class, made on first use (slot 0 the destructor of its kind of
// elements).
void* const* ArrayClassTable(ClassDef& cls);
