// FieldValueAcceptance: how a script value given to a data command becomes a field value or
// one list element, checked against the field's value type.
#pragma once

#include <cstdint>

#include "editor/commands/FieldValueRecord.h"

class TScriptValue;

// One element of a list field (or the value of a single field given with an index); false for a
// value of the wrong kind. A field without elements leaves kind -1 and accepts anything.
bool AcceptElement(int32_t fieldType, const TScriptValue& value, FieldValueRecord& out);
// A whole value of the field.
bool AcceptWhole(int32_t fieldType, const TScriptValue& value, FieldValueRecord& out);
