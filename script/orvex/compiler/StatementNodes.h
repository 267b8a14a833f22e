// Statement nodes of the syntax tree: blocks, branches, loops, switch, return, break, continue.
#pragma once

#include "script/orvex/compiler/INode.h"

// Models the statements of a script body as tree nodes that own their child statements and
// expressions through unique_ptr, so deleting a node deletes its whole subtree. The raw pointers,
// such as the target of a break or the members a foreach uses, refer to things owned elsewhere and
// start out null. Nodes with children override WalkChildren, while BreakNode and ContinueNode have
// none and keep the inherited version. The unit reader builds these same nodes from stored bytes,
// filling some through their constructors and others field by field.
class BlockNode : public INode {
public:
    explicit BlockNode(const SourceSpan& span = NoSpan);
    bool AlwaysReturns() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::vector<std::unique_ptr<INode>> statements;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// Both arms are BlockNode, so an "else if" can only appear as another BranchNode among the
// statements of elseBlock.
class BranchNode : public INode {
public:
    BranchNode(std::unique_ptr<INode> condition, std::unique_ptr<BlockNode> thenBlock,
               std::unique_ptr<BlockNode> elseBlock, const SourceSpan& span = NoSpan);
    bool AlwaysReturns() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> condition;
    std::unique_ptr<BlockNode> thenBlock;
    std::unique_ptr<BlockNode> elseBlock; // null without "else"

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// "while" and "do" ... "while".
class WhileNode : public INode {
public:
    WhileNode(std::unique_ptr<INode> condition, std::unique_ptr<INode> body, const SourceSpan& span = NoSpan,
              bool isDoWhile = false);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> condition;
    // A plain INode, so a single statement can stand here without a block, unlike the bodies of
    // ForNode and ForeachNode.
    std::unique_ptr<INode> body;
    uint8_t isDoWhile;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// The init part is a list, so one loop header can hold several starting statements; an empty list
// stands for none.
class ForNode : public INode {
public:
    ForNode(std::vector<std::unique_ptr<INode>> init, std::unique_ptr<INode> condition, std::unique_ptr<INode> step,
            std::unique_ptr<BlockNode> body, const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::vector<std::unique_ptr<INode>> init;
    std::unique_ptr<INode> condition; // may be null
    std::unique_ptr<INode> step;      // may be null
    std::unique_ptr<BlockNode> body;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A foreach read from a unit has only its variable, collection and body set. The variable's type
// and the member pointers keep their defaults until the tree is checked.
class ForeachNode : public INode {
public:
    explicit ForeachNode(const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    bpType variableType;
    int16_t variable = 0;
    std::unique_ptr<INode> collection;
    // The protocol members the check found (not owned): by index, or by enumerator.
    INode* lenMember = nullptr;
    INode* indexMember = nullptr;
    INode* getEnumeratorMember = nullptr;
    INode* moveNextMember = nullptr;
    INode* currentMember = nullptr;
    std::unique_ptr<BlockNode> body;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class SwitchNode : public INode {
public:
    explicit SwitchNode(const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> value;
    // For a switch with "1, 2" as its first case and "3" as its second this holds {{1, 2}, {3}},
    // and caseBodies holds two entries. The sizes of both vectors must stay equal, because a body
    // is found by the index of its case.
    std::vector<std::vector<std::unique_ptr<INode>>> caseValues; // one list per case
    std::vector<std::unique_ptr<INode>> caseBodies;               // parallel to caseValues
    std::unique_ptr<BlockNode> defaultBody;                       // may be null
    const bpType* valueType = nullptr;                            // not owned

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class ReturnNode : public INode {
public:
    ReturnNode(std::unique_ptr<INode> value, bool isYield, const SourceSpan& span = NoSpan);
    bool AlwaysReturns() const override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> value; // null for a bare "return"
    // Units older than version 4 do not store this, and the reader then passes 0.
    uint8_t isYield;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class BreakNode : public INode {
public:
    explicit BreakNode(const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    INode* target = nullptr; // the loop or switch left, set by the check
    uint8_t isYield = 0;
};

class ContinueNode : public INode {
public:
    explicit ContinueNode(const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    INode* target = nullptr; // the loop continued, set by the check
};
