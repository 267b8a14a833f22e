// Calls: the order in which callee and arguments are checked, constructions by a called type
// name, suspending globals, receivers made references, argument mismatches; overload sets used
// as values; function literals typed in place or lowered into closure classes.
#include <gtest/gtest.h>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/NodeCheckTable.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

const char* const Source = R"(
struct P { int x; int y; }
class K {}
class C {
    float f; int i;
    void o(int a) {}
    void o(string b) {}
    void takesFloat(float v) {}
    void m(int n) {
        o("s");
        takesFloat(1);
        P(1, 2);
        K();
        int(5);
        Delay(1);
        GetTime();
        i = n + 1;
        n();
        takesFloat(1, 2);
        takesFloat("x");
        undefined(1);
        r.Inc();
        n.Inc();
        nowhere.Run(1);
    }
}
)";

class Calls : public ::testing::Test {
protected:
    Calls() : unit(Source), scope(unit, "C", "m") {}
    FunctionCallNode& Call(size_t statement) { return static_cast<FunctionCallNode&>(scope.Statement(statement)); }
    std::vector<std::string> CheckOne(size_t statement, bool expectedResult) {
        const size_t before = unit.context.diagnostics.size();
        EXPECT_EQ(scope.Check(statement), expectedResult) << statement;
        std::vector<std::string> found;
        for (size_t i = before; i < unit.context.diagnostics.size(); ++i)
            found.push_back(unit.context.diagnostics[i].text + ": " + Tokens(unit.context.diagnostics[i]));
        return found;
    }
    std::string Tokens(const Diagnostic& d) {
        std::string tokens;
        for (int32_t t = d.firstToken; t >= 0 && t <= d.lastToken; ++t) tokens += (*unit.result.tokens)[t].text;
        return tokens;
    }
    CheckedUnit unit;
    MethodScope scope;
};

using Messages = std::vector<std::string>;

TEST_F(Calls, OverloadIsChosenByTheCheckedArguments) {
    EXPECT_EQ(CheckOne(0, true), Messages{});
    auto& callee = static_cast<IndexNode&>(*Call(0).callee);
    ASSERT_EQ(callee.resolved->nodeKind, NodeKind::FunctionDef);
    EXPECT_EQ(static_cast<FunctionDef*>(callee.resolved)->params[1]->type.kind, TypeKind::String);
    // The bare name became this.o; the call keeps the name as written.
    ASSERT_TRUE(Call(0).writtenCallee);
    EXPECT_EQ(Call(0).writtenCallee->nodeKind, NodeKind::VarNode);
    EXPECT_EQ(callee.Print(0), "this.o");
    EXPECT_EQ(Call(0).GetType()->kind, TypeKind::Void);
}

TEST_F(Calls, PlainMethodExpectsItsParameterTypes) {
    EXPECT_EQ(CheckOne(1, true), Messages{});
    EXPECT_EQ(static_cast<IntNode&>(*Call(1).args[0]).asFloat, 1);
    EXPECT_EQ(Call(1).CalleeType().ToString(false), "MemFuncPtr<C,float,void>");
}

TEST_F(Calls, CalledTypeNamesConstruct) {
    EXPECT_EQ(CheckOne(2, true), Messages{});
    ASSERT_TRUE(Call(2).constructorCall);
    EXPECT_EQ(Call(2).constructorCall->args.size(), 2u);
    EXPECT_EQ(Call(2).GetType()->kind, TypeKind::Struct);
    // Checked again, the construction is kept.
    NewNode* construction = Call(2).constructorCall.get();
    EXPECT_EQ(CheckOne(2, true), Messages{});
    EXPECT_EQ(Call(2).constructorCall.get(), construction);

    EXPECT_EQ(CheckOne(3, false), Messages{"refcount type must be instantiated with new: K()"});
    scope.Check(4); // the test library's int has no constructors
    ASSERT_TRUE(Call(4).constructorCall);
    EXPECT_EQ(Call(4).GetType()->kind, TypeKind::Int);
}

TEST_F(Calls, SuspendingGlobalGetsANullFirstArgumentOnce) {
    EXPECT_EQ(CheckOne(5, true), Messages{});
    ASSERT_EQ(Call(5).args.size(), 2u);
    EXPECT_EQ(Call(5).args[0]->nodeKind, NodeKind::NullNode);
    EXPECT_EQ(scope.function.hasStates, 1);
    EXPECT_EQ(CheckOne(5, true), Messages{});
    EXPECT_EQ(Call(5).args.size(), 2u);

    scope.function.hasStates = 0;
    EXPECT_EQ(CheckOne(6, true), Messages{});
    EXPECT_EQ(Call(6).args.size(), 0u);
    EXPECT_EQ(scope.function.hasStates, 0);
}

