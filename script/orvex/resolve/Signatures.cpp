// Signatures, properties and the field pass.
#include "script/orvex/resolve/Signatures.h"

#include <cstdio>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Gives the class's type by kind and symbol alone. It carries no classDef and says Class even for
// a struct until ResolveType has gone over it.
bpType ClassTypeOf(const ClassDef& cls) { return bpType(TypeKind::Class, false, cls.symbol); }

// Resolves each parameter's type in place. With append, the resolved copies also go into the
// signature, so the signature must hold nothing the parameters would duplicate.
void ResolveParams(FunctionDef& function, CheckContext& context, bool append) {
    for (auto& param : function.params) {
        ResolveType(param->type, context, &function);
        if (append) function.signature.typeArgs.push_back(param->type);
    }
}

bool HasThisFirst(const FunctionDef& function) {
    return !function.params.empty() && function.params.front()->symbol == SymThis;
}

// Appends to a signature that must still be empty; ResolveSignature checks this, since a second
// run would add every entry again. The owner class must be set, because the type of "this" comes
// from it.
void ResolveSpecialSignature(FunctionDef& function, CheckContext& context) {
    ClassDef& owner = *function.ownerClass;
    bpType& sig = function.signature;
    switch (function.role) {
    case RoleConstructor: {
        sig.kind = TypeKind::MemFuncPtr;
        if (!HasThisFirst(function)) {
            // "this" goes in front of the declared parameters and is by reference for a struct. A
            // constructor of struct P taking an int ends up with the signature (ref P, int, void);
            // one of class C taking an int gets (C, int, C).
            bpType self = ClassTypeOf(owner);
            self.isRef = owner.isStruct;
            function.params.insert(function.params.begin(), std::make_unique<bpParam>(SymThis, self));
        }
        ResolveParams(function, context, true);
        if (owner.isStruct) {
            function.returnType = VoidType;
            sig.typeArgs.push_back(VoidType);
        } else {
            sig.typeArgs.push_back(ClassTypeOf(owner));
            function.returnType = ClassTypeOf(owner);
            // The return type is a separate copy from the one just added to the signature, so each
            // has to be resolved: this one here, the other with the signature below.
            ResolveType(function.returnType, context, &function);
        }
        ResolveType(sig, context, &function);
        return;
    }
    case RoleDestructor:
        if (!HasThisFirst(function)) function.params.push_back(std::make_unique<bpParam>(SymThis, ClassTypeOf(owner)));
        sig.kind = TypeKind::MemFuncPtr;
        sig.typeArgs.push_back(ClassTypeOf(owner));
        sig.typeArgs.push_back(ClassTypeOf(owner));
        break;
    default: // static constructor and destructor
        sig.kind = TypeKind::FuncPtr;
        sig.typeArgs.push_back(VoidType);
        break;
    }
    ResolveType(sig, context, &function);
    function.returnType = VoidType;
}

// Getter or setter of a property: named after it, owned by the property's class.
void DeclareAccessor(FunctionDef& accessor, const FieldDef& property, const char* suffix, CheckContext& context) {
    // Replaces whatever symbol the accessor had. A property Count gives Count_get and Count_set,
    // including for generated accessors, which start out with the property's own symbol.
    accessor.symbol = InternSymbol(std::string(GetSymbolName(property.symbol)) + suffix);
    accessor.ownerClass = property.ownerClass;
    ResolveSignature(accessor, context);
}

// this.member, or Class.member for a static property.
std::unique_ptr<INode> MemberAccess(const ClassDef& cls, bool isStatic, int16_t member) {
    // A new tree is built on each call because the nodes own their children: getter and setter
    // can't share one access.
    auto object = std::make_unique<VarNode>(isStatic ? cls.symbol : int16_t(SymThis));
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(member));
}

