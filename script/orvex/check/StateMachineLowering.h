// The lowering of a suspending function into a state-machine class (and, for an Enumerable of
// T, an enumerable class) whose dispatch method runs the body as numbered state blocks.
#pragma once

class CheckContext;
class FunctionDef;

// After the function's first check; the function is then checked once more.
void LowerSuspendingFunction(FunctionDef& function, CheckContext& context);
