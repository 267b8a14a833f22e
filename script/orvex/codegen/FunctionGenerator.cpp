// Function bodies: the function item with its parameters, the body, and a closing return.
#include "script/orvex/codegen/FunctionGenerator.h"

#include "script/orvex/codegen/CodegenContext.h"
#include <algorithm>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/CodegenContext.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/codegen/ParameterCopies.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/resolve/MemberLookup.h"

namespace {

// MIR_T_UNDEF, which stands for "no result" in this code, is not listed and so becomes '_': a void
// function with one 32-bit integer argument gets the prototype name "proto_i".
char ProtoLetter(MIR_type_t type) {
    switch (type) {
    case MIR_T_I8:
        return 'b';
    case MIR_T_I16:
        return 's';
    case MIR_T_I32:
        return 'i';
    case MIR_T_I64:
        return 'l';
    case MIR_T_F:
        return 'f';
    case MIR_T_D:
        return 'd';
    case MIR_T_P:
        return 'p';
    default:
        return '_';
    }
}

// GenerateFunction and GenerateStandIn both ask this to decide whether to make the "ccp" item as
// well. The two must agree, or a forward from AllocatingConstructorReference would name an item
// that only one of them makes.
bool IsReferenceClassConstructor(const FunctionDef& function) {
    return function.role == RoleConstructor && function.ownerClass && !function.ownerClass->isStruct;
}

// Bases with nothing to construct or destroy: the root class and the enumerator bases.
bool HasScriptBase(const ClassDef& cls) {
    const ClassDef* base = cls.baseClass;
    if (!base || base->symbol == SymObject) return false;
    // An instance of a template is judged by the symbol of the template it came from, so each
    // instance of the enumerator bases is recognised, whatever its own symbol is.
    const int16_t symbol = base->templateOrigin ? base->templateOrigin->symbol : base->symbol;
    return symbol != SymEnumerable && symbol != SymEnumerator;
}

// Raw pointers for overload choice only; the nodes stay owned by the list passed in. Null entries
// are kept, so positions still match the arguments.
std::vector<INode*> Arguments(const std::vector<std::unique_ptr<INode>>& args) {
    std::vector<INode*> given;
    for (const auto& arg : args)
        given.push_back(arg.get());
    return given;
}

// receiver.ctor(args) for a base or delegated constructor; its result (the receiver) is dropped.
bool CallConstructor(CodeBuilder& builder, const ClassDef& cls,
                     const std::vector<std::unique_ptr<INode>>& args) {
    // cls is the class whose constructor is wanted, which may be a base of the one being built.
    // Null covers both a class without constructors and arguments that fit none of them; both give
    // the same error.
    FunctionDef* constructor =
        cls.constructors ? ChooseConstructor(*cls.constructors, Arguments(args)) : nullptr;
    if (!constructor) {
        builder.error = "no constructor of " + std::string(GetSymbolName(cls.symbol)) + " to call";
        return false;
    }
    builder.BeginStatement();
    // The operands go in the order the call needs: callee, result, receiver, then the arguments.
    // The receiver is the object this constructor is itself working on, so a base or delegated
    // constructor fills the same memory.
    std::vector<MIR_op_t> ops{MIR_new_ref_op(builder.context, FunctionReference(*constructor)),
                              builder.Reg(builder.NewTemp(MIR_T_I64, "self")),
                              builder.Reg(builder.parameterRegisters[0])};
    bool generated = true;
    for (size_t i = 0; generated && i < args.size(); ++i) {
        // params[0] is the receiver, so argument i takes its wanted type from params[i + 1]: the
        // second argument (i = 1) is converted to the type of params[2]. An argument beyond the
        // parameters has no wanted type.
        const bpType* want = i + 1 < constructor->params.size() ? &constructor->params[i + 1]->type : nullptr;
        // A null argument or a failed one ends the loop. What is pushed after a failure is never
        // used, because the call is emitted only when every argument succeeded.
        generated = args[i] && GenerateIntoRegister(builder, *args[i], want);
        ops.push_back(builder.result);
    }
    if (generated) builder.EmitCall(FunctionPrototype(*constructor), ops);
    builder.EndStatement();
    return generated;
}

// EndStatement also runs when generation fails, so the pair stays balanced and callers can return
// at once.
bool GenerateStatementOf(CodeBuilder& builder, INode& node) {
    builder.BeginStatement();
    const bool generated = GenerateStatement(builder, node);
    builder.EndStatement();
    return generated;
}

// Before the body: the base or delegated constructor, then (unless delegating) the method tables,
// the first reference, the fields' initial values and the member initialisers.
bool GenerateConstructorPrologue(CodeBuilder& builder, FunctionDef& function) {
    ClassDef& cls = *function.ownerClass;
    bool delegating = false, calledBase = false;
    // The first of two passes over the initialisers: it acts only on calls of this class's or the
    // base's constructor, wherever they stand in the list. Member initialisers wait for the second
    // pass, after the fields have their initial values.
    for (auto& entry : function.initializers) {
        if (entry.symbol == SymThis) {
            if (!CallConstructor(builder, cls, entry.args)) return false;
            delegating = true;
        } else if (cls.baseClass && entry.symbol == cls.baseClass->symbol) {
            if (!CallConstructor(builder, *cls.baseClass, entry.args)) return false;
            calledBase = true;
        }
    }
    // Without an explicit call the base constructor is called with no arguments. If the base has
    // none that accepts this, CallConstructor sets the error and generation of this constructor
    // fails.
    if (!delegating && !calledBase && !cls.isStruct && HasScriptBase(cls) &&
        !CallConstructor(builder, *cls.baseClass, {}))
        return false;
    // The delegated constructor has its own prologue, which does all that follows. Doing it again
    // would set the reference count back to 1 and initialise the fields a second time.
    if (delegating) return true;
    const MIR_reg_t self = builder.parameterRegisters[0];
    if (!cls.isStruct) {
        // The table addresses go into the code as constants, so the tables must exist before the
        // constructor is generated and must not move or be freed while that code can run.
        if (cls.runtimeTables.empty()) {
            builder.error = "class without method tables";
            return false;
        }
        // Offset 0 of the object holds its method table and offset 8 its reference count. The
        // table is stored only after the base constructor has returned, because that one stored
        // its own class's table in the same place. The + 1 skips the first entry of the array, so
        // slot 0 is the array's second element.
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, 0, self, 0, 1),
                     builder.Int(reinterpret_cast<int64_t>(cls.runtimeTables[0].get() + 1)));
        builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, 8, self, 0, 1), builder.Int(1));
        // runtimeTables[0] is the class's own table, so interface i uses entry i + 1: with
        // interfaces at offsets 16 and 24, tables 1 and 2 go there. GenerateInterfaceEntries fills
        // the tables by the same numbering.
        for (size_t i = 0; i < cls.interfaceOffsets.size() && i + 1 < cls.runtimeTables.size(); ++i)
            builder.Emit(MIR_MOV,
                         MIR_new_mem_op(builder.context, MIR_T_I64, cls.interfaceOffsets[i], self, 0, 1),
                         builder.Int(reinterpret_cast<int64_t>(cls.runtimeTables[i + 1].get() + 1)));
        // The inherited parts, which the base constructor set to its own tables.
        size_t table = 1 + cls.interfaces.size();
        // With two interfaces of its own, the class's tables for inherited parts start at index 3.
        // Parts and tables are matched by position alone, so InheritedInterfaceParts must list the
        // parts in the order in which the tables were made.
        for (const InheritedInterfacePart& part : InheritedInterfaceParts(cls)) {
            if (table >= cls.runtimeTables.size()) break;
            builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, part.offset, self, 0, 1),
                         builder.Int(reinterpret_cast<int64_t>(cls.runtimeTables[table++].get() + 1)));
        }
    }
    // Fields are initialised in the order of memberVariables, each at its slot as a byte offset
    // from the object. Fields without an initialiser are passed on too, unlike static ones in
    // GenerateStaticInitializers.
    for (auto& variable : cls.memberVariables) {
        if (variable->isStatic || !variable->GetType()) continue;
        const bpType& type = *variable->GetType();
        if (!InitializeField(builder, self, *variable, type, variable->slot)) return false;
    }
    for (auto& entry : function.initializers) {
        // The same test as in the first pass, turned round: constructor calls have been made
        // already and must not be generated twice. What is left runs after the fields' own initial
        // values and so overrides them.
        if (entry.symbol == SymThis || (cls.baseClass && entry.symbol == cls.baseClass->symbol)) continue;
        for (auto& arg : entry.args)
            if (arg && !GenerateStatementOf(builder, *arg)) return false;
    }
    return true;
}

