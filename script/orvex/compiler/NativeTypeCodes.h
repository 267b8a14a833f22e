// The native type codes: the 122 script types that the built-in library's member records name
// by number (parameter, result, property and field types). Named entries carry their kind and
// name symbol only; the declaration passes resolve the copies the records' declarations get.
#pragma once

#include <cstdint>

struct bpType;

constexpr int32_t NativeTypeCodeCount = 122;

// The codes the value types' records name.
namespace TypeCode {
constexpr int32_t String = 0, CharArray = 1, IntPtr = 2, Void = 3, RefString = 4, Char = 5, Bool = 6, Int = 7,
                  Range = 8, StringArray = 9, WString = 10, RefWString = 11, WStringArray = 12, Float = 13,
                  Double = 14, Long = 15, RefInt = 16, RefFloat = 18, Vec2 = 19, Vec3 = 20, Vec4 = 21,
                  Mat3 = 22, Mat4 = 23, RefMat4 = 24, RefVec2 = 25, Point = 26, RefVec3 = 27, RefVec4 = 28,
                  Path = 29, RefPath = 30, RefPoint = 31, Color = 32, RefColor = 33, IntArray = 34,
                  Sprite = 35, RefSprite = 36, Rect = 37, RefRect = 38, Text = 39, RefText = 40,
                  DateTime = 44, RefDateTime = 45, Ease = 52, b2Body = 59, b2Transform = 75,
                  b2FixtureDef = 76, b2BodyDef = 83, b2Filter = 84, userdata = 85, b2JointType = 87,
                  b2JointDef = 88, b2MouseJointDef = 89, APConfigLink = 117, APConfigIntegers = 118,
                  APConfigInteger = 119, APConfigLinkP = 120, APConfigLinkS = 121;
} // namespace TypeCode

// The type of the code; void for a code outside the table. Built on first use, kept for good.
const bpType& NativeTypeOf(int32_t code);
