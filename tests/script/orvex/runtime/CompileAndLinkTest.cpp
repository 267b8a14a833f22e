// One class compiled and linked on demand: what its code pulls into the same module, what is
// passed over, a second call, the records for stack traces, the same results as through the
// compile driver, and the driver linking class by class; as machine code and interpreted.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// A unit checked without code, whose classes are then compiled one by one.
struct CheckedUnit {
    CheckedUnit(const std::string& text, bool interpreted) : source(text), interpreted(interpreted) {
        RegisterOrvexLibrary();
        result = ParseSource(source, parseContext);
        checked = parseContext.diagnostics.empty() && CheckPluginScripts(result, source);
    }
    ~CheckedUnit() {
        SetScriptInterpreterMode(interpreted);
        UnloadPluginScripts(result);
        SetScriptInterpreterMode(false);
    }
    ClassDef& Class(const char* name) {
        for (auto& cls : result.classes)
            if (cls && std::string(GetSymbolName(cls->symbol)) == name) return *cls;
        throw std::runtime_error(std::string("no class ") + name);
    }
    FunctionDef& Function(const char* cls, const char* name) {
        for (auto& m : Class(cls).methods)
            if (std::string(GetSymbolName(m->symbol)) == name) return *m;
        throw std::runtime_error(std::string("no function ") + name);
    }
    bool Compile(const char* name) {
        SetScriptInterpreterMode(interpreted);
        const bool done = Class(name).CompileAndLink();
        SetScriptInterpreterMode(false);
        return done;
    }
    int64_t Run(const char* cls, const char* name) {
        SetScriptInterpreterMode(interpreted);
        const int64_t value = Function(cls, name).Run();
        SetScriptInterpreterMode(false);
        return value;
    }

    std::string source;
    CheckContext parseContext;
    CompileResult result;
    bool interpreted;
    bool checked = false;
};

class CompileAndLink : public testing::TestWithParam<bool> {};

const char* const kUnit =
    "class Counter { static int value; static int Start() { return 5; } }\n"
    "class Math2 { static int Twice(int x) { return x * 2; } static int Unused() { return 0; } }\n"
    "class Own { static int Run() { return Helper() + 1; } static int Helper() { return 41; } }\n"
    "class Reads { static int Run() { Counter.value = 9; return Counter.value + 1; } }\n"
    "class Calls { static int Run() { return Math2.Twice(21); } }\n"
    "class Box<T> { T item; }\n";

TEST_P(CompileAndLink, EachClassPullsInOnlyWhatItsCodeUses) {
    const struct {
        const char* compiled;
        const char* prepared;     // the classes this call generates completely, besides the class
        const char* functionOnly; // "Class.Function" generated without its class, or empty
        int64_t result;
    } cases[] = {
        {"Own", "", "", 42},
        {"Reads", "Counter", "", 10},
        {"Calls", "", "Math2.Twice", 42},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(kUnit, GetParam());
        ASSERT_TRUE(unit.checked);
        const int32_t modules = MirSession::Get().ModuleCounter();
        ASSERT_TRUE(unit.Compile(c.compiled)) << c.compiled;
        EXPECT_EQ(MirSession::Get().ModuleCounter(), modules + 1) << c.compiled;
        for (const char* name : {"Counter", "Math2", "Own", "Reads", "Calls"}) {
            const bool expected = std::string(name) == c.compiled || std::string(name) == c.prepared;
            EXPECT_EQ(unit.Class(name).isGenerated != 0, expected) << c.compiled << " " << name;
        }
        if (*c.functionOnly != 0) {
            EXPECT_NE(unit.Function("Math2", "Twice").codeItem, nullptr);
            EXPECT_EQ(unit.Function("Math2", "Unused").codeItem, nullptr);
        }
        EXPECT_EQ(unit.Run(c.compiled, "Run"), c.result) << c.compiled;
    }
}

TEST_P(CompileAndLink, TheResultMatchesTheCompileDriver) {
    for (const char* name : {"Own", "Reads", "Calls"}) {
        CheckedUnit unit(kUnit, GetParam());
        ASSERT_TRUE(unit.Compile(name));
        CompiledUnit driven(kUnit, GetParam());
        ASSERT_TRUE(driven.compiled);
        EXPECT_EQ(unit.Run(name, "Run"), driven.Run(name, "Run")) << name;
    }
}