// Before a static constructor's body: the static fields' initial values.
bool GenerateStaticInitializers(CodeBuilder& builder, ClassDef& cls) {
    for (auto& variable : cls.memberVariables) {
        // Static fields without an initialiser get no code here, and those without a storage
        // address cannot be reached.
        if (!variable->isStatic || !variable->init || !variable->staticAddress || !variable->GetType())
            continue;
        builder.BeginStatement();
        // The register holds the address of the field's own storage, so InitializeField is given
        // offset 0, where an instance field would pass its slot.
        const MIR_reg_t cell = builder.NewTemp(MIR_T_I64, "static");
        builder.Emit(MIR_MOV, builder.Reg(cell),
                     builder.Int(reinterpret_cast<int64_t>(variable->staticAddress)));
        const bool generated = InitializeField(builder, cell, *variable, *variable->GetType(), 0);
        builder.EndStatement();
        if (!generated) return false;
    }
    return true;
}

// After a static destructor's body: the counted static fields released and cleared.
void GenerateStaticReleases(CodeBuilder& builder, ClassDef& cls) {
    for (auto& variable : cls.memberVariables) {
        // Strings and structs lie in the static storage itself and are cleaned up in place. Fields
        // that hold a counted reference are handled by the second test below.
        if (variable->isStatic && variable->staticAddress && variable->GetType() &&
            IsInlineValue(*variable->GetType())) {
            builder.BeginStatement();
            const MIR_reg_t cell = builder.NewTemp(MIR_T_I64, "static");
            builder.Emit(MIR_MOV, builder.Reg(cell),
                         builder.Int(reinterpret_cast<int64_t>(variable->staticAddress)));
            if (IsStructValue(*variable->GetType()))
                EmitStructFieldRelease(builder, cell, *variable->GetType()->classDef, 0);
            else
                EmitStringFieldCleanUp(builder, cell, 0);
            builder.EndStatement();
        }
        if (!variable->isStatic || !variable->staticAddress || !variable->GetType() ||
            !IsCountedType(*variable->GetType()))
            continue;
        builder.BeginStatement();
        const MIR_reg_t cell = builder.NewTemp(MIR_T_I64, "static");
        const MIR_reg_t value = builder.NewTemp(MIR_T_I64, "field");
        // This only describes the memory at the address in cell; nothing is read yet. The register
        // is loaded by the first instruction emitted below, before the operand is used.
        const MIR_op_t field = MIR_new_mem_op(builder.context, MIR_T_P, 0, cell, 0, 1);
        builder.Emit(MIR_MOV, builder.Reg(cell),
                     builder.Int(reinterpret_cast<int64_t>(variable->staticAddress)));
        builder.Emit(MIR_MOV, builder.Reg(value), field);
        // The field is cleared before the release, so any code that the release sets off finds
        // null there and not a reference to an object being destroyed.
        builder.Emit(MIR_MOV, field, builder.Int(0));
        builder.EmitRelease(builder.Reg(value), false);
        builder.EndStatement();
    }
}

