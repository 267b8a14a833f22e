// The runtime's parser simulator with shortcuts that predict the same alternatives: a decision
// whose DFA has its start state runs without the runtime's heap-allocated exit action and walks
// the DFA's known edges itself, choosing at an accept state with predicates (the precedence
// predicates of the left-recursive rules) without the runtime's copy of the predicate list and
// set of alternatives; and the DFA's edges found once are kept in a table of this parser's own
// instead of being looked up in each state's hash map behind the runtime's lock.
#pragma once

#include <cstddef>
#include <vector>

#include "antlr4-runtime.h"

class CachedParserSimulator : public antlr4::atn::ParserATNSimulator {
public:
    // Replaces the parser's simulator, keeping its shared tables and prediction mode.
    static void Install(antlr4::Parser& parser);

    using antlr4::atn::ParserATNSimulator::ParserATNSimulator;

    size_t adaptivePredict(antlr4::TokenStream* input, size_t decision,
                           antlr4::ParserRuleContext* outerContext) override;
    void clearDFA() override;

protected:
    antlr4::dfa::DFAState* getExistingTargetState(antlr4::dfa::DFAState* previous, size_t t) override;

private:
    // As the runtime's execATN along the edges already in the DFA. A missing edge, the error
    // state, a state that needs full context and predicates that do not choose exactly one
    // alternative are left to the runtime, which walks the same edges again from the start.
    size_t WalkDFA(antlr4::dfa::DFA& dfa, antlr4::dfa::DFAState* s0, antlr4::TokenStream* input, size_t startIndex,
                   antlr4::ParserRuleContext* outerContext);
    // The one alternative whose predicates hold at the accept state, else INVALID_ALT_NUMBER.
    size_t ChosenByPredicates(const antlr4::dfa::DFAState& state, antlr4::ParserRuleContext* outerContext);

    struct Edge {
        antlr4::dfa::DFAState* from = nullptr;
        size_t symbol = 0;
        antlr4::dfa::DFAState* to = nullptr;
    };
    // Open addressing, a power of two in size, at most half full.
    std::vector<Edge> edges = std::vector<Edge>(1024);
    size_t edgeCount = 0;

    Edge& Slot(antlr4::dfa::DFAState* from, size_t symbol);
};
