/*
 * Turns a graph of editor blocks into the script compiler's syntax nodes. Generate is the way in:
 * Enter guards against cycles, Dispatch picks the handler by the block's kind, and FollowChain
 * then walks the blocks that come after it. The handlers pull their inputs through InputPinValue
 * and their nested bodies through Body and Chain, which both lead back into Generate, so nested
 * values and bodies recurse while a chain of statements is walked in a loop. The walk shares the
 * path of blocks being generated, the nesting depth and the list of messages; a block that cannot
 * be entered adds a message and yields no node, and the walk goes on without it.
 */
#include "editor/blocks/BlockCodeGenerator.h"

#include <algorithm>

#include "editor/blocks/BlockNodes.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/objects/LanguageTexts.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

// The kinds Dispatch hands to Statement; other kinds that are not declarations or states go to
// Value. Keep this list in step with the switch in Statement: a kind named only here reaches that
// switch's default, adds no node and still lets the chain go on.
bool IsStatementKind(int32_t kind) {
    switch (kind) {
    case BlockStringJoin:
    case BlockCall:
    case BlockCallStatement:
    case BlockCallValue:
    case BlockCallValueStatement:
    case BlockLocalVariable:
    case BlockIf:
    case BlockReturn:
    case BlockAssign:
    case BlockBreak:
    case BlockWhile:
    case BlockForeach:
    case BlockFor:
    case BlockSwitch:
    case BlockContinue: return true;
    default: return false;
    }
}

bool IsMemberDeclarationKind(int32_t kind) {
    return kind == BlockClass || kind == BlockMethod || kind == BlockInterfaceMethod || kind == BlockField ||
           kind == BlockVariable || kind == BlockEnum;
}

// The declared type of an input pin, or a default bpType for a pin out of range. The fallback is
// static because a reference to it is returned.
const bpType& BlockCodeGeneratorPinType(const BlockEditor& block, int32_t pin) {
    static const bpType none;
    return pin >= 0 && pin < block.record.InputCount() ? block.record.inputs[size_t(pin)].type : none;
}

// The literal of a stored default; none for a kind without one.
std::unique_ptr<INode> DefaultLiteral(const BlockDefault& entry, const bpType& expected) {
    const BlockValue& value = entry.value;
    switch (value.kind) {
    case 4: return std::make_unique<BoolNode>(value.boolValue);
    case 5:
        // An integer default of an enum pin is written as the access to the named value, so a
        // stored 2 becomes the member whose value is 2. If two names share a number, the first one
        // listed wins; a number without a name falls through to the plain integer below.
        if (expected.kind == TypeKind::Enum && expected.enumDef)
            for (const EnumDef::Value& item : expected.enumDef->values)
                if (item.value == value.intValue)
                    return std::make_unique<IndexNode>(std::make_unique<VarNode>(expected.enumDef->symbol),
                                                       std::make_unique<StringVarNode>(InternSymbol(item.name)),
                                                       NoSpan, true);
        return std::make_unique<IntNode>(value.intValue);
    case 6: {
        auto node = std::make_unique<CharNode>();
        node->value = static_cast<uint32_t>(value.intValue);
        return node;
    }
    case 7: {
        auto node = std::make_unique<FloatNode>();
        node->value = value.floatValue;
        return node;
    }
    case 8: {
        auto node = std::make_unique<DoubleNode>();
        node->value = value.doubleValue;
        return node;
    }
    case 11: return std::make_unique<StringNode>(value.text);
    case BlockValueNull: return std::make_unique<NullNode>();
    default: return nullptr;
    }
}

// A member access "object.name".
std::unique_ptr<IndexNode> Member(std::unique_ptr<INode> object, const std::string& name, const SourceSpan& span) {
    // The final true marks an access by name; the indexers below pass false for an access by a
    // computed index.
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(InternSymbol(name), span),
                                       span, true);
}

} // namespace

