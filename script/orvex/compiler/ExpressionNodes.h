// Expression nodes of the syntax tree: names, member access, calls, function literals,
// constructions, literals of arrays and maps, operators and local definitions.
#pragma once

#include <concepts>
#include <iterator>
#include <string>

#include "script/orvex/compiler/DebugVariable.h"
#include "script/orvex/compiler/INode.h"

class bpCapture;
class bpParam;
class ClassDef;
class EnumDef;
class FunctionDef;
struct BuiltinGlobal;
struct MIR_item;

// "new" T(args), optionally with { name = value, ... }.
class NewNode : public INode {
public:
    explicit NewNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    struct Initializer {
        int16_t symbol;
        std::unique_ptr<INode> value;
    };
    bpType type;
    std::vector<std::unique_ptr<INode>> args;
    std::vector<Initializer> initializers;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A function literal (lambda).
class FunctionNode : public INode {
public:
    explicit FunctionNode(const SourceSpan& span = NoSpan);
    ~FunctionNode() override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t isInline = 0;                   // typed in place as a plain function pointer
    FunctionNode* innerFunction = nullptr;  // after lowering: the inline literal with the body
    std::unique_ptr<NewNode> closureCreation; // after lowering: the construction of the closure
    ClassDef* ownerClass = nullptr;         // after lowering: the closure class (the context owns it)
    uint8_t isMethodReference = 0;
    uint8_t returnTypeKnown = 0; // the first return fixed returnType
    bpType returnType;
    bpType type;
    std::unique_ptr<INode> body;
    std::vector<std::unique_ptr<bpParam>> params;
    std::vector<std::unique_ptr<bpCapture>> captures;
    // The named function the literal is written in (its script object is the literal's).
    const FunctionDef* enclosingDefinition = nullptr;
    std::vector<DebugVariable> debugVariables; // as a FunctionDef's, for the function codeItem
    MIR_item* codeItem = nullptr;              // the generated function of an inline literal

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// Member access (a.b, a?.b) and indexing (a[i]).
class IndexNode : public INode {
public:
    IndexNode(std::unique_ptr<INode> object, std::unique_ptr<INode> member, const SourceSpan& span = NoSpan,
              bool memberByName = true);
    const bpType* GetType() const override;
    INode* GetReceiver() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t memberByName;
    std::unique_ptr<INode> object;
    std::unique_ptr<INode> member; // a StringVarNode for a name, any expression for an index
    bpType type;
    // The member's own type where the access takes it as it is, read in place (the node lives no
    // longer than the unit its member is checked with); null where type holds the access's type.
    const bpType* memberType = nullptr;
    INode* resolved = nullptr;    // the member the check found
    INode* indexGetter = nullptr; // the "Index" getter kept when a store goes through "Newindex"
    uint8_t wantsReference = 0;
    uint8_t wantsStore = 0;
    TypeList typeArgs; // explicit template arguments
    uint8_t isOptional = 0;
    uint8_t writtenWithRef = 0;
    std::unique_ptr<FunctionNode> lambda; // a method used as a function value

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A bare name.
class VarNode : public INode {
public:
    VarNode(int16_t symbol, const SourceSpan& span = NoSpan, bool isQualified = false);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t isQualified;     // built by a rewrite: not an implicit member of "this"
    uint8_t wantsReference = 0;
    uint8_t isRefVariable = 0;
    uint8_t isCallee = 0;
    uint8_t writtenWithRef = 0;
    uint8_t isSuspending = 0;
    int16_t symbol;
    INode* declaration = nullptr;
    bpType type;
    ClassDef* className = nullptr;
    EnumDef* enumDef = nullptr;
    INode* localOwner = nullptr;
    BuiltinGlobal* global = nullptr;
    int32_t localIndex = 0;
    uint8_t isListedUser = 0; // in the users of a definition it resolved to
    std::unique_ptr<IndexNode> replacement; // this.name when the name is a member
};

class FunctionCallNode : public INode {
public:
    FunctionCallNode(std::unique_ptr<INode> callee, ArgumentList args, const SourceSpan& span = NoSpan);
    // The arguments moved over from a list of the heap's (a template, so that {} still reads
    // as an empty ArgumentList).
    template <class List>
        requires std::same_as<List, std::vector<std::unique_ptr<INode>>>
    FunctionCallNode(std::unique_ptr<INode> callee, List args, const SourceSpan& span = NoSpan)
        : FunctionCallNode(std::move(callee),
                           ArgumentList(std::make_move_iterator(args.begin()), std::make_move_iterator(args.end())),
                           span) {}
    ~FunctionCallNode() override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> writtenCallee; // the name as written, kept when its replacement became the callee
    std::unique_ptr<INode> callee;
    ArgumentList args;
    // The callee's type: parameter types, then the return type.
    const bpType& CalleeType() const { return settledCalleeType ? *settledCalleeType : calleeType; }
    // The callee's own type where its resolution settled it (the callee lives as long as the
    // call); null where calleeType holds a copy resolved for the call.
    const bpType* settledCalleeType = nullptr;
    bpType calleeType;
    // Set when the call turned out to be a construction; it shares the call's arguments, which
    // stay the call's own.
    std::unique_ptr<NewNode> constructorCall;
    uint8_t insertedNullArgument = 0;

protected:
    bool Visitable() const override;
    void WalkChildren(const WalkVisitor& visitor) override;
};

// Creation of an anonymous class: "new" T(args) with a member block.
class NewClassNode : public INode {
public:
    explicit NewClassNode(const SourceSpan& span = NoSpan);
    ~NewClassNode() override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    bpType type;
    // Owned while type is unresolved (kind 0); afterwards the check context's class list has it.
    ClassDef* classDef = nullptr;
    std::vector<std::unique_ptr<INode>> args;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class ArrayConstructor : public INode {
public:
    explicit ArrayConstructor(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::vector<std::unique_ptr<INode>> items;
    bpType elementType;
    bpType type;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class MapConstructor : public INode {
public:
    explicit MapConstructor(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::vector<std::unique_ptr<INode>> keys;
    std::vector<std::unique_ptr<INode>> values; // parallel to keys
    bpType keyType;
    bpType valueType;
    bpType type;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A direct reference to a value the code generator holds.
class LocalNode : public INode {
public:
    explicit LocalNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;

    int32_t index = 0;
    std::unique_ptr<bpType> type;
};

// An inert node of precompiled units.
class TokenStreamNode : public INode {
public:
    explicit TokenStreamNode(const SourceSpan& span = NoSpan);

    std::vector<INode*> nodes; // not owned
    std::vector<int32_t> tokens; // three numbers per token, kept for the consumers of locations
};

class AssignNode : public INode {
public:
    AssignNode(std::unique_ptr<INode> target, std::unique_ptr<INode> value, const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> value;
    std::unique_ptr<INode> target;
    INode* assignMember = nullptr; // the "Assign" member of struct and reference-counted targets

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class TernaryNode : public INode {
public:
    explicit TernaryNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> whenTrue;
    std::unique_ptr<INode> whenFalse;
    std::unique_ptr<INode> condition;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// a "??" b
class OptNode : public INode {
public:
    explicit OptNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> left;
    std::unique_ptr<INode> right;
    INode* eqMember = nullptr; // the "Eq" member of the left side's class

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class RangeNode : public INode {
public:
    explicit RangeNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int32_t rangeKind = 0; // which of "...", "..<", "..>"
    std::unique_ptr<INode> to;   // null for the postfix form x...
    std::unique_ptr<INode> from; // null for the prefix form ...x
    bpType type;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A local variable definition; also the base of the type tests "is" and "as".
class VarDefNode : public INode {
public:
    VarDefNode(std::unique_ptr<bpType> type, int16_t symbol, std::unique_ptr<INode> init,
               const SourceSpan& span = NoSpan, int32_t referenceKind = 0, NodeKind kind = NodeKind::VarDefNode);
    const bpType* GetType() const override; // null while the type is not inferred
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<bpType> type;
    int16_t symbol;
    std::unique_ptr<INode> init; // the tested expression of "is" and "as"
    int32_t localIndex = -1;
    int32_t referenceKind; // 0 strong, 1 "unowned", 2 "weak"
    uint8_t typeInferred = 0; // "var": the check set the type from the initial value
    std::vector<INode*, NodeAllocation<INode*>> users; // the names that resolved to this definition

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

struct RuntimeTypeInfo;

class IsNode : public VarDefNode {
public:
    explicit IsNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t isUnboxing = 0;
    const RuntimeTypeInfo* runtimeType = nullptr;
};

class AsNode : public VarDefNode {
public:
    explicit AsNode(const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t isBoxing = 0;
    uint8_t isUnboxing = 0;
    const RuntimeTypeInfo* runtimeType = nullptr;
};

// "default"(T)
class DefaultNode : public INode {
public:
    explicit DefaultNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    std::unique_ptr<INode> value; // the default value the check builds; not walked
    bpType type;
};
