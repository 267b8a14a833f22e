// The lexer simulator with the Orvex lexer's shortcuts.
#include "script/orvex/OrvexLexerSimulator.h"

#include "script/orvex/OrvexBaseLexer.h"

OrvexLexerSimulator::OrvexLexerSimulator(OrvexBaseLexer* lexer, const antlr4::atn::ATN& atn,
                                         std::vector<antlr4::dfa::DFA>& decisionToDFA,
                                         antlr4::atn::PredictionContextCache& sharedContextCache, size_t mode)
    : CachedLexerSimulator(lexer, atn, decisionToDFA, sharedContextCache), orvexLexer(lexer), stringMode(mode) {}

void OrvexLexerSimulator::clearDFA() {
    CachedLexerSimulator::clearDFA();
    stringStarts[0] = stringStarts[1] = nullptr;
}

// As the runtime's matchATN, which keeps a start state only when no predicate was evaluated
// for it.
size_t OrvexLexerSimulator::matchATN(antlr4::CharStream* input) {
    if (_mode != stringMode) return CachedLexerSimulator::matchATN(input);
    antlr4::dfa::DFAState*& start = stringStarts[orvexLexer->InVerbatim() ? 1 : 0];
    if (start == nullptr) {
        std::unique_ptr<antlr4::atn::ATNConfigSet> closure =
            computeStartState(input, atn.modeToStartState[_mode]);
        closure->hasSemanticContext = false;
        start = addDFAState(closure.release());
    }
    return execATN(input, start);
}
