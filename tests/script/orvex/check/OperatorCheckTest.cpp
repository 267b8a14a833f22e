// Assignments, literals typed by the context, string interpolation, "??", ranges, "is" and
// "as", constructions and array and map literals; and the wiring of names into the node
// interface.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

// Checks assignments and operator expressions by running them one at a time through a shared
// script method, then covers name wiring, array classes, anonymous classes and empty maps with
// small units of their own. The Operators fixture addresses the statements of m by position from
// 0, from f = 1 at 0 to r = 2 ... n at 25. CheckOne checks one of them and returns the diagnostics
// it added, and Node fetches the node whose flags and types the test then reads. Both treat
// statements 9 to 21 specially, so inserting a line into m shifts those bounds and the indexes in
// the tests.
const char* const Source = R"(
class A {}
class B : A {}
class D {}
struct S { int v; }
class C {
    int i; float f; string s; A a; S st; float[] fs; A[] bs;
    void m(int n, object o, A x, B y, D d, double g) {
        f = 1;
        i = 1;
        s = "t${i|x}u${s}";
        a = x;
        i = "text";
        fs = [1, 2];
        bs = [y, x];
        fs = [];
        i = [];
        a = x ?? y;
        a = g ?? 1;
        a = x ?? d;
        a = 1 ... n;
        a = y is A;
        a = n is A;
        a = o is int;
        a = n as object;
        a = o as int;
        a = x as B;
        a = x as S;
        st = new S(1);
        a = new D(1);
        a = new();
        x.Missing = 1;
        var r = 1 ... n;
        r = 2 ... n;
    }
}
)";

