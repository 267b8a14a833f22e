// Members of wstring, text held as UTF-16 code units: the string members on units in place of
// bytes, conversions to and from UTF-8 and char arrays, and the routines that build wide literals.
#pragma once

#include <cstdint>

class ClassDef;

// 32 bytes, all zero when empty, with no pointer into itself; a zero unit follows the units once a
// buffer exists.
struct WStringValue {
    char16_t* data;
    int64_t length;
    int64_t capacity;
    int64_t unused;
};
static_assert(sizeof(WStringValue) == 32);

// Binds the members, makes the class the type of wide literals and enters the literal routines
// ("wstring::Init", "wstring::InitChar", "wstring::AddAssign", "wstring::AddAssignChar",
// "wstring::AddAssignString") among the runtime imports.
void AddWStringMembers(ClassDef& wstring);
