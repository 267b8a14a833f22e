// The runtime's lexer simulator with three shortcuts that give the same tokens:
// - the string mode's start states are kept. That mode's rules begin with predicates, so the
//   runtime never caches its start state and recomputes it for every token inside a string;
//   the predicates read only whether the innermost string is verbatim, so one start state per
//   value of that flag is kept;
// - the DFA's edges for ASCII characters are looked up in a flat table of this lexer's own,
//   not in each state's hash map behind the runtime's lock;
// - lexer actions without a position offset ('skip', 'channel', mode and custom actions) run
//   from a list kept per action executor, which the runtime copies for every token.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "antlr4-runtime.h"

class OrvexBaseLexer;

class OrvexLexerSimulator : public antlr4::atn::LexerATNSimulator {
public:
    OrvexLexerSimulator(OrvexBaseLexer* lexer, const antlr4::atn::ATN& atn,
                        std::vector<antlr4::dfa::DFA>& decisionToDFA,
                        antlr4::atn::PredictionContextCache& sharedContextCache, size_t stringMode);

    void clearDFA() override;

protected:
    size_t matchATN(antlr4::CharStream* input) override;
    antlr4::dfa::DFAState* getExistingTargetState(antlr4::dfa::DFAState* s, size_t t) override;
    void accept(antlr4::CharStream* input, const std::shared_ptr<antlr4::atn::LexerActionExecutor>& executor,
                size_t startIndex, size_t index, size_t line, size_t charPos) override;

private:
    using Edges = std::array<antlr4::dfa::DFAState*, MAX_DFA_EDGE + 1>;
    // The actions of one executor; none when one of them has a position offset.
    struct ActionList {
        std::shared_ptr<antlr4::atn::LexerActionExecutor> executor; // keeps the key alive
        std::vector<std::shared_ptr<antlr4::atn::LexerAction>> actions;
        bool plain = true;
    };

    OrvexBaseLexer* orvexLexer;
    size_t stringMode;
    // The string mode's start states, for a regular and a verbatim string; they belong to the
    // shared DFA.
    antlr4::dfa::DFAState* stringStarts[2] = {nullptr, nullptr};
    // Per mode and DFA state number, the targets found so far.
    std::vector<std::vector<std::unique_ptr<Edges>>> edges;
    std::unordered_map<const antlr4::atn::LexerActionExecutor*, ActionList> actionLists;
};
