// BlockCodeGenerator: the block graph of the open container turned into Orvex syntax-tree
// nodes, which the compile then declares, checks and stores. One recursive operation serves
// every kind: statement kinds append to a statement list and follow the chain of execution
// output 0, value kinds return their expression, declaration kinds (classes, members, enums,
// state machines) return their definition. Every node made for a block carries the block's
// object id as its first source position, so the checker's messages lead back to the block.
// The generator only reads the graph. A chain or data connection that leads back to a block
// already on the path is cut there with a message at that block. Statement chains are walked
// in a loop, whatever their length; values and bodies nest on the stack, and a graph that nests
// deeper than kMaxBlockNesting is cut with a message at the block where it does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "script/orvex/compiler/SymbolMap.h"
#include "script/orvex/compiler/bpType.h"

class BlockEditor;
class BlocksEditor;
class ClassDef;
class EnumDef;
class FunctionDef;
class INode;

using NodeList = std::vector<std::unique_ptr<INode>>;

// Values inside values and bodies inside statements, as deep as the compile's later passes take
// them from source code, with room to spare on the stack.
inline constexpr int32_t kMaxBlockNesting = 500;

// The state blocks of the state machine being generated, in state order.
using StateList = std::vector<const BlockEditor*>;

class BlockCodeGenerator {
public:
    explicit BlockCodeGenerator(const BlocksEditor& canvas);
    ~BlockCodeGenerator();

    // The block's node, or none; a statement kind given a statement list appends to it (and
    // the chain goes on) and answers none. enclosing: the class whose member or the function
    // whose body is generated; classes: where generated classes are registered.
    std::unique_ptr<INode> Generate(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                    StateList* states, SymbolMap<ClassDef*>* classes);

    std::unique_ptr<INode> InputPinValue(const BlockEditor& block, int32_t pin, const bpType& expected,
                                         StateList* states);
    bool HasInputValue(const BlockEditor& block, int32_t pin) const;
    bool HasOutputConnection(const BlockEditor& block, int32_t pin) const;
    const BlockEditor* OutputPinPeer(const BlockEditor& block, int32_t pin) const;
    std::unique_ptr<INode> GenerateOutputPinMember(const BlockEditor& block, int32_t pin, INode* enclosing,
                                                   StateList* states, SymbolMap<ClassDef*>* classes);

    // The classes made besides those the blocks return: state bases, states and machines.
    std::vector<std::unique_ptr<ClassDef>> madeClasses;
    // Cut cycles: block object id and message.
    std::vector<std::pair<int32_t, std::string>> messages;

private:
    // The block's own node; chainGoesOn tells whether the statement chain continues after it,
    // the block then staying on the path until its chain is walked.
    std::unique_ptr<INode> Enter(const BlockEditor& block, NodeList* statements, INode* enclosing, StateList* states,
                                 SymbolMap<ClassDef*>* classes, bool& chainGoesOn);
    std::unique_ptr<INode> Dispatch(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                    StateList* states, SymbolMap<ClassDef*>* classes, bool& chainGoesOn);
    std::unique_ptr<INode> Value(const BlockEditor& block, StateList* states);
    std::unique_ptr<INode> Statement(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                     StateList* states, SymbolMap<ClassDef*>* classes, bool& handled);
    std::unique_ptr<INode> Call(const BlockEditor& block, NodeList* statements, INode* enclosing, StateList* states);
    void FollowChain(const BlockEditor& first, bool firstGoesOn, NodeList* statements, StateList* states,
                     SymbolMap<ClassDef*>* classes);
    NodeList Chain(const BlockEditor& block, int32_t pin, INode* enclosing, StateList* states,
                   SymbolMap<ClassDef*>* classes);
    std::unique_ptr<INode> Body(const BlockEditor& block, int32_t pin, INode* enclosing, StateList* states,
                                SymbolMap<ClassDef*>* classes);
    const BlockEditor* InputPeer(const BlockEditor& block, int32_t pin) const;

    // The declaration kinds (BlockDeclarationGenerator.cpp).
    std::unique_ptr<INode> ClassBlock(const BlockEditor& block, StateList* states, SymbolMap<ClassDef*>* classes);
    std::unique_ptr<INode> FunctionBlock(const BlockEditor& block, StateList* states, SymbolMap<ClassDef*>* classes);
    std::unique_ptr<INode> FieldBlock(const BlockEditor& block, StateList* states, SymbolMap<ClassDef*>* classes);
    std::unique_ptr<INode> StateMachine(const BlockEditor& first, ClassDef& owner, SymbolMap<ClassDef*>* classes);
    void Transition(const BlockEditor& block, NodeList* statements, StateList& states);

    const BlocksEditor& canvas;
    // The blocks being generated, around the current one.
    std::unordered_set<const BlockEditor*> onPath;
    int32_t nesting = 0;
};

// The text before the first "(" or, when it comes earlier, the first "<".
std::string CallNameOfFunctionText(const std::string& text);
// The template arguments of the type the text names.
TypeList TemplateArgumentsOfText(const std::string& text);
