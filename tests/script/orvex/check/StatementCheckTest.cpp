// Statement checks: blocks, decided type tests, loops and their stacks, foreach protocols,
// switch rules, default values, yield marks and the node-position registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "script/orvex/check/StatementChecks.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// The texts of the unit's errors, without token ranges.
std::vector<std::string> Messages(const CheckedUnit& unit) {
    std::vector<std::string> texts;
    // Texts keep the order in which they were reported, so tests that compare the whole vector
    // also pin the order of the checks.
    for (const Diagnostic& d : unit.context.diagnostics)
        texts.push_back(d.text);
    return texts;
}

// For tests that require one message and leave open what else is reported.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(StatementCheck, BlockStopsAtAFailingStatementAndFlagsNonStatements) {
    // x resolves but does nothing as a statement, so it is flagged and the block goes on. missing
    // fails to resolve and ends the block, which is why no error for other is expected.
    CheckedUnit unit("class C { int x; void f() { x; missing; other; } }");
    unit.CheckAll();
    EXPECT_EQ(Messages(unit),
              (std::vector<std::string>{"statement is not executable", "Can't resolve missing"}));
}

TEST(StatementCheck, DecidedTypeTestChecksOneBranch) {
    // inThen and inElse are declared nowhere, so their "Can't resolve" errors show which branches
    // were checked.
    const struct {
        const char* parameter;
        const char* tested;
        std::vector<std::string> errors;
    } cases[] = {
        // A Dog is always an Animal: the else block is never checked.
        {"Dog d", "Animal", {"Can't resolve inThen"}},
        // Unrelated classes: always false, only the else block is checked.
        {"Stone d", "Animal", {"Can't resolve inElse"}},
        // An Animal may be a Dog: both blocks are.
        {"Animal d", "Dog", {"Can't resolve inThen", "Can't resolve inElse"}},
        // A class that implements the interface always is one.
        {"Dog d", "Pet", {"Can't resolve inThen"}},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(std::string("interface Pet {} class Animal {} class Dog : Animal, Pet {} class "
                                     "Stone {} class C { void f(") +
                         c.parameter + ") { if (d is " + c.tested + ") { inThen; } else { inElse; } } }");
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), c.errors) << c.parameter;
    }
}

TEST(StatementCheck, FailingForInitLeavesTheStacksAsTheyWere) {
    CheckedUnit unit("class C { void f() { for (int i = missing; ; ) { } } }");
    unit.context.mode = 1;
    FunctionDef& f = MethodOf(unit.Class("C"), "f");
    auto& loop = static_cast<BlockNode&>(*f.body).statements[0];
    // The loop is checked on its own, without its function, so the test opens the function's scope
    // by hand. The sizes are taken after that and compared before LeaveScope, so any difference
    // comes from the loop.
    unit.context.EnterScope(true);
    const size_t scopes = unit.context.localScopes.size();
    const size_t names = unit.context.nameScopes.size();
    // The name missing makes the init part fail after the loop has begun its check, so whatever
    // the loop pushed must be gone by the time it returns.
    EXPECT_FALSE(loop->Check(unit.context));
    EXPECT_EQ(unit.context.localScopes.size(), scopes);
    EXPECT_EQ(unit.context.nameScopes.size(), names);
    // The test put nothing on this stack, so an entry left here could come just from the failed
    // loop.
    EXPECT_TRUE(unit.context.constructStack.empty());
    unit.context.LeaveScope();
}

TEST(StatementCheck, ConditionsAndJumps) {
    CheckedUnit unit(
        "class C { void f(int n, bool b) { while (n) { break; } if (n) { } for (; n; ) { continue; } "
        "if (b) { } else { } } void g() { break; continue; return 1; } }");
    // The two bool errors belong to if (n) and for (; n; ), in that order. The three jumps in g
    // are each reported, so a misplaced break does not end the block's check the way an unresolved
    // name does.
    unit.CheckAll();
    // An int condition passes a while loop's check, not an if's or a for's.
    EXPECT_EQ(Messages(unit),
              (std::vector<std::string>{"unexpected type int, expected bool",
                                        "unexpected type int, expected bool", "Can't break anything",
                                        "Can't continue anything", "unexpected type int, expected void"}));
    auto& body = static_cast<BlockNode&>(*MethodOf(unit.Class("C"), "f").body);
    auto& loop = static_cast<WhileNode&>(*body.statements[0]);
    auto& breakNode = static_cast<BreakNode&>(*static_cast<BlockNode&>(*loop.body).statements[0]);
    // The check links a break to the loop it leaves, here the while node itself.
    EXPECT_EQ(breakNode.target, &loop);
}

