// INode: the base of the Orvex syntax tree. A tree is owned from the top: each node owns the
// children it holds in unique_ptr fields and lists; plain pointers are resolution results that
// point into other trees or declaration records.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/orvex/compiler/NodeAllocator.h"
#include "script/orvex/compiler/bpType.h"

class CheckContext;

// The first and last token index of a node in the token list of its parse.
struct SourceSpan {
    int32_t first = -1;
    int32_t last = -1;
    int64_t reserved = 0;
};
// The span of nodes built without a parse context.
constexpr SourceSpan NoSpan{-1, -1, 0};

// Passes tell node classes apart by this code, not by run-time type information.
enum class NodeKind : uint32_t {
    IndexNode = 0,
    bpCapture = 1,
    bpParam = 2,
    OverloadNode = 3,
    FunctionDef = 4,
    VariableDef = 5,
    FieldDef = 6,
    IFunctionDef = 7,
    ClassDef = 8,
    StringNode = 9,
    BoolNode = 10,
    IntNode = 11,
    CharNode = 12,
    FloatNode = 13,
    VarDefNode = 14,
    VarNode = 15,
    FunctionCallNode = 16,
    FunctionNode = 17,
    SwitchNode = 18,
    MapConstructor = 19,
    ArrayConstructor = 20,
    ReturnNode = 21,
    BlockNode = 22,
    BreakNode = 23,
    ContinueNode = 24,
    WhileNode = 25,
    BranchNode = 26,
    RangeNode = 27,
    NullNode = 28,
    ForeachNode = 29,
    ForNode = 30,
    AssignNode = 31,
    LocalNode = 32,
    NewNode = 33,
    IsNode = 34,
    AsNode = 35,
    TernaryNode = 36,
    NewClassNode = 37,
    OptNode = 38,
    DoubleNode = 39,
    ExtensionDef = 40,
    Int64Node = 41,
    EnumDef = 42,
    DefaultNode = 43,
    IFieldDef = 44,
    StringVarNode = 45,
    TokenStreamNode = 46,
};
constexpr uint32_t NodeKindCount = 47;

class INode;
// Called with (parent, node) for every node of a walk, pre-order.
using WalkVisitor = std::function<void(INode* parent, INode* node)>;

class INode {
public:
    INode(NodeKind kind, const SourceSpan& span, bool isStatement);
    virtual ~INode();
    INode(const INode&) = delete;
    INode& operator=(const INode&) = delete;
    static void* operator new(size_t size) { return NodeAllocator::Allocate(size); }
    static void operator delete(void* block) noexcept { NodeAllocator::Release(block); }

    // Resolves names and types, reporting into the context; false when the node is unusable.
    virtual bool Check(CheckContext& context);
    // Makes the node an assignable place; unless quiet, a node that is none reports so.
    virtual bool CheckReference(CheckContext& context, bool quiet);
    // True when control cannot leave the node normally.
    virtual bool AlwaysReturns() const;
    // The type of the node's value; valid as long as the node.
    virtual const bpType* GetType() const;
    // The object a member is taken from.
    virtual INode* GetReceiver() const;
    // An unchecked deep copy with template parameter i replaced by argument type i; null for
    // the classes that are not copied.
    virtual std::unique_ptr<INode> Clone(const SymbolList& paramSymbols, const TypeList& argTypes) const;

    // Calls visitor(parent, this), then walks the children. The visitor may replace the node it
    // is given in its parent's child list (deleting it); the walk then goes on after the nodes
    // it inserted, without visiting them. A visitor that replaces a node must allocate the new
    // nodes before it deletes the old one.
    void Walk(INode* parent, const WalkVisitor& visitor);

    // The node as Orvex source in the printer's fixed layout, UTF-8; indent is the width of
    // the node's own lines. Defined with the printer (SourcePrinter.cpp).
    std::string Print(int32_t indent) const;

    const NodeKind nodeKind;
    INode* parent = nullptr; // set only by the language service's walk
    SourceSpan span;
    uint8_t isStatement;

protected:
    // False for a node that a walk skips entirely, itself included.
    virtual bool Visitable() const;
    virtual void WalkChildren(const WalkVisitor& visitor);

    // Visits a child not owned by this node (no replacement is expected there).
    void WalkNode(INode* child, const WalkVisitor& visitor);
    template <class T> void WalkChild(const std::unique_ptr<T>& slot, const WalkVisitor& visitor) {
        INode* child = slot.get();
        if (VisitChild(child, visitor) && slot.get() == child) child->WalkChildren(visitor);
    }
    template <class List> void WalkList(List& list, const WalkVisitor& visitor) {
        for (size_t i = 0; i < list.size(); ++i) {
            INode* child = RawNode(list[i]);
            size_t before = list.size();
            if (!VisitChild(child, visitor)) continue;
            if (list.size() == before && RawNode(list[i]) == child)
                child->WalkChildren(visitor);
            else
                i += list.size() - before; // wraps for a shrunk list: the next entry moved to i
        }
    }

private:
    bool VisitChild(INode* child, const WalkVisitor& visitor);
    static INode* RawNode(INode* node) { return node; }
    template <class T> static INode* RawNode(const std::unique_ptr<T>& node) { return node.get(); }
};

// The arguments of a call, in memory carved with the nodes': a unit makes one list per call.
using ArgumentList = std::vector<std::unique_ptr<INode>, NodeAllocation<std::unique_ptr<INode>>>;

// Copies of owned children and types for Clone.
template <class T>
std::unique_ptr<T> CloneChild(const std::unique_ptr<T>& child, const SymbolList& params, const TypeList& args) {
    if (!child) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(child->Clone(params, args).release()));
}

template <class T, class Allocation>
std::vector<std::unique_ptr<T>, Allocation> CloneList(const std::vector<std::unique_ptr<T>, Allocation>& list,
                                                      const SymbolList& params, const TypeList& args) {
    std::vector<std::unique_ptr<T>, Allocation> copy;
    for (const auto& child : list)
        if (auto c = CloneChild(child, params, args)) copy.push_back(std::move(c));
    return copy;
}

std::unique_ptr<bpType> CloneType(const std::unique_ptr<bpType>& type, const SymbolList& params, const TypeList& args);
