/*
 * Builds the script language's built-in classes and enters them in the class maps, giving most
 * operators as MIR opcodes or small intrinsic codes instead of calls. Row helpers produce operator
 * tables, KindClass turns a table into a published class, and object, pobject and Array are
 * assembled by hand. RegisterOrvexLibrary drives it all once in a fixed order: imports and the
 * value runtime, then object, which Array needs as its base, then the kinds, then the passes that
 * look up those classes. One CheckContext in library mode is shared by the registrations that take
 * a context.
 */
#include "script/orvex/runtime/OrvexLibrary.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "script/orvex/check/OrvexChecks.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/jit/Mir.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/ArrayEnumerators.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/DebugClass.h"
#include "script/orvex/runtime/EnumerationClasses.h"
#include "script/orvex/runtime/FrameCleanup.h"
#include "script/orvex/runtime/HashCodes.h"
#include "script/orvex/runtime/MathNatives.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"
#include "script/orvex/runtime/StringArrayNatives.h"
#include "script/orvex/runtime/StringNatives.h"
#include "script/orvex/runtime/TextForms.h"
#include "script/orvex/runtime/ValueBoxes.h"

namespace {

using K = TypeKind;

// Conversions: a constructor of the kind from one value.
struct Conversion {
    // The type of the constructor's single parameter; the kind being built is given to KindClass.
    K from;
    // The inline operation that does the conversion: {K::Float, MIR_F2I} in the int table makes
    // int(float).
    uint64_t code;
};

// Each code serves two rows. For int, MIR_ADDS gives Add, which returns an int, and AddAssign,
// which returns nothing and carries the trailing true, as Inc and Dec do below.
std::vector<NativeRow> Arithmetic(K k, uint64_t add, uint64_t sub, uint64_t mul, uint64_t div, uint64_t mod) {
    return {{"Add", add, k, {k}},
            {"Sub", sub, k, {k}},
            {"Mul", mul, k, {k}},
            {"Div", div, k, {k}},
            {"Mod", mod, k, {k}},
            {"AddAssign", add, K::Void, {k}, true},
            {"SubAssign", sub, K::Void, {k}, true},
            {"MulAssign", mul, K::Void, {k}, true},
            {"DivAssign", div, K::Void, {k}, true},
            {"ModAssign", mod, K::Void, {k}, true}};
}

// Le is less than and Ge greater than; Leq and Geq the inclusive forms.
std::vector<NativeRow> Comparisons(K k, uint64_t gt, uint64_t lt, uint64_t ge, uint64_t le, uint64_t eq,
                                   uint64_t ne) {
    // The strict operations land under the shorter names: with MIR_GTS as gt, Ge of 3 and 3 is
    // false while Geq is true. The six codes have one integer type, so swapped arguments would
    // still compile; callers must keep the order gt, lt, ge, le, eq, ne.
    return {{"Ge", gt, K::Bool, {k}},  {"Le", lt, K::Bool, {k}}, {"Geq", ge, K::Bool, {k}},
            {"Leq", le, K::Bool, {k}}, {"Eq", eq, K::Bool, {k}}, {"Neq", ne, K::Bool, {k}}};
}

// The signed MIR right shifts passed for shr copy the sign bit, so -8 shifted right by 1 gives -4.
std::vector<NativeRow> Bitwise(K k, uint64_t bor, uint64_t band, uint64_t shl, uint64_t shr, uint64_t xr) {
    return {{"Bor", bor, k, {k}},
            {"Band", band, k, {k}},
            {"Shl", shl, k, {k}},
            {"Shr", shr, k, {k}},
            {"Xor", xr, k, {k}},
            {"BorAssign", bor, K::Void, {k}, true},
            {"BandAssign", band, K::Void, {k}, true},
            {"ShlAssign", shl, K::Void, {k}, true},
            {"ShrAssign", shr, K::Void, {k}, true},
            {"XorAssign", xr, K::Void, {k}, true}};
}

// The first list is taken by value and grows in argument order, so a temporary table is extended
// and moved out while the other lists are copied from.
template <class... Lists> std::vector<NativeRow> Join(std::vector<NativeRow> first, const Lists&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

// Publishing comes last because it resolves the natives the class holds at that moment; a member
// added afterwards would miss that. The addMembers callback is for members that neither the rows
// nor the one-parameter conversions can express.
ClassDef* KindClass(K kind, const char* name, const std::vector<NativeRow>& rows,
                    const std::vector<Conversion>& conversions, CheckContext& context,
                    void (*addMembers)(ClassDef&) = nullptr) {
    ClassDef* cls = NewLibraryClass(name);
    AddNativeMethods(*cls, kind, rows);
    if (addMembers) addMembers(*cls);
    for (const Conversion& c : conversions)
        AddNativeConstructor(*cls, c.code, bpType(kind), {bpType(c.from)});
    AddTextForms(*cls, kind);
    PublishKindClass(*cls, kind, context);
    return cls;
}

// Makes a two-operand method whose receiver and argument both have the owner's class type. Just
// the receiver can be by reference, which Assign needs in order to replace the variable and not a
// copy of its pointer.
std::unique_ptr<FunctionDef> ObjectMethod(const char* name, bool receiverByRef, uint64_t code,
                                          const bpType& result, int16_t owner = SymObject) {
    auto f = std::make_unique<FunctionDef>(NoSpan);
    f->symbol = InternSymbol(name);
    f->nativeAddress = code;
    f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), bpType(K::Class, receiverByRef, owner)));
    f->params.push_back(std::make_unique<bpParam>(InternSymbol("b"), bpType(K::Class, false, owner)));
    f->returnType = result;
    return f;
}

