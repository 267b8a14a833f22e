// The error strategy whose sync reads the next-token set in place.
#include "script/grammar/InPlaceSyncStrategy.h"

void InPlaceSyncStrategy::sync(antlr4::Parser* recognizer) {
    if (inErrorRecoveryMode(recognizer)) return;
    const antlr4::atn::ATN& atn = recognizer->getATN();
    const antlr4::misc::IntervalSet& next = atn.nextTokens(atn.states[recognizer->getState()]);
    const size_t la = recognizer->getTokenStream()->LA(1);
    if (next.contains(antlr4::Token::EPSILON) || next.contains(la)) return;
    antlr4::DefaultErrorStrategy::sync(recognizer);
}
