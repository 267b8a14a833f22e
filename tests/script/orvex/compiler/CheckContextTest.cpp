// The check context: scopes and declarations, break and continue targets, return values.
#include <gtest/gtest.h>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/platform/LogRecorder.h"

TEST(CheckContextTest, TargetsOfBreakAndContinue) {
    CheckContext context;
    FunctionDef function{NoSpan};
    WhileNode loop(nullptr, nullptr);
    SwitchNode sw;
    FunctionNode lambda;
    BreakNode brk(SourceSpan{8, 8, 0});
    ContinueNode cont, inSwitch(SourceSpan{9, 9, 0});

    // The stack lists enclosing constructs from the outside in, so the innermost is last. A break
    // stops at the switch, while a continue goes on to the loop around it.
    context.constructStack = {&function, &loop, &sw};
    EXPECT_EQ(context.FindBreakTarget(&brk), &sw);
    EXPECT_EQ(context.FindContinueTarget(&cont), &loop); // a switch is passed over

    // The lambda is a function boundary: the loop outside it can't be a target, so both searches
    // give null and report.
    context.constructStack = {&function, &loop, &lambda};
    EXPECT_EQ(context.FindBreakTarget(&brk), nullptr);
    EXPECT_EQ(context.FindContinueTarget(&cont), nullptr);
    // A second continue node is used here because the same text reported again at cont would be
    // dropped as a duplicate, and the count below would be two.
    context.constructStack = {&function, &sw};
    EXPECT_EQ(context.FindContinueTarget(&inSwitch), nullptr);
    // The three failed searches account for these, so the successful ones reported nothing.
    ASSERT_EQ(context.diagnostics.size(), 3u);
    EXPECT_EQ(context.diagnostics[0].text, "Can't break anything");
    EXPECT_EQ(context.diagnostics[0].firstToken, 8);
    EXPECT_EQ(context.diagnostics[1].text, "Can't continue anything");
    EXPECT_EQ(context.diagnostics[2].text, "Can't continue anything");

    ForeachNode each;
    ForNode forLoop({}, nullptr, nullptr, nullptr);
    // The foreach lies outside the function and the for inside it, so the search has to start from
    // the back.
    context.constructStack = {&each, &function, &forLoop};
    EXPECT_EQ(context.FindBreakTarget(&brk), &forLoop);
}

// A node checked twice reports each fault once; the same text at another node, or another
// text at the same node, is a fault of its own.
TEST(CheckContextTest, AnEqualDiagnosticIsReportedOnce) {
    CheckContext context;
    // The spans differ only in their last token, 4 against 5, which is enough to make two separate
    // faults.
    IntNode at(0, SourceSpan{3, 4, 0}), other(0, SourceSpan{3, 5, 0});
    context.ReportError(&at, "fault");
    context.ReportError(&at, "fault");
    context.ReportError(&other, "fault");
    context.ReportError(&at, "another fault");
    // The text and node equal those of an earlier error, but a warning is a different kind and is
    // kept. Its own repeat is dropped.
    context.ReportWarning(&at, "fault");
    context.ReportWarning(&at, "fault");
    // Six reports leave four entries, in the order of first report: the fault at each of the two
    // nodes, the other text, and the warning. Kind 1 is an error and kind 0 a warning.
    ASSERT_EQ(context.diagnostics.size(), 4u);
    EXPECT_EQ(context.diagnostics[0].kind, 1);
    EXPECT_EQ(context.diagnostics[1].lastToken, 5);
    EXPECT_EQ(context.diagnostics[2].text, "another fault");
    EXPECT_EQ(context.diagnostics[3].kind, 0);
}

