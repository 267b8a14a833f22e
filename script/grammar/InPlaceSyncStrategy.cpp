// The error strategy whose sync reads the next-token set in place.
#include "script/grammar/InPlaceSyncStrategy.h"

#include <algorithm>

// As the runtime's test: the set holds epsilon or the type.
bool InPlaceSyncStrategy::MayFollow(const antlr4::atn::ATN& atn, size_t state, size_t type) {
    // Grown before the reference below is taken, since a resize may move the entries.
    if (state >= states.size()) states.resize(state + 1);
    NextTokens& next = states[state];
    if (!next.known) {
        const antlr4::misc::IntervalSet& set = atn.nextTokens(atn.states[state]);
        // Kept as a flag because the bitmap starts at type 0 and negative members of the set are
        // left out of it.
        next.epsilon = set.contains(antlr4::Token::EPSILON);
        for (const antlr4::misc::Interval& interval : set.getIntervals())
            for (ssize_t t = std::max<ssize_t>(interval.a, 0);
                 t <= interval.b && t < static_cast<ssize_t>(kMappedTypes); t++)
                next.types.set(static_cast<size_t>(t));
        next.known = true;
    }
    if (next.epsilon) return true;
    if (type < kMappedTypes) return next.types[type];
    // End of file, -1 as a size_t, lands here: it is above the bitmap, so the set itself answers.
    return atn.nextTokens(atn.states[state]).contains(type);
}

void InPlaceSyncStrategy::sync(antlr4::Parser* recognizer) {
    // During recovery nothing is looked up, so the state's entry is not made either.
    if (inErrorRecoveryMode(recognizer)) return;
    const size_t la = recognizer->getTokenStream()->LA(1);
    if (MayFollow(recognizer->getATN(), recognizer->getState(), la)) return;
    antlr4::DefaultErrorStrategy::sync(recognizer);
}
