// The resolution walk over a scope tree: binds each use of a name to the local definition it
// refers to, collects the globals and the fields used on them, and decides which globals are
// known. A language service follows the walk through LuaScopeHost.
#pragma once

#include <cstdint>
#include <string>

#include "script/luascope/LNode.h"

// What the walk tells a language service, and asks it.
class LuaScopeHost {
public:
    virtual ~LuaScopeHost() = default;
    // The innermost node that covers a token (deeper nodes are written later).
    virtual void SetTokenNode(int32_t token, LNode* node) = 0;
    // The node registered under a token; a later registration replaces an earlier one.
    virtual void RegisterStartToken(int32_t token, LNode* node) = 0;
    // Whether a global that the script reads before assigning it is known elsewhere.
    virtual bool IsKnownGlobal(const std::string& name) = 0;
};

// host may be null.
void ResolveLuaScopes(LuaScopeHost* host, LScopeNode* root);
