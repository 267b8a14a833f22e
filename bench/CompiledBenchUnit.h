// CompiledBenchUnit: one Orvex unit of a benchmark, compiled once through the path a game's
// scripts take (the library registered, the standard units loaded), with its static functions
// found by name in one class.
#pragma once

#include <string>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/creator/ParseSource.h"

struct CompiledBenchUnit {
    std::string source;
    std::string className;
    CheckContext context;
    CompileResult result;

    // Aborts when the unit does not compile or its set-up function does not return 1.
    CompiledBenchUnit(const char* unitSource, const char* unitClass, const char* setUp);
    FunctionDef& Function(const char* name);

    // What a game's load does before its scripts compile: the built-in library registered and the
    // standard units loaded. Once per process.
    static void LoadLibrary();
};
