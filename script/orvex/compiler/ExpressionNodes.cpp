// Expression nodes: their types, receivers, copies and children.
#include "script/orvex/compiler/ExpressionNodes.h"

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

NewNode::NewNode(const SourceSpan& span) : INode(NodeKind::NewNode, span, false) {}
const bpType* NewNode::GetType() const { return &type; }

std::unique_ptr<INode> NewNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<NewNode>(span);
    copy->type = type.SubstituteTemplateArgs(params, args);
    copy->args = CloneList(this->args, params, args);
    for (const Initializer& i : initializers)
        copy->initializers.push_back(Initializer{i.symbol, CloneChild(i.value, params, args)});
    return copy;
}

void NewNode::WalkChildren(const WalkVisitor& visitor) {
    WalkList(args, visitor);
    for (size_t i = 0; i < initializers.size(); ++i)
        WalkChild(initializers[i].value, visitor);
}

FunctionNode::FunctionNode(const SourceSpan& span) : INode(NodeKind::FunctionNode, span, false) {}
FunctionNode::~FunctionNode() = default;
const bpType* FunctionNode::GetType() const { return &type; }

std::unique_ptr<INode> FunctionNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<FunctionNode>(span);
    copy->body = CloneChild(body, params, args);
    copy->captures = CloneList(captures, params, args);
    copy->params = CloneList(this->params, params, args);
    return copy;
}

// After lowering, the body lives in the closure class: its last method's first statement, or
// the body of the inline literal that statement returns a call of.
void FunctionNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(body, visitor);
    if (ownerClass && !ownerClass->methods.empty() && ownerClass->methods.back()) {
        INode* methodBody = ownerClass->methods.back()->body.get();
        if (methodBody && methodBody->nodeKind == NodeKind::BlockNode) {
            auto& statements = static_cast<BlockNode*>(methodBody)->statements;
            INode* first = statements.empty() ? nullptr : statements.front().get();
            INode* inlineBody = nullptr;
            if (first && first->nodeKind == NodeKind::ReturnNode) {
                INode* value = static_cast<ReturnNode*>(first)->value.get();
                if (value && value->nodeKind == NodeKind::FunctionCallNode) {
                    INode* callee = static_cast<FunctionCallNode*>(value)->callee.get();
                    if (callee && callee->nodeKind == NodeKind::FunctionNode &&
                        static_cast<FunctionNode*>(callee)->isInline)
                        inlineBody = static_cast<FunctionNode*>(callee)->body.get();
                }
            }
            WalkNode(inlineBody ? inlineBody : first, visitor);
        }
    }
    WalkList(params, visitor);
    WalkList(captures, visitor);
}

IndexNode::IndexNode(std::unique_ptr<INode> object, std::unique_ptr<INode> member, const SourceSpan& span,
                     bool memberByName)
    : INode(NodeKind::IndexNode, span, false), memberByName(memberByName ? 1 : 0), object(std::move(object)),
      member(std::move(member)) {}

const bpType* IndexNode::GetType() const {
    if (lambda) return lambda->GetType();
    return memberType ? memberType : &type;
}

// A member taken from a class used as a value (Math.x) is static: there is no receiver.
INode* IndexNode::GetReceiver() const {
    if (!object) return nullptr;
    const bpType* objectType = object->GetType();
    if (objectType && objectType->kind == TypeKind::TypeValue) return nullptr;
    return object.get();
}

std::unique_ptr<INode> IndexNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<IndexNode>(CloneChild(object, params, args), CloneChild(member, params, args),
                                            span, memberByName != 0);
    copy->wantsReference = wantsReference;
    copy->writtenWithRef = writtenWithRef;
    return copy;
}

// A member name made by a rewrite carries the index node's own span and is not visited.
void IndexNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(object, visitor);
    if (member && !(member->span.first == span.first && member->span.last == span.last)) WalkChild(member, visitor);
}

VarNode::VarNode(int16_t symbol, const SourceSpan& span, bool isQualified)
    : INode(NodeKind::VarNode, span, false), isQualified(isQualified ? 1 : 0), symbol(symbol) {}

