// Hand-written base of the generated parsers: enters and leaves rules and consumes tokens as the
// runtime's parser does, at less cost:
// - without its dynamic_cast of the parent context at every rule entry and exit and at the
//   start of a labelled alternative (a parser's contexts are all rule contexts), nor of its
//   simulator at every prediction (a parser's simulator is a parser simulator);
// - with room for three children made at a context's first child (the smallest heap block
//   holds three), so that most contexts never grow their list of children, a left-recursive
//   rule's contexts included; the room is taken from the lists of children that this thread's
//   earlier parses left behind, emptied, so that a parse neither allocates nor frees them;
// - with the terminal nodes of tokens matched outside error recovery made in slabs that live
//   as long as the parser, as the runtime's nodes do, instead of one heap block each.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "antlr4-runtime.h"

class CachedParser : public antlr4::Parser {
public:
    explicit CachedParser(antlr4::TokenStream* input) : antlr4::Parser(input) {}
    ~CachedParser() override;

    // The runtime's exitRule and getInterpreter are not virtual: the generated rules, which call
    // them unqualified, find these.
    void exitRule();
    template <class T> T* getInterpreter() const {
        if constexpr (std::is_same_v<T, antlr4::atn::ParserATNSimulator>)
            return static_cast<T*>(_interpreter);
        else
            return antlr4::Parser::getInterpreter<T>();
    }

    antlr4::Token* consume() override;
    void pushNewRecursionContext(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex) override;
    void enterOuterAlt(antlr4::ParserRuleContext* localctx, size_t altNum) override;
    // The runtime's reset deletes the contexts made so far; their lists of children are kept.
    void reset() override;

    // For a parser that builds the same trees without the runtime: a terminal node that lives as
    // long as this parser, and a context's room for children from the kept lists.
    antlr4::tree::TerminalNodeImpl* MakeTerminalNode(antlr4::Token* token);
    void MakeRoomForChildren(antlr4::ParserRuleContext* context) {
        if (context != nullptr && context->children.capacity() == 0) GiveRoom(context);
    }

protected:
    void addContextToParseTree() override;

private:
    // A slab stays well below the sizes at which the C library consolidates its free lists.
    static constexpr size_t kSlabNodes = 256;
    struct Slab {
        alignas(antlr4::tree::TerminalNodeImpl) unsigned char bytes[kSlabNodes * sizeof(antlr4::tree::TerminalNodeImpl)];
        size_t used = 0;
    };

    void GiveRoom(antlr4::ParserRuleContext* context);
    // Takes the lists of children back from the contexts given room, which the runtime deletes
    // next.
    void KeepChildLists();

    std::vector<std::unique_ptr<Slab>> slabs;
    std::vector<antlr4::ParserRuleContext*> givenRoom; // the contexts, all alive until the runtime's reset
};