// Natives of the class's methods are called through their function-pointer signatures.
void SignNativeMethods(ClassDef& cls) {
    for (auto& f : cls.methods) {
        // Assign on object has the code 0 and is skipped here, so it gets neither owner nor
        // signature from this function.
        if (!f->nativeAddress) continue;
        f->ownerClass = &cls;
        // The signature lists the parameters, receiver included, and then the result: Eq on object
        // becomes (object, object, bool).
        f->signature = bpType(K::FuncPtr);
        for (const auto& param : f->params)
            f->signature.typeArgs.push_back(param->type);
        f->signature.typeArgs.push_back(f->returnType);
    }
}

// The property is declared as int, so the count is narrowed to 32 bits.
int32_t ObjectRefcount(const void* object) {
    return static_cast<int32_t>(StrongReferenceCount(object));
}

// The value of the enumeration's member of that name, -1 when none has it.
int32_t EnumIndex(const ScriptString* name, const EnumDef* enumeration) {
    // The member's value is returned, not its position: with A = 4 and B = 7, the name "B" gives
    // 7. The comparison is exact, and the first match wins.
    for (const EnumDef::Value& value : enumeration->values)
        if (value.name == name->View()) return value.value;
    return -1;
}

void AddEnumIndex(ClassDef& enumClass) {
    AddNativeMethod(enumClass, "Index", NativeCode(&EnumIndex), nullptr, bpType(K::Enum),
                    {bpType(K::String)});
    // The declared parameter list holds just the string, while EnumIndex also takes the
    // enumeration's definition; this flag marks that difference. It must be set right after the
    // method is added, since back() picks the newest one.
    enumClass.methods.back()->takesEnumeration = 1;
}

// char(): the code 0, made inline like the conversions.
void AddCharZero(ClassDef& charClass) {
    // A Conversion needs a source kind, so a constructor without parameters has to be added
    // through KindClass's callback.
    AddNativeConstructor(charClass, 1001, bpType(K::Char), {});
}

// Reference identity compares the pointers inline.
void RegisterObject(CheckContext& context) {
    ClassDef* object = NewLibraryClass("object");
    // ObjectMethod names its parameter types by SymObject, so the class must carry that same
    // symbol.
    object->symbol = SymObject;
    object->methods.push_back(ObjectMethod("Assign", true, 0, VoidType));
    object->methods.push_back(ObjectMethod("Eq", false, MIR_EQ, BoolType));
    object->methods.push_back(ObjectMethod("Neq", false, MIR_NE, BoolType));
    // Signing covers the methods present now, which are the three above; the text form and
    // Refcount are added afterwards through their own helpers.
    SignNativeMethods(*object);
    AddObjectTextForm(*object);
    AddNativeProperty(*object, "Refcount", K::Int, NativeAddress(&ObjectRefcount));
    LibraryClassMap().Set(SymObject, object);
    ResolveClassHierarchy(*object, context);
}

// The base of the native-pointer classes (the physics library's objects): their values compare
// by address, null included.
void RegisterPObject(CheckContext& context) {
    // Follows the same steps as object, but declares no Assign, text form or Refcount. SymPObject
    // is passed as owner so that both operands have this class's type and not object's.
    ClassDef* pobject = NewLibraryClass("pobject");
    pobject->symbol = SymPObject;
    pobject->methods.push_back(ObjectMethod("Eq", false, MIR_EQ, BoolType, SymPObject));
    pobject->methods.push_back(ObjectMethod("Neq", false, MIR_NE, BoolType, SymPObject));
    SignNativeMethods(*pobject);
    LibraryClassMap().Set(SymPObject, pobject);
    ResolveClassHierarchy(*pobject, context);
}

