// The check table, one slot per node kind.
#include "script/orvex/compiler/NodeCheckTable.h"

namespace {

struct NodeChecks {
    NodeCheck check = nullptr;
    NodeReferenceCheck checkReference = nullptr;
};

NodeChecks& Slot(NodeKind kind) {
    static NodeChecks table[NodeKindCount];
    return table[static_cast<uint32_t>(kind) % NodeKindCount];
}

} // namespace

void SetNodeCheck(NodeKind kind, NodeCheck check) { Slot(kind).check = check; }
void SetNodeReferenceCheck(NodeKind kind, NodeReferenceCheck check) { Slot(kind).checkReference = check; }
NodeCheck FindNodeCheck(NodeKind kind) { return Slot(kind).check; }
NodeReferenceCheck FindNodeReferenceCheck(NodeKind kind) { return Slot(kind).checkReference; }