// After the body: the counted fields released, then the base part destroyed.
bool GenerateDestructorEpilogue(CodeBuilder& builder, FunctionDef& function) {
    ClassDef& cls = *function.ownerClass;
    const MIR_reg_t self = builder.parameterRegisters[0];
    // Fields are released in the order of memberVariables, after the destructor's body, which can
    // therefore still use them. Strings and structs are cleaned up inside the object, while
    // counted references are loaded and released.
    for (auto& variable : cls.memberVariables) {
        if (!variable->isStatic && variable->GetType() && IsStringValue(*variable->GetType()))
            EmitStringFieldCleanUp(builder, self, variable->slot);
        if (!variable->isStatic && variable->GetType() && IsStructValue(*variable->GetType()))
            EmitStructFieldRelease(builder, self, *variable->GetType()->classDef, variable->slot);
        if (variable->isStatic || !variable->GetType() || !IsCountedType(*variable->GetType())) continue;
        builder.BeginStatement();
        const MIR_reg_t value = builder.NewTemp(MIR_T_I64, "field");
        builder.Emit(MIR_MOV, builder.Reg(value),
                     MIR_new_mem_op(builder.context, MIR_T_P, variable->slot, self, 0, 1));
        builder.EmitRelease(builder.Reg(value), variable->referenceKind == 2);
        builder.EndStatement();
    }
    // The base destructor is called directly by its link name. A call through the object's method
    // table could lead back to the derived destructor. The base's own epilogue then goes on to its
    // base, so destruction runs from the derived class up. The trailing 0 fills the flag that
    // FunctionParameterTypes adds to each destructor.
    if (HasScriptBase(cls) && cls.baseClass->destructor) {
        const FunctionDef& base = *cls.baseClass->destructor;
        builder.EmitCall(FunctionPrototype(base), {MIR_new_ref_op(builder.context, FunctionReference(base)),
                                                   builder.Reg(self), builder.Int(0)});
    }
    return true;
}

