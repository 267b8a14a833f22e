// TypeTokenTable: which token of the last parse names which type, for the script editor's
// colouring. Process-wide; the language service clears it before each parse.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "script/orvex/compiler/bpType.h"

namespace TypeTokenTable {
void Clear();
// Replaces an earlier entry of the same token.
void Record(int32_t tokenIndex, const bpType& type);
std::optional<bpType> Find(int32_t tokenIndex);
// Every entry's token and type kind, in no particular order.
std::vector<std::pair<int32_t, TypeKind>> Kinds();
} // namespace TypeTokenTable
