// The lowering of suspending functions. The body is cut into state blocks at every suspension
// point; the dispatch method switches on __state to resume where the last call left. Locals
// and parameters live on as fields of the state-machine object, so that they survive the
// return at each suspension.
#include "script/orvex/check/StateMachineLowering.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StateMachineInfo.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassHierarchy.h"

namespace {

using NodePtr = std::unique_ptr<INode>;

// One counter for both stems, never reset, so names stay unique across compilations.
std::string StateMachineName(const char* stem) {
    // Relaxed order is enough, since threads need distinct numbers and nothing else is published
    // through the counter. The number is in hex and starts at 1, so the tenth name made ends in
    // "a"; 32 bits take at most eight digits, well within the buffer.
    static std::atomic<uint32_t> counter{0};
    char number[16];
    std::snprintf(number, sizeof number, "%x", counter.fetch_add(1, std::memory_order_relaxed) + 1);
    return std::string(stem) + number;
}

// A local "count" becomes the field "__count". Rename and AddField both rely on this mapping, so
// it must give the same symbol each time for the same name.
int16_t FieldSymbol(int16_t name) {
    return InternSymbol(std::string("__") + GetSymbolName(name));
}
// For a loop variable "x" this gives "__x_enum", which lies beside the value field "__x" without
// clashing with it.
int16_t EnumeratorFieldSymbol(int16_t name) {
    return InternSymbol(std::string("__") + GetSymbolName(name) + "_enum");
}

bpType ClassType(const ClassDef& cls) {
    return bpType(TypeKind::Class, false, cls.symbol);
}

NodePtr Name(int16_t symbol, const SourceSpan& span) {
    return std::make_unique<VarNode>(symbol, span);
}

NodePtr Member(NodePtr object, int16_t member, const SourceSpan& span) {
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(member, span),
                                       span);
}

NodePtr CallMember(NodePtr object, int16_t member, const SourceSpan& span) {
    return std::make_unique<FunctionCallNode>(Member(std::move(object), member, span), std::vector<NodePtr>{},
                                              span);
}

NodePtr Assign(NodePtr target, NodePtr value, const SourceSpan& span) {
    return std::make_unique<AssignNode>(std::move(target), std::move(value), span);
}

std::unique_ptr<bpParam> ThisParam(const ClassDef& cls) {
    return std::make_unique<bpParam>(SymThis, ClassType(cls));
}

// Makes a constructor or destructor with an empty body; the role tells which.
std::unique_ptr<FunctionDef> SpecialFunction(ClassDef& cls, int32_t role) {
    auto function = std::make_unique<FunctionDef>(&cls, role);
    function->body = std::make_unique<BlockNode>(cls.span);
    return function;
}

// The first parameter is the explicit "this". The body starts as an empty block, which the caller
// fills, replaces or leaves as it is, as with "Reset".
std::unique_ptr<FunctionDef> Method(ClassDef& cls, int16_t symbol, uint8_t modifier,
                                    const bpType& returnType) {
    auto method = std::make_unique<FunctionDef>(cls.span);
    method->symbol = symbol;
    method->modifier = modifier;
    method->returnType = returnType;
    method->signature = bpType(TypeKind::MemFuncPtr);
    method->ownerClass = &cls;
    method->params.push_back(ThisParam(cls));
    method->body = std::make_unique<BlockNode>(cls.span);
    return method;
}

// A field of the class, unless one of that name is there already (a name reused in two scopes).
void AddField(ClassDef& cls, int16_t symbol, const bpType* type) {
    // The first type wins: a second local of the same name in another scope shares the field that
    // is there. Without a type the field is declared with VoidType.
    for (const auto& variable : cls.memberVariables)
        if (variable->symbol == symbol) return;
    cls.memberVariables.push_back(
        std::make_unique<VariableDef>(symbol, std::make_unique<bpType>(type ? *type : VoidType), -1));
}

ClassDef& NewClass(const char* stem, const SourceSpan& span, CheckContext& context) {
    auto made = std::make_unique<ClassDef>(span);
    made->symbol = InternSymbol(StateMachineName(stem));
    // The reference is taken before the pointer is moved into ownedClasses. The class itself stays
    // where it is on the heap, so the reference remains good, and the context owns the class from
    // then on.
    ClassDef& cls = *made;
    cls.constructors = std::make_unique<OverloadNode>(SpecialFunction(cls, RoleConstructor).release());
    cls.destructor = SpecialFunction(cls, RoleDestructor);
    context.classes.Set(cls.symbol, &cls);
    context.ownedClasses.push_back(std::move(made));
    return cls;
}

// Only a plain name can be suspending; a call through a member, such as "a.f()", is not. The flag
// may sit on the name itself, on the global it resolved to, or on the entry of that name in the
// built-in table.
bool IsSuspendingCallee(const INode* callee) {
    if (!callee || callee->nodeKind != NodeKind::VarNode) return false;
    const auto& name = static_cast<const VarNode&>(*callee);
    if (name.isSuspending || (name.global && name.global->isSuspending)) return true;
    BuiltinGlobal* const* global = GlobalSymbolMap().Find(name.symbol);
    return global && *global && (*global)->isSuspending;
}

