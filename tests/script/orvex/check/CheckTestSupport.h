// Units checked as the compile driver checks them: declared through the passes, then every
// class checked with the context in mode 1.
#pragma once

#include <string>

#include "tests/script/orvex/resolve/ResolveTestSupport.h"

// Once per process: the installed checks and the suspending built-in "Delay".
void InstallCheckTestEnvironment();

struct CheckedUnit : DeclaredUnit {
    explicit CheckedUnit(const std::string& source);
    // Checks every class of the parse (generated classes are checked by their makers).
    void CheckAll();
};

// The base classes the lowering derives from, in Orvex, for units that suspend.
extern const char* const CoroutineBases;
