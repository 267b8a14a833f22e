// Operators, calls, chains, function literals and constructions, checked through the
// printed tree and, where printing hides the shape, through the nodes.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/creator/CreatorTestSupport.h"

namespace {

struct Case {
    const char* source;
    const char* printed;
};

// Each source is parsed as the value of an assignment, and a failure names the source, so one bad
// row does not hide the others.
void ExpectPrinted(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(PrintExpression(c->source), c->printed) << c->source;
}

// The nesting of the calls shows precedence and associativity: "a - b - c" groups from the left,
// and in "a & b | c ^ d" both & and ^ bind tighter than |. The member names need care: Le stands
// for < and Leq for <=, likewise Ge for > and Geq for >=. A single = inside parentheses is a
// comparison and gives Eq, just like ==.
TEST(ExpressionTree, OperatorsBecomeMemberCalls) {
    const Case cases[] = {
        {"a - b - c", "a.Sub(b).Sub(c)"},
        {"a + b * c", "a.Add(b.Mul(c))"},
        {"a / b % c", "a.Div(b).Mod(c)"},
        {"a < b", "a.Le(b)"},
        {"a <= b", "a.Leq(b)"},
        {"a > b", "a.Ge(b)"},
        {"a >= b", "a.Geq(b)"},
        {"(a = b)", "a.Eq(b)"},
        {"a == b", "a.Eq(b)"},
        {"a != b", "a.Neq(b)"},
        {"a << 2", "a.Shl(2)"},
        {"a >> 2", "a.Shr(2)"},
        {"a & b | c ^ d", "a.Band(b).Bor(c.Xor(d))"},
        {"!a && b", "a.Not().And(b)"},
        {"a || b && c", "a.Or(b.And(c))"},
        {"~a", "a.Bnot()"},
        {"-5", "5.Neg()"},
        {"#x", "x.Len"},
        {"#x + 1", "x.Len.Add(1)"},
        {"1 ..< 10", "1..<10"},
        {"1 ... n", "1...n"},
        {"0 ..> n", "0..>n"},
        {"...5", "...5"},
        {"(5...)", "5..."},
        {"a ?? b", "a ?? b"},
        {"c ? a : b", "c ? a : b"},
        {"v is Foo", "(v is Foo)"},
        {"v is Foo f", "(v is Foo f)"},
        {"v as int[]", "(v as int[])"},
    };
    ExpectPrinted(std::begin(cases), std::end(cases));
}

// The printer hides how ?: and ?? nest; the nodes show it.
TEST(ExpressionTree, ConditionalAndOptionalAreLeftAssociative) {
    // The result must stay in a named variable while its nodes are used, because the node pointer
    // refers into the tree that it owns.
    CompileResult ternary = ParseExpression("c ? a : b ? d : e");
    const INode* node = ExpressionNode(ternary);
    ASSERT_TRUE(node && node->nodeKind == NodeKind::TernaryNode);
    const auto& outer = static_cast<const TernaryNode&>(*node);
    // The whole first conditional is the condition of the second, that is (c ? a : b) ? d : e.
    // Many C-like languages group this the other way round.
    ASSERT_TRUE(outer.condition && outer.condition->nodeKind == NodeKind::TernaryNode);
    EXPECT_EQ(outer.condition->Print(0), "c ? a : b");
    EXPECT_EQ(outer.whenTrue->Print(0), "d");

    CompileResult optional = ParseExpression("a ?? b ?? c");
    node = ExpressionNode(optional);
    ASSERT_TRUE(node && node->nodeKind == NodeKind::OptNode);
    const auto& opt = static_cast<const OptNode&>(*node);
    ASSERT_TRUE(opt.left && opt.left->nodeKind == NodeKind::OptNode);
    EXPECT_EQ(opt.left->Print(0), "a ?? b");
    EXPECT_EQ(opt.right->Print(0), "c");
}

TEST(ExpressionTree, OperatorSpansAndRangeKinds) {
    // "x = #name;": tokens x, =, #, name, ;. The length read spans the operand only.
    CompileResult length = ParseExpression("#name");
    const INode* node = ExpressionNode(length);
    ASSERT_TRUE(node && node->nodeKind == NodeKind::IndexNode);
    // The name is token 3, so both ends are 3 and the # at token 2 is left out. The Len member is
    // not in the source and therefore has the position -1.
    EXPECT_EQ(node->span.first, 3);
    EXPECT_EQ(node->span.last, 3);
    EXPECT_EQ(static_cast<const IndexNode&>(*node).member->span.first, -1);

    // Kind 0 is "...", 1 is "..<" and 2 is "..>". A missing end leaves its pointer null; the kind
    // does not tell whether a range is open.
    const struct {
        const char* source;
        int32_t kind;
        bool hasFrom, hasTo;
    } ranges[] = {{"1 ... 2", 0, true, true}, {"1 ..< 2", 1, true, true}, {"..>2", 2, false, true}, {"(2..<)", 1, true, false}};
    for (const auto& r : ranges) {
        CompileResult result = ParseExpression(r.source);
        const INode* n = ExpressionNode(result);
        ASSERT_TRUE(n && n->nodeKind == NodeKind::RangeNode) << r.source;
        const auto& range = static_cast<const RangeNode&>(*n);
        EXPECT_EQ(range.rangeKind, r.kind) << r.source;
        EXPECT_EQ(range.from != nullptr, r.hasFrom) << r.source;
        EXPECT_EQ(range.to != nullptr, r.hasTo) << r.source;
    }
}

// Some forms look alike once printed: "a?.b" prints as "a.b", and the empty map "[:]" prints as
// "[]" like the empty array. "new" without a type name prints the type any, and a trailing comma
// adds no element.
TEST(ExpressionTree, ChainsCallsAndDefault) {
    const Case cases[] = {
        {"a.b.c", "a.b.c"},
        {"a.b()", "a.b()"},
        {"a?.b", "a.b"},
        {"a.n<int, string>()", "a.n<int,string>()"},
        {"a[i + 1]", "a[i.Add(1)]"},
        {"f(1, g(2))", "f(1, g(2))"},
        {"default(int)", "default(int)"},
        {"default(Foo)", "default(Foo)"},
        {"default(a, b)", "default(a, b)"},
        {"default(a.b)", "default(a.b)"},
        {"[1, 2, 3]", "[1, 2, 3]"},
        {"[]", "[]"},
        {"[a: 1, b: 2,]", "[a : 1, b : 2]"},
        {"[:]", "[]"},
        {"new Foo(1, 2)", "new Foo(1, 2)"},
        {"new Foo { a = 1, b = 2 }", "new Foo(){ a = 1, b = 2}"},
        {"new (1)", "new any(1)"},
    };
    ExpectPrinted(std::begin(cases), std::end(cases));

    CompileResult optional = ParseExpression("a?.b");
    const auto* index = static_cast<const IndexNode*>(ExpressionNode(optional));
    ASSERT_TRUE(index && index->nodeKind == NodeKind::IndexNode);
    // This flag is what tells "a?.b" from "a.b" in the tree.
    EXPECT_EQ(index->isOptional, 1);

    CompileResult typed = ParseExpression("a.n<T>()");
    const auto* call = static_cast<const FunctionCallNode*>(ExpressionNode(typed));
    ASSERT_TRUE(call && call->nodeKind == NodeKind::FunctionCallNode);
    // The type arguments are kept on the member being called, not on the call node.
    const auto& member = static_cast<const IndexNode&>(*call->callee);
    ASSERT_EQ(member.typeArgs.size(), 1u);
    EXPECT_EQ(member.typeArgs[0].ToString(false), "T");

    CompileResult defaulted = ParseExpression("default(int)");
    const auto* value = ExpressionNode(defaulted);
    ASSERT_TRUE(value && value->nodeKind == NodeKind::DefaultNode);
    // A built-in type name becomes a DefaultNode holding a type, although it prints in the same
    // form as "default(a, b)".
    EXPECT_EQ(static_cast<const DefaultNode&>(*value).type.kind, TypeKind::Int);
}

TEST(ExpressionTree, RefMarksNamesAndMembersOnly) {
    const struct {
        const char* source;
        NodeKind kind;
        bool marked;
    } cases[] = {{"ref a", NodeKind::VarNode, true}, {"ref a.b", NodeKind::IndexNode, true}, {"ref f()", NodeKind::FunctionCallNode, false}};
    for (const auto& c : cases) {
        // With "ref" in front of a call, the result is still a plain call node; only names and
        // member reads carry the two flags checked below.
        CompileResult result = ParseExpression(c.source);
        const INode* node = ExpressionNode(result);
        ASSERT_TRUE(node && node->nodeKind == c.kind) << c.source;
        if (c.kind == NodeKind::VarNode) {
            EXPECT_EQ(static_cast<const VarNode*>(node)->wantsReference, 1);
            EXPECT_EQ(static_cast<const VarNode*>(node)->writtenWithRef, 1);
        } else if (c.kind == NodeKind::IndexNode) {
            EXPECT_EQ(static_cast<const IndexNode*>(node)->wantsReference, 1);
            EXPECT_EQ(static_cast<const IndexNode*>(node)->writtenWithRef, 1);
        }
    }
}

// A parameter without a type prints as void, and an arrow body becomes a return. Captures print
// without their modifiers, so "weak s" and "o!" are checked through the nodes further down.
TEST(ExpressionTree, FunctionLiteralsAndCaptures) {
    const Case cases[] = {
        {"x => x * 2", "(void x) { return x.Mul(2)}"},
        {"(int a, string b) => a", "(int a, string b) { return a}"},
        {"{ f(); }", "{ f();\n}"},
        {"[weak s, o!] () { s.Run(); }", "[s, o] { s.Run();\n}"},
    };
    ExpectPrinted(std::begin(cases), std::end(cases));

    CompileResult result = ParseExpression("[weak s, o!, unowned u, p] x => x");
    const INode* node = ExpressionNode(result);
    ASSERT_TRUE(node && node->nodeKind == NodeKind::FunctionNode);
    const auto& lambda = static_cast<const FunctionNode&>(*node);
    ASSERT_EQ(lambda.captures.size(), 4u);
    // In capture order: weak is 2, "o!" is 0, unowned is 1 and a plain name is 0. Since "o!" and p
    // share kind 0, only hasModifier tells them apart.
    const int32_t kinds[] = {2, 0, 1, 0};
    const uint8_t modifiers[] = {1, 1, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lambda.captures[i]->referenceKind, kinds[i]) << i;
        EXPECT_EQ(lambda.captures[i]->hasModifier, modifiers[i]) << i;
        // No source index has been assigned to a capture at this point, so it must not be used as
        // an index yet.
        EXPECT_EQ(lambda.captures[i]->sourceIndex, -1);
    }
    ASSERT_EQ(lambda.params.size(), 1u);
    EXPECT_EQ(lambda.params[0]->type.kind, TypeKind::Void);
    EXPECT_EQ(lambda.body->nodeKind, NodeKind::ReturnNode);
}