// The checked layout's size: interface parts of base classes included, which the size from the
// fields and the class's own interfaces leaves out.
int64_t AllocationSize(const ClassDef& cls) {
    // Adding 7 and clearing the low three bits rounds up to a multiple of 8: 20 becomes 24, and 24
    // stays 24. The larger of the two sizes is allocated.
    return std::max<int64_t>(InstanceSize(cls, true), (cls.instanceSize + 7) & ~7);
}

// The allocating constructor: memory for the whole object, then the constructor on it. The new
// object is kept where a failure frees it unless the constructor's machine code cannot fail (the
// interpreter may fail any call at its depth limit).
bool GenerateAllocatingConstructor(FunctionDef& constructor, bool constructorMayFail, std::string& error) {
    MirSession& session = MirSession::Get();
    std::vector<MIR_type_t> args = FunctionParameterTypes(constructor);
    // The receiver is the first parameter and does not exist yet when this function is called, so
    // it is dropped from the signature. The constructor must therefore have at least that one
    // parameter.
    args.erase(args.begin());
    const std::string name = FunctionLinkName(constructor) + "ccp";
    MIR_item_t item = NewMirFunction(name, MIR_T_P, args);
    CodeBuilder builder(session, item, constructor.returnType, nullptr);
    const MIR_reg_t object = builder.NewRegister(MIR_T_I64, "object");
    builder.EmitCall(session.Prototype("protopl", MIR_T_P, {MIR_T_I64}),
                     {MIR_new_ref_op(session.Context(), session.Import("operator new")), builder.Reg(object),
                      builder.Int(AllocationSize(*constructor.ownerClass))});
    // "self" takes the receiver that the constructor returns and is then ignored; the pointer kept
    // in object is what this function returns.
    std::vector<MIR_op_t> ops{MIR_new_ref_op(session.Context(), FunctionReference(constructor)),
                              builder.Reg(builder.NewTemp(MIR_T_I64, "self")), builder.Reg(object)};
    // MIR numbers a function's parameters from register 1. For a constructor (self, a, b), a and b
    // arrive here in registers 1 and 2 and are passed on behind the new object.
    for (size_t i = 0; i < args.size(); ++i)
        ops.push_back(builder.Reg(static_cast<MIR_reg_t>(i + 1)));
    const bool hold = constructorMayFail || session.interpreterMode;
    // The hold starts once the memory exists and must end before the return, because from then on
    // the object belongs to the caller.
    if (hold) builder.HoldConstruction(object);
    builder.EmitCall(FunctionPrototype(constructor), ops);
    if (hold) builder.LetGoOfConstruction();
    const MIR_op_t result = builder.Reg(object);
    builder.EmitReturn(&result);
    builder.DropDepthCountOfLeaf();
    builder.FinishFrameRecord();
    if (!MIR_finish_func(session.Context())) {
        error = name + ": " + MIR_get_error(session.Context());
        return false;
    }
    // Both items are filed under the same FunctionDef; the flag true tells the allocating variant
    // from the constructor itself.
    session.AddToBatch(&constructor, item, true);
    return true;
}

} // namespace

