// The runtime's lexer simulator with shortcuts that give the same tokens:
// - the DFA's edges are looked up in flat tables of this simulator's own, not in each state's
//   hash map behind the runtime's lock; edges on characters past ASCII, which the runtime never
//   keeps and so recomputes from the ATN at every such character, are kept too when no lexer
//   action depends on its position;
// - a token's match runs without the runtime's heap-allocated exit action and with the
//   character steps inlined (on the UTF-8 stream, without a virtual call per character);
// - lexer actions without a position offset ('skip', 'channel', mode and custom actions) run
//   from a list kept per action executor, which the runtime copies for every token;
// - NextToken is the runtime's token loop calling this simulator directly, without the three
//   dynamic_casts per token of the runtime's loop.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "antlr4-runtime.h"

class CachedLexerSimulator : public antlr4::atn::LexerATNSimulator {
public:
    CachedLexerSimulator(antlr4::Lexer* lexer, const antlr4::atn::ATN& atn,
                         std::vector<antlr4::dfa::DFA>& decisionToDFA,
                         antlr4::atn::PredictionContextCache& sharedContextCache);

    size_t match(antlr4::CharStream* input, size_t mode) override;
    void clearDFA() override;

    // The next token of the lexer, as antlr4::Lexer::nextToken makes it.
    std::unique_ptr<antlr4::Token> NextToken();

protected:
    size_t execATN(antlr4::CharStream* input, antlr4::dfa::DFAState* ds0) override;
    antlr4::dfa::DFAState* getExistingTargetState(antlr4::dfa::DFAState* s, size_t t) override;
    void addDFAEdge(antlr4::dfa::DFAState* p, size_t t, antlr4::dfa::DFAState* q) override;
    using antlr4::atn::LexerATNSimulator::addDFAEdge;
    void captureSimState(antlr4::CharStream* input, antlr4::dfa::DFAState* dfaState) override;
    size_t failOrAccept(antlr4::CharStream* input, antlr4::atn::ATNConfigSet* reach, size_t t) override;
    void accept(antlr4::CharStream* input, const std::shared_ptr<antlr4::atn::LexerActionExecutor>& executor,
                size_t startIndex, size_t index, size_t line, size_t charPos) override;

private:
    // execATN on a stream of that class.
    template <class Stream> size_t Walk(Stream* input, antlr4::dfa::DFAState* ds0);

    // The last accept state seen in the current match, as the runtime's _prevAccept.
    struct Accepted {
        antlr4::dfa::DFAState* state = nullptr;
        size_t index = 0;
        size_t line = 0;
        size_t charPos = 0;
    };
    // The actions of one executor; not plain when one of them has a position offset.
    struct ActionList {
        std::shared_ptr<antlr4::atn::LexerActionExecutor> executor; // keeps the key alive
        std::vector<std::shared_ptr<antlr4::atn::LexerAction>> actions;
        bool plain = true;
    };
    struct EdgeHash {
        size_t operator()(const std::pair<const antlr4::dfa::DFAState*, size_t>& edge) const {
            return std::hash<const void*>()(edge.first) ^ (edge.second * 0x9E3779B97F4A7C15ull);
        }
    };

    Accepted accepted;
    // A position-dependent action makes the ATN's result depend on where the token started.
    bool keepsWideEdges = true;
    // Per mode, the targets found so far, at state number * 128 + character.
    std::vector<std::vector<antlr4::dfa::DFAState*>> asciiEdges;
    std::unordered_map<std::pair<const antlr4::dfa::DFAState*, size_t>, antlr4::dfa::DFAState*, EdgeHash> wideEdges;
    std::unordered_map<const antlr4::atn::LexerActionExecutor*, ActionList> actionLists;
};