// The name ends at the first '(' or '<', whichever comes first: "Map<int>(int)" gives "Map", and
// "Add(List<int>)" gives "Add", since its '<' lies inside the parameter list. Without a '<' the
// find yields npos, the largest size_t, so min picks the parenthesis. Text without a parenthesis
// comes back whole.
std::string CallNameOfFunctionText(const std::string& text) {
    const size_t open = text.find('(');
    if (open == std::string::npos) return text;
    return text.substr(0, std::min(open, text.find('<')));
}

// Reads the part before the parenthesis as if it were a type, so "Map<int>(int)" is parsed as
// "Map<int>" and yields the one argument int. Text that does not parse yields an empty list.
TypeList TemplateArgumentsOfText(const std::string& text) {
    const std::optional<bpType> type = ParseTypeText(text.substr(0, text.find('(')));
    return type ? type->typeArgs : TypeList();
}

BlockCodeGenerator::BlockCodeGenerator(const BlocksEditor& canvas) : canvas(canvas) {}

BlockCodeGenerator::~BlockCodeGenerator() = default;

// With statements null the result is the node itself, a value or a declaration. With a list,
// statements are appended to it, the chain after the block is followed, and a statement block
// returns null; only a block that makes a value or a declaration still returns its node.
std::unique_ptr<INode> BlockCodeGenerator::Generate(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                                    StateList* states, SymbolMap<ClassDef*>* classes) {
    // Each call is one level of nesting on the stack (a value inside a value, a body inside a
    // statement); a graph from a stranger may nest without end.
    if (nesting >= kMaxBlockNesting) {
        messages.emplace_back(block.object.GetId().id,
                              GetLanguageTextWith("BlocksNestTooDeep%s", std::to_string(kMaxBlockNesting)));
        return nullptr;
    }
    ++nesting;
    bool chainGoesOn = false;
    std::unique_ptr<INode> node = Enter(block, statements, enclosing, states, classes, chainGoesOn);
    // Runs before the level is given back, so bodies met along the chain count as nested in this
    // call. The chain's own blocks go through Enter and not Generate: a thousand statements in a
    // row cost one level, while an if inside an if costs one for each.
    if (statements) FollowChain(block, chainGoesOn, statements, states, classes);
    --nesting;
    return node;
}

std::unique_ptr<INode> BlockCodeGenerator::Enter(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                                 StateList* states, SymbolMap<ClassDef*>* classes,
                                                 bool& chainGoesOn) {
    chainGoesOn = false;
    // The set holds only the blocks between the start and the current one, so a block reached
    // twice by separate routes is no cycle: a value wired to two inputs is generated twice, once
    // for each. When the insert fails, the entry belongs to the earlier visit and must stay, hence
    // the return without an erase.
    if (!onPath.insert(&block).second) {
        messages.emplace_back(block.object.GetId().id, "the blocks lead back to this block in a cycle");
        return nullptr;
    }
    std::unique_ptr<INode> node = Dispatch(block, statements, enclosing, states, classes, chainGoesOn);
    // A block whose chain goes on stays on the path until FollowChain pops its frame; erasing it
    // here would let a later block of the chain lead back to it unnoticed. The flag is set only
    // when a statement list was given, which is also when Generate calls FollowChain.
    if (!chainGoesOn) onPath.erase(&block);
    return node;
}