bool IsSuspendingCall(const INode& node) {
    return node.nodeKind == NodeKind::FunctionCallNode &&
           IsSuspendingCallee(static_cast<const FunctionCallNode&>(node).callee.get());
}

// The places where a body is cut: "yield return", "yield break" and a call of a suspending
// function. Plain returns and breaks do not count.
bool IsStatePoint(const INode& node) {
    if (node.nodeKind == NodeKind::ReturnNode) return static_cast<const ReturnNode&>(node).isYield != 0;
    if (node.nodeKind == NodeKind::BreakNode) return static_cast<const BreakNode&>(node).isYield != 0;
    return IsSuspendingCall(node);
}

// The statements of a block body, which may also be a single statement.
std::vector<NodePtr> TakeStatements(NodePtr body) {
    std::vector<NodePtr> statements;
    if (!body) return statements;
    // The statements are moved out and the emptied block is destroyed with the parameter, so
    // nothing may keep a pointer to that block.
    if (body->nodeKind == NodeKind::BlockNode) return std::move(static_cast<BlockNode&>(*body).statements);
    statements.push_back(std::move(body));
    return statements;
}

// Lowers one function and is used once. Run makes the classes, Entry replaces the function's body
// with the construction of the machine and feeds the old statements through LowerStatements, and
// AssembleDispatch wraps the finished blocks in a switch. In between, the statements are appended
// to "current", which moves from block to block as new states are opened.
class Lowering {
public:
    Lowering(FunctionDef& function, CheckContext& context) : function(function), context(context) {}

    void Run();

private:
    // Where break and continue lead for the statements being lowered. A state of -1 means there is
    // no lowered target, and the jump is kept as written.
    struct Targets {
        int32_t continueState = -1;
        int32_t breakState = -1;
        // Set for the cases of a lowered switch as well as for loop bodies; it turns on
        // ReplaceJumps.
        bool insideLoop = false;
        // True only for statements directly in the function's body, where the end of a state block
        // already leads out of the dispatch.
        bool topLevel = false;
        INode* continueOwner = nullptr; // the loop continueState belongs to
        INode* breakOwner = nullptr;    // the loop or switch breakState belongs to
    };
    // What one walk over a statement finds out about it, nested statements included.
    struct Marks {
        bool statePoint = false;
        bool hasContinue = false;
    };

    void MakeMachineClass();
    void MakeEnumerableClass(const bpType& element);
    void Entry(BlockNode& body);
    void LowerStatements(std::vector<NodePtr> statements, const Targets& targets);
    void LowerStatement(NodePtr statement, std::vector<NodePtr>& rest, size_t& next, const Targets& targets);
    void LowerIf(BranchNode& branch, const Targets& targets);
    void LowerLoop(NodePtr condition, bool isDoWhile, NodePtr body, NodePtr step, bool hasContinue,
                   INode* loop);
    void LowerFor(ForNode& loop, bool hasContinue);
    void LowerSwitch(SwitchNode& statement, const Targets& targets);
    void LowerForeach(ForeachNode& loop, std::vector<NodePtr>& rest, size_t next);
    void AssembleDispatch();

    Marks Rename(INode& statement);
    void ReplaceJumps(INode& statement, const Targets& targets);
    void Lift(VarDefNode& definition, NodePtr owner);
    void UndoLiteral(FunctionNode& literal);
    void CaptureMachine(FunctionNode& literal) const;

    int32_t NewState();
    void MakeCurrent(int32_t state);
    void Append(NodePtr statement) { current->statements.push_back(std::move(statement)); }
    NodePtr SetState(int32_t state) const;
    void Jump(BlockNode& block, int32_t state) const;
    bool IsLifted(int16_t symbol) const;
    bool IsCaptured(int16_t symbol) const;

    FunctionDef& function;
    CheckContext& context;
    std::shared_ptr<StateMachineInfo> info;
    // Owned by context.ownedClasses, not by this object.
    ClassDef* machine = nullptr;
    FunctionDef* dispatch = nullptr;
    // True when the dispatch method returns bool, which tells the caller whether a value was
    // yielded; otherwise it returns nothing.
    bool boolDispatch = false;
    bool enumerableOfT = false;
    // The index of a block is its state number, so blocks may be added at the end but not removed
    // or reordered.
    std::vector<std::unique_ptr<BlockNode>> states; // until the dispatch switch takes them
    // The block that Append writes to. It is often a state block, but while an if or switch is
    // lowered it may be a branch nested inside one.
    BlockNode* current = nullptr;
    SourceSpan span;
};