// The base of every array class.
void RegisterArray(CheckContext& context) {
    ClassDef* array = NewLibraryClass("Array");
    // The lookup result is dereferenced at once, so RegisterObject must have run before this.
    array->baseClass = *LibraryClassMap().Find(SymObject);
    array->constructors = std::make_unique<OverloadNode>(new FunctionDef(array, RoleConstructor));
    AddArrayNatives(*array);
    AddHashCodeNatives(*array);
    LibraryClassMap().Set(array->symbol, array);
    ResolveClassHierarchy(*array, context);
}

void RegisterKinds(CheckContext& context) {
    // The MIR opcodes ending in S work on 32 bits, which is the width of int; the long table uses
    // their 64-bit counterparts. Float and double sources are truncated toward zero, so int(-2.7)
    // is -2.
    KindClass(K::Int, "int",
              Join(Arithmetic(K::Int, MIR_ADDS, MIR_SUBS, MIR_MULS, MIR_DIVS, MIR_MODS),
                   Comparisons(K::Int, MIR_GTS, MIR_LTS, MIR_GES, MIR_LES, MIR_EQS, MIR_NES),
                   Bitwise(K::Int, MIR_ORS, MIR_ANDS, MIR_LSHS, MIR_RSHS, MIR_XORS),
                   std::vector<NativeRow>{{"Bnot", 1002, K::Int, {}},
                                          {"Neg", MIR_NEGS, K::Int, {}},
                                          {"Inc", 1003, K::Void, {}, true},
                                          {"Dec", 1004, K::Void, {}, true}}),
              {{K::Float, MIR_F2I}, {K::Double, MIR_D2I}, {K::Long, 1001}}, context);
    // MIR_EXT32 copies the sign of the 32-bit value into the upper half, so an int of -1 stays -1
    // as a long instead of depending on what the upper bits held.
    KindClass(K::Long, "long",
              Join(Arithmetic(K::Long, MIR_ADD, MIR_SUB, MIR_MUL, MIR_DIV, MIR_MOD),
                   Comparisons(K::Long, MIR_GT, MIR_LT, MIR_GE, MIR_LE, MIR_EQ, MIR_NE),
                   Bitwise(K::Long, MIR_OR, MIR_AND, MIR_LSH, MIR_RSH, MIR_XOR),
                   std::vector<NativeRow>{{"Neg", MIR_NEG, K::Long, {}},
                                          {"Inc", 1008, K::Void, {}, true},
                                          {"Dec", 1009, K::Void, {}, true}}),
              {{K::Float, MIR_F2I}, {K::Double, MIR_D2I}, {K::Int, MIR_EXT32}}, context);
    // MIR has no floating-point remainder instruction, so Mod takes the intrinsic code 1010 here
    // and 1011 for double. An int beyond 24 bits may be rounded on conversion: 16777217 becomes
    // 16777216.
    KindClass(K::Float, "float",
              Join(Arithmetic(K::Float, MIR_FADD, MIR_FSUB, MIR_FMUL, MIR_FDIV, 1010),
                   Comparisons(K::Float, MIR_FGT, MIR_FLT, MIR_FGE, MIR_FLE, MIR_FEQ, MIR_FNE),
                   std::vector<NativeRow>{{"Neg", MIR_FNEG, K::Float, {}}}),
              {{K::Int, MIR_I2F}, {K::Double, MIR_D2F}}, context);
    KindClass(K::Double, "double",
              Join(Arithmetic(K::Double, MIR_DADD, MIR_DSUB, MIR_DMUL, MIR_DDIV, 1011),
                   Comparisons(K::Double, MIR_DGT, MIR_DLT, MIR_DGE, MIR_DLE, MIR_DEQ, MIR_DNE),
                   std::vector<NativeRow>{{"Neg", MIR_DNEG, K::Double, {}}}),
              // double(d) is d itself: the library's Sum and Average convert every element so.
              {{K::Int, MIR_I2D}, {K::Float, MIR_F2D}, {K::Double, MIR_DMOV}}, context);
    // Eq, Neq and Xor use plain 64-bit operations on the stored values, which is right as long as
    // a bool is held as exactly 0 or 1; two true values stored as 1 and 2 would compare unequal.
    KindClass(K::Bool, "bool",
              {{"And", 1005, K::Bool, {K::Bool}},
               {"Or", 1006, K::Bool, {K::Bool}},
               {"Not", 1007, K::Bool, {}},
               {"Xor", MIR_XOR, K::Bool, {K::Bool}},
               {"Eq", MIR_EQ, K::Bool, {K::Bool}},
               {"Neq", MIR_NE, K::Bool, {K::Bool}}},
              {}, context);
    // Add and Sub return a char and not an int: 'a' plus the char of code 1 is 'b'. The operands
    // are handled as 32-bit values, like int.
    KindClass(K::Char, "char",
              Join(std::vector<NativeRow>{{"Add", MIR_ADDS, K::Char, {K::Char}},
                                          {"Sub", MIR_SUBS, K::Char, {K::Char}}},
                   Comparisons(K::Char, MIR_GTS, MIR_LTS, MIR_GES, MIR_LES, MIR_EQS, MIR_NES)),
              {{K::Int, MIR_EXT32}}, context, &AddCharZero);
    // The byte's comparisons stay the checker's own; the classes bring the text forms. Addresses
    // compare as 64-bit values, enumerations as 32-bit values (and find a member by name).
    KindClass(K::Byte, "byte", {}, {}, context);
    KindClass(K::IntPtr, "IntPtr",
              {{"Eq", MIR_EQ, K::Bool, {K::IntPtr}}, {"Neq", MIR_NE, K::Bool, {K::IntPtr}}}, {}, context);
    KindClass(K::Enum, "enum", {{"Eq", MIR_EQS, K::Bool, {K::Enum}}, {"Neq", MIR_NES, K::Bool, {K::Enum}}},
              {}, context, &AddEnumIndex);
}

