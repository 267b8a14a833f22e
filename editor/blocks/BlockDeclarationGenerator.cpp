// The declaration kinds of the block generator: classes with their members, functions,
// interface functions, fields, variables, and state blocks lowered into state classes and a
// state-machine class that the owner attaches to itself in Awake.
#include <algorithm>

#include "editor/blocks/BlockCodeGenerator.h"
#include "editor/blocks/BlockNodes.h"
#include "editor/blocks/BlocksEditor.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

// Gives a void method with "this" as its first parameter and an empty statement block as its body.
// The body is always a BlockNode, which callers rely on when they cast it to add statements.
std::unique_ptr<FunctionDef> EmptyMethod(const char* name, uint8_t modifier, const bpType& self, const SourceSpan& span) {
    auto function = std::make_unique<FunctionDef>(span);
    function->symbol = InternSymbol(name);
    function->modifier = modifier;
    function->returnType = bpType(TypeKind::Void);
    function->body = std::make_unique<BlockNode>(span);
    function->params.push_back(std::make_unique<bpParam>(SymThis, self, span));
    return function;
}

std::unique_ptr<VariableDef> Variable(const std::string& name, const bpType& type, bool outlet, const SourceSpan& span) {
    auto variable = std::make_unique<VariableDef>(InternSymbol(name), std::make_unique<bpType>(type), -1);
    variable->span = span;
    variable->isOutlet = outlet ? 1 : 0;
    return variable;
}

// The names are plain variable references, resolved in the scope where the nodes end up: "this" is
// the owner in the attach call but the machine in the list of states.
NodeList Names(std::initializer_list<const char*> names, const SourceSpan& span) {
    NodeList nodes;
    for (const char* name : names) nodes.push_back(std::make_unique<VarNode>(InternSymbol(name), span));
    return nodes;
}

// states[state].name(args)
std::unique_ptr<FunctionCallNode> CallOnCurrentState(int16_t name, NodeList args, const SourceSpan& span) {
    auto current = std::make_unique<IndexNode>(std::make_unique<VarNode>(InternSymbol("states"), span),
                                               std::make_unique<VarNode>(InternSymbol("state"), span), span, false);
    auto callee = std::make_unique<IndexNode>(std::move(current), std::make_unique<StringVarNode>(name, span), span, true);
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), span);
}

// Whether the class or one of its bases has a method of the name.
bool HasMethod(const ClassDef* cls, int16_t name) {
    // Follows baseClass links only. A class made here has its bases given as type names, so
    // callers ask about the engine base separately.
    for (; cls; cls = cls->baseClass)
        for (const auto& method : cls->methods)
            if (method->symbol == name) return true;
    return false;
}

std::unique_ptr<INode> Assignment(int16_t target, int16_t value, const SourceSpan& span) {
    return std::make_unique<AssignNode>(std::make_unique<VarNode>(target, span),
                                        std::make_unique<VarNode>(value, span), span);
}