class Foreach : public ::testing::Test {
protected:
    // Walked is enumerated through GetEnumerator, MoveNext and Current, which gives strings.
    // Indexed offers Len and Index, which gives floats. Opaque has neither set, so it must be
    // refused.
    static constexpr const char* classes =
        "class Walker { bool MoveNext() { return false; } string Current { get => \"\"; } } "
        "class Walked { Walker GetEnumerator() { return null; } } "
        "class Indexed { int Len() { return 0; } float Index(int i) { return 1.0; } } "
        "class Opaque { } ";
};

TEST_F(Foreach, ProtocolsGiveTheLoopVariableItsType) {
    // In the two failing rows the Void kind is a filler: the loop below moves on before reading
    // it.
    const struct {
        const char* collection;
        TypeKind variable;
        const char* error;
    } cases[] = {
        {"Walked", TypeKind::String, nullptr},
        {"range", TypeKind::Int, nullptr},
        {"Indexed", TypeKind::Float, nullptr},
        {"Opaque", TypeKind::Void, "can't enumerate: no Len or no IndexInt member"},
        {"int", TypeKind::Void, "can't enumerate"},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(std::string(classes) + "class C { void f(" + c.collection +
                         " items) { for v in items { var w = v; } } }");
        unit.CheckAll();
        auto& loop = static_cast<ForeachNode&>(
            *static_cast<BlockNode&>(*MethodOf(unit.Class("C"), "f").body).statements[0]);
        if (c.error) {
            // Looks for the one message, because a loop that can't enumerate may report more than
            // that.
            EXPECT_TRUE(Has(Messages(unit), c.error)) << c.collection;
            continue;
        }
        EXPECT_TRUE(Messages(unit).empty()) << c.collection << ": " << Messages(unit).front();
        // The body's var w = v takes its type from v, so the type of w shows what the loop
        // variable was given. For Walked that is the string of Current.
        auto& definition = static_cast<VarDefNode&>(*loop.body->statements[0]);
        ASSERT_TRUE(definition.type) << c.collection;
        EXPECT_EQ(definition.type->kind, c.variable) << c.collection;
    }
}

TEST_F(Foreach, LoopVariableEndsWithTheLoop) {
    // v is used once inside the braces' scope by the loop header and once after the loop; a single
    // error means the name is gone after it.
    CheckedUnit unit(std::string(classes) + "class C { void f(Walked items) { for v in items { } v; } }");
    unit.CheckAll();
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"Can't resolve v"});
}

TEST(StatementCheck, SwitchRules) {
    // Each source becomes the body of f, after an enum Mood that the last row needs. The int row
    // also shows that one case may list several values and that a char literal fits an int switch.
    const struct {
        const char* source;
        std::vector<std::string> errors;
    } cases[] = {
        {"int v; switch v { case 1, 'c': v = 1; default: v = 2; }", {}},
        {"float v; switch v { case 1.5: v = 1.5; }",
         {"can't switch on type float", "switch value must not be calculated"}},
        {"string v; switch v { case \"a\": v = \"b\"; }", {}},
        {"Mood v; switch v { case Mood.Calm: v = Mood.Angry; }", {}},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(std::string("enum Mood { Calm, Angry } class C { void f() { ") + c.source + " } }");
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), c.errors) << c.source;
    }
}

// The grammar only writes literals and names after "case"; a computed value comes from a rewrite.
TEST(StatementCheck, ComputedCaseValue) {
    CheckedUnit unit("class C { void f(int v, int w) { int a; switch v { case 1: a = 2; } } }");
    // Statement 0 is the declaration of a, so the switch is statement 1.
    auto& statement = static_cast<SwitchNode&>(
        *static_cast<BlockNode&>(*MethodOf(unit.Class("C"), "f").body).statements[1]);
    // The first index picks the case, the second a value in its list. The swap has to happen
    // before CheckAll. w is an int like v, so its type fits and the objection left is that it is
    // not a constant.
    statement.caseValues[0][0] = std::make_unique<VarNode>(InternSymbol("w"));
    unit.CheckAll();
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"switch value must not be calculated"});
}