void Lowering::Run() {
    span = function.body ? function.body->span : function.span;
    const bpType& result = function.returnType;
    const int16_t kind = result.symbol;
    boolDispatch = kind == SymCoroutine || kind == SymCoroutineVoid || kind == SymEnumerable;
    enumerableOfT = kind == SymEnumerable && result.typeArgs.size() == 1;
    MakeMachineClass();
    // The copy has to be made before Entry, which moves the statements out of the body.
    function.generatedBody = function.body ? function.body->Clone({}, {}) : nullptr;
    // The info must exist before MakeEnumerableClass and Entry, since both record parameters in
    // it. The function and its dispatch method share the one object.
    info = std::make_shared<StateMachineInfo>();
    info->machineClass = machine;
    function.stateMachine = info;
    dispatch->stateMachine = info;
    function.isLowered = 1;
    if (enumerableOfT) {
        const bpType& element = result.typeArgs[0];
        AddField(*machine, InternSymbol("current"), &element);
        auto property = std::make_unique<FieldDef>(span);
        property->symbol = SymCurrent;
        property->type = element;
        property->isOverride = 1;
        property->getter = std::make_unique<FunctionDef>(span);
        property->getter->returnType = element;
        property->getter->params.push_back(ThisParam(*machine));
        property->getter->body =
            std::make_unique<ReturnNode>(Name(InternSymbol("current"), span), false, span);
        machine->fields.push_back(std::move(property));
        // The base exists because an enumerable always has a bool dispatch, for which
        // MakeMachineClass added the return type. Changing just the symbol keeps the type
        // arguments: a base enumerable of int becomes an enumerator of int.
        machine->bases[0].symbol = SymEnumerator;
        MakeEnumerableClass(element);
    }
    // Entry expects a block, so a single statement is wrapped in one and a missing body becomes an
    // empty one.
    if (!function.body || function.body->nodeKind != NodeKind::BlockNode) {
        auto block = std::make_unique<BlockNode>(span);
        if (function.body) block->statements.push_back(std::move(function.body));
        function.body = std::move(block);
    }
    Entry(static_cast<BlockNode&>(*function.body));
    AssembleDispatch();
    // The classes are checked only now, when their fields and the dispatch body are complete. The
    // second pointer is null unless an enumerable with an element type was lowered.
    for (ClassDef* cls : {machine, info->enumerableClass}) {
        if (!cls) continue;
        cls->baseClass = nullptr;
        ResolveClassHierarchy(*cls, context);
        cls->Check(context);
    }
}

// An enumerable is driven through "MoveNext" and also gets an empty "Reset"; the other kinds are
// driven through "Resume". With a bool dispatch the machine derives from the function's return
// type and overrides its method; otherwise it has no base and the method is virtual.
void Lowering::MakeMachineClass() {
    machine = &NewClass("oqStateMachine", function.span, context);
    const int16_t kind = function.returnType.symbol;
    if (boolDispatch) machine->bases.push_back(function.returnType);
    auto method =
        Method(*machine, kind == SymEnumerable ? int16_t(SymMoveNext) : InternSymbol("Resume"),
               boolDispatch ? ModifierOverride : ModifierVirtual, boolDispatch ? BoolType : VoidType);
    dispatch = method.get();
    machine->methods.push_back(std::move(method));
    if (kind == SymEnumerable)
        machine->methods.push_back(Method(*machine, InternSymbol("Reset"), ModifierOverride, VoidType));
    AddField(*machine, SymState, &IntType);
}

// The enumerable hands out a fresh state machine, with copies of the parameters, per foreach.
void Lowering::MakeEnumerableClass(const bpType& element) {
    // For a parameter "a" this class holds a field "__a", and its GetEnumerator returns a new
    // machine with "__a" set from it. Two loops over the same enumerable therefore run on separate
    // machines.
    ClassDef& enumerable = NewClass("oqStateMachineI", function.span, context);
    info->enumerableClass = &enumerable;
    enumerable.bases.push_back(function.returnType);
    auto made = std::make_unique<NewNode>(span);
    made->type = ClassType(*machine);
    for (auto& param : function.params) {
        const int16_t field = FieldSymbol(param->symbol);
        AddField(enumerable, field, &param->type);
        // The machine's own field of this name is added later, in Entry, which is one reason why
        // the classes must not be checked before that.
        made->initializers.push_back({field, Member(Name(SymThis, span), field, span)});
        info->capturedParams.push_back(param.get());
    }
    bpType enumerator = bpType::InitWithElement(TypeKind::Class, element);
    enumerator.symbol = SymEnumerator;
    auto getEnumerator = Method(enumerable, SymGetEnumerator, ModifierOverride, enumerator);
    static_cast<BlockNode&>(*getEnumerator->body)
        .statements.push_back(std::make_unique<ReturnNode>(std::move(made), false, span));
    enumerable.methods.push_back(std::move(getEnumerator));
}