// The constructor of a state base, state or machine class. Its leading parameters are those of
// the engine base (its engine object, then its entity when it holds one), handed on to the
// direct base. Given the owner behaviour's type, the first is the owner behaviour instead, and
// the engine object handed on is that of the behaviour parameter named by `engineObjectOf` (none:
// the first). The other parameters are stored into the fields of their names (parameter: field
// name + "_").
std::unique_ptr<FunctionDef> Constructor(const ClassDef& engineBase, int16_t directBase,
                                         const bpType* ownerType, const char* engineObjectOf,
                                         const std::vector<std::pair<const char*, bpType>>& fields,
                                         const SourceSpan& span) {
    auto ctor = std::make_unique<FunctionDef>(span);
    ctor->role = RoleConstructor;
    ctor->returnType = bpType(TypeKind::Void);
    NodeList handed;
    // At most the first two member variables of the engine base become leading parameters, in
    // their declared order; further ones are not passed on.
    for (size_t v = 0; v < engineBase.memberVariables.size() && v < 2; ++v) {
        const VariableDef& variable = *engineBase.memberVariables[v];
        // A variable X becomes parameter "__X". The prefix keeps it apart from the member itself
        // and from the field parameters, which get a trailing underscore.
        const int16_t name = InternSymbol(std::string("__") + GetSymbolName(variable.symbol));
        const bool owner = v == 0 && ownerType;
        ctor->params.push_back(
            std::make_unique<bpParam>(name, owner ? *ownerType : *variable.GetType(), span));
        // For a first variable X, the value handed on is "__X" with no owner, "__X.X" with an
        // owner, and "__stm_.X" when the engine object is to come from the machine.
        std::unique_ptr<INode> value =
            std::make_unique<VarNode>(owner && engineObjectOf ? InternSymbol(engineObjectOf) : name, span);
        if (owner)
            value = std::make_unique<IndexNode>(
                std::move(value), std::make_unique<StringVarNode>(variable.symbol, span), span, true);
        handed.push_back(std::move(value));
    }
    // The base gets its arguments through the initializer, ahead of the field assignments in the
    // body.
    ctor->initializers.push_back(FunctionDef::Initializer{directBase, std::move(handed)});
    auto body = std::make_unique<BlockNode>(span);
    // Field parameters follow the leading ones, in list order: "__this" gives parameter "__this_"
    // and the statement "__this = __this_". The constructions built in StateMachine pass their
    // arguments in this same order, so a change here must be made there too.
    for (const auto& [field, type] : fields) {
        const int16_t param = InternSymbol(std::string(field) + "_");
        ctor->params.push_back(std::make_unique<bpParam>(param, type, span));
        body->statements.push_back(Assignment(InternSymbol(field), param, span));
    }
    ctor->body = std::move(body);
    return ctor;
}

} // namespace

std::unique_ptr<INode> BlockCodeGenerator::ClassBlock(const BlockEditor& block, StateList* states,
                                                      SymbolMap<ClassDef*>* classes) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    std::unique_ptr<ClassDef> cls = ClassOfBlock(record, span);
    // Registered before the members are generated, so that code below can find the class by name.
    // The map holds a plain pointer; the class is owned by the returned node.
    if (classes) classes->Set(cls->symbol, cls.get());
    NodeList awakeCalls;
    for (int32_t pin = 0; pin < record.OutputCount(); ++pin) {
        // Each output pin yields at most one member, and its node kind decides which list of the
        // class takes it. A pin with nothing usable is passed over.
        std::unique_ptr<INode> member = GenerateOutputPinMember(block, pin, cls.get(), states, classes);
        if (!member) continue;
        switch (member->nodeKind) {
        case NodeKind::FunctionDef: {
            std::unique_ptr<FunctionDef> function = NodeAs<FunctionDef>(std::move(member));
            // When PlaceConstructor returns false the function is still held here and becomes an
            // ordinary method.
            if (!PlaceConstructor(*cls, function)) cls->methods.push_back(std::move(function));
            break;
        }
        case NodeKind::VariableDef: cls->memberVariables.push_back(NodeAs<VariableDef>(std::move(member))); break;
        case NodeKind::FieldDef: cls->fields.push_back(NodeAs<FieldDef>(std::move(member))); break;
        case NodeKind::IFunctionDef: cls->interfaceMethods.push_back(NodeAs<IFunctionDef>(std::move(member))); break;
        // A call node is not a member: it is the attach call that StateMachine returns for a state
        // block, kept back until Awake is known.
        case NodeKind::FunctionCallNode: awakeCalls.push_back(std::move(member)); break;
        default: break;
        }
    }
    // Awake is looked for only after all pins are done, since the author's own Awake may hang on a
    // later pin than the state block.
    if (awakeCalls.empty()) return cls;
    const int16_t awakeName = InternSymbol("Awake");
    FunctionDef* awake = nullptr;
    for (const auto& method : cls->methods)
        if (method->symbol == awakeName) awake = method.get();
    // With no Awake of the author's, an override is added just to carry the attach calls.
    if (!awake) {
        cls->methods.push_back(EmptyMethod("Awake", ModifierOverride, ClassTypeNamed(record.classText), span));
        awake = cls->methods.back().get();
    }
    if (!awake->body) awake->body = std::make_unique<BlockNode>(span);
    // Each call goes to the very front, so machines are attached before the author's own
    // statements run. Several calls end up in reverse pin order: calls A then B give B, A,
    // followed by the old body.
    if (awake->body->nodeKind == NodeKind::BlockNode) {
        auto& statements = static_cast<BlockNode&>(*awake->body).statements;
        for (auto& call : awakeCalls) statements.insert(statements.begin(), std::move(call));
    }
    return cls;
}

