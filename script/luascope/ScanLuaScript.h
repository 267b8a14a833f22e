// Scans of Lua scripts for other subsystems: the globals, field paths and required modules of
// a script for the project index, and the string literals of a script.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// report(path, line, is assignment) for each occurrence of a global (path: its name) and of each
// named field step on it (path: the global's name, then the field names up to that step), with
// names bound by Lua's own scoping; is assignment is set on every step of an assigned chain and
// of a "function a.b:c()" name. Occurrences come per global in order of first use: its reads,
// its assignments, then its fields the same way. line counts from 1. modules receives the
// literal names given to the global require (require 'm', require("m")) anywhere in the script.
// False when the scan failed (the script nests too deeply, or the runtime gave up); what was
// reported stays reported.
bool ScanLuaScript(
    const std::string& text,
    const std::function<void(const std::vector<std::string>& path, int32_t line, bool assignment)>& report,
    std::vector<std::string>& modules);

// callback receives the text of every string literal, quotes and brackets included, in order.
void ForEachLuaStringLiteral(const std::string& text,
                             const std::function<void(const std::string& literal)>& callback);