void Lowering::Entry(BlockNode& body) {
    // The caller of an enumerable with an element type gets the enumerable, not the machine. The
    // machine still receives the parameter fields below, because its states read them.
    ClassDef& created = info->enumerableClass ? *info->enumerableClass : *machine;
    auto construction = std::make_unique<NewNode>(span);
    construction->type = ClassType(created);
    for (auto& param : function.params) {
        const int16_t field = FieldSymbol(param->symbol);
        AddField(*machine, field, &param->type);
        // This reads the parameter by its original name, because it runs in the function itself,
        // where the parameter still exists. It is not passed through Rename, which would turn it
        // into the field.
        construction->initializers.push_back({field, Name(param->symbol, span)});
        // MakeEnumerableClass may have recorded the parameters already; this keeps each from being
        // listed twice.
        if (!IsCaptured(param->symbol)) info->capturedParams.push_back(param.get());
    }
    NodePtr entry;
    // With a bool dispatch the function only hands out the object and the body starts when the
    // caller first drives it. Otherwise "Resume" is called at once, so the body runs up to its
    // first suspension before the function returns.
    if (boolDispatch)
        entry = std::make_unique<ReturnNode>(std::move(construction), false, span);
    else
        entry = CallMember(std::move(construction), InternSymbol("Resume"), span);
    std::vector<NodePtr> statements = std::move(body.statements);
    body.statements.clear();
    body.statements.push_back(std::move(entry));
    // The first state made is number 0, the start of the body.
    MakeCurrent(NewState());
    Targets top;
    top.topLevel = true;
    LowerStatements(std::move(statements), top);
}

void Lowering::LowerStatements(std::vector<NodePtr> statements, const Targets& targets) {
    // An index is used instead of iterators because LowerForeach inserts statements into this same
    // vector at "next", and they must be lowered in the following rounds.
    for (size_t next = 0; next < statements.size();) {
        NodePtr statement = std::move(statements[next++]);
        if (statement) LowerStatement(std::move(statement), statements, next, targets);
    }
}

void Lowering::LowerStatement(NodePtr statement, std::vector<NodePtr>& rest, size_t& next,
                              const Targets& targets) {
    // Renaming comes first, so that whatever is appended below already uses the fields of the
    // locals lifted so far. A definition's own name is lifted after this walk and so takes effect
    // from the next statement on.
    const Marks marks = Rename(*statement);
    const SourceSpan at = statement->span;
    switch (statement->nodeKind) {
    case NodeKind::VarDefNode: {
        auto& definition = static_cast<VarDefNode&>(*statement);
        // For "int x = y" with y already lifted, the state gets "__x = __y" and the definition
        // itself leaves the code.
        if (definition.init)
            Append(Assign(Name(FieldSymbol(definition.symbol), at), std::move(definition.init), at));
        Lift(definition, std::move(statement));
        return;
    }
    case NodeKind::FunctionCallNode:
        if (IsSuspendingCall(*statement)) {
            auto& call = static_cast<FunctionCallNode&>(*statement);
            // states.size() is the number the next NewState will return, so no state may be made
            // between this line and the NewState below: with states 0 to 2 present, 3 is stored
            // and 3 is created. The state is stored before the call, so that a callee which
            // resumes the machine right away finds the new state.
            Append(SetState(static_cast<int32_t>(states.size())));
            // The suspending function resumes this state machine later.
            if (!call.args.empty() && call.args[0] && call.args[0]->nodeKind == NodeKind::NullNode)
                call.args[0] = Name(SymThis, at);
            else
                call.args.insert(call.args.begin(), Name(SymThis, at));
            Append(std::move(statement));
            // Leaves the dispatch as the top level does; a bare return would not check in a bool
            // dispatch method, and coroutines that wait inside loops would not compile.
            if (!targets.topLevel)
                Append(std::make_unique<ReturnNode>(
                    boolDispatch ? std::make_unique<BoolNode>(false, at) : nullptr, false, at));
            MakeCurrent(NewState());
            return;
        }
        break;
    case NodeKind::ReturnNode: {
        auto& result = static_cast<ReturnNode&>(*statement);
        if (!result.isYield) break;
        // "yield return 5" in a function with only state 0 becomes "__state = 1; current = 5;
        // return true;", and the statements after it go to state 1. The result true reports that a
        // value is ready.
        Append(SetState(static_cast<int32_t>(states.size())));
        if (result.value) {
            const int16_t target =
                function.returnType.symbol == SymEnumerable ? InternSymbol("current") : int16_t(SymCurrent);
            Append(Assign(Name(target, at), std::move(result.value), at));
        }
        Append(std::make_unique<ReturnNode>(std::make_unique<BoolNode>(true, at), false, at));
        MakeCurrent(NewState());
        return;
    }
    case NodeKind::BreakNode:
        if (static_cast<BreakNode&>(*statement).isYield) {
            Append(SetState(static_cast<int32_t>(states.size())));
            if (!targets.topLevel)
                Append(std::make_unique<ReturnNode>(std::make_unique<BoolNode>(false, at), false, at));
            MakeCurrent(NewState());
            return;
        }
        // Reached for a break that stands directly in a lowered loop or case; one nested in an if
        // that is kept whole is handled by ReplaceJumps.
        if (targets.breakState >= 0) {
            Jump(*current, targets.breakState);
            return;
        }
        break;
    case NodeKind::ContinueNode:
        if (targets.continueState >= 0) {
            Jump(*current, targets.continueState);
            return;
        }
        break;
    case NodeKind::BranchNode:
        // An if without a state point can stay a plain if inside the current block. The same holds
        // for the loops and switches below, which saves cutting them into states.
        if (marks.statePoint) {
            LowerIf(static_cast<BranchNode&>(*statement), targets);
            return;
        }
        break;
    case NodeKind::WhileNode:
        if (marks.statePoint) {
            auto& loop = static_cast<WhileNode&>(*statement);
            LowerLoop(std::move(loop.condition), loop.isDoWhile, std::move(loop.body), nullptr,
                      marks.hasContinue, &loop);
            return;
        }
        break;
    case NodeKind::ForNode:
        if (marks.statePoint) {
            LowerFor(static_cast<ForNode&>(*statement), marks.hasContinue);
            return;
        }
        break;
    case NodeKind::SwitchNode:
        if (marks.statePoint) {
            LowerSwitch(static_cast<SwitchNode&>(*statement), targets);
            return;
        }
        break;
    case NodeKind::ForeachNode:
        if (marks.statePoint) {
            auto& loop = static_cast<ForeachNode&>(*statement);
            // The rewrite is built on GetEnumerator and MoveNext, so a foreach for which these
            // members were not found cannot hold states and is reported.
            if (loop.getEnumeratorMember && loop.moveNextMember) {
                LowerForeach(loop, rest, next);
                return;
            }
            context.ReportError(&loop, "foreach cannot be used with states inside");
        }
        break;
    default:
        break;
    }
    // Loops are left out on purpose of this condition: only an if or switch that is kept whole is
    // searched for jumps that belong to the lowered loop around it.
    if (targets.insideLoop &&
        (statement->nodeKind == NodeKind::BranchNode || statement->nodeKind == NodeKind::SwitchNode))
        ReplaceJumps(*statement, targets);
    Append(std::move(statement));
}

