// The rule contexts' token lookups.
#include "script/grammar/CachedRuleContext.h"

// Looks up a context's terminals by token type, scanning its children in order at each call;
// children of other classes are passed over before any symbol is read.
antlr4::tree::TerminalNode* CachedRuleContext::getToken(size_t ttype, size_t i) {
    size_t j = 0;
    for (antlr4::tree::ParseTree* child : children)
        if (IsA<antlr4::tree::TerminalNode>(child)) {
            auto* terminal = static_cast<antlr4::tree::TerminalNode*>(child);
            // j counts type matches only: with i = 1 the first match leaves it at 1 and the second
            // is returned.
            if (terminal->getSymbol()->getType() == ttype && j++ == i) return terminal;
        }
    return nullptr;
}

std::vector<antlr4::tree::TerminalNode*> CachedRuleContext::getTokens(size_t ttype) {
    std::vector<antlr4::tree::TerminalNode*> tokens;
    for (antlr4::tree::ParseTree* child : children)
        if (IsA<antlr4::tree::TerminalNode>(child)) {
            auto* terminal = static_cast<antlr4::tree::TerminalNode*>(child);
            if (terminal->getSymbol()->getType() == ttype) tokens.push_back(terminal);
        }
    return tokens;
}
