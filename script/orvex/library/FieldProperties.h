// The getter and setter natives of the properties that table classes give their data fields,
// by the field's value kind. Each takes the wrapper first and the field id last; setters ask the
// data model to notify listeners.
#pragma once

#include <cstdint>

struct FieldAccessors {
    void* getter = nullptr;
    void* setter = nullptr;
};

// Null accessors for a kind that has no property yet.
FieldAccessors FieldAccessorsOf(int32_t dataTypeCode);
