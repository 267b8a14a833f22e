// Literal nodes: their types and copies.
#include "script/orvex/compiler/LiteralNodes.h"

// The literal's own value is fixed here, while asFloat starts at 0 and is raised later by the
// check, so the type a node reports can change during its life.
IntNode::IntNode(int32_t value, const SourceSpan& span) : INode(NodeKind::IntNode, span, false), value(value) {}
// Returns the address of a shared type object, which the caller must not free. Once asFloat is
// set, a literal such as 3 reports float although value still holds the integer 3.
const bpType* IntNode::GetType() const { return asFloat ? &FloatType : &IntType; }
// A literal names no type parameter and has no child, so both lists go unused. The copy starts
// with asFloat at 0 and reports int until the flag is set on it.
std::unique_ptr<INode> IntNode::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<IntNode>(value, span);
}

Int64Node::Int64Node(const SourceSpan& span) : INode(NodeKind::Int64Node, span, false) {}
const bpType* Int64Node::GetType() const { return &LongType; }
std::unique_ptr<INode> Int64Node::Clone(const SymbolList&, const TypeList&) const {
    auto copy = std::make_unique<Int64Node>(span);
    // The constructor takes only the span, so value has to be copied by hand; otherwise the copy
    // would hold 0.
    copy->value = value;
    return copy;
}

FloatNode::FloatNode(const SourceSpan& span) : INode(NodeKind::FloatNode, span, false) {}
const bpType* FloatNode::GetType() const { return &FloatType; }
std::unique_ptr<INode> FloatNode::Clone(const SymbolList&, const TypeList&) const {
    auto copy = std::make_unique<FloatNode>(span);
    copy->value = value;
    return copy;
}

DoubleNode::DoubleNode(const SourceSpan& span) : INode(NodeKind::DoubleNode, span, false) {}
const bpType* DoubleNode::GetType() const { return &DoubleType; }
std::unique_ptr<INode> DoubleNode::Clone(const SymbolList&, const TypeList&) const {
    auto copy = std::make_unique<DoubleNode>(span);
    copy->value = value;
    return copy;
}

CharNode::CharNode(const SourceSpan& span) : INode(NodeKind::CharNode, span, false) {}
const bpType* CharNode::GetType() const { return &CharType; }
std::unique_ptr<INode> CharNode::Clone(const SymbolList&, const TypeList&) const {
    auto copy = std::make_unique<CharNode>(span);
    copy->value = value;
    return copy;
}

// Stores exactly 1 or 0, which Clone turns back into a bool.
BoolNode::BoolNode(bool value, const SourceSpan& span) : INode(NodeKind::BoolNode, span, false), value(value ? 1 : 0) {}
const bpType* BoolNode::GetType() const { return &BoolType; }
std::unique_ptr<INode> BoolNode::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<BoolNode>(value != 0, span);
}

NullNode::NullNode(const SourceSpan& span) : INode(NodeKind::NullNode, span, false) {}
const bpType* NullNode::GetType() const { return &NullType; }
std::unique_ptr<INode> NullNode::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<NullNode>(span);
}

StringNode::StringNode(std::string text, const SourceSpan& span)
    : INode(NodeKind::StringNode, span, false), text(std::move(text)) {}
const bpType* StringNode::GetType() const { return isWide ? &WStringType : &StringType; }
// Parts are arbitrary nodes, so the substitution lists are handed on to them. checkStarted, isWide
// and replacedParts stay at their initial values in the copy, which therefore reports the narrow
// string type at first.
std::unique_ptr<INode> StringNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<StringNode>(text, span);
    copy->parts = CloneList(parts, params, args);
    copy->formats = formats;
    return copy;
}
// Only the parts are child nodes; text and formats are plain strings that a visitor never sees.
void StringNode::WalkChildren(const WalkVisitor& visitor) { WalkList(parts, visitor); }

StringVarNode::StringVarNode(int16_t symbol, const SourceSpan& span)
    : INode(NodeKind::StringVarNode, span, false), symbol(symbol) {}
const bpType* StringVarNode::GetType() const { return &StringType; }
std::unique_ptr<INode> StringVarNode::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<StringVarNode>(symbol, span);
}
