// Base of the generated parsers' rule contexts (the grammars' contextSuperClass): the runtime's
// rule context at less cost.
// - While a parse arena is in use, the contexts of the parse come from it (ParseArena).
// - The child lookups that the generated accessors call (a rule's child contexts, a token type's
//   terminals) tell a child's class from its type_info, with the answer kept per class, instead
//   of a dynamic_cast of every child at every call.
// Both are declared here, not taken from a second base: the runtime's dynamic casts walk a
// hierarchy of one base per class much faster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "antlr4-runtime.h"
#include "script/grammar/ParseArena.h"

class CachedRuleContext : public antlr4::ParserRuleContext {
public:
    using antlr4::ParserRuleContext::ParserRuleContext;

    static void* operator new(size_t size) { return ParseArena::Allocate(size); }
    static void operator delete(void* memory) noexcept { ParseArena::Release(memory); }

    // Whether the tree is a T: a dynamic_cast the first time its class is asked about, then a
    // table of this thread's, one per T.
    template <class T> static bool IsA(antlr4::tree::ParseTree* tree) {
        struct Known {
            const std::type_info* type;
            bool is;
        };
        thread_local Known known[32] = {};
        if (tree == nullptr) return false;
        const std::type_info& type = typeid(*tree);
        Known& slot = known[(reinterpret_cast<uintptr_t>(&type) >> 4) & 31];
        if (slot.type != &type) slot = {&type, dynamic_cast<T*>(tree) != nullptr};
        return slot.is;
    }

    // As the runtime's.
    template <class T> T* getRuleContext(size_t i) {
        size_t j = 0;
        for (antlr4::tree::ParseTree* child : children)
            if (IsA<T>(child) && j++ == i) return static_cast<T*>(child);
        return nullptr;
    }
    template <class T> std::vector<T*> getRuleContexts() {
        std::vector<T*> contexts;
        for (antlr4::tree::ParseTree* child : children)
            if (IsA<T>(child)) contexts.push_back(static_cast<T*>(child));
        return contexts;
    }
    antlr4::tree::TerminalNode* getToken(size_t ttype, size_t i) override;
    std::vector<antlr4::tree::TerminalNode*> getTokens(size_t ttype) override;
};