// A destructor takes the receiver and a flag, as the method table's slot 0 is called.
std::vector<MIR_type_t> FunctionParameterTypes(const FunctionDef& function) {
    // The order here is the calling convention that definitions and prototypes share. A method
    // with one 32-bit integer parameter that returns a string gets receiver, hidden address,
    // integer; a static one gets the hidden address first.
    std::vector<MIR_type_t> types;
    for (const auto& param : function.params)
        types.push_back(MirTypeOf(param->type.kind, param->type.isRef));
    if (ReturnsInMemory(function.returnType))
        types.insert(types.begin() + HiddenResultIndex(function), MIR_T_P);
    if (function.role == RoleDestructor) types.push_back(MIR_T_I64);
    return types;
}

MIR_item_t NewMirFunction(const std::string& name, MIR_type_t result, const std::vector<MIR_type_t>& args) {
    std::vector<std::string> names;
    std::vector<MIR_var_t> vars;
    // All names are made before any pointer to them is taken. Filling both lists in one loop would
    // let names reallocate as it grows, leaving earlier c_str() pointers dangling.
    for (size_t i = 0; i < args.size(); ++i)
        names.push_back("a" + std::to_string(i));
    for (size_t i = 0; i < args.size(); ++i)
        vars.push_back(MIR_var_t{args[i], names[i].c_str()});
    return MIR_new_func_arr(MirSession::Get().Context(), name.c_str(), result == MIR_T_UNDEF ? 0 : 1, &result,
                            vars.size(), vars.data());
}

// References are resolved by this name, so the definition and every caller must get exactly the
// same text for a function. The types in the signature keep overloads of one member apart.
std::string FunctionLinkName(const FunctionDef& function) {
    std::string name = function.ownerClass ? GetSymbolName(function.ownerClass->symbol) : "";
    name += "::";
    switch (function.role) {
    case RoleConstructor:
        name += ".ctor";
        break;
    case RoleDestructor:
        name += ".dtor";
        break;
    case RoleStaticConstructor:
        name += ".sctor";
        break;
    case RoleStaticDestructor:
        name += ".sdtor";
        break;
    default:
        name += GetSymbolName(function.symbol);
        break;
    }
    name += "(";
    for (size_t i = 0; i < function.signature.typeArgs.size(); ++i) {
        if (i) name += ",";
        function.signature.typeArgs[i].AppendTo(name, true);
    }
    return name + ")";
}

// An int result with a pointer and an int argument gives "protoipi". With a hidden result the
// result letter is '_' and the suffix is added, as in "proto_pp_s", which keeps it apart from a
// void function taking the same two pointers.
std::string PrototypeName(MIR_type_t result, const std::vector<MIR_type_t>& args, bool hiddenResult) {
    std::string name = "proto";
    name += ProtoLetter(result);
    for (MIR_type_t t : args)
        name += ProtoLetter(t);
    if (hiddenResult) name += "_s";
    return name;
}

