// LuaReferenceScanner: a token-level scan of Lua source for the symbol index. It reports each
// occurrence of a global name chain (a, a.b, a:b) with its line and whether it defines the
// name (an assignment target or a function statement), skips locals by their scopes and
// table-constructor keys, and collects the module names given to require.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The path of name components from the outermost, the 1-based line, and is-definition.
using LuaReferenceCallback = std::function<void(const std::vector<std::string>&, int, bool)>;

// Returns the module names of the calls of a global require with a literal string, in order.
std::vector<std::string> ScanLuaReferences(std::string_view text, const LuaReferenceCallback& callback);
