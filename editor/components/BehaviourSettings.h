// BehaviourSettings: the settings a behaviour component shows for the fields of its script
// class: each member variable and field whose script type has a stored form gives one setting
// named like it, default 0, base classes first; what the behaviour base class and the library's
// classes declare is left out.
#pragma once

#include <cstddef>
#include <string>

class ClassDef;
struct ComponentKind;
struct bpType;

// The setting type of a field's script type; 0 for a type without a setting.
int32_t BehaviourSettingType(const bpType& type);
// Appends the settings of the fields that the class and its script bases below the context's
// behaviour base class declare.
void AppendBehaviourSettings(const ClassDef& cls, const std::string& contextClassName, ComponentKind& kind);
