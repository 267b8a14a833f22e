// The declared units of the pass tests.
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/resolve/Signatures.h"

// The static is initialised by the first call only, so every unit shares one definition and tests
// can compare base classes by address. The class is entered in the library map before its
// hierarchy is resolved.
ClassDef& ObjectClass() {
    static ClassDef* object = [] {
        RegisterPrimitiveTypeNames();
        auto* cls = new ClassDef();
        cls->symbol = SymObject;
        LibraryClassMap().Set(SymObject, cls);
        CheckContext context;
        ResolveClassHierarchy(*cls, context);
        return cls;
    }();
    return *object;
}

DeclaredUnit::DeclaredUnit(const std::string& source) {
    // Has to come first, because the passes give classes without a written base this class as
    // their base.
    ObjectClass();
    result = ParseSource(source, context);
    // Source that doesn't parse fails the test at once. Messages of the passes below stay in the
    // context, where tests read them through Errors.
    EXPECT_TRUE(context.diagnostics.empty()) << source;
    RunDeclarationPasses(result.classes, result.enums, result.extensions, context);
}

DeclaredUnit::~DeclaredUnit() = default;

ClassDef& DeclaredUnit::Class(const char* name) {
    ClassDef** cls = context.classes.Find(InternSymbol(name));
    // Throws on an unknown name, so a mistyped class ends the test instead of passing null on.
    if (!cls) throw std::runtime_error(std::string("no class ") + name);
    return **cls;
}

std::vector<std::string> DeclaredUnit::Errors() const {
    std::vector<std::string> errors;
    for (const Diagnostic& d : context.diagnostics)
        errors.push_back(d.text + " @" + std::to_string(d.firstToken) + "-" + std::to_string(d.lastToken));
    return errors;
}

std::string NameOf(int16_t symbol) { return GetSymbolName(symbol); }

// Returns the first method of that name, which for overloads is the one listed first.
FunctionDef& Method(ClassDef& cls, const char* name) {
    for (auto& m : cls.methods)
        if (NameOf(m->symbol) == name) return *m;
    throw std::runtime_error(std::string("no method ") + name);
}

// Finds a member of any kind and gives null when there is none, unlike Method.
INode* Member(ClassDef& cls, const char* name) {
    INode** found = cls.members.Find(InternSymbol(name));
    return found ? *found : nullptr;
}
