// Type resolution: the lookup order of the unit's, the built-in and the global tables, and the
// template instances, function-type classes and array classes made on first use.
#include "script/orvex/resolve/TypeResolution.h"

#include <algorithm>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/Signatures.h"

// Every use of a type is resolved, most of them primitive or function types of primitives: the
// rarer cases stay out of line (noinline), so that ResolveType itself stays a small leaf.
namespace {

// Classes made for the built-in table live as long as the program.
std::vector<std::unique_ptr<ClassDef>>& BuiltinOwnedClasses() {
    // Owns the classes that the library table refers to by plain pointer. An entry dropped from
    // here leaves a dangling pointer in that table unless someone else takes the class over.
    static std::vector<std::unique_ptr<ClassDef>> classes;
    return classes;
}

ClassDef* FindIn(SymbolMap<ClassDef*>& map, int16_t symbol) {
    ClassDef** found = map.Find(symbol);
    return found ? *found : nullptr;
}

// The unit's own classes hide library classes of the same name, and those hide the game's.
ClassDef* FindClass(CheckContext& context, int16_t symbol) {
    if (ClassDef* c = FindIn(context.classes, symbol)) return c;
    if (ClassDef* c = FindIn(LibraryClassMap(), symbol)) return c;
    return FindIn(GameClassMap(), symbol);
}

[[gnu::noinline]] EnumDef* FindEnum(CheckContext& context, int16_t symbol) {
    for (SymbolMap<EnumDef*>* map : {&context.enums, &BuiltinEnums(), &GlobalEnums()})
        if (EnumDef** found = map->Find(symbol)) return *found;
    return nullptr;
}

// Points the type at the class and corrects its kind to fit. A name written as a plain class
// becomes Struct if the class is one, and IntPtr if it derives from PObject; the latter comes last
// and so wins.
void BindClass(bpType& type, ClassDef* cls, CheckContext& context) {
    type.classDef = cls;
    if (!cls->hierarchyResolved) ResolveClassHierarchy(*cls, context);
    if (cls->isStruct) type.kind = TypeKind::Struct;
    if (cls->derivesFromPObject) type.kind = TypeKind::IntPtr;
}

void BindEnum(bpType& type, EnumDef* enumDef) {
    type.kind = TypeKind::Enum;
    type.enumDef = enumDef;
    // Enum types share one class, so enumDef is what tells two of them apart.
    type.classDef = EnumBaseType.classDef;
}

[[gnu::noinline]] void ReportUnresolved(CheckContext& context, INode* node, const char* name) {
    context.ReportError(node, CheckContext::FormatDiagnostic("can't resolve %s", name));
}

[[gnu::noinline]] bool ReportTemplatedPrimitive(CheckContext& context, INode* node) {
    context.ReportError(node, "type cannot be templated");
    return false;
}

// Classes are searched in all tables before any enum, so a library class hides an enum of the same
// name even when the unit declares that enum.
[[gnu::noinline]] bool ResolvePlainClass(bpType& type, CheckContext& context, INode* node) {
    if (ClassDef* cls = FindClass(context, type.symbol)) {
        BindClass(type, cls, context);
        return true;
    }
    if (EnumDef* e = FindEnum(context, type.symbol)) {
        BindEnum(type, e);
        return true;
    }
    // An IntPtr without a name is the plain pointer type. One with a name is a class that
    // BindClass turned into IntPtr, and must be found by that name again.
    if (type.kind == TypeKind::IntPtr && type.symbol == 0) {
        type.classDef = IntPtrType.classDef;
        return true;
    }
    ReportUnresolved(context, node, GetSymbolName(type.symbol));
    return false;
}

// A template argument naming a struct is one: compared with a struct value it must have the
// struct's kind. Names that find no class (template parameters among them) stay as written.
void MarkStructArguments(bpType& type, CheckContext& context) {
    for (bpType& arg : type.typeArgs) {
        MarkStructArguments(arg, context);
        // An argument that is itself a template use is skipped, as its name alone denotes the
        // generic class. In Map<int,List<P>> the recursion marks P, while List<P> is left as
        // written.
        if (arg.kind != TypeKind::Class || !arg.typeArgs.empty()) continue;
        ClassDef* cls = FindClass(context, arg.symbol);
        if (cls && cls->isStruct) {
            arg.kind = TypeKind::Struct;
            arg.classDef = cls;
        }
    }
}

// Finds or makes the instance for a use such as List<int>, keyed by its text. When a script first
// uses the library's List that way, no instance is found, so one is made from the library's
// generic class and put into the unit's table. The next use takes the same path until the unit's
// lookup finds it.
[[gnu::noinline]] bool ResolveTemplateUse(bpType& type, CheckContext& context, INode* node) {
    MarkStructArguments(type, context);
    const int16_t name = InternSymbol(type.ToString(true));
    ClassDef* generic = FindIn(context.classes, type.symbol);
    bool toBuiltins = false;
    if (!generic) {
        // Reached when the unit has no generic class of this name; an instance already in the
        // library table then settles the use at once.
        if (ClassDef* instance = FindIn(LibraryClassMap(), name)) {
            BindClass(type, instance, context);
            return true;
        }
        generic = FindIn(LibraryClassMap(), type.symbol);
        if (!generic) {
            ReportUnresolved(context, node, type.ToString(true).c_str());
            return false;
        }
        // Instances a script's checks make stay with the script, also those made while checking the
        // functions it makes in library classes: those leave with the script too.
        toBuiltins = context.libraryMode;
    }
    // Arguments are matched to parameters by position, so the counts must agree before anything is
    // cloned.
    if (generic->templateParams.size() != type.typeArgs.size()) {
        context.ReportError(node, "template arguments count mismatch");
        return false;
    }
    ClassDef* instance = FindIn(context.classes, name);
    if (!instance) instance = FindIn(LibraryClassMap(), name);
    if (instance) {
        BindClass(type, instance, context);
        return true;
    }
    // The instance is a bare clone at this point. It still has to be registered and have its
    // hierarchy and fields resolved, in that order.
    std::unique_ptr<ClassDef> made = InstantiateTemplate(*generic, type.typeArgs);
    instance = made.get();
    // Registered before its passes run, so that its own members find it.
    if (toBuiltins) {
        LibraryClassMap().Set(name, instance);
        BuiltinOwnedClasses().push_back(std::move(made));
    } else {
        context.classes.Set(name, instance);
        context.ownedClasses.push_back(std::move(made));
    }
    // The hierarchy and field passes run in mode 0, then the caller's mode returns. Instances made
    // during those passes therefore see mode 0 and skip the Check below; the outer instance is
    // checked here if the mode was 1.
    const uint32_t mode = context.mode;
    context.mode = 0;
    ResolveClassHierarchy(*instance, context);
    DeclareFields(*instance, context);
    context.mode = mode;
    if (mode == 1) instance->Check(context);
    type.classDef = instance;
    if (instance->isStruct) type.kind = TypeKind::Struct;
    return true;
}

[[gnu::noinline]] bool ResolveArray(bpType& type, CheckContext& context, INode* node) {
    if (type.typeArgs.size() != 1) {
        context.ReportError(node, "array requires one type");
        return false;
    }
    // The element must be bound first: InstantiateArrayClass makes no class for an element without
    // a classDef.
    if (!ResolveType(type.typeArgs[0], context, node)) return false;
    InstantiateArrayClass(type.typeArgs[0], context);
    const int16_t name = InternSymbol(type.typeArgs[0].ToString(true) + "[]");
    // Library first, then the unit: the same order as in InstantiateArrayClass, so both settle on
    // the same class.
    ClassDef* cls = FindIn(LibraryClassMap(), name);
    if (!cls) cls = FindIn(context.classes, name);
    if (!cls) {
        context.ReportError(node, "can't build array with type");
        // The problem has been reported, yet the result is true, so a caller going through a list
        // of types carries on. The type's class is not set here.
        return true;
    }
    BindClass(type, cls, context);
    return true;
}

// The class of a Func type, named after its text, made on first use.
[[gnu::noinline]] bool BindFuncClass(bpType& type, CheckContext& context) {
    // The arguments are already resolved by ResolveType, so the text is taken from their final
    // kinds. Func types with equal text share one class.
    const int16_t name = InternSymbol(type.ToString(true));
    if (ClassDef* cls = FindIn(LibraryClassMap(), name)) {
        BindClass(type, cls, context);
        return true;
    }
    auto made = std::make_unique<ClassDef>();
    made->symbol = name;
    // The base must be set before the hierarchy is resolved. Registration then precedes Check, so
    // a use of the same Func type met during the check finds this class instead of making a second
    // one.
    made->baseClass = FindIn(LibraryClassMap(), SymObject);
    ClassDef* cls = made.get();
    ResolveClassHierarchy(*cls, context);
    LibraryClassMap().Set(name, cls);
    BuiltinOwnedClasses().push_back(std::move(made));
    cls->Check(context);
    type.classDef = cls;
    return true;
}

// GetEnumerator() -> Enumerator<T>, the runtime's enumerator of the array's element kind; none
// when no runtime is installed (a compiler without code generation).
void AddArrayGetEnumerator(ClassDef& cls) {
    void* (*factory)(void*) = InstalledValueRuntime().arrayEnumerator;
    if (!factory) return;
    bpType enumerator = bpType::InitWithElement(TypeKind::Class, cls.elementType);
    enumerator.symbol = SymEnumerator;
    auto f = std::make_unique<FunctionDef>(NoSpan);
    f->symbol = SymGetEnumerator;
    f->nativeAddress = reinterpret_cast<uint64_t>(factory);
    f->ownerClass = &cls;
    // The array type is built by hand with its class filled in. The class is not registered yet
    // when this runs, so resolving the type by name would try to make the array class again.
    bpType self = bpType::InitWithElement(TypeKind::Array, cls.elementType);
    self.classDef = &cls;
    f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), self));
    f->returnType = enumerator;
    // The whole signature is written here, array first and enumerator last, because
    // ResolveSignature does not build the type list of a function with a native address.
    f->signature = bpType::InitWith2(TypeKind::FuncPtr, f->params.back()->type, enumerator);
    cls.methods.push_back(std::move(f));
}

} // namespace

