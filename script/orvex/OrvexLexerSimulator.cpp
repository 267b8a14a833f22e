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
    predicatedEdges.clear();
}

size_t OrvexLexerSimulator::PredicateKey() const {
    return (orvexLexer->InVerbatim() ? 1 : 0) | (orvexLexer->RegexAllowed() ? 2 : 0);
}

// As the runtime's, which adds an edge to the DFA only when no predicate was evaluated for it;
// such an edge on an ASCII character is kept here, for the predicates' values.
antlr4::dfa::DFAState* OrvexLexerSimulator::computeTargetState(antlr4::CharStream* input,
                                                               antlr4::dfa::DFAState* s, size_t t) {
    const PredicatedEdge edge{s, t, PredicateKey()};
    const auto found = predicatedEdges.find(edge);
    if (found != predicatedEdges.end()) return found->second;
    antlr4::dfa::DFAState* target = CachedLexerSimulator::computeTargetState(input, s, t);
    if (t <= MAX_DFA_EDGE && getExistingTargetState(s, t) != target) predicatedEdges.emplace(edge, target);
    return target;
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
