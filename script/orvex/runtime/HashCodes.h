// The hash codes of script values that the standard library's Map hashes keys with (an int is
// its own, computed inline), declared as
// the static overloads Array.GetHashCode(value) and as the free function GetHashCode(value) (a
// member of GlobalFunctionList, the class of the overloaded free functions), and the global
// rangecheck_fail() that library code calls for an index or argument out of range.
#pragma once

#include <cstdint>

class CheckContext;
class ClassDef;
struct ScriptString;

int32_t HashCodeOfString(const ScriptString* text);
int32_t HashCodeOfFloat(float value);
int32_t HashCodeOfDouble(double value);
// Longs, object addresses and native pointers: the low 32 bits.
int32_t HashCodeOfWord(int64_t value);

void AddHashCodeNatives(ClassDef& cls);
void DeclareFreeFunctions(CheckContext& context);
void DeclareRangeCheckFailure();
