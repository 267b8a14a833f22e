// The overlay's switches live for the process.
#include "devtools/DebugDrawSwitches.h"

DebugDrawSwitches& GetDebugDrawSwitches() {
    static DebugDrawSwitches switches;
    return switches;
}