TEST(StatementCheck, SwitchWithoutValueFails) {
    CheckContext context;
    // A default-built switch has no value, a state in which the check must report and return
    // before it uses one.
    SwitchNode statement;
    EXPECT_FALSE(CheckSwitch(statement, context));
    ASSERT_EQ(context.diagnostics.size(), 1u);
    EXPECT_EQ(context.diagnostics[0].text, "requires a value");
    // The failing path must not leave the switch on the stack, where a later break would find it.
    EXPECT_TRUE(context.constructStack.empty());
}

TEST(StatementCheck, DefaultValues) {
    // Declares the two classes that the types below refer to by symbol.
    CheckedUnit unit("struct Point { int x; } class Thing { }");
    unit.CheckAll();
    bpType point(TypeKind::Struct, false, InternSymbol("Point"));
    bpType thing(TypeKind::Class, false, InternSymbol("Thing"));
    const struct {
        bpType type;
        NodeKind value;
        const char* printed;
    } cases[] = {
        {IntType, NodeKind::IntNode, "0"},
        {BoolType, NodeKind::BoolNode, "false"},
        {thing, NodeKind::NullNode, "null"},
        {point, NodeKind::NewNode, "new Point()"},
    };
    for (const auto& c : cases) {
        DefaultNode node;
        // A new node for each row, so value starts out empty and what is read below was made by
        // this check.
        node.type = c.type;
        EXPECT_TRUE(CheckDefault(node, unit.context));
        ASSERT_TRUE(node.value) << c.printed;
        EXPECT_EQ(node.value->nodeKind, c.value) << c.printed;
        EXPECT_EQ(node.value->Print(0), c.printed);
        // The made node serves as a value, so it must not carry the statement flag, even for new
        // Point().
        EXPECT_EQ(node.value->isStatement, 0);
    }
    DefaultNode none;
    none.type = bpType(TypeKind::Any);
    // For this kind the check succeeds but makes no value, so a true result does not guarantee
    // that value is set.
    EXPECT_TRUE(CheckDefault(none, unit.context));
    EXPECT_FALSE(none.value);
}

TEST(StatementCheck, YieldMarksTheEnclosingFunctionAcrossLiterals) {
    CheckContext context;
    FunctionDef outer(NoSpan);
    FunctionNode literal;
    WhileNode loop(std::make_unique<BoolNode>(true), std::make_unique<BlockNode>());
    // The innermost construct comes last: a function literal inside a loop inside outer. The yield
    // must pass over both to mark outer.
    context.constructStack = {&outer, &loop, &literal};
    BreakNode yieldBreak;
    yieldBreak.isYield = 1;
    EXPECT_TRUE(CheckBreak(yieldBreak, context));
    EXPECT_EQ(outer.hasStates, 1);
    // A while loop is on the stack, yet a yield break ends the function and not the loop, so it
    // gets no loop as target.
    EXPECT_EQ(yieldBreak.target, nullptr);
    EXPECT_TRUE(context.diagnostics.empty());
}

// A local lists the names that read it, each once, also when its statements are checked again.
TEST(StatementCheck, ALocalListsEachNameThatReadsItOnce) {
    CheckedUnit unit("class C { void f() { int a = 1; a = a + 2; } }");
    MethodScope scope(unit, "C", "f");
    ASSERT_TRUE(scope.Check(0));
    auto& local = static_cast<VarDefNode&>(scope.Statement(0));
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(scope.Check(1)) << pass;
        // a = a + 2 names a twice, as target and as operand, and both count as users. The second
        // pass must leave the number at 2.
        EXPECT_EQ(local.users.size(), 2u) << pass;
    }
    // Two entries for one node would also give a size of 2, so the nodes have to differ.
    EXPECT_NE(local.users[0], local.users[1]);
}

TEST(StatementCheck, NodePositionsKeepTheLaterReference) {
    CheckedUnit unit("class C { int x; void f() { x = 1; } }");
    unit.CheckAll();
    // The position lies far beyond the tokens of this one-line source, so entries made by CheckAll
    // can't collide with it.
    VarNode first(InternSymbol("x"), SourceSpan{900001, 900001, 0});
    VarNode second(InternSymbol("x"), SourceSpan{900001, 900002, 0});
    unit.context.RegisterNodePosition(900001, &first);
    unit.context.RegisterNodePosition(900001, &second);
    EXPECT_EQ(unit.context.nodePositions.Find(900001), &second);
    // Each analysis has its own: another unit's never points into this one's nodes.
    CheckedUnit other("class D { int y; void g() { y = 2; } }");
    other.CheckAll();
    EXPECT_EQ(other.context.nodePositions.Find(900001), nullptr);
}

} // namespace
