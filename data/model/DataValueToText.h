// DataValueToText: the display text of a value slot of any kind, for people (not parsed back).
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TQuelvarine;

// Link targets are named through the project; a null slot gives the scratch value's text.
wxString DataValueToText(int32_t kind, const void* slot, const TQuelvarine* project);
