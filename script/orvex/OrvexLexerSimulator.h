// The shared lexer simulator with two more shortcuts that give the same tokens. The runtime
// keeps no DFA state or edge reached through a predicate and computes it from the ATN at every
// token; the lexer's predicates read only what holds from a token's start to its end (whether
// the innermost string is verbatim, and whether a regular expression may follow the previous
// token), so here they are kept per value of those two:
// - the string mode's start states (that mode's rules begin with predicates);
// - the edges reached through a predicate, such as those from a '/' that may begin a regular
//   expression, which the runtime would otherwise follow through the ATN up to the end of
//   the line at every division.
#pragma once

#include <cstddef>
#include <unordered_map>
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
    antlr4::dfa::DFAState* computeTargetState(antlr4::CharStream* input, antlr4::dfa::DFAState* s,
                                              size_t t) override;

private:
    struct PredicatedEdge {
        const antlr4::dfa::DFAState* from;
        size_t symbol;
        size_t predicates; // the values the predicates read, as PredicateKey gives them
        bool operator==(const PredicatedEdge& other) const {
            return from == other.from && symbol == other.symbol && predicates == other.predicates;
        }
    };
    struct EdgeHash {
        size_t operator()(const PredicatedEdge& edge) const {
            return std::hash<const void*>()(edge.from) ^ ((edge.symbol * 4 + edge.predicates) * 0x9E3779B97F4A7C15ull);
        }
    };

    size_t PredicateKey() const;

    OrvexBaseLexer* orvexLexer;
    size_t stringMode;
    // The string mode's start states, for a regular and a verbatim string; they belong to the
    // shared DFA.
    antlr4::dfa::DFAState* stringStarts[2] = {nullptr, nullptr};
    std::unordered_map<PredicatedEdge, antlr4::dfa::DFAState*, EdgeHash> predicatedEdges;
};