std::unique_ptr<INode> BlockCodeGenerator::Dispatch(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                                    StateList* states, SymbolMap<ClassDef*>* classes,
                                                    bool& chainGoesOn) {
    const int32_t kind = block.record.kind;
    // A state block means different things by place: inside a class definition it declares a state
    // machine and needs both of its texts, and in a statement chain with a state list it is a
    // transition that ends the chain. Anywhere else it falls through to Value, which makes no node
    // of it, so a chain passes over it.
    if (kind == BlockState) {
        if (enclosing && enclosing->nodeKind == NodeKind::ClassDef) {
            if (block.record.classText.empty() || block.record.funcText.empty()) return nullptr;
            return StateMachine(block, static_cast<ClassDef&>(*enclosing), classes);
        }
        if (states && statements) {
            Transition(block, statements, *states);
            return nullptr;
        }
    }
    if (kind == BlockClass) return ClassBlock(block, states, classes);
    if (kind == BlockMethod || kind == BlockInterfaceMethod) return FunctionBlock(block, states, classes);
    if (kind == BlockField || kind == BlockVariable) return FieldBlock(block, states, classes);
    if (kind == BlockEnum) return EnumOfTexts(block.record.classText, block.record.funcText, BlockSpan(block));
    if (IsStatementKind(kind)) {
        bool handled = false;
        std::unique_ptr<INode> node = Statement(block, statements, enclosing, states, classes, handled);
        // Without a list the block was asked for as a value, such as a call wired to an input pin,
        // and its node goes back to the asker.
        if (!statements) return node;
        // A null node is no error here: a base constructor call, for one, has stored itself in the
        // enclosing function and leaves nothing to append.
        if (!handled && node) statements->push_back(std::move(node));
        chainGoesOn = true;
        return nullptr;
    }
    if (IsMemberDeclarationKind(kind)) return nullptr;
    std::unique_ptr<INode> value = Value(block, states);
    chainGoesOn = !value && statements; // a pass-through
    return value;
}

void BlockCodeGenerator::FollowChain(const BlockEditor& first, bool firstGoesOn, NodeList* statements,
                                     StateList* states, SymbolMap<ClassDef*>* classes) {
    // The chain is walked here, block after block, so that its length costs no stack. Each
    // frame is a block on the chain's path and the next of its output connections to follow;
    // every connection of output pin 0 is followed, one chain after the other.
    struct Frame {
        const BlockEditor* block;
        size_t next;
    };
    // The order is depth first. If the first block's pin 0 leads to X and then Y, and X leads to
    // Z, the list receives X, Z, Y. If Y leads to Z as well, Z is appended again, as it left the
    // path when its first visit ended.
    std::vector<Frame> frames;
    if (firstGoesOn) frames.push_back({&first, 0});
    while (!frames.empty()) {
        Frame& top = frames.back();
        const std::vector<BlockConnection>& connections = top.block->record.outputConnections;
        while (top.next < connections.size() && connections[top.next].pin != 0)
            ++top.next;
        if (top.next == connections.size()) {
            // All chains after this block are done, so it leaves the path; this is the counterpart
            // of the erase that Enter left out.
            onPath.erase(top.block);
            frames.pop_back();
            continue;
        }
        // The index moves on before the push below, which may reallocate the frames and leave top
        // dangling; top must not be used after that push.
        const BlockEditor* peer = canvas.Find(connections[top.next++].other);
        bool goesOn = false;
        // The enclosing node is passed as null, so only the block that heads a chain sees it; Call
        // relies on this for base constructor calls.
        if (peer) Enter(*peer, statements, nullptr, states, classes, goesOn); // a value met here ends the chain
        if (goesOn) frames.push_back({peer, 0});
    }
}

// Follows only the first connection of the given pin, unlike FollowChain, which takes every
// connection of pin 0. An unconnected pin gives an empty list, and a node returned by the head
// block is dropped, as only what was appended counts.
NodeList BlockCodeGenerator::Chain(const BlockEditor& block, int32_t pin, INode* enclosing, StateList* states,
                                   SymbolMap<ClassDef*>* classes) {
    NodeList list;
    if (const BlockEditor* peer = OutputPinPeer(block, pin)) Generate(*peer, &list, enclosing, states, classes);
    return list;
}

