// b2AABB for scripts: a box of two corners, with its centre, extents, perimeter, union and
// containment (bounds included).
#include <algorithm>

#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

using namespace physics_codes;
using Box = ScriptAABB;

// Converts the script's corners to a Box2D box, so that Box2D does the arithmetic and scripts get
// its exact results. The copy is separate: changes to it must be written back.
b2AABB ToBox(const Box& b) {
    b2AABB out;
    out.lowerBound = ToB2(b.lowerBound);
    out.upperBound = ToB2(b.upperBound);
    return out;
}

void BoxInitZero(Box* self) {
    *self = Box{};
}
// Stores the corners as given, without sorting them; IsValid tells whether lower lies below upper.
void BoxInit(Box* self, const ScriptVec2* lower, const ScriptVec2* upper) {
    *self = Box{*lower, *upper};
}
bool BoxIsValid(const Box* self) {
    return ToBox(*self).IsValid();
}
void BoxGetCenter(const Box* self, ScriptVec2* result) {
    *result = FromB2(ToBox(*self).GetCenter());
}
// Extents are half the width and height. The box from (1, 1) to (5, 3) has centre (3, 2), extents
// (2, 1) and perimeter 12.
void BoxGetExtents(const Box* self, ScriptVec2* result) {
    *result = FromB2(ToBox(*self).GetExtents());
}
float BoxGetPerimeter(const Box* self) {
    return ToBox(*self).GetPerimeter();
}
// Grows the box to the smallest one that encloses both: (0, 0)-(2, 2) with (1, 1)-(5, 3) becomes
// (0, 0)-(5, 3).
void BoxCombine(Box* self, const Box* other) {
    b2AABB box = ToBox(*self);
    box.Combine(ToBox(*other));
    *self = {FromB2(box.lowerBound), FromB2(box.upperBound)};
}
// The box's former corners play no part. Either argument may be the box itself, as it is written
// only after both were read.
void BoxCombinePair(Box* self, const Box* a, const Box* b) {
    b2AABB box;
    box.Combine(ToBox(*a), ToBox(*b));
    *self = {FromB2(box.lowerBound), FromB2(box.upperBound)};
}
// True when the other box lies wholly inside this one; a box contains itself.
bool BoxContains(const Box* self, const Box* other) {
    return ToBox(*self).Contains(ToBox(*other));
}

// Lists for Init leave out the box being built; the others name it first, as "this".
const NativeParam BoxNone[] = {{nullptr, 0}};
const NativeParam BoxCorners[] = {{"lower", kVec2}, {"upper", kVec2}, {nullptr, 0}};
const NativeParam BoxSelf[] = {{"this", kAABB}, {nullptr, 0}};
const NativeParam BoxOther[] = {{"this", kAABB}, {"aabb", kAABB}, {nullptr, 0}};
const NativeParam BoxPair[] = {{"this", kAABB}, {"aabb1", kAABB}, {"aabb2", kAABB}, {nullptr, 0}};
const char* const BoxCornerNames[] = {"lower", "upper"};
const char* const BoxOtherNames[] = {"this", "aabb"};
const char* const BoxPairNames[] = {"this", "aabb1", "aabb2"};

// clang-format off
const NativeMethodRecord BoxMethods[] = {
    {"Init", 1, NativeCode(&BoxInitZero), kAABB, BoxNone, 0, nullptr},
    {"Init", 1, NativeCode(&BoxInit), kAABB, BoxCorners, 0, BoxCornerNames},
    {"IsValid", 1, NativeCode(&BoxIsValid), kBool, BoxSelf, 0, nullptr},
    {"GetCenter", 1, NativeCode(&BoxGetCenter), kVec2, BoxSelf, 0, nullptr},
    {"GetExtents", 1, NativeCode(&BoxGetExtents), kVec2, BoxSelf, 0, nullptr},
    {"GetPerimeter", 1, NativeCode(&BoxGetPerimeter), kFloat, BoxSelf, 0, nullptr},
    {"Combine", 1, NativeCode(&BoxCombine), kVoid, BoxOther, 0, BoxOtherNames},
    {"Combine", 1, NativeCode(&BoxCombinePair), kVoid, BoxPair, 0, BoxPairNames},
    {"Contains", 1, NativeCode(&BoxContains), kBool, BoxOther, 0, BoxOtherNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// Offsets are in bytes and must match ScriptAABB: a corner is two 4-byte floats, so the upper one
// starts at 8.
const NativeFieldRecord BoxFields[] = {{"lowerBound", kVec2, 0}, {"upperBound", kVec2, 8}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddAABBMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, BoxMethods, nullptr, BoxFields);
}