MIR_type_t FunctionResultType(const FunctionDef& function) {
    if (ReturnsInMemory(function.returnType)) return MIR_T_UNDEF;
    return MirTypeOf(function.returnType.kind, function.returnType.isRef);
}

// The receiver is known by its symbol, not by isStatic, so the index is 1 exactly when params[0]
// is `this` and 0 otherwise.
size_t HiddenResultIndex(const FunctionDef& function) {
    return !function.params.empty() && function.params[0]->symbol == SymThis ? 1 : 0;
}

MIR_item_t FunctionPrototype(const FunctionDef& function) {
    const MIR_type_t result = FunctionResultType(function);
    const std::vector<MIR_type_t> args = FunctionParameterTypes(function);
    return MirSession::Get().Prototype(PrototypeName(result, args, ReturnsInMemory(function.returnType)),
                                       result, args);
}

MIR_item_t FunctionReference(const FunctionDef& function) {
    CodegenContext::NoteReference(function);
    return MirSession::Get().Forward(FunctionLinkName(function));
}

MIR_item_t AllocatingConstructorReference(const FunctionDef& constructor) {
    // The constructor itself is noted, not the variant, since both items are generated from that
    // one definition.
    CodegenContext::NoteReference(constructor);
    return MirSession::Get().Forward(FunctionLinkName(constructor) + "ccp");
}

MIR_item_t AllocatingConstructorPrototype(const FunctionDef& constructor) {
    std::vector<MIR_type_t> args = FunctionParameterTypes(constructor);
    args.erase(args.begin());
    return MirSession::Get().Prototype(PrototypeName(MIR_T_P, args, false), MIR_T_P, args);
}

namespace {

// The body is a single return, of zero where there is a result. The function is already finished
// when it is returned, so callers only have to add it to the batch.
MIR_item_t FinishStandIn(const std::string& name, MIR_type_t result, const std::vector<MIR_type_t>& args,
                         std::string& error) {
    MIR_context_t mir = MirSession::Get().Context();
    MIR_item_t item = NewMirFunction(name, result, args);
    MIR_append_insn(mir, item,
                    result == MIR_T_UNDEF ? MIR_new_ret_insn(mir, 0) : MIR_new_ret_insn(mir, 1, MirZero(mir, result)));
    if (MIR_finish_func(mir)) return item;
    error = name + ": " + MIR_get_error(mir);
    return nullptr;
}

} // namespace

MIR_item_t StandInLike(const FunctionDef& function, const std::string& name, std::string& error) {
    return FinishStandIn(name, FunctionResultType(function), FunctionParameterTypes(function), error);
}

bool GenerateStandIn(FunctionDef& function, std::string& error) {
    MirSession& session = MirSession::Get();
    const std::string name = FunctionLinkName(function);
    const std::vector<MIR_type_t> args = FunctionParameterTypes(function);
    MIR_item_t item = FinishStandIn(name, FunctionResultType(function), args, error);
    if (!item) return false;
    function.codeItem = item;
    session.AddToBatch(&function, item, false);
    if (!IsReferenceClassConstructor(function)) return true;
    // The allocating constructor takes the same arguments without the receiver.
    MIR_item_t allocating =
        FinishStandIn(name + "ccp", MIR_T_P, std::vector<MIR_type_t>(args.begin() + 1, args.end()), error);
    if (!allocating) return false;
    session.AddToBatch(&function, allocating, true);
    return true;
}