// Works in place: binds the class or enum, and may change the kind. False means a problem was
// reported at the given node. Since names are looked up in the context's tables first, resolving
// the same type under another context can bind it differently.
bool ResolveType(bpType& type, CheckContext& context, INode* node) {
    switch (type.kind) {
    case TypeKind::Void:
        return true;
    case TypeKind::Enum:
        if (type.symbol == 0) {
            type.classDef = EnumBaseType.classDef;
            return true;
        }
        if (EnumDef* e = FindEnum(context, type.symbol)) {
            BindEnum(type, e);
            return true;
        }
        ReportUnresolved(context, node, GetSymbolName(type.symbol));
        return false;
    case TypeKind::Class:
    case TypeKind::Struct:
    case TypeKind::TypeValue:
    // BindClass turns types of PObject classes into IntPtr, so a type resolved a second time
    // arrives here with that kind and still needs the lookup by name.
    case TypeKind::IntPtr:
        return type.typeArgs.empty() ? ResolvePlainClass(type, context, node)
                                     : ResolveTemplateUse(type, context, node);
    case TypeKind::Array:
        return ResolveArray(type, context, node);
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func:
        // Arguments go first, as a Func type's class is named after their text. The first failure
        // stops the loop and leaves the type itself unbound.
        for (bpType& arg : type.typeArgs)
            if (!ResolveType(arg, context, node)) return false;
        if (type.kind == TypeKind::Func) return BindFuncClass(type, context);
        // Function pointers have no class of their own and use that of IntPtr, which
        // IsResolvedAlike takes as the sign that they were resolved.
        type.classDef = IntPtrType.classDef;
        return true;
    default:
        if (!type.typeArgs.empty()) return ReportTemplatedPrimitive(context, node);
        // A primitive without an entry in the map is valid too; it just gets no class from here.
        if (ClassDef** cls = PrimitiveClassMap().Find(static_cast<uint8_t>(type.kind)))
            BindClass(type, *cls, context);
        return true;
    }
}

