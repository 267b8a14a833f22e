// Top-level functions of the game's units become event methods: a function whose first parameter
// has a game class C turns into a virtual method of C, that parameter naming the receiver, and C
// gains the static raiser "Raise<name>" with the other parameters, which calls the method on every
// live object behaviour of class C (a class that is no object behaviour gets the method alone,
// with a warning). A function without such a parameter is logged with its unit
// and line and dropped; one named like a method of C is dropped silently.
#pragma once

#include <vector>

#include "platform/wxString.h"
#include "script/orvex/creator/CompileResult.h"

// One unit of the run: its parse and the container it came from, for the log.
struct EventMethodUnit {
    CompileResult* result;
    wxString container;
};

// Moves the top-level functions of the units into their classes, before the declaration passes.
void MakeEventMethods(const std::vector<EventMethodUnit>& units);