const bpType* VarNode::GetType() const {
    if (replacement) return replacement->GetType();
    if (className || type.kind != TypeKind::Void) return &type;
    // The name bound by a type test holds the tested value as the tested type; the test
    // itself is the bool.
    if (declaration && declaration->nodeKind == NodeKind::IsNode)
        return static_cast<IsNode*>(declaration)->type.get();
    if (declaration) return declaration->GetType();
    return &VoidType;
}

// A template parameter's name becomes the text of its argument type.
std::unique_ptr<INode> VarNode::Clone(const SymbolList& params, const TypeList& args) const {
    int16_t copySymbol = symbol;
    for (size_t i = 0; i < params.size() && i < args.size(); ++i)
        if (params[i] == symbol) {
            copySymbol = InternSymbol(args[i].ToString(false));
            break;
        }
    auto copy = std::make_unique<VarNode>(copySymbol, span);
    copy->writtenWithRef = writtenWithRef;
    copy->wantsReference = writtenWithRef;
    return copy;
}

FunctionCallNode::FunctionCallNode(std::unique_ptr<INode> callee, ArgumentList args,
                                   const SourceSpan& span)
    : INode(NodeKind::FunctionCallNode, span, true), callee(std::move(callee)), args(std::move(args)) {}

FunctionCallNode::~FunctionCallNode() {
    if (constructorCall)
        for (auto& arg : constructorCall->args)
            static_cast<void>(arg.release()); // the call's own arguments, deleted with args
}

const bpType* FunctionCallNode::GetType() const {
    if (constructorCall) return constructorCall->GetType();
    const bpType& type = CalleeType();
    return type.typeArgs.empty() ? &VoidType : &type.typeArgs.back();
}

std::unique_ptr<INode> FunctionCallNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<FunctionCallNode>(CloneChild(callee, params, args),
                                                   CloneList(this->args, params, args), span);
    copy->insertedNullArgument = insertedNullArgument;
    return copy;
}

bool FunctionCallNode::Visitable() const { return callee != nullptr; }

void FunctionCallNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(callee, visitor);
    WalkList(args, visitor);
}

NewClassNode::NewClassNode(const SourceSpan& span) : INode(NodeKind::NewClassNode, span, false) {}

NewClassNode::~NewClassNode() {
    if (type.kind == TypeKind::Void) delete classDef;
}

const bpType* NewClassNode::GetType() const { return &type; }

// The class is not copied, so neither are its arguments.
std::unique_ptr<INode> NewClassNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<NewClassNode>(span);
    copy->type = type.SubstituteTemplateArgs(params, args);
    return copy;
}

void NewClassNode::WalkChildren(const WalkVisitor& visitor) { WalkNode(classDef, visitor); }

ArrayConstructor::ArrayConstructor(const SourceSpan& span) : INode(NodeKind::ArrayConstructor, span, false) {}
const bpType* ArrayConstructor::GetType() const { return &type; }

std::unique_ptr<INode> ArrayConstructor::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<ArrayConstructor>(span);
    copy->items = CloneList(items, params, args);
    return copy;
}

void ArrayConstructor::WalkChildren(const WalkVisitor& visitor) { WalkList(items, visitor); }

MapConstructor::MapConstructor(const SourceSpan& span) : INode(NodeKind::MapConstructor, span, false) {}
const bpType* MapConstructor::GetType() const { return &type; }

std::unique_ptr<INode> MapConstructor::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<MapConstructor>(span);
    copy->keys = CloneList(keys, params, args);
    copy->values = CloneList(values, params, args);
    return copy;
}

void MapConstructor::WalkChildren(const WalkVisitor& visitor) {
    WalkList(keys, visitor);
    WalkList(values, visitor);
}

LocalNode::LocalNode(const SourceSpan& span) : INode(NodeKind::LocalNode, span, false) {}
const bpType* LocalNode::GetType() const { return type.get(); }

