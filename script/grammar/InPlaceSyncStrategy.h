// The runtime's error strategy with a cheaper sync: the runtime copies the set of tokens that
// may come next at every loop and optional part of a rule; here it is read in place, through
// a bitmap of the token types per ATN state made the first time the state syncs, and only a
// token outside it goes on to the runtime's own sync, which reports and recovers as before.
#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "antlr4-runtime.h"

class InPlaceSyncStrategy : public antlr4::DefaultErrorStrategy {
public:
    void sync(antlr4::Parser* recognizer) override;

private:
    // Token types at and above this are looked up in the runtime's set.
    static constexpr size_t kMappedTypes = 256;
    struct NextTokens {
        bool known = false;
        bool epsilon = false;
        std::bitset<kMappedTypes> types;
    };

    bool MayFollow(const antlr4::atn::ATN& atn, size_t state, size_t type);

    std::vector<NextTokens> states;
};