bool GenerateFunction(FunctionDef& function, const std::vector<SourceToken>* tokens, std::string& error) {
    MirSession& session = MirSession::Get();
    const MIR_type_t result = FunctionResultType(function);
    const std::vector<MIR_type_t> args = FunctionParameterTypes(function);
    const std::string name = FunctionLinkName(function);
    MIR_item_t item = NewMirFunction(name, result, args);
    CodeBuilder builder(session, item, function.returnType, tokens);
    const bool hidden = ReturnsInMemory(function.returnType);
    // The hidden address is taken out of the list so that parameterRegisters[i] belongs to
    // function.params[i]. With receiver, hidden address and one argument in registers 1, 2 and 3,
    // the list becomes {1, 3} and resultAddress is 2. A destructor's flag ends up as an extra
    // entry past the parameters.
    for (size_t i = 0; i < args.size(); ++i) {
        const auto reg = static_cast<MIR_reg_t>(i + 1);
        if (hidden && i == HiddenResultIndex(function))
            builder.resultAddress = reg;
        else
            builder.parameterRegisters.push_back(reg);
    }
    builder.hasReceiver = !function.isStatic && function.ownerClass && !function.params.empty() &&
                          function.params[0]->symbol == SymThis;
    // The receiver is the first parameter even when there is a hidden result, so it is in register
    // 1.
    if (builder.hasReceiver && function.thisLocal) builder.variables[function.thisLocal.get()] = 1;
    builder.returnsReceiver = IsReferenceClassConstructor(function);
    builder.SetLine(function);
    builder.EmitCallDepthEntry();
    // A string or struct argument is the caller's value: the function works on a copy of its own,
    // unless nothing can change it while the function runs. Clone copies from its argument itself.
    bool generated = true;
    const bool copies = CopiesItsArguments(function);
    for (size_t i = 0; i < function.params.size() && i < builder.parameterRegisters.size(); ++i) {
        const bpType& type = function.params[i]->type;
        if (!copies || !IsInlineValue(type) || function.params[i]->symbol == SymThis ||
            function.role == RoleStructClone)
            continue;
        const MIR_reg_t copy = builder.NewValueSlot(type, false);
        const MIR_op_t given = builder.Reg(builder.parameterRegisters[i]);
        if (IsStructValue(type))
            generated = generated && EmitStructCopy(builder, *type.classDef, builder.Reg(copy), given);
        else
            EmitStringAssign(builder, builder.Reg(copy), given);
        // From here on the parameter's register is the copy, so the prologue and the body never
        // touch the caller's value. This has to come before the constructor prologue, whose
        // initialisers may read the parameters.
        builder.parameterRegisters[i] = copy;
    }
    if (generated && function.role == RoleConstructor && builder.hasReceiver)
        generated = GenerateConstructorPrologue(builder, function);
    if (generated && function.role == RoleStaticConstructor && function.ownerClass)
        generated = GenerateStaticInitializers(builder, *function.ownerClass);
    if (generated && function.role == RoleStructClone && function.ownerClass)
        generated = GenerateStructCloneBody(builder, *function.ownerClass);
    if (generated && function.body) generated = GenerateStatement(builder, *function.body);
    if (generated && function.role == RoleDestructor && builder.hasReceiver)
        generated = GenerateDestructorEpilogue(builder, function);
    if (generated && function.role == RoleStaticDestructor && function.ownerClass)
        GenerateStaticReleases(builder, *function.ownerClass);
    // A body that can end without a return (void, or one the check let through) returns here.
    if (generated) builder.EmitEndReturn(result);
    builder.DropDepthCountOfLeaf();
    builder.FinishFrameRecord();
    // The MIR function is finished even if generation failed, because the context must not be left
    // with an open function when the next one is begun. The generator's own error is reported
    // first, as it is the earlier cause.
    const bool finished = MIR_finish_func(session.Context());
    if (!generated) {
        error = name + ": " + builder.error;
        return false;
    }
    if (!finished) {
        error = name + ": " + MIR_get_error(session.Context());
        return false;
    }
    function.codeItem = item;
    function.debugVariables = builder.DebugVariables(function.params);
    session.AddToBatch(&function, item, false);
    // The allocating variant comes last: it needs MayFail, known only once the constructor's code
    // is complete, and MIR builds one function at a time. If it fails, the whole function counts
    // as failed although its own item is in the batch.
    return !IsReferenceClassConstructor(function) || GenerateAllocatingConstructor(function, builder.MayFail(), error);
}
