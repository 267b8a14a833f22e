// The numbers that XML writers and scripts put into attribute and value texts, as wide text,
// locale-independent. The Windows forms "%ld" and "%lu" of a 32-bit integer read the same as
// "%d" and "%u": long has 32 bits there.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// "%d"
wxString XMLIntText(int32_t value);
// "%u"
wxString XMLUIntText(uint32_t value);