void Lowering::LowerIf(BranchNode& branch, const Targets& targets) {
    // Jump ends in a continue, which needs the loop around the dispatch switch.
    info->needsDispatchLoop = 1;
    // Lowering "if (c) { wait(); a(); } b();" from state 0 makes state 1 the join. The if stays in
    // state 0 with "__state = 2; wait(this);" and a return in its branch, a() goes to state 2,
    // which jumps to 1, and b() goes to state 1.
    BlockNode* holder = current;
    auto thenPart = std::make_unique<BlockNode>(branch.span);
    std::unique_ptr<BlockNode> elsePart =
        branch.elseBlock ? std::make_unique<BlockNode>(branch.span) : nullptr;
    // The plain pointers are taken before the blocks move into the new if, because the parts are
    // filled afterwards.
    BlockNode* thenBlock = thenPart.get();
    BlockNode* elseBlock = elsePart.get();
    holder->statements.push_back(std::make_unique<BranchNode>(
        std::move(branch.condition), std::move(thenPart), std::move(elsePart), branch.span));
    const int32_t join = NewState();
    Targets inner = targets;
    inner.topLevel = false;
    auto lowerPart = [&](BlockNode* into, std::unique_ptr<BlockNode> part) {
        const size_t before = states.size();
        current = into;
        LowerStatements(TakeStatements(std::move(part)), inner);
        // A part that opened no state ends inside the if and reaches the jump that follows it in
        // the holder. One that opened a state ends in another block and needs its own jump.
        if (states.size() > before) Jump(*current, join);
    };
    lowerPart(thenBlock, std::move(branch.thenBlock));
    if (elseBlock) lowerPart(elseBlock, std::move(branch.elseBlock));
    // This must go to the holder: "current" may by now point to the last state of a part.
    Jump(*holder, join);
    MakeCurrent(join);
}

// A loop becomes a head state that tests the condition, the body's chain of states, an
// optional continue state and an exit state.
void Lowering::LowerLoop(NodePtr condition, bool isDoWhile, NodePtr body, NodePtr step, bool hasContinue,
                         INode* loop) {
    // For "while (c) { wait(); }" in state 0, the head is 1 and the exit 2. State 0 jumps to 1;
    // state 1 leaves for 2 if c is false, else stores 3 and calls; state 3 jumps back to 1.
    info->needsDispatchLoop = 1;
    const int32_t head = NewState();
    Jump(*current, head);
    const int32_t exit = NewState();
    // The condition is moved into the test, so this may add only one test, either at the head or
    // at the end. An absent condition, as in "for (;;)", adds none, and the loop is left by other
    // means.
    auto exitTest = [&](BlockNode& block) {
        if (!condition) return;
        auto leave = std::make_unique<BlockNode>(condition->span);
        Jump(*leave, exit);
        // Copied because the condition is moved away in the same expression that needs its
        // position.
        const SourceSpan at = condition->span;
        block.statements.push_back(std::make_unique<BranchNode>(
            CallMember(std::move(condition), InternSymbol("Not"), at), std::move(leave), nullptr, at));
    };
    // A do-while loop tests at the end, so its body runs once before the first test.
    if (!isDoWhile) exitTest(*states[head]);
    // Without a continue, the step and the do-while test can sit at the end of the body. With one
    // they need a state of their own, so that a continue runs them instead of skipping to the
    // head.
    const int32_t continueState = hasContinue ? NewState() : -1;
    Targets inner{continueState, exit, true, false, loop, loop};
    MakeCurrent(head);
    LowerStatements(TakeStatements(std::move(body)), inner);
    BlockNode* end = current;
    if (continueState >= 0) {
        Jump(*end, continueState);
        end = states[continueState].get();
    }
    // The step comes first, then the do-while test, then the jump back; after the jump nothing in
    // this block would run.
    if (step) end->statements.push_back(std::move(step));
    if (isDoWhile) exitTest(*end);
    Jump(*end, head);
    MakeCurrent(exit);
}

