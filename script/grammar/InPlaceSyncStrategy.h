// The runtime's error strategy with a cheaper sync: the runtime copies the set of tokens that
// may come next at every loop and optional part of a rule; here it is read in place, and only
// a token outside it goes on to the runtime's own sync, which reports and recovers as before.
#pragma once

#include "antlr4-runtime.h"

class InPlaceSyncStrategy : public antlr4::DefaultErrorStrategy {
public:
    void sync(antlr4::Parser* recognizer) override;
};
