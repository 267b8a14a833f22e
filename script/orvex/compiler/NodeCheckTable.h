// The checks of node kinds whose rules live above this library (names, calls, operators,
// constructions): the checking libraries install them once at start-up, and INode::Check and
// INode::CheckReference dispatch through this table by kind code.
#pragma once

#include "script/orvex/compiler/INode.h"

using NodeCheck = bool (*)(INode& node, CheckContext& context);
using NodeReferenceCheck = bool (*)(INode& node, CheckContext& context, bool quiet);

void SetNodeCheck(NodeKind kind, NodeCheck check);
void SetNodeReferenceCheck(NodeKind kind, NodeReferenceCheck check);
// Null when the kind has none installed.
NodeCheck FindNodeCheck(NodeKind kind);
NodeReferenceCheck FindNodeReferenceCheck(NodeKind kind);
