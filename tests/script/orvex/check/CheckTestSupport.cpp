// The built-in library of the check tests and the declared units.
#include "tests/script/orvex/check/CheckTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script/orvex/check/OrvexChecks.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/resolve/Signatures.h"

namespace {

// The library lives as long as the program; the maps that name its classes are emptied at exit.
std::vector<ClassDef*>* const LibraryClasses = new std::vector<ClassDef*>;
// Owns the entries, while GlobalSymbolMap gets the same raw pointers, so an entry removed here
// must leave the map too.
std::vector<BuiltinGlobal*>* const LibraryGlobals = new std::vector<BuiltinGlobal*>;

// One row of a library class: KindClass turns it into a FunctionDef without a body. Two rows with
// the same name, as int's ToString, declare overloads.
struct Method {
    const char* name;
    std::vector<TypeKind> params; // after the receiver
    TypeKind result;
    // Makes the "this" parameter a reference, as int's Inc needs: a call of it then demands a
    // receiver that can be made a reference.
    bool refReceiver = false;
};

// A class of a primitive kind whose methods take the value as receiver; the class "Array"
// serves every array class.
ClassDef* KindClass(TypeKind kind, const char* name, const std::vector<Method>& methods,
                    CheckContext& context) {
    auto* cls = new ClassDef();
    LibraryClasses->push_back(cls);
    // "int" becomes the symbol "__int", whereas "Array" stays bare because it is also the key
    // under which the class is looked up.
    cls->symbol = InternSymbol(kind == TypeKind::Array ? std::string(name) : std::string("__") + name);
    cls->noSource = 1;
    for (const Method& m : methods) {
        auto f = std::make_unique<FunctionDef>(NoSpan);
        f->symbol = InternSymbol(m.name);
        // The receiver is an explicit first parameter, so the written arguments start at
        // params[1]: int's Add has the parameters this and p0.
        f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), bpType(kind, m.refReceiver)));
        for (size_t i = 0; i < m.params.size(); ++i)
            f->params.push_back(
                std::make_unique<bpParam>(InternSymbol("p" + std::to_string(i)), bpType(m.params[i])));
        f->returnType = bpType(m.result);
        cls->methods.push_back(std::move(f));
    }
    // Array classes are found by name and primitive ones by their kind, so a class put in the
    // wrong map would not be found.
    if (kind == TypeKind::Array)
        LibraryClassMap().Set(InternSymbol(name), cls);
    else
        PrimitiveClassMap().Set(static_cast<uint8_t>(kind), cls);
    ResolveClassHierarchy(*cls, context);
    return cls;
}

// A native global function returning void; a suspending one takes the calling state machine
// first.
void RegisterGlobal(const char* name, const std::vector<TypeKind>& params, bool suspending) {
    // The signature is a flat list, parameters first and result last: Delay becomes object, int,
    // void, and GetTime just void.
    auto* type = new bpType(TypeKind::FuncPtr);
    if (suspending) type->typeArgs.emplace_back(TypeKind::Class, false, SymObject);
    for (TypeKind p : params)
        type->typeArgs.emplace_back(p);
    type->typeArgs.push_back(VoidType);
    // The last value marks the global as suspending. It has to agree with the extra object
    // parameter above, since a call is then given a null first argument.
    LibraryGlobals->push_back(new BuiltinGlobal{type, nullptr, uint8_t(suspending ? 1 : 0)});
    GlobalSymbolMap().Set(InternSymbol(name), LibraryGlobals->back());
}

void RegisterLibrary() {
    // The maps are shared by the whole process, while a CheckedUnit is built many times. A static
    // local runs its initializer once, so later units reuse the same classes instead of
    // registering them again.
    static const bool registered = [] {
        RegisterPrimitiveTypeNames();
        InstallOrvexChecks();
        CheckContext context;
        context.libraryMode = 1;
        // object is registered and resolved ahead of the other classes, so it is already there
        // when they are resolved.
        auto* object = new ClassDef();
        LibraryClasses->push_back(object);
        object->symbol = SymObject;
        // The runtime's reference assignment, which every class inherits.
        auto assign = std::make_unique<FunctionDef>(NoSpan);
        assign->symbol = InternSymbol("Assign");
        assign->params.push_back(
            std::make_unique<bpParam>(int16_t(SymThis), bpType(TypeKind::Class, true, SymObject)));
        assign->params.push_back(
            std::make_unique<bpParam>(InternSymbol("b"), bpType(TypeKind::Class, false, SymObject)));
        assign->returnType = VoidType;
        object->methods.push_back(std::move(assign));
        LibraryClassMap().Set(SymObject, object);
        ResolveClassHierarchy(*object, context);
        using K = TypeKind;
        KindClass(K::Int, "int",
                  {{"Add", {K::Int}, K::Int},
                   {"Eq", {K::Int}, K::Bool},
                   {"ToString", {}, K::String},
                   {"ToString", {K::String}, K::String},
                   {"Inc", {}, K::Void, true}},
                  context);
        KindClass(K::Float, "float", {{"Add", {K::Float}, K::Float}, {"ToString", {}, K::String}}, context);
        KindClass(K::Bool, "bool", {{"Not", {}, K::Bool}}, context);
        // The parameter is an array kind without an element type, because this one class stands
        // for arrays of whatever element.
        KindClass(K::Array, "Array", {{"Assign", {K::Array}, K::Void}}, context);
        KindClass(K::String, "string", {{"Add", {K::String}, K::String}, {"Assign", {K::String}, K::Void}},
                  context);
        // wstring has no fields or methods here; it is a bare struct that types can be bound to.
        auto* wide = new ClassDef();
        LibraryClasses->push_back(wide);
        wide->symbol = SymWString;
        wide->noSource = 1;
        wide->isStruct = 1;
        LibraryClassMap().Set(SymWString, wide);
        ResolveClassHierarchy(*wide, context);
        RegisterGlobal("Delay", {TypeKind::Int}, true);
        RegisterGlobal("NextFrame", {}, true);
        RegisterGlobal("GetTime", {}, false);
        return true;
    }();
    static_cast<void>(registered);
}

} // namespace