TokenStreamNode::TokenStreamNode(const SourceSpan& span) : INode(NodeKind::TokenStreamNode, span, false) {}

AssignNode::AssignNode(std::unique_ptr<INode> target, std::unique_ptr<INode> value, const SourceSpan& span)
    : INode(NodeKind::AssignNode, span, true), value(std::move(value)), target(std::move(target)) {}

std::unique_ptr<INode> AssignNode::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<AssignNode>(CloneChild(target, params, args), CloneChild(value, params, args), span);
}

void AssignNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(value, visitor);
    WalkChild(target, visitor);
}

TernaryNode::TernaryNode(const SourceSpan& span) : INode(NodeKind::TernaryNode, span, false) {}
const bpType* TernaryNode::GetType() const { return whenTrue ? whenTrue->GetType() : &VoidType; }

std::unique_ptr<INode> TernaryNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<TernaryNode>(span);
    copy->whenTrue = CloneChild(whenTrue, params, args);
    copy->whenFalse = CloneChild(whenFalse, params, args);
    copy->condition = CloneChild(condition, params, args);
    return copy;
}

void TernaryNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(whenTrue, visitor);
    WalkChild(whenFalse, visitor);
    WalkChild(condition, visitor);
}

OptNode::OptNode(const SourceSpan& span) : INode(NodeKind::OptNode, span, false) {}
const bpType* OptNode::GetType() const { return left ? left->GetType() : &VoidType; }

std::unique_ptr<INode> OptNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<OptNode>(span);
    copy->left = CloneChild(left, params, args);
    copy->right = CloneChild(right, params, args);
    return copy;
}

void OptNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(left, visitor);
    WalkChild(right, visitor);
}

RangeNode::RangeNode(const SourceSpan& span) : INode(NodeKind::RangeNode, span, false) {}
const bpType* RangeNode::GetType() const { return &type; }

std::unique_ptr<INode> RangeNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<RangeNode>(span);
    copy->rangeKind = rangeKind;
    copy->to = CloneChild(to, params, args);
    copy->from = CloneChild(from, params, args);
    return copy;
}

void RangeNode::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(to, visitor);
    WalkChild(from, visitor);
}

VarDefNode::VarDefNode(std::unique_ptr<bpType> type, int16_t symbol, std::unique_ptr<INode> init,
                       const SourceSpan& span, int32_t referenceKind, NodeKind kind)
    : INode(kind, span, true), type(std::move(type)), symbol(symbol), init(std::move(init)),
      referenceKind(referenceKind) {}

const bpType* VarDefNode::GetType() const { return type.get(); }

std::unique_ptr<INode> VarDefNode::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<VarDefNode>(CloneType(type, params, args), symbol, CloneChild(init, params, args), span,
                                        referenceKind);
}

void VarDefNode::WalkChildren(const WalkVisitor& visitor) { WalkChild(init, visitor); }

IsNode::IsNode(const SourceSpan& span) : VarDefNode(nullptr, 0, nullptr, span, 0, NodeKind::IsNode) {}
const bpType* IsNode::GetType() const { return &BoolType; }

std::unique_ptr<INode> IsNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<IsNode>(span);
    copy->type = CloneType(type, params, args);
    copy->symbol = symbol;
    copy->init = CloneChild(init, params, args);
    return copy;
}

AsNode::AsNode(const SourceSpan& span) : VarDefNode(nullptr, 0, nullptr, span, 0, NodeKind::AsNode) {}

std::unique_ptr<INode> AsNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<AsNode>(span);
    copy->type = CloneType(type, params, args);
    copy->symbol = symbol;
    copy->init = CloneChild(init, params, args);
    return copy;
}

DefaultNode::DefaultNode(const SourceSpan& span) : INode(NodeKind::DefaultNode, span, false) {}
const bpType* DefaultNode::GetType() const { return &type; }

std::unique_ptr<INode> DefaultNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<DefaultNode>(span);
    copy->type = type.SubstituteTemplateArgs(params, args);
    return copy;
}
