/*
 * Gives the script type rect its native members: small functions that fill, copy or print four
 * integers in place, listed in tables that AddRectMembers passes to the class. None of them
 * allocates or keeps anything, and no range is checked, so negative widths and heights pass
 * through unchanged.
 */
#include "script/orvex/library/RectMembers.h"

#include <cstdio>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The order and size of these members are fixed by RectFields, which gives scripts the byte
// offsets 0, 4, 8 and 12.
struct Rect {
    int32_t x, y, w, h;
};

void RectInitZero(Rect* r) {
    *r = {0, 0, 0, 0};
}
void RectInit(Rect* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    *r = {x, y, w, h};
}
// Overwrites the first value through its reference; assigning a rectangle to itself changes
// nothing.
void RectAssign(Rect* a, const Rect* b) {
    *a = *b;
}
void RectClone(const Rect* self, Rect* result) {
    *result = *self;
}
void RectToString(const Rect* r, ScriptString* result) {
    // Four numbers of at most 11 characters, five punctuation marks and the final zero need 50
    // bytes.
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r->x, r->y, r->w, r->h);
    result->Set(text);
}

const NativeParam RectOnly[] = {{"r", TypeCode::Rect}, {nullptr, 0}};
const NativeParam RectEdges[] = {{"r", TypeCode::Rect}, {"x", TypeCode::Int}, {"y", TypeCode::Int},
                                 {"w", TypeCode::Int},  {"h", TypeCode::Int}, {nullptr, 0}};
const NativeParam RectInPlace[] = {{"a", TypeCode::RefRect}, {"b", TypeCode::Rect}, {nullptr, 0}};
const NativeParam RectSelf[] = {{"i", TypeCode::Rect}, {nullptr, 0}};
// The value being built counts as the first parameter, so its name heads the list before the four
// edges.
const char* const EdgeNames[] = {"r", "x", "y", "w", "h"};

// Both Init records build the value they are given first, so scripts see rect() and rect(x, y, w, h).
// clang-format off
const NativeMethodRecord RectMethods[] = {
    {"Init", 1, NativeCode(&RectInitZero), TypeCode::Void, RectOnly, 0, nullptr},
    {"Init", 1, NativeCode(&RectInit), TypeCode::Void, RectEdges, 0, EdgeNames},
    {"Assign", 1, NativeCode(&RectAssign), TypeCode::Void, RectInPlace, 0, nullptr},
    {"Clone", 1, NativeCode(&RectClone), TypeCode::Rect, RectSelf, 0, nullptr},
    {"ToString", 1, NativeCode(&RectToString), TypeCode::String, RectSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativeFieldRecord RectFields[] = {
    {"x", TypeCode::Int, 0}, {"y", TypeCode::Int, 4}, {"w", TypeCode::Int, 8}, {"h", TypeCode::Int, 12}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddRectMembers(ClassDef& rect) {
    DeclareNativeRecords(rect, RectMethods, nullptr, RectFields);
}
