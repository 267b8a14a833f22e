// The method tables of a generated class, filled once its functions are linked: the type locator
// in the word in front, then each slot's entry (slot 0 the destructor).
#pragma once

class ClassDef;

void InstallMethodTables(ClassDef& cls);