// Turns an auto property into a hidden variable plus ordinary accessor bodies: the getter returns
// the variable, the setter assigns its new-value parameter to it. Signatures are not set here;
// DeclareProperty passes both accessors to DeclareAccessor afterwards.
void MakeAutoAccessors(FieldDef& property, CheckContext& context) {
    ClassDef& cls = *context.classStack.back();
    char name[128];
    // The property's address is part of the name, which tells apart the backing variables of
    // properties with equal names in different classes.
    std::snprintf(name, sizeof name, "_backing_%s_%x", GetSymbolName(property.symbol),
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&property)));
    const int16_t backing = InternSymbol(name);
    auto variable = std::make_unique<VariableDef>(backing, std::make_unique<bpType>(property.type), -1);
    variable->isBackingVariable = 1;
    variable->isStatic = property.isStatic;
    variable->ownerClass = &cls;
    ResolveType(*variable->type, context, variable.get());
    if (property.init) {
        variable->span = property.init->span;
        // The initializer moves to the variable and property.init is null afterwards.
        // DeclareFields checks it there, under the property's type, provided the variable is added
        // before that pass runs: the pass visits a class once.
        variable->init = std::move(property.init);
    }
    cls.memberVariables.push_back(std::move(variable));

    auto getter = std::make_unique<FunctionDef>(property.symbol, property.type);
    getter->returnType = property.type;
    getter->ownerClass = property.ownerClass;
    if (!property.isStatic) getter->params.push_back(std::make_unique<bpParam>(SymThis, ClassTypeOf(cls)));
    auto body = std::make_unique<BlockNode>();
    body->statements.push_back(std::make_unique<ReturnNode>(MemberAccess(cls, property.isStatic, backing), false));
    getter->body = std::move(body);
    property.getter = std::move(getter);
    // A read-only property gets no setter, so property.setter stays as it was.
    if (property.isReadOnly) return;

    auto setter = std::make_unique<FunctionDef>(property.symbol, VoidType);
    setter->returnType = VoidType;
    setter->ownerClass = property.ownerClass;
    if (!property.isStatic) setter->params.push_back(std::make_unique<bpParam>(SymThis, ClassTypeOf(cls)));
    setter->params.push_back(std::make_unique<bpParam>(SymNewValue, property.type));
    auto setBody = std::make_unique<BlockNode>();
    setBody->statements.push_back(std::make_unique<AssignNode>(MemberAccess(cls, property.isStatic, backing),
                                                               std::make_unique<VarNode>(SymNewValue)));
    setter->body = std::move(setBody);
    property.setter = std::move(setter);
}

} // namespace

void ResolveSignature(FunctionDef& function, CheckContext& context) {
    bpType& sig = function.signature;
    // Parameters of a generic function may name its template parameters, which denote no class, so
    // the types are copied without being resolved. For f<T>(T, int) returning T the signature is
    // (T, int, T).
    if (!function.templateParams.empty()) {
        sig.kind = function.isStatic ? TypeKind::FuncPtr : TypeKind::MemFuncPtr;
        sig.typeArgs.clear();
        for (auto& param : function.params) sig.typeArgs.push_back(param->type);
        sig.typeArgs.push_back(function.returnType);
        return;
    }
    if (function.ownerClass && function.role >= RoleConstructor && function.role <= RoleStaticDestructor) {
        // An existing signature means "this" and the return type are already in place, so a
        // repeated call changes nothing.
        if (sig.typeArgs.empty()) ResolveSpecialSignature(function, context);
        return;
    }
    // A native function brings its signature's types with it, as AddArrayGetEnumerator fills them
    // in. Hence the parameters are resolved but not appended, and the signature's own copies are
    // resolved separately.
    if (function.nativeAddress) {
        sig.kind = function.role == RoleNative ? TypeKind::MemFuncPtr : TypeKind::FuncPtr;
        ResolveParams(function, context, false);
        ResolveType(sig, context, &function);
        return;
    }
    if (function.role >= RoleConstructor && function.role != RoleStructClone) return;
    sig.kind = function.isStatic ? TypeKind::FuncPtr : TypeKind::MemFuncPtr;
    // Cleared before it is filled, so resolving an ordinary function again rebuilds the signature
    // instead of lengthening it.
    sig.typeArgs.clear();
    ResolveParams(function, context, true);
    ResolveType(function.returnType, context, &function);
    sig.typeArgs.push_back(function.returnType);
}