std::unique_ptr<INode> BlockCodeGenerator::FunctionBlock(const BlockEditor& block, StateList* states,
                                                         SymbolMap<ClassDef*>* classes) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    if (record.kind == BlockInterfaceMethod) {
        // SetSignature works on a FunctionDef, so a temporary one is filled and its return type
        // and parameters are taken over; an interface method has no body, so output 0 is not
        // followed.
        FunctionDef shape(span);
        SetSignature(shape, record, std::string(), span);
        auto function = std::make_unique<IFunctionDef>(InternSymbol(record.funcText), shape.returnType);
        function->span = span;
        function->params = std::move(shape.params);
        return function;
    }
    auto function = std::make_unique<FunctionDef>(span);
    SetFunctionFlags(*function, record.count);
    function->symbol = InternSymbol(record.funcText);
    SetSignature(*function, record, std::string(), span);
    auto body = std::make_unique<BlockNode>(span);
    // An unconnected output 0 still gives a function, with an empty body. The function is passed
    // along so that the statements are generated in its context.
    if (const BlockEditor* peer = OutputPinPeer(block, 0)) Generate(*peer, &body->statements, function.get(), states, classes);
    function->body = std::move(body);
    return function;
}

std::unique_ptr<INode> BlockCodeGenerator::FieldBlock(const BlockEditor& block, StateList* states,
                                                      SymbolMap<ClassDef*>* classes) {
    const BlockInfo& record = block.record;
    const SourceSpan span = BlockSpan(block);
    // A type text that cannot be parsed falls back to any, so the declaration is still produced.
    const bpType type = ParseTypeText(record.classText).value_or(bpType(TypeKind::Any));
    if (record.kind == BlockVariable) {
        // The flags are bits of record.count: 1 static, 8 outlet here; for a field 1 static, 2
        // override, 4 virtual and 16 read-only. A count of 18 therefore means a read-only
        // override.
        auto variable = Variable(record.funcText, type, (record.count & 8) != 0, span);
        variable->isStatic = (record.count & 1) ? 1 : 0;
        // Input 1 holds the initial value; with none given, init stays null.
        if (HasInputValue(block, 1)) variable->init = InputPinValue(block, 1, record.classType, states);
        return variable;
    }
    auto field = std::make_unique<FieldDef>(span);
    field->type = type;
    field->symbol = InternSymbol(record.funcText);
    field->isReadOnly = (record.count & 16) ? 1 : 0;
    field->isStatic = (record.count & 1) ? 1 : 0;
    field->isOverride = (record.count & 2) ? 1 : 0;
    field->isVirtual = (record.count & 4) ? 1 : 0;
    // Output 0 leads to the getter and output 1 to the setter. A member that is not a function is
    // dropped, and the result is then null.
    const auto accessor = [&](int32_t pin) -> std::unique_ptr<FunctionDef> {
        std::unique_ptr<INode> member = GenerateOutputPinMember(block, pin, nullptr, states, classes);
        if (!member || member->nodeKind != NodeKind::FunctionDef) return nullptr;
        return NodeAs<FunctionDef>(std::move(member));
    };
    if (HasOutputConnection(block, 0))
        field->getter = accessor(0);
    else
        field->isAutoProperty = 1;
    if (HasOutputConnection(block, 1)) field->setter = accessor(1);
    return field;
}

