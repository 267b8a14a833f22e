// The array classes that natives fill (Split, ToCharArray, the list getters): one main method table
// per common element type, found once its array class has been made and kept from then on.
#pragma once

#include <cstdint>

enum class CommonElement : uint8_t {
    Int,
    Byte,
    String,
    Char,
    Long,
    WString,
    Sprite,
    Point,
    Text,
    Rect,
    Path,
    Bool,
    Float,
    Double,
    Object,
    Count
};

// The method table of the element type's array class; null while no such class exists.
void* const* CommonArrayClass(CommonElement element);