// The result is a BlockNode even when the pin is unconnected and the list empty; callers rely on
// that when they cast it with static_cast.
std::unique_ptr<INode> BlockCodeGenerator::Body(const BlockEditor& block, int32_t pin, INode* enclosing,
                                                StateList* states, SymbolMap<ClassDef*>* classes) {
    auto body = std::make_unique<BlockNode>(BlockSpan(block));
    body->statements = Chain(block, pin, enclosing, states, classes);
    return body;
}

const BlockEditor* BlockCodeGenerator::InputPeer(const BlockEditor& block, int32_t pin) const {
    for (const BlockConnection& connection : block.record.inputConnections)
        if (connection.pin == pin) return canvas.Find(connection.other);
    return nullptr;
}

// True for a connection or a stored default. A default of a kind without a literal counts too, so
// InputPinValue may still return null after a true here.
bool BlockCodeGenerator::HasInputValue(const BlockEditor& block, int32_t pin) const {
    if (InputPeer(block, pin)) return true;
    return std::any_of(block.record.defaults.begin(), block.record.defaults.end(),
                       [pin](const auto& entry) { return entry->pin == pin; });
}

bool BlockCodeGenerator::HasOutputConnection(const BlockEditor& block, int32_t pin) const {
    return block.record.IsOutputConnected(pin);
}

const BlockEditor* BlockCodeGenerator::OutputPinPeer(const BlockEditor& block, int32_t pin) const {
    for (const BlockConnection& connection : block.record.outputConnections)
        if (connection.pin == pin) return canvas.Find(connection.other);
    return nullptr;
}

// Passes no statement list, so the connected block comes back as a single node and its chain is
// not followed. The enclosing node goes along, which lets a state block see that it sits in a
// class.
std::unique_ptr<INode> BlockCodeGenerator::GenerateOutputPinMember(const BlockEditor& block, int32_t pin,
                                                                   INode* enclosing, StateList* states,
                                                                   SymbolMap<ClassDef*>* classes) {
    const BlockEditor* peer = OutputPinPeer(block, pin);
    return peer ? Generate(*peer, nullptr, enclosing, states, classes) : nullptr;
}

// A connection wins over a stored default, even when the connected block yields no node. The
// expected type matters only for defaults, where it turns the number of an enum value into its
// name; the result is null when the pin has neither.
std::unique_ptr<INode> BlockCodeGenerator::InputPinValue(const BlockEditor& block, int32_t pin,
                                                         const bpType& expected, StateList* states) {
    if (const BlockEditor* peer = InputPeer(block, pin)) return Generate(*peer, nullptr, nullptr, states, nullptr);
    for (const auto& entry : block.record.defaults)
        if (entry->pin == pin)
            if (std::unique_ptr<INode> literal = DefaultLiteral(*entry, expected)) return literal;
    return nullptr;
}

