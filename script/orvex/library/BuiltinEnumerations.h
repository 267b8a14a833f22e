// The built-in enumerations of the library: the eight of the enumeration table (physics kinds,
// text alignment, input events, key modifiers, action-part commands) and Ease, the easing
// curves by the index the tween natives take.
#pragma once

#include <cstdint>

class EnumDef;

// The enumeration of the name among the built-in ones, made empty when it is not there yet.
EnumDef* DeclareLibraryEnum(const char* name);
void AddEnumValue(EnumDef& declared, const char* name, int32_t value);

// Each declares its members once per process; later calls change nothing.
void DeclareBuiltinEnumerations();
void DeclareEaseEnumeration();