TEST_F(Calls, OperatorsAreMemberCalls) {
    EXPECT_EQ(CheckOne(7, true), Messages{});
    auto& sum = static_cast<FunctionCallNode&>(*static_cast<AssignNode&>(scope.Statement(7)).value);
    EXPECT_EQ(sum.GetType()->kind, TypeKind::Int);
    EXPECT_EQ(sum.CalleeType().ToString(false), "MemFuncPtr<int,int,int>");
    // The operator's member settled its type: the call reads it there, with no copy of its own.
    EXPECT_EQ(&sum.CalleeType(), sum.callee->GetType());
    EXPECT_TRUE(sum.calleeType.typeArgs.empty());
}

// A type a resolution leaves as it is in every unit: value kinds bound to their classes and
// function pointers of those; what names a declaration, or is bound otherwise, is not.
TEST_F(Calls, TypesResolvedAlikeAreThoseAResolutionLeavesAsTheyAre) {
    auto resolved = [&](bpType type) {
        ResolveType(type, unit.context, nullptr);
        return type;
    };
    bpType misbound = resolved(bpType(TypeKind::Int));
    misbound.classDef = &unit.Class("K");
    bpType pointer = resolved(bpType::InitWith2(TypeKind::FuncPtr, IntType, FloatType));
    bpType misboundPointer = pointer;
    misboundPointer.classDef = &unit.Class("K");
    bpType misboundArgument = pointer;
    misboundArgument.typeArgs[1] = misbound;
    const struct {
        bpType type;
        bool alike;
    } cases[] = {
        {VoidType, true},
        {resolved(bpType(TypeKind::Int)), true},
        {resolved(bpType(TypeKind::Float)), true},
        {pointer, true},
        {misboundArgument, false},
        {misbound, false},
        {misboundPointer, false},
        {bpType(TypeKind::Int), false}, // not bound yet
        {resolved(bpType(TypeKind::Class, false, InternSymbol("K"))), false},
        {resolved(bpType::InitWithElement(TypeKind::Array, IntType)), false},
        {resolved(bpType::InitWith2(TypeKind::Func, IntType, IntType)), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsResolvedAlike(c.type), c.alike) << c.type.ToString(false);
        if (!c.alike) continue;
        bpType again = c.type;
        ResolveType(again, unit.context, nullptr);
        EXPECT_TRUE(again.Equals(c.type) && again.classDef == c.type.classDef) << c.type.ToString(false);
    }
}