// The shared constant types point at their kind's class, so that literals have members.
void ResolveSharedTypes() {
    // The classes are found by kind, so the string class and the kind classes must be registered
    // first. A kind without an entry keeps its type unchanged.
    for (bpType* type : {&BoolType, &IntType, &CharType, &FloatType, &DoubleType, &LongType, &StringType,
                         &ByteType, &EnumBaseType, &IntPtrType})
        if (ClassDef** cls = PrimitiveClassMap().Find(static_cast<uint8_t>(type->kind)))
            type->classDef = *cls;
}

// Built-in value kinds and function pointers of them: their resolution binds classes only.
bool OfValueKinds(const bpType& type) {
    switch (type.kind) {
    case K::FuncPtr:
    case K::MemFuncPtr:
        // One unsuitable parameter or result rules out the whole signature: (int, int, bool)
        // passes, (object, object, bool) does not. An empty list passes.
        return std::all_of(type.typeArgs.begin(), type.typeArgs.end(), OfValueKinds);
    case K::Enum:
    case K::Class:
    case K::Struct:
    case K::TypeValue:
    case K::IntPtr:
    case K::Array:
    case K::Func:
        return false;
    default:
        // A kind that carries type arguments is not a plain value, even when the kind itself is
        // not listed above.
        return type.typeArgs.empty();
    }
}

// The natives were resolved as their classes were published, before the later kinds and the
// shared types: a signature of value kinds is bound again now that they all are, so that each
// use can read it as it is rather than bind a copy of its own.
void BindValueSignatures(CheckContext& context) {
    // The same step serves both maps; it ignores the key and looks just at the class.
    const auto bind = [&](auto, ClassDef* cls) {
        for (auto& f : cls->methods) {
            if (!f || !f->nativeAddress || !OfValueKinds(f->signature)) continue;
            // Resolution works on a copy, so a failed or incomplete binding leaves the existing
            // signature as it was.
            bpType bound = f->signature;
            if (ResolveType(bound, context, f.get()) && IsResolvedAlike(bound)) f->signature = std::move(bound);
        }
    };
    PrimitiveClassMap().ForEach(bind);
    LibraryClassMap().ForEach(bind);
}

} // namespace

void RegisterOrvexLibrary() {
    // The initializer of a local static runs once, and other threads wait for it to finish.
    // Nothing called inside may call RegisterOrvexLibrary again, because re-entering the
    // initialization is undefined behaviour.
    static const bool registered = [] {
        RegisterPrimitiveTypeNames();
        InstallOrvexChecks();
        RegisterFailureImports();
        RegisterObjectImports();
        RegisterArrayImports();
        RegisterStringImports();
        RegisterFrameCleanupImports();
        RegisterBoxImports();
        // The string library supplies the starting table; the box classes and the array enumerator
        // are filled in before it is installed.
        ValueRuntime values = StringValueRuntime();
        values.boxClassTable = BoxClassTable();
        values.arrayEnumerator = &ArrayGetEnumerator;
        InstallValueRuntime(values);
        CheckContext context;
        // Set before the first registration, so that each class below is resolved under the same
        // mode.
        context.libraryMode = 1;
        RegisterObject(context);
        RegisterPObject(context);
        RegisterArray(context);
        RegisterStringClass(context);
        RegisterKinds(context);
        RegisterMathClass(context);
        RegisterDebugClass(context);
        // This runs after the kinds are published and before signatures are bound again, because
        // that second binding is meant to see the shared types with their classes.
        ResolveSharedTypes();
        BindValueSignatures(context);
        RegisterEnumerationClasses();
        RegisterStringArrayClasses(context);
        DeclareRangeCheckFailure();
        DeclareFreeFunctions(context);
        DeclareSuspendingCalls();
        return true;
    }();
    static_cast<void>(registered);
}
