// Whether a debugger traces this process, so that a script's break point stops only when
// someone can catch it: an untraced SIGTRAP would end the program.
#pragma once

// True when the kernel names a tracer of this process (TracerPid in /proc/self/status).
bool IsDebuggerAttached();