// Builds the state base, one class per reachable state and the machine class, and returns the call
// that attaches a new machine to the owner. The classes go to madeClasses, not into the owner;
// ClassBlock puts just the returned call into Awake.
std::unique_ptr<INode> BlockCodeGenerator::StateMachine(const BlockEditor& first, ClassDef& owner,
                                                        SymbolMap<ClassDef*>* classes) {
    // Machine and states share the owner's first base, so the machine can receive the same engine
    // hooks; an owner without bases uses "object".
    const std::string base = owner.bases.empty() ? "object" : GetSymbolName(owner.bases.front().symbol);
    ClassDef* const* baseClass = LibraryClassMap().Find(InternSymbol(base));
    if (!baseClass || !*baseClass) {
        // The engine base's member variables and methods are needed below, so a base outside the
        // library cannot be handled. The message carries the block's id, and the null result makes
        // ClassBlock skip the pin.
        messages.emplace_back(first.object.GetId().id,
                              "the state machine's base class " + base + " is not a class of the library");
        return nullptr;
    }
    const ClassDef& engineBase = **baseClass;
    // Decides the argument lists further down: with one variable just the engine object is passed,
    // otherwise "ID" follows it, matching the parameters Constructor creates.
    const bool oneVariable = engineBase.memberVariables.size() == 1;
    const bpType ownerType = ClassTypeNamed(first.record.classText);
    // The position in this list is the state's number at run time. The first state is 0, and
    // Transition appends others as it meets them.
    StateList states{&first};
    const std::string machineName = "oqObjectStateMachine_" + first.record.classText + "_" + first.record.funcText;
    const bpType machineType = ClassTypeNamed(machineName);
    const std::string stateBaseName = "oqState_" + base;
    SourceSpan span = BlockSpan(first);
    // Names and registers a class and gives it to madeClasses, which owns it; the pointer returned
    // stays valid when that list grows. The span is captured by reference, so each class gets the
    // span current at the call.
    const auto made = [&](const std::string& name, const TypeList& bases) {
        auto cls = std::make_unique<ClassDef>(span);
        cls->symbol = InternSymbol(name);
        cls->bases = bases;
        if (classes) classes->Set(cls->symbol, cls.get());
        madeClasses.push_back(std::move(cls));
        return madeClasses.back().get();
    };
    const bpType stateBaseType = ClassTypeNamed(stateBaseName);
    // State machines over the same library base share one "oqState_" class. A later machine finds
    // it in the map and only adds the methods it lacks.
    ClassDef* const* sharedBase = classes ? classes->Find(InternSymbol(stateBaseName)) : nullptr;
    ClassDef* stateBase = sharedBase ? *sharedBase : nullptr;
    if (!stateBase) {
        stateBase = made(stateBaseName, ParseTypeListText(base));
        // Empty virtual hooks let UpdateState call OnEnter and OnExit on any state, even one that
        // defines neither.
        for (const char* hook : {"OnEnter", "OnExit"})
            stateBase->methods.push_back(EmptyMethod(hook, ModifierVirtual, stateBaseType, span));
        stateBase->constructors = std::make_unique<OverloadNode>(
            Constructor(engineBase, engineBase.symbol, nullptr, nullptr, {}, span).release());
    }
    std::vector<ClassDef*> stateClasses;
    std::vector<FunctionDef*> forwarded;
    // Each state's bodies start a walk of their own: a transition back to an earlier state is
    // no cycle.
    std::unordered_set<const BlockEditor*> outerPath;
    outerPath.swap(onPath);
    // The list grows while the loop runs, so it is walked by index and its size read again each
    // time; an iterator would be invalidated. If state 0 leads to a new state B, B becomes number
    // 1 and is generated on the next round.
    for (size_t k = 0; k < states.size(); ++k) {
        const BlockEditor& state = *states[k];
        span = BlockSpan(state);
        const std::string name = "oqState_" + state.record.classText + "_" + state.record.funcText;
        ClassDef* cls = made(name, ParseTypeListText(stateBaseName));
        stateClasses.push_back(cls);
        const bpType stateType = ClassTypeNamed(name);
        const bpType stateOwner = ClassTypeNamed(state.record.classText);
        // Statements in a state run with the state as "this", so the owner and the machine are
        // reached through these two members; Transition relies on "__stm".
        cls->memberVariables.push_back(Variable("__this", stateOwner, true, span));
        cls->memberVariables.push_back(Variable("__stm", machineType, true, span));
        // The machine holds its states: a weak way back, or neither is ever released.
        cls->memberVariables.back()->referenceKind = 2;
        // The state takes the owner first, but the engine object it hands to its base is read from
        // the machine parameter "__stm_".
        cls->constructors =
            std::make_unique<OverloadNode>(Constructor(engineBase, stateBase->symbol, &stateOwner, "__stm_",
                                                       {{"__this", stateOwner}, {"__stm", machineType}}, span)
                                               .release());
        for (int32_t pin = 0; pin < state.record.OutputCount(); ++pin) {
            // An unconnected pin makes no method, so the call falls to the inherited one.
            if (!HasOutputConnection(state, pin)) continue;
            // Outputs 0 and 1 hold the statements of OnEnter and OnExit, so a method is made here
            // to wrap them. From output 2 on, the peer is a whole method block.
            if (pin < 2) {
                auto hook = EmptyMethod(pin == 0 ? "OnEnter" : "OnExit", ModifierOverride, stateType, span);
                if (const BlockEditor* peer = OutputPinPeer(state, pin))
                    Generate(*peer, &static_cast<BlockNode&>(*hook->body).statements, hook.get(), &states, classes);
                cls->methods.push_back(std::move(hook));
                continue;
            }
            std::unique_ptr<INode> member = GenerateOutputPinMember(state, pin, nullptr, &states, classes);
            if (!member || member->nodeKind != NodeKind::FunctionDef) continue;
            std::unique_ptr<FunctionDef> function = NodeAs<FunctionDef>(std::move(member));
            // The method block was written for the owner's class; as it now belongs to the state
            // class, its "this" gets the state's type.
            for (auto& param : function->params)
                if (param->symbol == SymThis) param->type = stateType;
            // The machine calls it through the state base, which declares it.
            function->modifier = ModifierOverride;
            // One forwarder per method name is enough for all states. The first state that defines
            // the method gives the parameters, and its function stays valid after the move below
            // because the state class keeps it.
            const bool known = std::any_of(forwarded.begin(), forwarded.end(),
                                           [&](const FunctionDef* f) { return f->symbol == function->symbol; });
            if (!known) forwarded.push_back(function.get());
            cls->methods.push_back(std::move(function));
        }
    }
    onPath.swap(outerPath);
    ClassDef* machine = made(machineName, ParseTypeListText(base));
    machine->memberVariables.push_back(Variable("__this", ownerType, true, span));
    auto statesVariable =
        Variable("states", bpType::InitWithElement(TypeKind::Array, ClassTypeNamed(stateBaseName)), false, span);
    auto created = std::make_unique<ArrayConstructor>(span);
    // The array is filled in list order, so that index k holds the state that Transition numbered
    // k.
    for (ClassDef* cls : stateClasses) {
        auto construction = std::make_unique<NewNode>(span);
        construction->type = bpType(TypeKind::Class, false, cls->symbol);
        // Written inside the machine, so "this" is the machine and "__this" the owner. The four
        // arguments match the state's constructor: owner, ID, then the values for "__this" and
        // "__stm".
        construction->args = oneVariable ? Names({"__this", "__this", "this"}, span)
                                         : Names({"__this", "ID", "__this", "this"}, span);
        created->items.push_back(std::move(construction));
    }
    // The initial value is made before the constructor's body stores the owner (which is why the
    // states take their engine object from the machine): the body makes them again once it is.
    auto machineCtor =
        Constructor(engineBase, engineBase.symbol, &ownerType, nullptr, {{"__this", ownerType}}, span);
    static_cast<BlockNode&>(*machineCtor->body)
        .statements.push_back(std::make_unique<AssignNode>(
            std::make_unique<VarNode>(InternSymbol("states"), span), created->Clone({}, {}), span));
    machine->constructors = std::make_unique<OverloadNode>(machineCtor.release());
    statesVariable->init = std::move(created);
    machine->memberVariables.push_back(std::move(statesVariable));
    machine->memberVariables.push_back(Variable("state", bpType(TypeKind::Int), false, span));
    for (const FunctionDef* function : forwarded) {
        // Calls go through the state base, so a method that neither it nor the engine base has
        // must be declared there, or the override in the states would have nothing to override.
        if (!HasMethod(stateBase, function->symbol) && !HasMethod(&engineBase, function->symbol)) {
            // Called for its effect alone, as the forwarder calls it: an empty body returns nothing.
            auto declared = EmptyMethod("", ModifierVirtual, stateBaseType, span);
            declared->symbol = function->symbol;
            // EmptyMethod has already added "this", so just the other parameters are copied.
            for (const auto& param : function->params)
                if (param->symbol != SymThis)
                    declared->params.push_back(std::make_unique<bpParam>(param->symbol, param->type, span));
            stateBase->methods.push_back(std::move(declared));
        }
        auto forwarder = std::make_unique<FunctionDef>(span);
        forwarder->symbol = function->symbol;
        // Overrides the engine base's hook of the name; a method of the states' own is new here.
        forwarder->modifier = HasMethod(&engineBase, function->symbol) ? ModifierOverride : ModifierNone;
        forwarder->returnType = bpType(TypeKind::Void);
        NodeList args;
        // The forwarder takes the same parameters, with its own type for "this". A method
        // Foo(this, a) becomes "states[state].Foo(a)", since "this" is supplied by the call
        // itself.
        for (const auto& param : function->params) {
            const bool self = param->symbol == SymThis;
            forwarder->params.push_back(std::make_unique<bpParam>(param->symbol, self ? machineType : param->type, span));
            if (!self) args.push_back(std::make_unique<VarNode>(param->symbol, span));
        }
        auto body = std::make_unique<BlockNode>(span);
        body->statements.push_back(CallOnCurrentState(function->symbol, std::move(args), span));
        forwarder->body = std::move(body);
        machine->methods.push_back(std::move(forwarder));
    }
    auto update = std::make_unique<FunctionDef>(span);
    update->symbol = InternSymbol("UpdateState");
    update->returnType = bpType(TypeKind::Void);
    update->params.push_back(std::make_unique<bpParam>(SymThis, machineType, span));
    update->params.push_back(std::make_unique<bpParam>(InternSymbol("i"), bpType(TypeKind::Int), span));
    auto body = std::make_unique<BlockNode>(span);
    // The order matters because each call reads "state" afresh: OnExit has to run while it still
    // names the old state, and OnEnter after it names the new one. Nothing compares the two, so a
    // transition to the current state leaves and enters it again.
    body->statements.push_back(CallOnCurrentState(InternSymbol("OnExit"), NodeList(), span));
    body->statements.push_back(Assignment(InternSymbol("state"), InternSymbol("i"), span));
    body->statements.push_back(CallOnCurrentState(InternSymbol("OnEnter"), NodeList(), span));
    update->body = std::move(body);
    machine->methods.push_back(std::move(update));

    auto attach = std::make_unique<NewNode>(span);
    attach->type = machineType;
    // These names are resolved in the owner's Awake, where "this" is the owner. It is passed
    // twice: first for the engine object, last as the value of "__this".
    attach->args = oneVariable ? Names({"this", "this"}, span) : Names({"this", "ID", "this"}, span);
    NodeList args;
    args.push_back(std::move(attach));
    // Attaching is the engine object's: the owner calls it on the object it holds.
    std::unique_ptr<INode> callee = std::make_unique<VarNode>(InternSymbol("AttachBehaviour"), span);
    // With a first member X the result is "X.AttachBehaviour(new machine)"; with no members the
    // function is called by its bare name.
    if (!engineBase.memberVariables.empty())
        callee = std::make_unique<IndexNode>(
            std::make_unique<VarNode>(engineBase.memberVariables.front()->symbol, span),
            std::make_unique<StringVarNode>(InternSymbol("AttachBehaviour"), span), span, true);
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), span);
}

// Emits "__stm.UpdateState(n)" with n the target's position in the state list. A target not yet
// listed is appended, which also makes the loop in StateMachine generate its class.
void BlockCodeGenerator::Transition(const BlockEditor& block, NodeList* statements, StateList& states) {
    auto found = std::find(states.begin(), states.end(), &block);
    if (found == states.end()) {
        states.push_back(&block);
        // The push may move the list's storage, so the iterator is taken anew. States are only
        // ever appended: numbers already written into generated code must not shift. With two
        // states listed, a new target gets 2.
        found = states.end() - 1;
    }
    const SourceSpan span = BlockSpan(block);
    NodeList args;
    args.push_back(std::make_unique<IntNode>(static_cast<int32_t>(found - states.begin()), span));
    auto callee = std::make_unique<IndexNode>(std::make_unique<VarNode>(InternSymbol("__stm"), span),
                                              std::make_unique<StringVarNode>(InternSymbol("UpdateState"), span),
                                              span, true);
    statements->push_back(std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), span));
}
