// Calling script function values (closures: slot 1 of their method table is the call) from the
// player, each call under its own script guard, so that a failure inside ends only that call.
#pragma once

#include <optional>
#include <string_view>

// A function without parameters.
void CallOrvexFunction(void* function);
// A function of one object returning bool; false after a failure.
bool CallOrvexPredicate(void* function, void* argument);
// A function of two objects returning bool; nothing after a failure.
std::optional<bool> CallOrvexBinaryPredicate(void* function, void* first, void* second);
// A function of one float.
void CallOrvexFloatFunction(void* function, float value);
// A function of one string (a copy the call lends it).
void CallOrvexStringFunction(void* function, std::string_view text);