// Tells whether ResolveType would leave this type as it is in whatever context it runs, so that
// the call can be spared. The conditions mirror that function's branches and must change along
// with them.
bool IsResolvedAlike(const bpType& type) {
    switch (type.kind) {
    case TypeKind::Void:
        return true;
    case TypeKind::Enum:
    case TypeKind::Class:
    case TypeKind::Struct:
    case TypeKind::TypeValue:
    case TypeKind::IntPtr:
    case TypeKind::Array:
    case TypeKind::Func:
        return false; // named declarations, found in the unit's tables first
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
        // The arguments need their own look: a pointer to a function of primitives can pass, but
        // one that takes a class fails, since that class's name depends on the unit.
        if (type.classDef != IntPtrType.classDef) return false;
        for (const bpType& arg : type.typeArgs)
            if (!IsResolvedAlike(arg)) return false;
        return true;
    default: {
        if (!type.typeArgs.empty()) return false;
        ClassDef* const* cls = PrimitiveClassMap().Find(static_cast<uint8_t>(type.kind));
        // Without a map entry ResolveType changes nothing. With one, the class must already be
        // bound, and BindClass must have nothing left to do: no hierarchy to resolve and no kind
        // to change.
        return !cls || (type.classDef == *cls && (*cls)->hierarchyResolved && !(*cls)->isStruct &&
                        !(*cls)->derivesFromPObject);
    }
    }
}