// Builds the node of an expression block from its input pins. Null for a kind not listed tells
// Dispatch that the block is a pass-through when it stands in a chain.
std::unique_ptr<INode> BlockCodeGenerator::Value(const BlockEditor& block, StateList* states) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    const int32_t n = record.InputCount();
    // Asks with VoidType, so an integer default stays a number; typed is for pins where an enum
    // default should become its name.
    const auto input = [&](int32_t pin) { return InputPinValue(block, pin, VoidType, states); };
    const auto typed = [&](int32_t pin, const bpType& type) { return InputPinValue(block, pin, type, states); };
    switch (record.kind) {
    case BlockVariableRead: {
        // Where a state list is passed along, "this" is read through the variable "__this"
        // instead.
        const std::string name = states && record.funcText == "this" ? "__this" : record.funcText;
        return std::make_unique<VarNode>(InternSymbol(name), span);
    }
    case BlockMemberRead: return Member(input(0), record.funcText, span);
    case BlockStaticMemberRead:
        return Member(std::make_unique<VarNode>(InternSymbol(record.classText), span), record.funcText, span);
    case BlockTypeTest:
    case BlockCast: {
        std::unique_ptr<VarDefNode> test;
        if (record.kind == BlockTypeTest)
            test = std::make_unique<IsNode>(span);
        else
            test = std::make_unique<AsNode>(span);
        // Both node classes are filled through their common base VarDefNode: the type from the
        // class text, Any if it does not parse, and the tested value as init.
        test->type = std::make_unique<bpType>(ParseTypeText(record.classText).value_or(bpType(TypeKind::Any)));
        test->init = input(0);
        return test;
    }
    case BlockNullCoalesce: {
        auto node = std::make_unique<OptNode>(span);
        node->left = input(0);
        node->right = input(1);
        return node;
    }
    case BlockMakeArray: {
        auto node = std::make_unique<ArrayConstructor>(span);
        for (int32_t pin = 0; pin < n; ++pin)
            node->items.push_back(typed(pin, BlockCodeGeneratorPinType(block, pin)));
        return node;
    }
    case BlockIndexer:
        // With a single input the indexed object is named by the class text and the input is the
        // index; otherwise pin 0 is the object and pin 1 the index.
        if (n == 1)
            return std::make_unique<IndexNode>(std::make_unique<VarNode>(InternSymbol(record.classText), span),
                                               input(0), span, false);
        return std::make_unique<IndexNode>(input(0), input(1), span, false);
    case BlockFunctionLiteral: {
        auto node = std::make_unique<FunctionNode>(span);
        const bpType signature = ParseTypeText(record.classText).value_or(bpType());
        // The last type argument is not a parameter: three arguments give the parameters 0 and 1.
        // Writing i + 1 < size() keeps an empty list from wrapping around, as size() - 1 would. A
        // parameter without a stored name gets symbol 0.
        for (size_t i = 0; i + 1 < signature.typeArgs.size(); ++i) {
            const int16_t name = i < record.names.size() ? InternSymbol(record.names[i]) : int16_t(0);
            node->params.push_back(std::make_unique<bpParam>(name, signature.typeArgs[i], span));
        }
        node->body = Body(block, 1, nullptr, states, nullptr);
        return node;
    }
    case BlockRange: {
        auto node = std::make_unique<RangeNode>(span);
        // A bound is set only if its pin has a value, so a range may be open at either end.
        if (HasInputValue(block, 0)) node->from = input(0);
        if (HasInputValue(block, 1)) node->to = input(1);
        return node;
    }
    case BlockMakeMap: {
        auto node = std::make_unique<MapConstructor>(span);
        const TypeList& arguments = record.classType.typeArgs;
        const bpType key = arguments.size() > 0 ? arguments[0] : bpType();
        const bpType value = arguments.size() > 1 ? arguments[1] : bpType();
        // Keys sit on the even pins and values on the odd ones: four inputs give the keys 0 and 2
        // with the values 1 and 3.
        for (int32_t i = 0; i < n; i += 2) {
            node->keys.push_back(typed(i, key));
            node->values.push_back(typed(i + 1, value));
        }
        return node;
    }
    case BlockTernary: {
        auto node = std::make_unique<TernaryNode>(span);
        node->condition = input(0);
        node->whenTrue = typed(1, record.classType);
        node->whenFalse = typed(2, record.classType);
        return node;
    }
    default: return nullptr;
    }
}

