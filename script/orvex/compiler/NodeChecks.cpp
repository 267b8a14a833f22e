// The process-wide table of installed node checks, one per kind.
#include "script/orvex/compiler/NodeChecks.h"

#include <array>

namespace {

std::array<NodeCheck, NodeKindCount>& Table() {
    static std::array<NodeCheck, NodeKindCount> table{};
    return table;
}

} // namespace

void SetNodeCheck(NodeKind kind, NodeCheck check) {
    if (static_cast<uint32_t>(kind) < NodeKindCount) Table()[static_cast<uint32_t>(kind)] = check;
}

NodeCheck GetNodeCheck(NodeKind kind) {
    return static_cast<uint32_t>(kind) < NodeKindCount ? Table()[static_cast<uint32_t>(kind)] : nullptr;
}
