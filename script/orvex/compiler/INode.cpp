// The base behaviour of syntax nodes and the walking protocol.
#include "script/orvex/compiler/INode.h"

INode::INode(NodeKind kind, const SourceSpan& span, bool isStatement)
    : nodeKind(kind), span(span), isStatement(isStatement ? 1 : 0) {}

INode::~INode() = default;


bool INode::AlwaysReturns() const { return false; }
const bpType* INode::GetType() const { return &VoidType; }
INode* INode::GetReceiver() const { return nullptr; }
std::unique_ptr<INode> INode::Clone(const SymbolList&, const TypeList&) const { return nullptr; }

bool INode::Visitable() const { return true; }
void INode::WalkChildren(const WalkVisitor&) {}

void INode::Walk(INode* parentNode, const WalkVisitor& visitor) {
    if (!Visitable()) return;
    visitor(parentNode, this);
    WalkChildren(visitor);
}

bool INode::VisitChild(INode* child, const WalkVisitor& visitor) {
    if (!child || !child->Visitable()) return false;
    visitor(this, child);
    return true;
}

void INode::WalkNode(INode* child, const WalkVisitor& visitor) {
    if (VisitChild(child, visitor)) child->WalkChildren(visitor);
}

std::unique_ptr<bpType> CloneType(const std::unique_ptr<bpType>& type, const SymbolList& params, const TypeList& args) {
    if (!type) return nullptr;
    return std::make_unique<bpType>(type->SubstituteTemplateArgs(params, args));
}
