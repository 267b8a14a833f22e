// Hand-written base of the generated parsers: enters and leaves rules and consumes tokens as the
// runtime's parser does, at less cost:
// - without its dynamic_cast of the parent context at every rule entry and exit and at the
//   start of a labelled alternative (a parser's contexts are all rule contexts), nor of its
//   simulator at every prediction (a parser's simulator is a parser simulator);
// - with room for three children made at a context's first child (the smallest heap block
//   holds three), so that most contexts never grow their list of children, a left-recursive
//   rule's contexts included; the room is taken from the lists of children that this thread's
//   earlier parses left behind, emptied, so that a parse neither allocates nor frees them;
// - with the terminal nodes of tokens matched outside error recovery taken from slabs of nodes
//   that this thread's earlier parsers made and left behind, set to their new token and parent,
//   instead of one heap block made and destroyed per token; the nodes live as long as the parser,
//   as the runtime's nodes do.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "antlr4-runtime.h"

class CachedParser : public antlr4::Parser {
public:
    explicit CachedParser(antlr4::TokenStream* input);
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

    // For a parser that builds the same trees without the runtime: a terminal node of parent
    // that lives as long as this parser, and a context's room for children from the kept lists.
    antlr4::tree::TerminalNodeImpl* MakeTerminalNode(antlr4::Token* token, antlr4::ParserRuleContext* parent) {
        if (slabs.empty() || slabs.back()->used == kSlabNodes) TakeSlab();
        Slab& slab = *slabs.back();
        if (slab.used == slab.made) return MakeNode(slab, token, parent);
        antlr4::tree::TerminalNodeImpl* node = slab.Node(slab.used++);
        node->symbol = token; // a terminal node never has children
        node->parent = parent;
        return node;
    }
    void MakeRoomForChildren(antlr4::ParserRuleContext* context) {
        if (context != nullptr && context->children.capacity() == 0) GiveRoom(context);
    }
    // Where this parser's tree stands, and the return there, for a parser that is done with what
    // it built since: the contexts given room since are left without their lists of children,
    // which are kept for the next contexts, and the terminal nodes made since are given out again.
    struct TreeMark {
        size_t givenRoom = 0;
        size_t slabs = 0;
        size_t used = 0; // of the last slab
    };
    TreeMark MarkTree() const {
        return {givenRoom.size(), slabs.size(), slabs.empty() ? 0 : slabs.back()->used};
    }
    void ReleaseTree(const TreeMark& mark);

protected:
    void addContextToParseTree() override;

private:
    // A slab stays well below the sizes at which the C library consolidates its free lists. Its
    // first made nodes are constructed (they stay so when the slab is kept for a later parser),
    // its first used ones belong to this parser.
    static constexpr size_t kSlabNodes = 256;
    struct Slab {
        alignas(antlr4::tree::TerminalNodeImpl) unsigned char bytes[kSlabNodes * sizeof(antlr4::tree::TerminalNodeImpl)];
        size_t made = 0;
        size_t used = 0;
        antlr4::tree::TerminalNodeImpl* Node(size_t i) {
            return std::launder(reinterpret_cast<antlr4::tree::TerminalNodeImpl*>(bytes) + i);
        }
        ~Slab();
    };
    // The slabs this thread's parsers left behind, their nodes constructed and unused.
    static std::vector<std::unique_ptr<Slab>>& SpareSlabs();

    void TakeSlab();
    // Gives the slabs from the from-th on to this thread's spare ones (as many as it keeps), so
    // that the first of them is taken again first; the others go with their nodes.
    void SpareSlabsFrom(size_t from);
    static antlr4::tree::TerminalNodeImpl* MakeNode(Slab& slab, antlr4::Token* token, antlr4::ParserRuleContext* parent);
    void GiveRoom(antlr4::ParserRuleContext* context);
    // Takes the lists of children back from the contexts given room (from the from-th on), which
    // the runtime deletes next; each of them is left without its list (and its memory).
    void KeepChildLists(size_t from = 0);

    std::vector<std::unique_ptr<Slab>> slabs;
    // The contexts, all alive until the runtime's reset; the list's room is the one this thread's
    // last parser left.
    std::vector<antlr4::ParserRuleContext*> givenRoom;
};
