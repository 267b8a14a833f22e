// OrvexValueText: the text the script debugger shows for an Orvex value of a type stored at an
// address (a variable's slot, an object's field, an array's element). Heap objects are read only
// when the runtime's allocator knows them as live, arrays never past their allocation, and nested
// objects only a few levels deep and never twice on one path, so that any value gives a finite text.
#pragma once

#include <string>

struct bpType;

// UTF-8; null address reads "null".
std::string OrvexValueText(const bpType& type, const void* address);
