// Token children of a parse-tree node.
#include "script/grammar/ParseTreeChildren.h"

// Scans a node's direct children in order for terminal nodes of one token type, either stopping at
// the i-th match or collecting them all.
antlr4::tree::TerminalNode* TokenChild(const antlr4::ParserRuleContext* context, size_t type, size_t i) {
    for (antlr4::tree::ParseTree* child : context->children)
        if (auto* node = ParseTreeAs<antlr4::tree::TerminalNode>(child))
            if (node->getSymbol()->getType() == type && i-- == 0) return node;
    // Reached when fewer than i + 1 children match: with two matches, i = 2 counts down to 0 and
    // finds no third.
    return nullptr;
}

std::vector<antlr4::tree::TerminalNode*> TokenChildren(const antlr4::ParserRuleContext* context, size_t type) {
    std::vector<antlr4::tree::TerminalNode*> nodes;
    for (antlr4::tree::ParseTree* child : context->children)
        if (auto* node = ParseTreeAs<antlr4::tree::TerminalNode>(child))
            if (node->getSymbol()->getType() == type) nodes.push_back(node);
    return nodes;
}