void Lowering::LowerFor(ForNode& loop, bool hasContinue) {
    // The initializers run once, so they go to the current state, ahead of the jump to the head.
    for (auto& init : loop.init) {
        if (!init) continue;
        if (init->nodeKind != NodeKind::VarDefNode) {
            Append(std::move(init));
            continue;
        }
        auto& definition = static_cast<VarDefNode&>(*init);
        if (definition.init)
            Append(Assign(Name(FieldSymbol(definition.symbol), definition.span), std::move(definition.init),
                          definition.span));
        Lift(definition, std::move(init));
    }
    // The walk in LowerStatement came before the loop's variables were lifted, so the condition,
    // step and body still hold their old names and are walked again here.
    Rename(loop);
    LowerLoop(std::move(loop.condition), false, std::move(loop.body), std::move(loop.step), hasContinue,
              &loop);
}

void Lowering::LowerSwitch(SwitchNode& statement, const Targets& targets) {
    info->needsDispatchLoop = 1;
    Rename(statement);
    BlockNode* holder = current;
    const int32_t exit = NewState();
    // The switch itself stays in the holder and only its case bodies are lowered, so the value is
    // evaluated once, in the state where the switch stood.
    auto lowered = std::make_unique<SwitchNode>(statement.span);
    lowered->value = std::move(statement.value);
    // A break leads to the exit of this switch, while a continue still belongs to the loop around
    // it, so that state and its owner are passed on.
    Targets inner{targets.continueState, exit, true, false, targets.continueOwner, &statement};
    auto lowerCase = [&](NodePtr body) {
        auto block = std::make_unique<BlockNode>(statement.span);
        current = block.get();
        LowerStatements(TakeStatements(std::move(body)), inner);
        // Added for each case, whether or not it opened a state, so a case never depends on what
        // follows the switch.
        Jump(*current, exit);
        return block;
    };
    for (size_t i = 0; i < statement.caseBodies.size(); ++i) {
        // A body without a matching list of values gets an empty one, which keeps values and
        // bodies aligned by index.
        lowered->caseValues.push_back(i < statement.caseValues.size() ? std::move(statement.caseValues[i])
                                                                      : std::vector<NodePtr>{});
        lowered->caseBodies.push_back(lowerCase(std::move(statement.caseBodies[i])));
    }
    if (statement.defaultBody) lowered->defaultBody = lowerCase(std::move(statement.defaultBody));
    holder->statements.push_back(std::move(lowered));
    // Covers a value that matches no case when there is no default.
    Jump(*holder, exit);
    MakeCurrent(exit);
}

// foreach over an enumerator becomes: __x_enum = e.GetEnumerator(); while (__x_enum.MoveNext())
// { __x = __x_enum.Current; body } __x_enum = null; the while is lowered next.
void Lowering::LowerForeach(ForeachNode& loop, std::vector<NodePtr>& rest, size_t next) {
    info->needsDispatchLoop = 1;
    const SourceSpan at = loop.span;
    const int16_t enumeratorField = EnumeratorFieldSymbol(loop.variable);
    const int16_t valueField = FieldSymbol(loop.variable);
    // The last type argument of the GetEnumerator member's type becomes the type of the enumerator
    // field; without one the field starts as VoidType.
    const bpType* getType = loop.getEnumeratorMember->GetType();
    AddField(*machine, enumeratorField,
             getType && !getType->typeArgs.empty() ? &getType->typeArgs.back() : nullptr);
    // A definition without an initial value is made for the loop variable, so that it counts as
    // lifted and the walk over the new while turns its uses into the field.
    auto definition =
        std::make_unique<VarDefNode>(std::make_unique<bpType>(loop.variableType), loop.variable, nullptr, at);
    VarDefNode* variable = definition.get();
    info->loopVariables.push_back(variable);
    Lift(*variable, std::move(definition));
    Append(
        Assign(Name(enumeratorField, at), CallMember(std::move(loop.collection), SymGetEnumerator, at), at));
    auto body = loop.body ? std::move(loop.body) : std::make_unique<BlockNode>(at);
    body->statements.insert(
        body->statements.begin(),
        Assign(Name(valueField, at), Member(Name(enumeratorField, at), SymCurrent, at), at));
    auto replacement = std::make_unique<WhileNode>(CallMember(Name(enumeratorField, at), SymMoveNext, at),
                                                   std::move(body), at);
    // The loop's own break and continue now belong to the while.
    replacement->body->Walk(replacement.get(), [&](INode*, INode* node) {
        if (node->nodeKind == NodeKind::BreakNode && static_cast<BreakNode*>(node)->target == &loop)
            static_cast<BreakNode*>(node)->target = replacement.get();
        if (node->nodeKind == NodeKind::ContinueNode && static_cast<ContinueNode*>(node)->target == &loop)
            static_cast<ContinueNode*>(node)->target = replacement.get();
    });
    // Both inserts go to the same position, so the one made last stands first: the while, then the
    // assignment of null.
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(next),
                Assign(Name(enumeratorField, at), std::make_unique<NullNode>(at), at));
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(next), std::move(replacement));
}