TEST(CheckContextTest, ReturnValues) {
    CheckContext context;
    // One return node serves the whole test, so an equal message about it is recorded only once
    // until the list is cleared.
    ReturnNode ret(nullptr, false, SourceSpan{2, 3, 0});

    // A lambda's first return fixes its type; later ones are checked against it.
    FunctionNode lambda;
    WhileNode loop(nullptr, nullptr);
    // The loop is innermost, so the check has to pass over it to find the lambda that the return
    // belongs to.
    context.constructStack = {&lambda, &loop};
    EXPECT_TRUE(context.CheckReturn(&ret, &IntType));
    EXPECT_EQ(lambda.returnType.kind, TypeKind::Int);
    EXPECT_FALSE(context.CheckReturn(&ret, &StringType));
    ASSERT_EQ(context.diagnostics.size(), 1u);
    EXPECT_EQ(context.diagnostics[0].text, "unexpected type string, expected int");

    FunctionDef inferred{NoSpan};
    // A function whose result type is to be inferred follows the same rule as the lambda: long is
    // adopted from the first return, then string is refused.
    inferred.returnType = bpType(TypeKind::Infer);
    context.constructStack = {&inferred};
    EXPECT_TRUE(context.CheckReturn(&ret, &LongType));
    EXPECT_EQ(inferred.returnType.kind, TypeKind::Long);
    EXPECT_FALSE(context.CheckReturn(&ret, &StringType));

    // Before lowering, a coroutine of int returns ints; a CoroutineVoid returns nothing.
    FunctionDef coroutine{NoSpan};
    // Coroutine<int> is a class type with int as its type argument. The symbol marks it as a
    // coroutine, and the argument is what a return is compared with.
    coroutine.returnType = bpType::InitWithElement(TypeKind::Class, IntType);
    coroutine.returnType.symbol = SymCoroutine;
    context.constructStack = {&coroutine};
    // The string-for-int message was already recorded at this same node. Without clearing, the
    // next one would count as a repeat and the total below would be wrong.
    context.diagnostics.clear();
    EXPECT_TRUE(context.CheckReturn(&ret, &IntType));
    EXPECT_FALSE(context.CheckReturn(&ret, &StringType));
    FunctionDef coroutineVoid{NoSpan};
    // There is no type argument here, so the expected type is void and an int is refused.
    coroutineVoid.returnType = bpType(TypeKind::Class, false, SymCoroutineVoid);
    context.constructStack = {&coroutineVoid};
    EXPECT_FALSE(context.CheckReturn(&ret, &IntType));
    ASSERT_EQ(context.diagnostics.size(), 2u);
    EXPECT_EQ(context.diagnostics[0].text, "unexpected type string, expected int");
    EXPECT_EQ(context.diagnostics[1].text, "unexpected type int, expected void");

    // With no function on the stack a return has no owner: the check fails with a message of its
    // own instead of reading an empty stack.
    context.constructStack.clear();
    EXPECT_FALSE(context.CheckReturn(&ret, &IntType));
    EXPECT_EQ(context.diagnostics.back().text, "Can't return anything");
}

TEST(CheckContextTest, ScopesAndDeclarations) {
    CheckContext context;
    int16_t x = InternSymbol("x");
    IntNode first(0, SourceSpan{1, 1, 0}), second(0, SourceSpan{5, 5, 0}), third(0, SourceSpan{7, 7, 0});
    // The flag is kept in scopeIsFrame, parallel to the scope lists: true for this outer scope,
    // false for the nested one below.
    context.EnterScope(true);
    LocalEntry* entry = context.DeclareLocal(&first, &IntType, 0, x);
    ASSERT_NE(entry, nullptr);
    // A second x in the same scope is refused, reported at the newcomer, and leaves the first
    // entry with its int type in place.
    EXPECT_EQ(context.DeclareLocal(&second, &LongType, 1, x), nullptr);
    ASSERT_EQ(context.diagnostics.size(), 1u);
    EXPECT_EQ(context.diagnostics[0].text, "x already defined");
    EXPECT_EQ(context.diagnostics[0].firstToken, 5);
    EXPECT_EQ(context.localScopes.back()->Find(x)->get()->type, &IntType);

    context.EnterScope(false);
    EXPECT_NE(context.DeclareLocal(&second, &LongType, 1, x), nullptr); // shadows silently
    ForeachNode each;
    LocalEntry* loopVariable = context.DeclareLoopVariable(&IntType, &each, InternSymbol("item"));
    // Declaring the variable again for the same loop returns the existing entry, even with another
    // type, so checking a loop twice is no redefinition.
    EXPECT_EQ(context.DeclareLoopVariable(&LongType, &each, InternSymbol("item")), loopVariable);
    EXPECT_EQ(loopVariable->owner, &each);
    // The same node may declare its name repeatedly. A different node with that name clashes,
    // which accounts for the second diagnostic counted below.
    context.DeclareName(&first, x);
    context.DeclareName(&first, x);
    context.DeclareName(&third, x);
    EXPECT_EQ(context.scopeIsFrame, (std::vector<bool>{true, false}));
    // Leaving the scope must also remove entries that did not come through DeclareName, or a later
    // scope would start with a stale "this".
    context.nameScopes.back()->Set(InternSymbol("this"), &third); // entered directly, as a method's "this"
    context.LeaveScope();
    // The outer scope keeps its own; the one left is emptied, and starts empty when entered again.
    EXPECT_EQ(context.localScopes.back()->Find(x)->get()->type, &IntType);
    EXPECT_EQ(context.localScopes.back()->Find(InternSymbol("item")), nullptr);
    context.EnterScope(false);
    EXPECT_EQ(context.nameScopes.back()->GetCount(), 0u);
    EXPECT_EQ(context.localScopes.back()->GetCount(), 0u);
    context.LeaveScope();
    context.LeaveScope();
    EXPECT_TRUE(context.localScopes.empty());
    ASSERT_EQ(context.diagnostics.size(), 2u);
    EXPECT_EQ(context.DeclareLocal(&first, &IntType, 0, x), nullptr); // no scope open

    context.PushExpectedType(&IntType);
    // Null is pushed like any other value and hides the int below it, so an inner expression can
    // be checked with nothing expected. Each push needs its pop to bring the outer type back.
    context.PushExpectedType(nullptr);
    EXPECT_EQ(context.expectedType, nullptr);
    context.PopExpectedType();
    EXPECT_EQ(context.expectedType, &IntType);
    context.PopExpectedType();
    EXPECT_EQ(context.expectedType, nullptr);

    // A diagnostic without a node is allowed and gets position 0.
    context.ReportError(nullptr, "plain");
    EXPECT_EQ(context.diagnostics.back().firstToken, 0);
    // A std::string may be passed for %s, and a multi-byte character comes through unchanged.
    EXPECT_EQ(CheckContext::FormatDiagnostic("%s: %d", std::string("wört"), 7), "wört: 7");
}