// A file that can't be opened yields an empty string, not an error, so a misspelt name shows up
// later as a unit without classes.
std::string ReadOrvexFixture(const char* name) {
    std::ifstream file(std::string(QEL_TEST_DATA) + "/orvex/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The order matters: parsing and the declaration passes rely on the registered library, and the
// passes work on what the parse produced.
CheckedUnit::CheckedUnit(const std::string& source) {
    RegisterLibrary();
    result = ParseSource(source, context);
    // Tested before the passes run, so it covers the parse alone. What the passes report stays in
    // the list for the test to read.
    EXPECT_TRUE(context.diagnostics.empty()) << source;
    RunDeclarationPasses(result.classes, result.enums, result.extensions, context);
    context.mode = 1;
}

CheckedUnit::~CheckedUnit() = default;

// Null entries are skipped and the results dropped: tests read the outcome from
// context.diagnostics.
void CheckedUnit::CheckAll() {
    for (auto& cls : result.classes)
        if (cls) cls->Check(context);
}

// The text ends in a space so that a test can put its own source right behind it.
const char* const CoroutineBases =
    "class Enumerator<T> { virtual bool MoveNext() { return false; } virtual void Reset() { } "
    "virtual T Current { get; set; } } "
    "class Enumerable<T> { virtual Enumerator<T> GetEnumerator() { return null; } } "
    "class Coroutine<T> { T Current; virtual bool Resume() { return false; } } "
    "class CoroutineVoid { virtual bool Resume() { return false; } } ";

// Throws on an unknown name, so a typo in a test fails with that name instead of dereferencing
// null.
ClassDef& CheckedUnit::Class(const char* name) {
    ClassDef** cls = context.classes.Find(InternSymbol(name));
    if (!cls) throw std::runtime_error(std::string("no class ") + name);
    return **cls;
}

std::vector<std::string> CheckedUnit::Errors() const {
    std::vector<std::string> errors;
    for (const Diagnostic& d : context.diagnostics)
        errors.push_back(d.text + " @" + std::to_string(d.firstToken) + "-" + std::to_string(d.lastToken));
    return errors;
}

// Token texts are joined without spaces, so "int x" reads "intx". The last token is included, and
// a span starting below zero gives an empty string.
std::string CheckedUnit::Tokens(const INode* node) const {
    std::string text;
    for (int32_t i = node->span.first; i >= 0 && i <= node->span.last; ++i)
        text += (*result.tokens)[i].text;
    return text;
}

// Both lookups that can throw for an unknown name run in the initializer list, before anything is
// pushed, so a failure leaves the context's stacks as they were.
MethodScope::MethodScope(CheckedUnit& unit, const char* className, const char* method)
    : unit(unit), function(MethodOf(unit.Class(className), method)) {
    CheckContext& context = unit.context;
    context.classStack.push_back(&unit.Class(className));
    context.constructStack.push_back(&function);
    context.EnterScope(true);
    // Parameters take the indices from 0 in declaration order, the receiver included.
    int32_t index = 0;
    for (auto& param : function.params)
        context.DeclareLocal(param.get(), &param->type, index++, param->symbol);
}

// Undoes the constructor's steps in reverse. The unit must therefore outlive the scope.
MethodScope::~MethodScope() {
    unit.context.LeaveScope();
    unit.context.constructStack.pop_back();
    unit.context.classStack.pop_back();
}

// The context gets a pointer to the type, so the scope keeps its own copy. Each copy is allocated
// separately, which keeps its address valid when the vector grows. Indices start at 16, clear of
// the parameters of a method with up to 16 of them.
void MethodScope::DeclareLocal(const char* name, const bpType& type) {
    localTypes.push_back(std::make_unique<bpType>(type));
    unit.context.DeclareLocal(nullptr, localTypes.back().get(), nextLocal++, InternSymbol(name));
}

// The cast requires a method whose body is a block; an index past its end throws.
INode& MethodScope::Statement(size_t index) {
    return *static_cast<BlockNode&>(*function.body).statements.at(index);
}

bool MethodScope::Check(size_t index, const bpType* expected) {
    // The expected type is pushed for this one check and popped whether it succeeds or not, so the
    // next statement starts without it.
    if (expected) unit.context.PushExpectedType(expected);
    const bool checked = Statement(index).Check(unit.context);
    if (expected) unit.context.PopExpectedType();
    return checked;
}

// Returns the first method of that name: of several overloads, the one declared first.
FunctionDef& MethodOf(ClassDef& cls, const char* name) {
    for (auto& m : cls.methods)
        if (NameOf(m->symbol) == name) return *m;
    throw std::runtime_error(std::string("no method ") + name);
}

std::string NameOf(int16_t symbol) {
    return GetSymbolName(symbol);
}

// Binds the class directly, so the type is usable without a resolution.
bpType ClassTypeOf(ClassDef& cls) {
    bpType type(TypeKind::Class, false, cls.symbol);
    type.classDef = &cls;
    return type;
}
