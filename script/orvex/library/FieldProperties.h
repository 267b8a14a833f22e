// The getter and setter natives of the properties that table classes give their data fields,
// by the field's value kind. Each takes the wrapper first and the field id last; setters ask the
// data model to notify listeners.
#pragma once

#include <cstdint>

#include "script/orvex/compiler/bpType.h"

class CheckContext;

struct FieldAccessors {
    void* getter = nullptr;
    void* setter = nullptr;
};

// Null accessors for a kind that has no property (codes 5 and 19).
FieldAccessors FieldAccessorsOf(int32_t dataTypeCode);
// The element type of a list kind's arrays; Void for a kind that is no list of values.
bpType FieldElementType(int32_t dataTypeCode);
// Makes the array classes the list getters fill, once the element types are declared.
void MakeFieldArrayClasses(CheckContext& context);