// The value kinds' natives are bound once, at registration: an operator's access and its call
// read the native's signature in place, and the code made from them computes as before.
TEST_P(CompileAndLink, AnOperatorReadsItsNativeSignatureInPlace) {
    CheckedUnit unit("class Ops { static int Run() { int a = 40; return a + 2; } }\n", GetParam());
    ASSERT_TRUE(unit.checked);
    auto& body = static_cast<BlockNode&>(*unit.Function("Ops", "Run").body);
    auto& call = static_cast<FunctionCallNode&>(*static_cast<ReturnNode&>(*body.statements[1]).value);
    auto& access = static_cast<IndexNode&>(*call.callee);
    ASSERT_TRUE(access.resolved && access.resolved->nodeKind == NodeKind::FunctionDef);
    const FunctionDef& add = static_cast<const FunctionDef&>(*access.resolved);
    ASSERT_NE(add.nativeAddress, 0u);
    EXPECT_TRUE(IsResolvedAlike(add.signature));
    EXPECT_EQ(add.signatureAlike, 1); // found once, kept for the next access
    EXPECT_EQ(access.GetType(), &add.signature);
    EXPECT_EQ(&call.CalleeType(), &add.signature);
    ASSERT_TRUE(unit.Compile("Ops"));
    EXPECT_EQ(unit.Run("Ops", "Run"), 42);
}

TEST_P(CompileAndLink, TemplatesAndClassesWithoutSourceArePassedOver) {
    CheckedUnit unit(kUnit, GetParam());
    const int32_t modules = MirSession::Get().ModuleCounter();
    EXPECT_TRUE(unit.Compile("Box"));
    EXPECT_EQ(unit.Class("Box").isGenerated, 0);
    ClassDef** builtin = LibraryClassMap().Find(InternSymbol("Debug"));
    ASSERT_NE(builtin, nullptr);
    ASSERT_TRUE((*builtin)->noSource);
    EXPECT_TRUE((*builtin)->CompileAndLink());
    EXPECT_EQ(MirSession::Get().ModuleCounter(), modules);
}

TEST_P(CompileAndLink, ASecondCallChangesNothing) {
    CheckedUnit unit(kUnit, GetParam());
    ASSERT_TRUE(unit.Compile("Calls"));
    const int32_t modules = MirSession::Get().ModuleCounter();
    const auto* record = FindCompiledFunctionOf(unit.Function("Calls", "Run").codeItem);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(unit.Compile("Calls"));
    EXPECT_EQ(MirSession::Get().ModuleCounter(), modules);
    EXPECT_EQ(FindCompiledFunctionOf(unit.Function("Calls", "Run").codeItem), record);
    EXPECT_EQ(unit.Run("Calls", "Run"), 42);
}

// The module's machine code is written when one of its functions is first called: until then the
// records have no code range, then every function of the module has its own.
TEST_P(CompileAndLink, PulledInFunctionsAreRecordedWithTheirCode) {
    CheckedUnit unit(kUnit, GetParam());
    ASSERT_TRUE(unit.Compile("Calls"));
    for (const char* name : {"Run", "Twice"}) {
        FunctionDef& function = unit.Function(name == std::string("Run") ? "Calls" : "Math2", name);
        const CompiledFunction* record = FindCompiledFunctionOf(function.codeItem);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->codeStart, 0u) << name;
    }
    ASSERT_EQ(unit.Run("Calls", "Run"), 42);
    for (const char* name : {"Run", "Twice"}) {
        FunctionDef& function = unit.Function(name == std::string("Run") ? "Calls" : "Math2", name);
        const CompiledFunction* record = FindCompiledFunctionOf(function.codeItem);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->function, &function);
        EXPECT_EQ(record->owner, function.ownerClass);
        if (GetParam()) {
            EXPECT_EQ(record->codeStart, 0u);
            continue;
        }
        // Machine code: the record's range maps an address inside the function back to it.
        ASSERT_NE(record->codeStart, 0u) << name;
        EXPECT_GT(record->codeLength, 0u);
        EXPECT_EQ(FindCompiledFunctionAt(record->codeStart + 1), record) << name;
    }
}

