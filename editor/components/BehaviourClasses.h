// BehaviourClasses: the compiled script classes a behaviour component can name: those whose
// direct base class has the owner's behaviour base name, and lookup by name among the game's
// classes, then the plug-ins' main classes.
#pragma once

#include <string>
#include <vector>

class ClassDef;

// Sorted by name, each once.
std::vector<ClassDef*> BehaviourClassesOf(const std::string& baseName);
// Null when neither the game nor a loaded plug-in has the class.
ClassDef* FindBehaviourClass(const std::string& name);
std::string ClassName(const ClassDef& cls);
