// Statement nodes: whether they always return, their copies and their children.
#include "script/orvex/compiler/StatementNodes.h"

BlockNode::BlockNode(const SourceSpan& span) : INode(NodeKind::BlockNode, span, true) {}

bool BlockNode::AlwaysReturns() const {
    for (const auto& s : statements)
        if (s && (s->nodeKind == NodeKind::ReturnNode || s->AlwaysReturns())) return true;
    return false;
}

std::unique_ptr<INode> BlockNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<BlockNode>(span);
    copy->statements = CloneList(statements, params, args);
    return copy;
}

void BlockNode::WalkChildren(const WalkVisitor& visitor) { WalkList(statements, visitor); }

BranchNode::BranchNode(std::unique_ptr<INode> condition, std::unique_ptr<BlockNode> thenBlock,
                       std::unique_ptr<BlockNode> elseBlock, const SourceSpan& span)
    : INode(NodeKind::BranchNode, span, true), condition(std::move(condition)), thenBlock(std::move(thenBlock)),
      elseBlock(std::move(elseBlock)) {}

bool BranchNode::AlwaysReturns() const {
    return elseBlock && thenBlock && thenBlock->AlwaysReturns() && elseBlock->AlwaysReturns();
}

std::unique_ptr<INode> BranchNode::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<BranchNode>(CloneChild(condition, params, args), CloneChild(thenBlock, params, args),
                                        CloneChild(elseBlock, params, args), span);
}

void BranchNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(condition, visitor);
    WalkChild(thenBlock, visitor);
    WalkChild(elseBlock, visitor);
}

WhileNode::WhileNode(std::unique_ptr<INode> condition, std::unique_ptr<INode> body, const SourceSpan& span,
                     bool isDoWhile)
    : INode(NodeKind::WhileNode, span, true), condition(std::move(condition)), body(std::move(body)),
      isDoWhile(isDoWhile ? 1 : 0) {}

// The do-while flag starts clear in a copy, as in every template instance.
std::unique_ptr<INode> WhileNode::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<WhileNode>(CloneChild(condition, params, args), CloneChild(body, params, args), span);
}

void WhileNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(condition, visitor);
    WalkChild(body, visitor);
}

ForNode::ForNode(std::vector<std::unique_ptr<INode>> init, std::unique_ptr<INode> condition,
                 std::unique_ptr<INode> step, std::unique_ptr<BlockNode> body, const SourceSpan& span)
    : INode(NodeKind::ForNode, span, true), init(std::move(init)), condition(std::move(condition)),
      step(std::move(step)), body(std::move(body)) {}

std::unique_ptr<INode> ForNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto bodyCopy = body ? CloneChild(body, params, args) : std::make_unique<BlockNode>();
    return std::make_unique<ForNode>(CloneList(init, params, args), CloneChild(condition, params, args),
                                     CloneChild(step, params, args), std::move(bodyCopy), span);
}

void ForNode::WalkChildren(const WalkVisitor& visitor) {
    WalkList(init, visitor);
    WalkChild(condition, visitor);
    WalkChild(step, visitor);
    WalkChild(body, visitor);
}

ForeachNode::ForeachNode(const SourceSpan& span) : INode(NodeKind::ForeachNode, span, true) {}

std::unique_ptr<INode> ForeachNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<ForeachNode>(span);
    copy->variable = variable;
    copy->collection = CloneChild(collection, params, args);
    copy->body = body ? CloneChild(body, params, args) : std::make_unique<BlockNode>();
    return copy;
}

void ForeachNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(collection, visitor);
    WalkChild(body, visitor);
}

SwitchNode::SwitchNode(const SourceSpan& span) : INode(NodeKind::SwitchNode, span, true) {}

std::unique_ptr<INode> SwitchNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<SwitchNode>(span);
    copy->value = CloneChild(value, params, args);
    copy->defaultBody = CloneChild(defaultBody, params, args);
    for (const auto& values : caseValues)
        copy->caseValues.push_back(CloneList(values, params, args));
    copy->caseBodies = CloneList(caseBodies, params, args);
    return copy;
}

// Case bodies before case values, the switched value last.
void SwitchNode::WalkChildren(const WalkVisitor& visitor) {
    WalkList(caseBodies, visitor);
    for (size_t i = 0; i < caseValues.size(); ++i)
        WalkList(caseValues[i], visitor);
    WalkChild(defaultBody, visitor);
    WalkChild(value, visitor);
}

ReturnNode::ReturnNode(std::unique_ptr<INode> value, bool isYield, const SourceSpan& span)
    : INode(NodeKind::ReturnNode, span, true), value(std::move(value)), isYield(isYield ? 1 : 0) {}

bool ReturnNode::AlwaysReturns() const { return true; }
const bpType* ReturnNode::GetType() const { return value ? value->GetType() : &VoidType; }

std::unique_ptr<INode> ReturnNode::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<ReturnNode>(CloneChild(value, params, args), isYield != 0, span);
}

void ReturnNode::WalkChildren(const WalkVisitor& visitor) { WalkChild(value, visitor); }

BreakNode::BreakNode(const SourceSpan& span) : INode(NodeKind::BreakNode, span, true) {}

std::unique_ptr<INode> BreakNode::Clone(const SymbolList&, const TypeList&) const {
    auto copy = std::make_unique<BreakNode>(span);
    copy->isYield = isYield;
    return copy;
}

ContinueNode::ContinueNode(const SourceSpan& span) : INode(NodeKind::ContinueNode, span, true) {}

std::unique_ptr<INode> ContinueNode::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<ContinueNode>(span);
}
