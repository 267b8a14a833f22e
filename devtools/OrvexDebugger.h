// OrvexDebugger: Orvex's side of the script debugger: the interpreter's line hook (breakpoints,
// pause and steps, shared with Lua's), and the Orvex stop with the interpreter's call stack, each
// call's variables and their value texts.
#pragma once

#include <cstdint>

#include "script/orvex/jit/Mir.h"

// The interpreter reports its line changes to OrvexLineHook from now on; objects allocated from
// now on are recorded, so that value texts read only live objects.
void InstallOrvexLineHook();
void RemoveOrvexLineHook();

// Called by the interpreter whenever the executing line changes within a call.
void OrvexLineHook(MIR_context_t context, uint16_t line);

// Stops the running Orvex code at the line of its deepest call: sends the stop report and serves
// the editor until it lets the script go on. Does nothing without a debugger link.
void StopInOrvex(MIR_context_t context, uint16_t line);