// The compile driver links class by class in source order, so a class may need what is declared
// after it: its base's functions in its method table, an interface part its base lists, an
// extension method of a built-in class.
TEST_P(CompileAndLink, TheDriverLinksEachClassWithWhatItNeedsFromLaterDeclarations) {
    const struct {
        const char* name;
        const char* source;
        int64_t result;
    } cases[] = {
        {"DerivedBeforeBase",
         "class Ring : Shape { } class Shape { virtual int Area() { return 5; } } "
         "class Main { static int Run() { Shape s = new Ring(); return s.Area(); } }",
         5},
        {"InheritedInterfacePartBeforeItsLister",
         "interface IArea { int Area(); } class Tall : Square { } "
         "class Square : IArea { int Area() { return 4; } } "
         "class Main { static int Run() { IArea a = new Tall(); return a.Area(); } }",
         4},
        {"ExtensionOfABuiltInClassAfterItsCaller",
         "class Main { static int Run() { return Array.Twice(21); } } "
         "extension Array { static int Twice(int x) { return x * 2; } }",
         42},
    };
    for (const auto& c : cases) {
        CompiledUnit unit(c.source, GetParam());
        ASSERT_TRUE(unit.compiled) << c.name;
        EXPECT_EQ(unit.Run("Main", "Run"), c.result) << c.name;
    }
}

// A game's load writes no machine code: a class's code is written when one of its functions is
// first called (a virtual one through its method table too), each function's code range then
// recorded for stack traces (Counter.Add's loop keeps it from being written in place), and a
// class nothing calls never gets code. (A class with static
// fields gets its code as the unit starts: its static constructor runs then.)
TEST(LazyCompile, AClassGetsItsMachineCodeAtItsFirstCall) {
    CompiledUnit unit("class Shape { virtual int Area() { return 1; } }\n"
                      "class Square : Shape { int side = 4; override int Area() { return side * side; } }\n"
                      "class Counter { static int Add(int x) { int y = x; for (int i = 0; i < 3; i++) { y++; } return y; } }\n"
                      "class Unused { static int Run() { return 7; } }\n"
                      "class Main { static int Run() { Shape s = new Square(); return Counter.Add(s.Area()); } }\n",
                      false);
    ASSERT_TRUE(unit.compiled);
    const struct {
        const char* cls;
        const char* function;
        bool calledByMain;
    } functions[] = {{"Main", "Run", true}, {"Square", "Area", true}, {"Counter", "Add", true}, {"Unused", "Run", false}};
    auto record = [&](const char* cls, const char* function) {
        const CompiledFunction* found = FindCompiledFunctionOf(unit.Function(cls, function).codeItem);
        EXPECT_NE(found, nullptr) << cls << "." << function;
        return found ? *found : CompiledFunction{};
    };
    for (const auto& f : functions) EXPECT_EQ(record(f.cls, f.function).codeStart, 0u) << f.cls;
    EXPECT_EQ(unit.Run("Main", "Run"), 19);
    EXPECT_EQ(unit.Run("Main", "Run"), 19);
    for (const auto& f : functions) {
        const CompiledFunction written = record(f.cls, f.function);
        EXPECT_EQ(written.codeStart != 0, f.calledByMain) << f.cls;
        if (written.codeStart) {
            EXPECT_EQ(FindCompiledFunctionAt(written.codeStart + 1)->function, &unit.Function(f.cls, f.function));
        }
    }
    EXPECT_EQ(unit.Run("Unused", "Run"), 7);
    EXPECT_NE(record("Unused", "Run").codeStart, 0u);
}