void Lowering::AssembleDispatch() {
    auto dispatchSwitch = std::make_unique<SwitchNode>(span);
    dispatchSwitch->value = Name(SymState, span);
    // The position of a block becomes its case value, which is what ties the numbers stored by
    // SetState to the blocks. Afterwards "states" holds empty pointers, so no lowering may follow.
    for (size_t i = 0; i < states.size(); ++i) {
        std::vector<NodePtr> value;
        value.push_back(std::make_unique<IntNode>(static_cast<int32_t>(i), span));
        dispatchSwitch->caseValues.push_back(std::move(value));
        dispatchSwitch->caseBodies.push_back(std::move(states[i]));
    }
    auto body = std::make_unique<BlockNode>(span);
    // The result has the form "for (;;) { switch (__state) { ... } break; }". A jump continues the
    // loop and enters the switch again with the new state; a case that ends without a jump reaches
    // the break and leaves.
    if (info->needsDispatchLoop) {
        auto loopBody = std::make_unique<BlockNode>(span);
        loopBody->statements.push_back(std::move(dispatchSwitch));
        loopBody->statements.push_back(std::make_unique<BreakNode>(span));
        body->statements.push_back(
            std::make_unique<ForNode>(std::vector<NodePtr>{}, nullptr, nullptr, std::move(loopBody), span));
    } else {
        body->statements.push_back(std::move(dispatchSwitch));
    }
    // Reached when a state ends without a return of its own; false says that no value was yielded.
    if (boolDispatch)
        body->statements.push_back(
            std::make_unique<ReturnNode>(std::make_unique<BoolNode>(false, span), false, span));
    dispatch->body = std::move(body);
}

// Names of lifted locals and captured parameters become the names of their fields; the marks
// say whether the statement suspends somewhere and whether it holds a continue.
Lowering::Marks Lowering::Rename(INode& statement) {
    Marks marks;
    // Names are matched by symbol alone, in step with AddField, where equal names share a field.
    // Walking a statement again is harmless, since "__x" is not itself the name of the lifted "x".
    statement.Walk(nullptr, [&](INode*, INode* node) {
        if (node->nodeKind == NodeKind::ContinueNode) marks.hasContinue = true;
        if (IsStatePoint(*node)) marks.statePoint = true;
        if (node->nodeKind == NodeKind::FunctionNode) {
            UndoLiteral(static_cast<FunctionNode&>(*node));
            CaptureMachine(static_cast<FunctionNode&>(*node));
        }
        if (node->nodeKind != NodeKind::VarNode) return;
        auto& name = static_cast<VarNode&>(*node);
        if (!IsLifted(name.symbol) && !IsCaptured(name.symbol)) return;
        name.symbol = FieldSymbol(name.symbol);
        name.isQualified = 0;
        // What the first check found for the old name is checked anew.
        name.declaration = nullptr;
        name.replacement.reset();
        name.localOwner = nullptr;
        name.type = bpType();
    });
    return marks;
}

// A break or continue of the lowered loop, inside an if or switch that stays as it is, jumps
// to the state of its target instead: inside the dispatch loop it would leave the dispatch.
void Lowering::ReplaceJumps(INode& statement, const Targets& targets) {
    // Only jumps whose target is the lowered owner are changed; a break of an inner loop that
    // stays whole has that loop as its target and is kept.
    statement.Walk(nullptr, [&](INode* parent, INode* node) {
        int32_t state = -1;
        if (node->nodeKind == NodeKind::BreakNode && targets.breakOwner &&
            static_cast<BreakNode*>(node)->target == targets.breakOwner)
            state = targets.breakState;
        else if (node->nodeKind == NodeKind::ContinueNode && targets.continueOwner &&
                 static_cast<ContinueNode*>(node)->target == targets.continueOwner)
            state = targets.continueState;
        // A jump becomes two statements, so it can be replaced only where its parent is a block
        // that has room for both.
        if (state < 0 || !parent || parent->nodeKind != NodeKind::BlockNode) return;
        auto& statements = static_cast<BlockNode*>(parent)->statements;
        auto at = std::find_if(statements.begin(), statements.end(),
                               [&](const NodePtr& s) { return s.get() == node; });
        if (at == statements.end()) return;
        BlockNode jump;
        Jump(jump, state);
        // The position is kept as a number because the erase makes the iterator unusable. It also
        // destroys the node, which must not be read after that.
        const auto index = at - statements.begin();
        statements.erase(at);
        statements.insert(statements.begin() + index, std::make_move_iterator(jump.statements.begin()),
                          std::make_move_iterator(jump.statements.end()));
    });
}

