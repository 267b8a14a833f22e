// DebugVariable: a variable of a compiled function as the script debugger shows it: its name,
// its type and where the interpreter keeps it among the call's 8-byte register slots.
#pragma once

#include <cstdint>

#include "script/orvex/compiler/bpType.h"

struct DebugVariable {
    int16_t symbol = 0;
    bpType type;
    int32_t slot = 0;       // register n lives in slot n - 1
    bool byAddress = false; // the slot holds the value's address (strings, structs, ranges, ref)
};
