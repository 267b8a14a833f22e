// The children of a parse-tree node by kind, found as the generated accessors find them
// (ParserRuleContext::getToken, getTokens, getRuleContext, getRuleContexts), but with the
// kind of each child type looked up in a small table instead of two dynamic_casts per child.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "antlr4-runtime.h"

// The tree as a T, or null; as dynamic_cast<T*>, for a T of which ParseTree is a non-virtual
// base (the terminal node interface and every rule context). The answer per dynamic type is
// kept in a small direct-mapped table; a type that finds its slot taken asks dynamic_cast.
template <class T>
T* ParseTreeAs(antlr4::tree::ParseTree* tree) {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    thread_local Slot slots[127];
    const std::type_info* type = &typeid(*tree);
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 3) % 127];
    if (slot.type != type) slot = Slot{type, dynamic_cast<T*>(tree) != nullptr};
    return slot.is ? static_cast<T*>(tree) : nullptr;
}

// The i-th token child of the type, or null.
antlr4::tree::TerminalNode* TokenChild(const antlr4::ParserRuleContext* context, size_t type, size_t i = 0);
std::vector<antlr4::tree::TerminalNode*> TokenChildren(const antlr4::ParserRuleContext* context, size_t type);

// The i-th child that is a T, or null.
template <class T>
T* RuleChild(const antlr4::ParserRuleContext* context, size_t i = 0) {
    for (antlr4::tree::ParseTree* child : context->children)
        if (T* rule = ParseTreeAs<T>(child))
            if (i-- == 0) return rule;
    return nullptr;
}

template <class T>
std::vector<T*> RuleChildren(const antlr4::ParserRuleContext* context) {
    std::vector<T*> rules;
    for (antlr4::tree::ParseTree* child : context->children)
        if (T* rule = ParseTreeAs<T>(child)) rules.push_back(rule);
    return rules;
}
