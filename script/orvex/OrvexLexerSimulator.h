// The shared lexer simulator with one more shortcut that gives the same tokens: the string
// mode's start states are kept. That mode's rules begin with predicates, so the runtime never
// caches its start state and recomputes it for every token inside a string; the predicates
// read only whether the innermost string is verbatim, so one start state per value of that
// flag is kept.
#pragma once

#include <cstddef>
#include <vector>

#include "antlr4-runtime.h"
#include "script/grammar/CachedLexerSimulator.h"

class OrvexBaseLexer;

class OrvexLexerSimulator : public CachedLexerSimulator {
public:
    OrvexLexerSimulator(OrvexBaseLexer* lexer, const antlr4::atn::ATN& atn,
                        std::vector<antlr4::dfa::DFA>& decisionToDFA,
                        antlr4::atn::PredictionContextCache& sharedContextCache, size_t stringMode);

    void clearDFA() override;

protected:
    size_t matchATN(antlr4::CharStream* input) override;

private:
    OrvexBaseLexer* orvexLexer;
    size_t stringMode;
    // The string mode's start states, for a regular and a verbatim string; they belong to the
    // shared DFA.
    antlr4::dfa::DFAState* stringStarts[2] = {nullptr, nullptr};
};