// Named without "ref ", as the lookup of array types names it: "ref int" elements share int[].
void InstantiateArrayClass(const bpType& element, CheckContext& context) {
    const int16_t name = InternSymbol(element.ToString(true) + "[]");
    ClassDef* existing = FindIn(LibraryClassMap(), name);
    if (!existing) existing = FindIn(context.classes, name);
    if (existing) {
        ResolveType(existing->elementType, context, existing);
        return;
    }
    // Nothing is made or reported for an unbound element. ResolveArray notices that the class is
    // missing and reports it.
    if (!element.classDef) return;
    auto made = std::make_unique<ClassDef>();
    ClassDef* cls = made.get();
    cls->symbol = name;
    cls->noSource = 1;
    cls->isArrayClass = 1;
    cls->elementType = element;
    // Matches the name, which leaves "ref" out: whichever of int and ref int comes first, the
    // shared class has the element type int.
    cls->elementType.isRef = 0;
    cls->constructors = std::make_unique<OverloadNode>(new FunctionDef(cls, RoleConstructor));
    cls->destructor = std::make_unique<FunctionDef>(cls, RoleDestructor);
    // Every array class derives from the library's Array, which brings the object members.
    if (ClassDef* array = FindIn(LibraryClassMap(), InternSymbol("Array"))) cls->baseClass = array;
    AddArrayGetEnumerator(*cls);
    // Classes and structs may belong to the script, so their arrays stay in the unit's table and
    // are owned by the context. An int[] goes to the library table and is shared by later units.
    // In library mode everything goes there.
    const bool counted = element.kind == TypeKind::Class || element.kind == TypeKind::Struct;
    if (!counted || context.libraryMode) {
        LibraryClassMap().Set(name, cls);
        BuiltinOwnedClasses().push_back(std::move(made));
    } else {
        context.classes.Set(name, cls);
        context.ownedClasses.push_back(std::move(made));
    }
    // Runs last, when the base class is set and the name is registered, so that a lookup of this
    // array type finds the class.
    ResolveClassHierarchy(*cls, context);
}

bpType RefCopy(const bpType& type) {
    bpType copy = type;
    copy.isRef = 1;
    return copy;
}

// Clones the generic class with the arguments put in place of its parameters; resolves and
// registers nothing. The caller must pass as many arguments as there are parameters.
std::unique_ptr<ClassDef> InstantiateTemplate(const ClassDef& generic, const TypeList& arguments) {
    const SymbolList& params = generic.templateParams;
    auto instance = std::make_unique<ClassDef>(generic.span);
    std::string name = GetSymbolName(generic.symbol);
    name += "<";
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The commas go between arguments, so Map with int and string is named Map<int,string>.
        if (i) name += ",";
        name += arguments[i].ToString(false);
    }
    instance->symbol = InternSymbol(name + ">");
    // A plain pointer back to the generic class, which must outlive the instance. The cast drops
    // const, but nothing is written through it here.
    instance->templateOrigin = const_cast<ClassDef*>(&generic);
    // The arguments are recorded, but templateParams stays empty. That is what makes the instance
    // count as an ordinary class: DeclareFields passes over classes that have template parameters.
    instance->templateArgs = arguments;
    instance->isStruct = generic.isStruct;
    instance->isInterface = generic.isInterface;
    instance->isSealed = generic.isSealed;
    instance->noSource = generic.noSource;
    instance->derivesFromPObject = generic.derivesFromPObject;
    instance->hasDestructorSlot = generic.hasDestructorSlot;
    // With T as int, a base B<T> becomes B<int>. It is still just a written type until the
    // hierarchy pass resolves it.
    for (const bpType& base : generic.bases)
        instance->bases.push_back(base.SubstituteTemplateArgs(params, arguments));
    instance->memberVariables = CloneList(generic.memberVariables, params, arguments);
    instance->fields = CloneList(generic.fields, params, arguments);
    instance->interfaceMethods = CloneList(generic.interfaceMethods, params, arguments);
    instance->interfaceProperties = CloneList(generic.interfaceProperties, params, arguments);
    instance->methods = CloneList(generic.methods, params, arguments);
    for (auto& method : instance->methods)
        method->ownerClass = instance.get();
    instance->constructors = CloneChild(generic.constructors, params, arguments);
    instance->destructor = CloneChild(generic.destructor, params, arguments);
    for (FunctionDef* f :
         instance->constructors ? instance->constructors->functions : std::vector<FunctionDef*>{})
        f->ownerClass = instance.get();
    if (instance->destructor) instance->destructor->ownerClass = instance.get();
    return instance;
}

// Hands ownership of the classes that have source, other than array classes, to the caller. The
// library table is not touched and still points at them, so they must be kept alive as long as it
// may be searched.
std::vector<std::unique_ptr<ClassDef>> TakeBuiltinClassesWithCode() {
    auto& owned = BuiltinOwnedClasses();
    std::vector<std::unique_ptr<ClassDef>> taken;
    for (auto& cls : owned)
        if (cls && !cls->noSource && !cls->isArrayClass) taken.push_back(std::move(cls));
    // Moving a class out leaves a null entry behind. These are removed after the loop, since
    // erasing inside it would invalidate the iteration.
    owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
    return taken;
}