// Builds the node of a statement or call block. Where a kind has nested bodies they hang on output
// pins from 1 up, because output pin 0 is the chain that FollowChain walks after this returns.
// Kinds that are only statements read their values from input pin 1 on.
std::unique_ptr<INode> BlockCodeGenerator::Statement(const BlockEditor& block, NodeList* statements,
                                                     INode* enclosing, StateList* states,
                                                     SymbolMap<ClassDef*>* classes, bool& handled) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    const int32_t n = record.InputCount();
    const bpType& signature = record.classType;
    const auto typed = [&](int32_t pin, const bpType& type) { return InputPinValue(block, pin, type, states); };
    const auto arguments = [&](int32_t first) {
        NodeList args;
        for (int32_t pin = first; pin < n; ++pin)
            args.push_back(typed(pin, BlockCodeGeneratorPinType(block, pin)));
        return args;
    };
    switch (record.kind) {
    case BlockStringJoin: {
        // The parts and formats are parallel lists, so each part gets its own empty format.
        auto node = std::make_unique<StringNode>(std::string(), span);
        for (int32_t pin = 0; pin < n; ++pin) {
            node->parts.push_back(typed(pin, BlockCodeGeneratorPinType(block, pin)));
            node->formats.emplace_back();
        }
        return node;
    }
    case BlockCall:
    case BlockCallStatement: return Call(block, statements, enclosing, states);
    case BlockCallValue: {
        std::unique_ptr<INode> callee = typed(0, BlockCodeGeneratorPinType(block, 0));
        return std::make_unique<FunctionCallNode>(std::move(callee), arguments(1), span);
    }
    case BlockCallValueStatement: {
        // The statement form is shifted by one against the value form above: the callee is on pin
        // 1 and the arguments start at pin 2.
        std::unique_ptr<INode> callee = typed(1, BlockCodeGeneratorPinType(block, 1));
        return std::make_unique<FunctionCallNode>(std::move(callee), arguments(2), span);
    }
    case BlockLocalVariable:
        // The initializer stays null when pin 1 has neither a connection nor a default, which
        // declares the variable without a value.
        return std::make_unique<VarDefNode>(
            std::make_unique<bpType>(ParseTypeText(record.classText).value_or(bpType(TypeKind::Any))),
            InternSymbol(record.funcText), HasInputValue(block, 1) ? typed(1, signature) : nullptr, span);
    case BlockIf: {
        std::unique_ptr<INode> condition = typed(1, signature);
        auto thenBlock = Body(block, 1, nullptr, states, classes);
        auto elseBlock = Body(block, 2, nullptr, states, classes);
        // An else body without statements is dropped, so the branch node gets null and not an
        // empty block.
        if (static_cast<BlockNode&>(*elseBlock).statements.empty()) elseBlock.reset();
        return std::make_unique<BranchNode>(std::move(condition),
                                            std::unique_ptr<BlockNode>(static_cast<BlockNode*>(thenBlock.release())),
                                            std::unique_ptr<BlockNode>(static_cast<BlockNode*>(elseBlock.release())),
                                            span);
    }
    case BlockReturn: return std::make_unique<ReturnNode>(typed(1, signature), false, span);
    case BlockAssign: {
        // C++ leaves the order in which arguments are evaluated open; the separate statement makes
        // sure that the target is generated, and its messages added, before the value.
        std::unique_ptr<INode> target = typed(1, signature);
        return std::make_unique<AssignNode>(std::move(target), typed(2, signature), span);
    }
    case BlockBreak: return std::make_unique<BreakNode>(span);
    case BlockContinue: return std::make_unique<ContinueNode>(span);
    case BlockWhile: {
        std::unique_ptr<INode> condition = typed(1, signature);
        return std::make_unique<WhileNode>(std::move(condition), Body(block, 1, nullptr, states, classes), span);
    }
    case BlockForeach: {
        auto node = std::make_unique<ForeachNode>(span);
        node->variable = InternSymbol(record.funcText);
        node->collection = typed(1, signature);
        node->body.reset(static_cast<BlockNode*>(Body(block, 1, nullptr, states, classes).release()));
        return node;
    }
    case BlockFor: {
        // Output pin 1 holds the initial statements, pin 2 the step and pin 3 the body, while the
        // condition comes from input pin 1. The node takes a single step, so the first statement
        // of the chain on pin 2 is used.
        NodeList init = Chain(block, 1, nullptr, states, classes);
        std::unique_ptr<INode> condition = typed(1, BoolType);
        NodeList steps = Chain(block, 2, nullptr, states, classes);
        std::unique_ptr<INode> step = steps.empty() ? nullptr : std::move(steps.front());
        std::unique_ptr<BlockNode> body(static_cast<BlockNode*>(Body(block, 3, nullptr, states, classes).release()));
        return std::make_unique<ForNode>(std::move(init), std::move(condition), std::move(step), std::move(body), span);
    }
    case BlockSwitch: {
        auto node = std::make_unique<SwitchNode>(span);
        node->value = typed(1, signature);
        if (HasOutputConnection(block, 1))
            node->defaultBody.reset(static_cast<BlockNode*>(Body(block, 1, nullptr, states, classes).release()));
        // Input pin p holds a case's value and output pin p its body, so a switch with four inputs
        // has two cases, on pins 2 and 3. Each case pushes one entry to both lists to keep them
        // aligned. An unconnected case gets an empty body, whereas an unconnected default leaves
        // defaultBody null.
        for (int32_t pin = 2; pin < n; ++pin) {
            NodeList values;
            values.push_back(typed(pin, signature));
            node->caseValues.push_back(std::move(values));
            node->caseBodies.push_back(Body(block, pin, nullptr, states, classes));
        }
        return node;
    }
    default: break;
    }
    handled = true;
    return nullptr;
}

