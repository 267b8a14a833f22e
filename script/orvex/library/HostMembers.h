// Members of the built-in classes whose natives live in the program above the library (the
// player's natives reach its game control, frame painter and movie player). The program adds its
// binders before the first registration; each runs after the row's own binder, while the class
// is declared, so its members are there when the class's member map is built.
#pragma once

class ClassDef;

using HostMemberBinder = void (*)(ClassDef& cls);

// The binder of the class named (a descriptor row, or "QelObj"). False, with a log line, once the
// classes are declared: a later binder would never be run.
bool AddHostMemberBinder(const char* className, HostMemberBinder binder);
// Runs the binders added for the name; true when there was one.
bool BindHostMembers(const char* className, ClassDef& cls);
// Called by the registration once the classes are declared.
void CloseHostMemberBinders();
