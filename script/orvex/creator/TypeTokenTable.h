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
// Records each entry in order, taking its type, in place of an earlier entry of the same token;
// the list is left empty.
void RecordAll(std::vector<std::pair<int32_t, bpType>>& entries);
std::optional<bpType> Find(int32_t tokenIndex);
// Every entry's token and type kind, in no particular order.
std::vector<std::pair<int32_t, TypeKind>> Kinds();
} // namespace TypeTokenTable