void ResolveInterfaceSignature(IFunctionDef& method, CheckContext& context) {
    bpType& sig = method.signature;
    sig.kind = TypeKind::MemFuncPtr;
    // A finished signature holds at least the return type, so an empty list means it has not been
    // built yet.
    if (!sig.typeArgs.empty()) return;
    for (auto& param : method.params) {
        ResolveType(param->type, context, &method);
        // A void parameter stands for no parameter: a method declared with (void) and returning
        // int has the signature (int).
        if (param->type.kind != TypeKind::Void) sig.typeArgs.push_back(param->type);
    }
    ResolveType(method.returnType, context, &method);
    sig.typeArgs.push_back(method.returnType);
}

void ResolveInterfacePropertyType(IFieldDef& property, CheckContext& context) {
    ResolveType(property.type, context, &property);
}

void DeclareProperty(FieldDef& property, CheckContext& context) {
    // A property with a native getter has no accessors to name or sign, so just its type is
    // resolved. Otherwise the automatic accessors must be made first, so that the two lines after
    // it find them.
    if (!property.nativeGetter) {
        if (property.isAutoProperty && !context.classStack.empty()) MakeAutoAccessors(property, context);
        if (property.getter) DeclareAccessor(*property.getter, property, "_get", context);
        if (property.setter) DeclareAccessor(*property.setter, property, "_set", context);
    }
    ResolveType(property.type, context, &property);
}

void DeclareFields(ClassDef& cls, CheckContext& context) {
    if (!cls.templateParams.empty() || cls.fieldsDeclared) return;
    // Set before the work starts: resolving a member's type can make template instances, whose own
    // field pass may lead back to this class. The flag ends that recursion, and it also means a
    // class with errors is not gone over again.
    cls.fieldsDeclared = 1;
    context.classStack.push_back(&cls);
    context.constructStack.push_back(&cls);
    context.EnterScope(true);
    bpType self(TypeKind::Class, false, cls.symbol);
    self.classDef = &cls;
    // Lets initializers refer to "this". classDef is filled in by hand because this type does not
    // go through ResolveType.
    if (!cls.noSource && !cls.memberVariables.empty()) context.DeclareLocal(&cls, &self, 0, SymThis);
    for (auto& v : cls.memberVariables) {
        if (v->type) ResolveType(*v->type, context, v.get());
        // The declared type is resolved first, so the initializer is checked against a bound type.
        // For a variable without a type null is pushed, which keeps an expected type from further
        // out from applying to it.
        context.PushExpectedType(v->type.get());
        const bool checked = !v->init || v->init->Check(context);
        context.PopExpectedType();
        // A failed initializer ends the work on this variable but not the loop, so later variables
        // are still typed and the stacks below are still unwound.
        if (!checked || v->type) continue;
        if (!v->init) {
            context.ReportError(&cls, "var needs a value");
            continue;
        }
        const bpType* inferred = v->init->GetType();
        // Void and a bare type name have no value to store, so neither can give a variable its
        // type.
        if (inferred && inferred->kind != TypeKind::Void && inferred->kind != TypeKind::TypeValue) {
            v->type = std::make_unique<bpType>(*inferred);
            ResolveType(*v->type, context, v.get());
        } else {
            context.ReportError(&cls, "type can't be inferred");
        }
    }
    // Undone in the reverse order of the set-up above; an early return from the loop would leave
    // the context pointing at this class.
    context.LeaveScope();
    context.constructStack.pop_back();
    context.classStack.pop_back();
}
