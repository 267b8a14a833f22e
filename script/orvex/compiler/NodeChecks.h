// The checks of node kinds that need the passes built above this library (member lookup, type
// resolution, layout): the check library installs them at start-up and INode::Check runs the
// one installed for a node's kind.
#pragma once

#include "script/orvex/compiler/INode.h"

using NodeCheck = bool (*)(INode& node, CheckContext& context);

void SetNodeCheck(NodeKind kind, NodeCheck check);
// Null when none is installed for the kind.
NodeCheck GetNodeCheck(NodeKind kind);
