// BehaviourSettings: the settings a behaviour component shows for the fields of its script
// class: each field whose script type has a stored form gives one setting named like it,
// default 0; the first fields, which the behaviour base class declares, are left out.
#pragma once

#include <cstddef>
#include <string>

class ClassDef;
struct ComponentKind;
struct bpType;

// The setting type of a field's script type; 0 for a type without a setting.
int32_t BehaviourSettingType(const bpType& type);
// How many leading fields the base class of the context declares.
size_t BehaviourFieldStart(const std::string& contextClassName, bool hasCanvas);
// Appends the settings of the class's fields from the start on.
void AppendBehaviourSettings(const ClassDef& cls, size_t start, ComponentKind& kind);
