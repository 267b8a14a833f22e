// Members of path, a file path held as wide (UTF-16) text: the empty path, a path made native
// from a string ('/' to '\', doubled separators collapsed), Clone (made native again), Assign
// (unchanged) and the UTF-8 text form.
#pragma once

#include <cstdint>

class ClassDef;

// 32 bytes, all zero when empty, with no pointer into itself.
struct PathValue {
    char16_t* data;
    int64_t length;
    int64_t capacity;
    int64_t unused;
};
static_assert(sizeof(PathValue) == 32);

void AddPathMembers(ClassDef& path);
