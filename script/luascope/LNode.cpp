// The scope tree's nodes.
#include "script/luascope/LNode.h"

// Finds a node's name by its kind tag and casts statically, so the tag has to match the node's
// real class.
LNode::~LNode() = default;

const std::string* LNodeName(const LNode* node) {
    if (node == nullptr) return nullptr;
    switch (node->kind) {
    case LNodeKind::Var:
    case LNodeKind::VarDef:
        return &static_cast<const LVarNode*>(node)->name;
    case LNodeKind::Index:
        return &static_cast<const LIndexNode*>(node)->key;
    default:
        return nullptr;
    }
}