TEST(CheckContextTest, SubclassTest) {
    // The chain is c to b to a, and only a names the interface, so c has to find it two steps up.
    // The possible base is the first argument and the class under test the second.
    ClassDef a, b, c, iface, arrayClass, universal;
    b.baseClass = &a;
    c.baseClass = &b;
    a.interfaces.push_back(&iface);
    EXPECT_TRUE(CheckContext::IsSubclassOf(&a, &c));
    EXPECT_TRUE(CheckContext::IsSubclassOf(&iface, &c));
    EXPECT_FALSE(CheckContext::IsSubclassOf(&c, &a));
    EXPECT_FALSE(CheckContext::IsSubclassOf(nullptr, &a));
    // A class that is its own element type's class accepts every array class.
    arrayClass.isArrayClass = 1;
    // The class is its own element class, which alone makes it match here: arrayClass has no base
    // that leads to it.
    universal.elementType.classDef = &universal;
    EXPECT_TRUE(CheckContext::IsSubclassOf(&universal, &arrayClass));
    EXPECT_FALSE(CheckContext::IsSubclassOf(&a, &arrayClass));
}

TEST(CheckContextTest, WarningsAndUndeclaredLocals) {
    CheckContext context;
    IntNode node(1, SourceSpan{2, 5, 0});
    context.ReportWarning(&node, "unused variable");
    ASSERT_EQ(context.diagnostics.size(), 1u);
    EXPECT_EQ(context.diagnostics[0].kind, 0);
    EXPECT_EQ(context.diagnostics[0].firstToken, 2);
    EXPECT_EQ(context.diagnostics[0].lastToken, 5);

    context.UndeclareLocal(InternSymbol("a")); // no scope: nothing to do
    context.EnterScope(true);
    const int16_t a = InternSymbol("a");
    context.DeclareLocal(&node, &IntType, 0, a);
    context.EnterScope(false);
    // The same name now exists in both scopes, so the removal below shows which entry it takes.
    context.DeclareLocal(&node, &IntType, 1, a);
    context.UndeclareLocal(a); // only the innermost
    EXPECT_FALSE(context.localScopes.back()->Find(a));
    EXPECT_TRUE(context.localScopes.front()->Find(a));
    // Had the inner entry remained, this would be a redefinition and return null.
    EXPECT_TRUE(context.DeclareLocal(&node, &IntType, 2, a));
}

TEST(CheckContextTest, LogErrorsWritesOnlyErrorsFromInfoLevelOn) {
    CheckContext context;
    context.ReportWarning(nullptr, "only a warning");
    {
        // The recorder sits in a block of its own so that it is gone before the next one is made.
        LogRecorder log(LOG_INFO);
        context.LogErrors();
        EXPECT_TRUE(log.Lines().empty());
    }
    context.ReportError(nullptr, "first \xc3\xa4");
    context.ReportWarning(nullptr, "another warning");
    context.ReportError(nullptr, "second");
    // At these two levels even recorded errors stay out of the log.
    for (const int32_t quiet : {LOG_WARNING, LOG_ERROR}) {
        LogRecorder log(quiet);
        context.LogErrors();
        EXPECT_TRUE(log.Lines().empty()) << quiet;
    }
    LogRecorder log(LOG_INFO);
    context.LogErrors();
    // Errors appear in report order without the warning between them. Having no node, they end in
    // "<unknown>", and the UTF-8 bytes are written as they are.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"first \xc3\xa4: <unknown>", "second: <unknown>"}));
}