TEST_F(Calls, Diagnostics) {
    struct Case {
        size_t statement;
        bool result;
        Messages messages;
    } cases[] = {
        {8, false, {"can't call on left node: n()"}},
        // Without the receiver's place the arguments are matched from the receiver on.
        {9, true, {"unexpected type float, expected C: 1"}},
        {10, true, {"unexpected type string, expected float: \"x\""}},
        {11, false, {"Can't resolve undefined: undefined"}},
        {14, false, {"Can't resolve nowhere: nowhere"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckOne(c.statement, c.result), c.messages) << c.statement;
}

TEST_F(Calls, ReceiverParameterByReferenceMakesTheReceiverOne) {
    scope.DeclareLocal("r", bpType(TypeKind::Int, true));
    EXPECT_EQ(CheckOne(12, true), Messages{});
    auto& receiver = static_cast<VarNode&>(*static_cast<IndexNode&>(*Call(12).callee).object);
    EXPECT_EQ(receiver.wantsReference, 1);
    EXPECT_EQ(receiver.GetType()->isRef, 1);
    // A parameter is no reference.
    EXPECT_EQ(CheckOne(13, false), Messages{"arg cannot be converted to ref: n"});
}

TEST_F(Calls, OverloadSetOutsideACall) {
    auto* set = static_cast<OverloadNode*>(*unit.Class("C").members.Find(InternSymbol("o")));
    ASSERT_EQ(set->nodeKind, NodeKind::OverloadNode);
    EXPECT_FALSE(set->Check(unit.context));
    StringNode text("t");
    unit.context.callArgumentStack.push_back({&text});
    EXPECT_FALSE(set->Check(unit.context)); // the receiver is missing from the list
    IntNode number(1);
    VarNode self(SymThis);
    ASSERT_TRUE(self.Check(unit.context));
    unit.context.callArgumentStack.back() = {&self, &text};
    EXPECT_TRUE(set->Check(unit.context));
    EXPECT_EQ(set->chosen->params[1]->type.kind, TypeKind::String);
    unit.context.callArgumentStack.pop_back();
    ASSERT_EQ(unit.context.diagnostics.size(), 2u);
    EXPECT_EQ(unit.context.diagnostics[0].text, "could not decide overloaded function");
    EXPECT_EQ(unit.context.diagnostics[1].text, "no overloaded function matches arguments");
}

// Counts the checks of literals and calls while it lives. Past its bound a check fails, so that
// a check that grows out of bounds stops at once instead of running for minutes.
class CheckCounter {
public:
    explicit CheckCounter(size_t bound) {
        limit = bound;
        count = 0;
        for (NodeKind kind : {NodeKind::IntNode, NodeKind::FunctionCallNode}) {
            originals[Slot(kind)] = FindNodeCheck(kind);
            SetNodeCheck(kind, Counted);
        }
    }
    ~CheckCounter() {
        for (NodeKind kind : {NodeKind::IntNode, NodeKind::FunctionCallNode})
            SetNodeCheck(kind, originals[Slot(kind)]);
    }
    size_t Count() const { return count; }

private:
    static size_t Slot(NodeKind kind) { return kind == NodeKind::IntNode ? 0 : 1; }
    static bool Counted(INode& node, CheckContext& context) {
        if (++count > limit) return false;
        return originals[Slot(node.nodeKind)](node, context);
    }
    static inline NodeCheck originals[2] = {};
    static inline size_t count = 0;
    static inline size_t limit = 0;
};

// n + 1 + 1 + ... as the tree creator builds it: each "+" a call of "Add" on the sum before it.
std::unique_ptr<INode> SumFrom(const char* name, int terms) {
    std::unique_ptr<INode> sum = std::make_unique<VarNode>(InternSymbol(name));
    for (int i = 1; i < terms; ++i) {
        std::vector<std::unique_ptr<INode>> args;
        args.push_back(std::make_unique<IntNode>(1));
        auto callee =
            std::make_unique<IndexNode>(std::move(sum), std::make_unique<StringVarNode>(InternSymbol("Add")));
        sum = std::make_unique<FunctionCallNode>(std::move(callee), std::move(args));
    }
    return sum;
}

// Each call of a sum is the object of the next. Its object was checked once to choose among
// overloads and again with the callee, which doubled the checks with every "+": 21 terms took
// seconds, 101 more than minutes. Every literal and every call is now checked once.
TEST(CallChains, ALongSumChecksEachTermOnce) {
    CheckedUnit unit("class C { void m(int n) {} }");
    MethodScope scope(unit, "C", "m");
    constexpr int kTerms = 10000;
    const std::unique_ptr<INode> sum = SumFrom("n", kTerms);
    CheckCounter counter(4 * kTerms);
    EXPECT_TRUE(sum->Check(unit.context));
    EXPECT_EQ(counter.Count(), size_t(2 * (kTerms - 1))) << "the literals and the calls, once each";
    EXPECT_EQ(sum->GetType()->kind, TypeKind::Int);
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{});
}

// A call takes its callee's type and resolves it for itself: a member type that does not resolve
// is reported at its declaration, at the member named and at the call, each once; a resolved one
// (a plain method, an overload chosen by its arguments) nowhere.
TEST(CallTypes, AnUnresolvedCalleeTypeIsReportedAtTheMemberAndTheCall) {
    CheckedUnit unit(R"(class C {
    Missing Get() { return null; }
    int Plain(int a) { return a; }
    int Two(int a) { return a; }
    int Two(string s) { return 0; }
    void Take(Missing[] x) {}
    void m() { Get(); Plain(1); Two(2); Two("t"); Take(null); }
})");
    unit.CheckAll();
    std::vector<std::string> found;
    for (const Diagnostic& d : unit.context.diagnostics) {
        std::string tokens;
        for (int32_t t = d.firstToken; t >= 0 && t <= d.lastToken; ++t) tokens += (*unit.result.tokens)[t].text;
        found.push_back(d.text + ": " + tokens);
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "can't resolve Missing: MissingGet(){returnnull;}",
                         "can't resolve Missing: voidTake(Missing[]x){}",
                         "can't resolve Missing: x",
                         "can't resolve Missing: Get",
                         "can't resolve Missing: Get()",
                         "can't resolve Missing: Take",
                         "can't resolve Missing: Take(null)",
                     }));
}

} // namespace
