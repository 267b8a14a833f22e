// The natives of arrays: Array.Clear and Array.Copy (static members of the library's Array
// class), and ArrayRange, which generated code imports to take a range of an array. An array's
// element type and size come from the class its type locator names.
#pragma once

#include <cstdint>

class ClassDef;
struct RangeValue;

void ArrayClear(void* array, int32_t start, int32_t count);
void ArrayCopy(void* source, int32_t sourceIndex, void* target, int32_t targetIndex, int32_t count);
// A new array of the same class (one reference for the caller) with the range's elements.
void* ArrayRange(void* array, const RangeValue* range);

// The class definition of an array object.
const ClassDef& ArrayClassOf(const void* array);
int64_t ArrayCount(const void* array);

void AddArrayNatives(ClassDef& arrayClass);
void RegisterArrayImports();
