// The check table, one slot per node kind, and the dispatch of every node's check through it.
#include "script/orvex/compiler/NodeCheckTable.h"

#include "script/orvex/compiler/CheckContext.h"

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

// Node kinds whose rules need the resolution passes above this library are checked through the
// table those passes install; a kind without an entry has nothing to check. Every node's check
// passes here, so the table is read in place.
bool INode::Check(CheckContext& context) {
    NodeCheck check = Slot(nodeKind).check;
    return check ? check(*this, context) : true;
}

bool INode::CheckReference(CheckContext& context, bool quiet) {
    if (NodeReferenceCheck check = Slot(nodeKind).checkReference) return check(*this, context, quiet);
    if (!quiet) context.ReportError(this, "node is not a reference");
    return false;
}

void SetNodeCheck(NodeKind kind, NodeCheck check) { Slot(kind).check = check; }
void SetNodeReferenceCheck(NodeKind kind, NodeReferenceCheck check) { Slot(kind).checkReference = check; }
NodeCheck FindNodeCheck(NodeKind kind) { return Slot(kind).check; }
NodeReferenceCheck FindNodeReferenceCheck(NodeKind kind) { return Slot(kind).checkReference; }