// A class that runs nothing at the load has stand-ins until one of its functions is called,
// however the first call comes: an allocation, a base class's method table, an interface, a
// static call, the engine. Its code is made once, with the code of the classes it calls or
// makes that have none yet (so that calls into them are direct); a class nobody calls never has
// it made. A class with statics is made at the load, its static constructor run.
TEST(LazyCompile, AClassHasItsCodeMadeAtItsFirstCall) {
    CompiledUnit unit("interface IArea { int Area(); }\n"
                      "class Shape : IArea { virtual int Area() { return 1; } }\n"
                      "class Square : Shape { int side = 4; override int Area() { return side * side; } }\n"
                      "class Counter { static int Add(int x) { Func<int, int> f = (int y) => y + 1; return f(x); } }\n"
                      "class Table { static int base = Counter.Add(99); static int Get() { return base; } }\n"
                      "class Unused { static int Run() { return 7; } }\n"
                      "class Helper { static int Twice(int x) { return 2 * x; } }\n"
                      "class Main { static int Run() { IArea a = new Square(); Shape s = new Shape();\n"
                      "  return Counter.Add(a.Area() * 10 + s.Area()) + Table.Get() + Helper.Twice(0); } }\n",
                      false);
    ASSERT_TRUE(unit.compiled);
    // Counter ran at the load, for Table's static constructor.
    const struct Case {
        const char* cls;
        const char* function;
        bool atTheLoad, afterMain;
    } classes[] = {{"Shape", "Area", true, false},   {"Square", "Area", true, false},
                   {"Main", "Run", true, false},     {"Helper", "Twice", true, false},
                   {"Unused", "Run", true, true},    {"Counter", "Add", false, false},
                   {"Table", "Get", false, false}};
    auto waiting = [&](const Case& c) {
        return !unit.Function(c.cls, c.function).ownerClass->codeAtFirstCall.empty();
    };
    for (const Case& c : classes) EXPECT_EQ(waiting(c), c.atTheLoad) << c.cls;
    EXPECT_EQ(unit.Run("Main", "Run"), 262);
    EXPECT_EQ(unit.Run("Main", "Run"), 262);
    for (const Case& c : classes) EXPECT_EQ(waiting(c), c.afterMain) << c.cls;
    EXPECT_EQ(unit.Run("Unused", "Run"), 7);
    EXPECT_FALSE(waiting(classes[4]));
}

