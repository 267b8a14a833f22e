// Test support: the units of a game's block containers, as the unit tool writes them.
#pragma once

#include <cstdint>
#include <string>

// The command of action parts that run an Orvex body.
constexpr int32_t ExecOrvexCommand = 172;

// The unit the unit tool writes for the source: -b an action part's body, -p classes.
std::string OrvexGameUnit(const char* mode, const std::string& source);