namespace {

class Operators : public ::testing::Test {
protected:
    Operators() : unit(Source), scope(unit, "C", "m") {}
    template <class T> T& Node(size_t statement) {
        INode& node = scope.Statement(statement);
        // For 9 to 21 the caller gets the assigned value, elsewhere the statement itself:
        // Node<RangeNode>(12) is the range, while Node<AssignNode>(22) is the whole assignment.
        // The cast is unchecked, so T has to match.
        if (statement >= 9 && statement <= 21) return static_cast<T&>(*static_cast<AssignNode&>(node).value);
        return static_cast<T&>(node);
    }
    // Diagnostics reported by checking one statement, as "text: tokens".
    // Statements 9 to 21 assign an expression: only the expression is checked.
    std::vector<std::string> CheckOne(size_t statement, bool expectedResult) {
        // Diagnostics pile up in the unit, so remembering the old count lets a test check several
        // statements, or one statement twice, and still see what each check added.
        const size_t before = unit.context.diagnostics.size();
        // Checking the value alone keeps the type of the target a out of the result. These bounds
        // must agree with those in Node.
        if (statement >= 9 && statement <= 21)
            EXPECT_EQ(static_cast<AssignNode&>(scope.Statement(statement)).value->Check(unit.context),
                      expectedResult)
                << statement;
        else
            EXPECT_EQ(scope.Check(statement), expectedResult) << statement;
        std::vector<std::string> found;
        for (size_t i = before; i < unit.context.diagnostics.size(); ++i) {
            const Diagnostic& d = unit.context.diagnostics[i];
            std::string tokens;
            // The token range includes its last token, and texts are joined without spaces, so n
            // is A reads "nisA". A negative first token skips the loop and leaves nothing after
            // the colon.
            for (int32_t t = d.firstToken; t >= 0 && t <= d.lastToken; ++t) tokens += (*unit.result.tokens)[t].text;
            found.push_back(d.text + ": " + tokens);
        }
        return found;
    }
    CheckedUnit unit;
    MethodScope scope;
};

using Messages = std::vector<std::string>;

TEST_F(Operators, IntegerLiteralIsFloatWhereAFloatIsExpected) {
    EXPECT_EQ(CheckOne(0, true), Messages{});
    // The literal 1 is the same in statements 0 and 1; the type of the target, f or i, decides
    // whether the flag is set.
    EXPECT_EQ(static_cast<IntNode&>(*Node<AssignNode>(0).value).asFloat, 1);
    EXPECT_EQ(Node<AssignNode>(0).value->GetType()->kind, TypeKind::Float);
    EXPECT_EQ(CheckOne(1, true), Messages{});
    EXPECT_EQ(static_cast<IntNode&>(*Node<AssignNode>(1).value).asFloat, 0);
    // Items of an expected float array.
    EXPECT_EQ(CheckOne(5, true), Messages{});
    auto& items = static_cast<ArrayConstructor&>(*Node<AssignNode>(5).value);
    EXPECT_EQ(items.elementType.kind, TypeKind::Float);
    // The expected element type reaches the items too: the 2 in [1, 2] is itself marked as float.
    EXPECT_EQ(static_cast<IntNode&>(*items.items[1]).asFloat, 1);
    EXPECT_EQ(NameOf(items.type.classDef->symbol), "float[]");
    EXPECT_EQ(items.type.classDef->isArrayClass, 1);
}

TEST_F(Operators, InterpolatedPartsBecomeToStringCallsUnlessText) {
    EXPECT_EQ(CheckOne(2, true), Messages{});
    auto& text = static_cast<StringNode&>(*Node<AssignNode>(2).value);
    EXPECT_EQ(text.replacedParts, (std::vector<bool>{true, false, false}));
    // parts[0] is the i of ${i|x}, not the leading text "t". The format after the bar becomes the
    // argument "%x" of the call.
    EXPECT_EQ(text.parts[0]->Print(0), "i.ToString(\"%x\")");
    EXPECT_EQ(text.parts[0]->GetType()->kind, TypeKind::String);
    // A second check leaves the calls as they are.
    EXPECT_EQ(CheckOne(2, true), Messages{});
    EXPECT_EQ(text.parts[0]->Print(0), "i.ToString(\"%x\")");
}

TEST(WideInterpolation, WideTextPartsStayAsTheyAre) {
    CheckedUnit unit("class C { string s; void m() { s = L\"a${w}b${s}\"; } }");
    MethodScope scope(unit, "C", "m");
    // The script never declares w, so the test adds it as a wide string local before the check;
    // otherwise the name would not resolve.
    scope.DeclareLocal("w", bpType(TypeKind::Struct, false, SymWString));
    auto& text = static_cast<StringNode&>(*static_cast<AssignNode&>(scope.Statement(0)).value);
    ASSERT_EQ(text.isWide, 1);
    EXPECT_TRUE(text.Check(unit.context));
    // Text parts, wide or narrow, need no ToString.
    EXPECT_EQ(text.replacedParts, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(unit.Errors().empty()) << unit.Errors().front();
}

TEST_F(Operators, DiagnosticsOfAssignmentsAndLiterals) {
    // The result and the messages are separate facts. Statements 4, 11 and 21 report an error and
    // still return true, so a true result does not mean that nothing was reported.
    struct Case {
        size_t statement;
        bool result;
        Messages messages;
    } cases[] = {
        {3, true, {}}, // through object's Assign
        {24, true, {}},
        {25, true, {}}, // a range is copied as plain data, without an Assign
        {4, true, {"unexpected type string, expected int: i=\"text\";"}},
        {7, true, {}},
        {8, false, {"can't infer type of empty array: []"}},
        {10, false, {"unexpected type object, expected double: 1", "node has no class: g??1"}},
        {11, true, {"can't convert object D to expected A: d"}},
        {12, true, {}},
        {13, true, {}},
        {14, false, {"cannot check unrelated types: nisA"}},
        {17, true, {}},
        {18, true, {}},
        {19, false, {"types cannot be coerced: xasS"}},
        {20, true, {}},
        {21, true, {"no overloaded constructor found\ngot int\ncandidates are:\nMemFuncPtr<D,D>: newD(1)"}},
        {23, false, {"A has no field Missing: x.Missing"}},
    };
    // The cases share one unit and run in table order. Statement 24 declares r, so it has to come
    // before 25, which assigns to it.
    for (const Case& c : cases) EXPECT_EQ(CheckOne(c.statement, c.result), c.messages) << c.statement;
}

TEST_F(Operators, ArrayOfBaseClassItemsTakesTheExpectedElement) {
    EXPECT_EQ(CheckOne(6, true), Messages{});
    auto& items = static_cast<ArrayConstructor&>(*Node<AssignNode>(6).value);
    // The first item y is a B, so an element type taken from the items could come out as B; the
    // expected A[] makes it A.
    EXPECT_EQ(NameOf(items.elementType.symbol), "A");
    EXPECT_EQ(CheckOne(7, true), Messages{}); // [] where float[] is expected
    EXPECT_EQ(static_cast<ArrayConstructor&>(*Node<AssignNode>(7).value).elementType.kind, TypeKind::Float);
}

TEST_F(Operators, BoxingAndUnboxingFlags) {
    EXPECT_EQ(CheckOne(15, true), Messages{});
    // o is an object tested for int, so the value has to be unboxed first. Statement 16 goes the
    // other way, from int to object, and sets isBoxing instead.
    EXPECT_EQ(Node<IsNode>(15).isUnboxing, 1);
    EXPECT_TRUE(Node<IsNode>(15).runtimeType);
    EXPECT_EQ(CheckOne(16, true), Messages{});
    EXPECT_EQ(Node<AsNode>(16).isBoxing, 1);
    EXPECT_EQ(CheckOne(17, true), Messages{});
    EXPECT_EQ(Node<AsNode>(17).isUnboxing, 1);
    // Both expressions name int, and they must end up with the same runtime type.
    EXPECT_EQ(Node<AsNode>(17).runtimeType, Node<IsNode>(15).runtimeType);
}

TEST_F(Operators, RangeAndNullCoalescing) {
    EXPECT_EQ(CheckOne(12, true), Messages{});
    EXPECT_EQ(Node<RangeNode>(12).GetType()->kind, TypeKind::Range);
    EXPECT_EQ(CheckOne(9, true), Messages{});
    EXPECT_EQ(Node<OptNode>(9).eqMember, nullptr); // A has no "Eq"
}

TEST_F(Operators, NewTakesItsTypeFromTheContext) {
    // Statement 22 lies outside 9 to 21, so the whole assignment is checked and the target a can
    // give new() its class.
    EXPECT_EQ(CheckOne(22, true), Messages{});
    EXPECT_EQ(NameOf(Node<AssignNode>(22).value->GetType()->symbol), "A");
    // A declares no Assign of its own, so the member found is the one owned by object.
    EXPECT_EQ(NameOf(static_cast<FunctionDef*>(Node<AssignNode>(22).assignMember)->ownerClass->symbol),
              "object");
}

TEST(NameWiring, NamesCheckThroughTheNodeAndRegisterTheirPosition) {
    CheckedUnit unit("class C { int x; void m() { x = 1; y = 2; } }");
    MethodScope scope(unit, "C", "m");
    EXPECT_TRUE(scope.Check(0));
    auto& name = static_cast<VarNode&>(*static_cast<AssignNode&>(scope.Statement(0)).target);
    // x is a field, so the bare name keeps its own node and gets a replacement that reads it
    // through this. The registry below still points to the original node, under its first token.
    ASSERT_TRUE(name.replacement);
    EXPECT_EQ(name.replacement->Print(0), "this.x");
    EXPECT_EQ(unit.context.nodePositions.Find(name.span.first), &name);
    // y is declared nowhere, so this check fails and adds the unit's first diagnostic.
    EXPECT_FALSE(scope.Check(1));
    ASSERT_EQ(unit.context.diagnostics.size(), 1u);
    EXPECT_EQ(unit.context.diagnostics[0].text, "Can't resolve y");
}

} // namespace

namespace {

TEST(ArrayClasses, MadeOnceWhereTheirElementBelongs) {
    CheckedUnit unit("class A {} class C { int[] a; int[] b; ref int[] r; A[] c; }");
    ClassDef& cls = unit.Class("C");
    const bpType& ints = *cls.memberVariables[0]->type;
    ASSERT_TRUE(ints.classDef);
    EXPECT_EQ(NameOf(ints.classDef->symbol), "int[]");
    EXPECT_EQ(ints.classDef->isArrayClass, 1);
    EXPECT_EQ(ints.classDef->elementType.kind, TypeKind::Int);
    // Two fields of type int[] share one class, which is why comparing pointers is enough here.
    EXPECT_EQ(cls.memberVariables[1]->type->classDef, ints.classDef);
    // A class element's array belongs to the unit, a primitive one to the program.
    const bpType& classes = *cls.memberVariables[3]->type;
    ASSERT_TRUE(classes.classDef);
    EXPECT_EQ(unit.context.classes.Find(classes.classDef->symbol) != nullptr, true);
    EXPECT_EQ(unit.context.classes.Find(ints.classDef->symbol), nullptr);
    EXPECT_TRUE(unit.Errors().empty()) << unit.Errors().front();
}

TEST(AnonymousClass, CreationHandsTheClassToTheUnitOnce) {
    CheckedUnit unit("class Base {} class C { Base b; void m() { b = new Base() { int n; }; "
                     "b = new Base(1) { int k; }; } }");
    MethodScope scope(unit, "C", "m");
    auto& creation = static_cast<NewClassNode&>(*static_cast<AssignNode&>(scope.Statement(0)).value);
    ASSERT_TRUE(creation.Check(unit.context));
    ASSERT_TRUE(creation.classDef);
    EXPECT_EQ(creation.type.classDef, creation.classDef);
    EXPECT_EQ(unit.context.classes.Find(creation.classDef->symbol) != nullptr, true);
    EXPECT_EQ(creation.classDef->baseClass, &unit.Class("Base"));
    // Taken after the first check, which made the class. The second check must find it on the node
    // and not hand another to the unit.
    const size_t owned = unit.context.ownedClasses.size();
    ASSERT_TRUE(creation.Check(unit.context));
    EXPECT_EQ(unit.context.ownedClasses.size(), owned);
    EXPECT_TRUE(unit.Errors().empty()) << unit.Errors().front();

    // Base declares no constructor taking an int, so Base(1) has no match. The check still returns
    // true and the error shows up in the diagnostics alone.
    auto& wrong = static_cast<NewClassNode&>(*static_cast<AssignNode&>(scope.Statement(1)).value);
    EXPECT_TRUE(wrong.Check(unit.context));
    ASSERT_EQ(unit.context.diagnostics.size(), 1u);
    EXPECT_EQ(unit.context.diagnostics[0].text, "no overloaded constructor found");
}

TEST(MapLiteral, EmptyWithoutAnExpectedMap) {
    CheckedUnit unit("class C { int i; void m() { i = [:]; } }");
    MethodScope scope(unit, "C", "m");
    // The value is checked by itself, so no map type is expected, and [:] has no entries to infer
    // one from.
    EXPECT_FALSE(static_cast<AssignNode&>(scope.Statement(0)).value->Check(unit.context));
    // With at(0), a missing diagnostic throws and fails the test instead of reading past the end.
    EXPECT_EQ(unit.context.diagnostics.at(0).text, "can't infer type of empty map");
}

} // namespace