TEST_P(CompileAndLink, TheDriverFinishesOneModulePerClassThatMakesCode) {
    const int32_t modules = MirSession::Get().ModuleCounter();
    CompiledUnit unit("class A { static int Run() { return 1; } } class B { static int Run() { return 2; } } "
                      "class Box<T> { T item; }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(MirSession::Get().ModuleCounter(), modules + 2);
    EXPECT_EQ(unit.Run("A", "Run") + unit.Run("B", "Run"), 3);
}

// The first class links, the second cannot (a runtime import is missing): the unit fails, and
// the first class's functions leave the records, since the unit's nodes may be freed with it.
TEST_P(CompileAndLink, AUnitWhoseCodeCannotBeMadeLeavesNoRecords) {
    RegisterOrvexLibrary(); // first, so that the registration does not put the import back
    MirSession::Get().SetRuntimeImport("divisioncheck_fail", nullptr);
    {
        EagerWriting linkedAtTheLoad;
        CapturedLog log;
        CompiledUnit unit("class First { static int Run() { return 1; } } "
                          "class Broken { static int Run() { int a = 7; return a / a; } }",
                          GetParam());
        EXPECT_FALSE(unit.compiled);
        const MIR_item* first = unit.Function("First", "Run").codeItem;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(FindCompiledFunctionOf(first), nullptr);
        EXPECT_NE(log.Text().find("import of undefined item divisioncheck_fail"), std::string::npos) << log.Text();
    }
    RegisterFailureImports();
}

// Unloading a unit drops its records: its classes' and those of its extension methods of a
// built-in class, which are filed under that class and outlive the unit otherwise (a later
// failure's stack trace would name a freed function). A unit loaded before it and one loaded
// after keep theirs, the latter's extension of the same class too.
TEST_P(CompileAndLink, UnloadingAUnitDropsOnlyItsOwnRecords) {
    const auto extensionMethod = [](CompiledUnit& unit) -> FunctionDef& {
        return *unit.result.extensions.at(0)->methods.at(0);
    };
    CompiledUnit before("class Before { static int Run() { return 1; } }", GetParam());
    auto gone = std::make_unique<CompiledUnit>(
        "class Gone { static int Run() { return Array.Halve(4); } static int Other() { return 3; } }\n"
        "extension Array { static int Halve(int x) { return x / 2; } }",
        GetParam());
    CompiledUnit after("class After { static int Run() { return Array.Triple(4) - 8; } }\n"
                       "extension Array { static int Triple(int x) { return x * 3; } }",
                       GetParam());
    ASSERT_TRUE(before.compiled && gone->compiled && after.compiled);
    ASSERT_EQ(gone->Run("Gone", "Run"), 2);
    std::vector<std::pair<const MIR_item*, uintptr_t>> dropped;
    for (FunctionDef* function : {&gone->Function("Gone", "Run"), &gone->Function("Gone", "Other"),
                                  &extensionMethod(*gone)}) {
        const CompiledFunction* record = FindCompiledFunctionOf(function->codeItem);
        ASSERT_NE(record, nullptr) << GetSymbolName(function->symbol);
        dropped.emplace_back(function->codeItem, record->codeStart);
    }
    gone.reset();
    for (const auto& [item, codeStart] : dropped) {
        EXPECT_EQ(FindCompiledFunctionOf(item), nullptr);
        if (codeStart) {
            EXPECT_EQ(FindCompiledFunctionAt(codeStart + 1), nullptr);
        }
    }
    for (CompiledUnit* kept : {&before, &after}) {
        const char* cls = kept == &before ? "Before" : "After";
        std::vector<FunctionDef*> functions{&kept->Function(cls, "Run")};
        if (kept == &after) functions.push_back(&extensionMethod(after));
        for (FunctionDef* function : functions) {
            const CompiledFunction* record = FindCompiledFunctionOf(function->codeItem);
            ASSERT_NE(record, nullptr) << GetSymbolName(function->symbol);
            EXPECT_EQ(record->function, function);
            if (record->codeStart) {
                EXPECT_EQ(FindCompiledFunctionAt(record->codeStart + 1), record) << GetSymbolName(function->symbol);
            }
        }
        EXPECT_EQ(kept->Run(cls, "Run"), kept == &before ? 1 : 4);
    }
}

// A unit compiled and unloaded again and again, as the editor recompiles one: once its machine code
// is placed, its instructions go (but the small functions' that later units may write in place of
// their calls, which the next compile's replace), and every compile runs as the first did, also
// asked to run interpreted (as its machine code then).
TEST_P(CompileAndLink, RecompilingAUnitHoldsNoMoreInstructionsThanItsFirstCompile) {
    const char* const source =
        "class Math2 { static int Twice(int x) { return x * 2; } }\n"
        "class Shape { virtual int Area() { return 0; } int Twice() { return Area() * 2; } }\n"
        "class Square : Shape { int side; Square(int s) { side = s; } override int Area() { return side * side; } }\n"
        "class Main { static int Run() { int s = 0; for (int i = 0; i < 10; i++) { s += Math2.Twice(i); }\n"
        "  Shape q = new Square(3); return s * 100 + q.Twice(); } }\n";
    std::vector<size_t> held;
    for (int round = 0; round < 6; ++round) {
        CompiledUnit unit(source, GetParam());
        ASSERT_TRUE(unit.compiled);
        EXPECT_EQ(unit.Run("Main", "Run"), 9018) << round;
        SetScriptInterpreterMode(true);
        EXPECT_EQ(unit.Function("Main", "Run").Run(), 9018) << round;
        SetScriptInterpreterMode(false);
        held.push_back(MIR_insns_held(MirSession::Get().Context()));
    }
    if (GetParam()) return; // the interpreter reads a function's instructions at its first call
    // Math2's code is never called (Twice is written in place), so its module's instructions go
    // only as the unit is unloaded, and with them the copy kept of an earlier test's Math2.Twice,
    // which its name's newest definition hides: the first round may hold that copy still.
    for (size_t round = 2; round < held.size(); ++round) EXPECT_EQ(held[round], held[1]) << "round " << round;
    EXPECT_LE(held[1], held[0]);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, CompileAndLink, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "MachineCode";
                         });

} // namespace
