// Members of range, the integer range start, end, stride and form: construction, copies, the
// text form "(start,end,stride)", the values as an array in order or shuffled, a random value,
// Contains, Map and the last included value Upper.
#pragma once

class ClassDef;

void AddRangeMembers(ClassDef& range);