TEST(ExpressionTree, AnonymousClassesGetDistinctNamesAndThis) {
    std::string names[2];
    for (auto& name : names) {
        // Each round destroys its tree before the next parse, so the second class may be allocated
        // at the address of the first; a name made from the address could then repeat.
        CompileResult result = ParseExpression("new Base(1) { int n; void Fire() { Done(); } static void S() {} }");
        const INode* node = ExpressionNode(result);
        ASSERT_TRUE(node && node->nodeKind == NodeKind::NewClassNode);
        const auto& creation = static_cast<const NewClassNode&>(*node);
        // The argument 1 stays with the creation node, while Base becomes the only base of the
        // generated class.
        ASSERT_EQ(creation.args.size(), 1u);
        const ClassDef& cls = *creation.classDef;
        name = GetSymbolName(cls.symbol);
        // Calling rfind with position 0 tests for a prefix: it gives 0 only if the name starts
        // with "Class".
        EXPECT_EQ(name.rfind("Class", 0), 0u) << name;
        ASSERT_EQ(cls.bases.size(), 1u);
        EXPECT_EQ(cls.bases[0].ToString(false), "Base");
        ASSERT_EQ(cls.memberVariables.size(), 1u);
        ASSERT_EQ(cls.methods.size(), 2u);
        ASSERT_EQ(cls.methods[0]->params.size(), 1u);
        EXPECT_EQ(cls.methods[0]->params[0]->symbol, SymThis);
        // The receiver of Fire has the generated class as its type, not the written Base, so
        // members such as n belong to the receiver's own type.
        EXPECT_EQ(cls.methods[0]->params[0]->type.ToString(false), name);
        EXPECT_TRUE(cls.methods[1]->params.empty()); // static: no "this"
    }
    // The same source parsed twice, whatever addresses the allocator hands back.
    EXPECT_NE(names[0], names[1]);
}

} // namespace