// Chooses between four forms: a base constructor initializer, a new expression, an index access
// and a plain call. The arguments are generated first, since all four use them.
std::unique_ptr<INode> BlockCodeGenerator::Call(const BlockEditor& block, NodeList* statements, INode* enclosing,
                                                StateList* states) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    const int32_t n = record.InputCount();
    const std::string& func = record.funcText;
    const bool constructor = func.rfind(".ctor", 0) == 0;
    const int32_t first = record.kind == BlockCall ? 0 : 1;
    NodeList args;
    for (int32_t pin = first; pin < n; ++pin)
        args.push_back(InputPinValue(block, pin, BlockCodeGeneratorPinType(block, pin), states));
    // A constructor call that opens the body of a constructor becomes an initializer of that
    // function and not a statement. It must be the first block: the list has to be empty still,
    // and the enclosing node reaches only the head of a chain.
    if (record.kind == BlockCallStatement && constructor && statements && statements->empty() && enclosing &&
        enclosing->nodeKind == NodeKind::FunctionDef &&
        static_cast<FunctionDef*>(enclosing)->symbol == InternSymbol(".ctor")) {
        static_cast<FunctionDef*>(enclosing)->initializers.push_back(
            FunctionDef::Initializer{InternSymbol(record.classText), std::move(args)});
        return nullptr;
    }
    if (record.kind == BlockCall && constructor) {
        auto node = std::make_unique<NewNode>(span);
        node->type = ParseTypeText(record.classText).value_or(bpType(TypeKind::Any));
        node->args = std::move(args);
        return node;
    }
    // A value call with two arguments on an array class is written as an index access, with the
    // first argument as the array and the second as the index.
    if (record.kind == BlockCall && record.classType.classDef && record.classType.classDef->isArrayClass &&
        args.size() == 2)
        return std::make_unique<IndexNode>(std::move(args[0]), std::move(args[1]), span, false);
    // The callee is written as the class name followed by the function name; no input is singled
    // out as the object, so all of them stay in the argument list.
    auto callee = Member(std::make_unique<VarNode>(InternSymbol(record.classText), span), CallNameOfFunctionText(func),
                         span);
    const size_t open = func.find('(');
    const size_t angle = func.find('<');
    // A '<' counts as template arguments only if it stands before the parenthesis: in
    // "Map<int>(int)" it is at 3 and the parenthesis at 8, but in "Add(List<int>)" it belongs to a
    // parameter's type.
    if (record.kind == BlockCall && angle != std::string::npos && (open == std::string::npos || angle < open))
        callee->typeArgs = TemplateArgumentsOfText(func);
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), span);
}