// A function literal lowered by its first check is checked again from its body.
void Lowering::UndoLiteral(FunctionNode& literal) {
    // A literal not lowered yet has nothing to undo, so a second walk over the same literal passes
    // through here without effect.
    if (!literal.innerFunction || literal.isInline || literal.isMethodReference) return;
    // The body is rescued before the inner function is let go and the closure class destroyed.
    literal.body = std::move(literal.innerFunction->body);
    literal.innerFunction = nullptr;
    literal.closureCreation.reset();
    if (ClassDef* closure = literal.ownerClass) {
        literal.ownerClass = nullptr;
        // The entry is removed only if it still names this closure. This has to come before the
        // erase below, which destroys the class and with it the symbol read here.
        if (ClassDef** registered = context.classes.Find(closure->symbol);
            registered && *registered == closure)
            context.classes.Remove(closure->symbol);
        auto& owned = context.ownedClasses;
        owned.erase(
            std::remove_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == closure; }),
            owned.end());
    }
    literal.type = VoidType;
}

// A closure that captured locals and parameters that are fields now captures the state machine
// in their place, and its body reaches the renamed fields through it: a capture of a field by
// its own name would find no local to capture. A statement may be walked again after more
// locals were lifted (the loop variable of a lowered foreach), so this runs on every walk.
void Lowering::CaptureMachine(FunctionNode& literal) const {
    if (literal.isInline || literal.isMethodReference) return;
    bool capturesMachine = false;
    auto& captures = literal.captures;
    // With a and x now fields and b an ordinary capture, the list "a, x, b" becomes "this, b": the
    // first match is turned into the machine and later ones are dropped. A "this" from an earlier
    // walk counts as a match, so it is not added twice.
    for (size_t i = 0; i < captures.size();) {
        bpCapture& capture = *captures[i];
        if (capture.symbol == SymThis || IsLifted(capture.symbol) || IsCaptured(capture.symbol)) {
            if (capturesMachine) {
                // The next capture moves into this place, so the index stays as it is.
                captures.erase(captures.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            capture.symbol = SymThis;
            capturesMachine = true;
        }
        ++i;
    }
}

// Turns a local into a field and keeps its definition alive. "owner" holds the very node that
// "definition" refers to, and liftedLocals keeps a plain pointer to it, so the node must end up in
// ownedDefinitions.
void Lowering::Lift(VarDefNode& definition, NodePtr owner) {
    AddField(*machine, FieldSymbol(definition.symbol), definition.type.get());
    info->liftedLocals.push_back(&definition);
    info->ownedDefinitions.push_back(std::move(owner));
}

// Adds an empty state and returns its number but does not make it current, so a caller can reserve
// join and exit states ahead of filling them. The plain pointer in stateBlocks outlasts the move
// into the dispatch switch, which moves ownership and not the block.
int32_t Lowering::NewState() {
    states.push_back(std::make_unique<BlockNode>(span));
    info->stateBlocks.push_back(states.back().get());
    return static_cast<int32_t>(states.size() - 1);
}

void Lowering::MakeCurrent(int32_t state) {
    info->currentState = state;
    current = states[static_cast<size_t>(state)].get();
}

// Only builds the assignment; the caller decides which block it goes to.
NodePtr Lowering::SetState(int32_t state) const {
    return Assign(Name(SymState, span), std::make_unique<IntNode>(state, span), span);
}

// Re-enters the dispatch loop at the state.
void Lowering::Jump(BlockNode& block, int32_t state) const {
    // The state must be set before the continue. The continue acts on the nearest loop, so a jump
    // may not be placed inside a loop that is kept whole, where it would repeat that loop instead
    // of the dispatch.
    block.statements.push_back(SetState(state));
    block.statements.push_back(std::make_unique<ContinueNode>(span));
}

bool Lowering::IsLifted(int16_t symbol) const {
    return std::any_of(info->liftedLocals.begin(), info->liftedLocals.end(),
                       [&](const VarDefNode* d) { return d->symbol == symbol; });
}

bool Lowering::IsCaptured(int16_t symbol) const {
    return std::any_of(info->capturedParams.begin(), info->capturedParams.end(),
                       [&](const bpParam* p) { return p->symbol == symbol; });
}

} // namespace

// Expects a function whose body has been through its first check, as the lowering reads what that
// check stored, such as jump targets and the foreach members. The function is changed in place;
// the new classes stay with the context and the info with the function, after the Lowering object
// is gone.
void LowerSuspendingFunction(FunctionDef& function, CheckContext& context) {
    Lowering(function, context).Run();
}
