// Statements: blocks and their joining rule, branches, loops, switch, assignments.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "tests/script/orvex/creator/CreatorTestSupport.h"

namespace {

// The printed form drops some distinctions: do-while prints as while, yield return as return, and
// a switch without its default body. LoopsAndSwitchShapes checks those on the nodes instead. The
// joining rule holds between statements of a block: "f; (1);" becomes f(1), but "g(); (1);" stays
// two statements because g() is already a call, and inside a case body "f; (1);" stays two as
// well.
TEST(StatementTree, PrintedStatements) {
    const struct {
        const char* source;
        const char* printed;
    } cases[] = {
        {"f(1);", "f(1);\n"},
        // A name and a parenthesised expression read as one call, also before a member.
        {"f (1);", "f(1);\n"},
        {"f; (1);", "f(1);\n"},
        {"a.b; (x);", "a.b(x);\n"},
        {"f; (1).y;", "f(1).y;\n"},
        {"g(); (1);", "g();\n1;\n"},
        {"x = 1;", "x = 1;\n"},
        {"x += 1;", "x.AddAssign(1);\n"},
        {"x <<= 1; x >>= 2; x ^= 3; x |= 4; x &= 5; x %= 6; x /= 7; x *= 8; x -= 9;",
         "x.ShlAssign(1);\nx.ShrAssign(2);\nx.XorAssign(3);\nx.BorAssign(4);\nx.BandAssign(5);\nx.ModAssign(6);\n"
         "x.DivAssign(7);\nx.MulAssign(8);\nx.SubAssign(9);\n"},
        {"x++; a.b--;", "x.Inc();\na.b.Dec();\n"},
        {"return;", "return ;\n"},
        {"yield return 1; yield break; break; continue;", "return 1;\nbreak;\nbreak;\ncontinue;\n"},
        {"var a = 1, b = 2;", "var a = 1;\nvar b = 2;\n"},
        {"int a, b = 2;", "int a;\nint b = 2;\n"},
        {"List<int> l(1, 2);", "List<int> l = new List<int>(1, 2);\n"},
        {"while x < 3 { x++; }", "while (x.Le(3))\n{\n  x.Inc();\n}\n"},
        {"do { f(); } while x;", "while (x)\n{\n  f();\n}\n"},
        {"for (;;) { }", "for (; ; )\n{\n\n}\n"},
        {"for (int i = 0, j = 1; i < 3; i++) { f(i); }",
         "for (int i = 0int j = 1; i.Le(3); i.Inc())\n{\n  f(i);\n\n}\n"},
        {"for item in list { use(item); }", "for item in list\n{\n  use(item);\n\n}\n"},
        {"if a { f(); } else if b { g(); } else { h(); }",
         "if (a)\n{\n  f();\n}\nelse\n{\n  if (b)\n  {\n    g();\n  }\n  else\n  {\n    h();\n  }\n}\n"},
        {"switch v { case 1, 2: f; (1); case Mood.Calm: g(); default: h(); }",
         "switch (v)\n{\ncase 1, 2:\n  f;\n  1;\ncase Mood.Calm:\n  g();\n}\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintStatements(c.source), c.printed) << c.source;
}

// Gives the first statement, or null for an empty block. The block itself must exist, since it is
// dereferenced unchecked, and the node lives only as long as the result.
const INode* First(const CompileResult& result) {
    const auto& statements = static_cast<const BlockNode&>(*result.block).statements;
    return statements.empty() ? nullptr : statements[0].get();
}

// There is no node for else-if: each one is a BranchNode standing alone in the elseBlock of the
// branch before it. The loop goes down from a to b to c, and the else of c holds the call f().
TEST(StatementTree, ElseIfNestsBranches) {
    CompileResult result = ParseStatements("if a { } else if b { } else if c { } else { f(); }");
    const INode* node = First(result);
    ASSERT_TRUE(node && node->nodeKind == NodeKind::BranchNode);
    const auto* branch = static_cast<const BranchNode*>(node);
    for (const char* condition : {"a", "b", "c"}) {
        EXPECT_EQ(branch->condition->Print(0), condition);
        ASSERT_TRUE(branch->elseBlock);
        ASSERT_EQ(branch->elseBlock->statements.size(), 1u);
        const INode* next = branch->elseBlock->statements[0].get();
        // The first node that is no branch is the final else body. It must turn up under c; found
        // earlier, it would mean a condition was skipped.
        if (next->nodeKind != NodeKind::BranchNode) {
            EXPECT_STREQ(condition, "c");
            // A node printed alone has no semicolon or line end; printing the block adds them.
            EXPECT_EQ(next->Print(0), "f()");
            return;
        }
        branch = static_cast<const BranchNode*>(next);
    }
    // Reached only if the else of c holds yet another branch, since a missing or empty else
    // already stops at the assertions in the loop.
    FAIL() << "the final else was lost";
}

// Looks at the fields directly, for what the printed text leaves out or shows ambiguously.
TEST(StatementTree, LoopsAndSwitchShapes) {
    CompileResult empty = ParseStatements("for (;;) { }");
    const auto* loop = static_cast<const ForNode*>(First(empty));
    ASSERT_TRUE(loop && loop->nodeKind == NodeKind::ForNode);
    // Omitted header parts are an empty init list and null condition and step, so code that walks
    // a ForNode must allow for null. The body exists even when it has no statements.
    EXPECT_TRUE(loop->init.empty());
    EXPECT_EQ(loop->condition, nullptr);
    EXPECT_EQ(loop->step, nullptr);
    ASSERT_TRUE(loop->body);

    CompileResult doWhile = ParseStatements("do { } while x;");
    const auto* w = static_cast<const WhileNode*>(First(doWhile));
    ASSERT_TRUE(w && w->nodeKind == NodeKind::WhileNode);
    // This flag is what separates the loop from a plain while, as both print alike.
    EXPECT_EQ(w->isDoWhile, 1);

    CompileResult yield = ParseStatements("yield return 1; yield break;");
    const auto& statements = static_cast<const BlockNode&>(*yield.block).statements;
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(static_cast<const ReturnNode&>(*statements[0]).isYield, 1);
    EXPECT_EQ(static_cast<const BreakNode&>(*statements[1]).isYield, 1);

    CompileResult choice = ParseStatements("switch v { case 1, 2: f(); case 'c', \"s$$\": g(); default: h(); }");
    const auto* sw = static_cast<const SwitchNode*>(First(choice));
    ASSERT_TRUE(sw && sw->nodeKind == NodeKind::SwitchNode);
    // caseValues and caseBodies run in parallel, one entry for each case label group: "case 1, 2"
    // is one entry with two values and one body. The default has its own field, which is why three
    // groups in the source give two entries.
    ASSERT_EQ(sw->caseValues.size(), 2u);
    EXPECT_EQ(sw->caseValues[0].size(), 2u);
    EXPECT_EQ(sw->caseBodies.size(), 2u);
    EXPECT_EQ(sw->caseValues[1][0]->nodeKind, NodeKind::CharNode);
    // Case labels go through the same unescaping as other string literals, so s$$ is held as s$.
    EXPECT_EQ(sw->caseValues[1][1]->Print(0), "\"s$\"");
    ASSERT_TRUE(sw->defaultBody);
    EXPECT_EQ(sw->defaultBody->statements.size(), 1u);
}

// One declaration with several names gives one VarDefNode for each name, so the three declarations
// here make four statements: a, b, c and d.
TEST(StatementTree, LocalDeclarationsOwnTheirTypes) {
    CompileResult result = ParseStatements("weak List<int> a, b = x; unowned var c = 1; static outlet int d;");
    const auto& statements = static_cast<const BlockNode&>(*result.block).statements;
    ASSERT_EQ(statements.size(), 4u);
    const auto& a = static_cast<const VarDefNode&>(*statements[0]);
    const auto& b = static_cast<const VarDefNode&>(*statements[1]);
    ASSERT_TRUE(a.type && b.type);
    // The declaration's type is written once but each node has its own object, so a change to the
    // type of a does not replace that of b.
    EXPECT_NE(a.type.get(), b.type.get());
    EXPECT_EQ(a.init, nullptr);
    EXPECT_EQ(a.span.first, b.span.first); // the whole declaration
    EXPECT_EQ(a.span.last, b.span.last);
    // The reference kind is 2 for weak, 1 for unowned and 0 when neither is written; static and
    // outlet leave it at 0.
    EXPECT_EQ(a.referenceKind, 2);
    EXPECT_EQ(static_cast<const VarDefNode&>(*statements[2]).referenceKind, 1);
    // A declaration with var names no type and leaves the pointer null, which readers of type have
    // to expect.
    EXPECT_EQ(static_cast<const VarDefNode&>(*statements[2]).type, nullptr);
    EXPECT_EQ(static_cast<const VarDefNode&>(*statements[3]).referenceKind, 0);
}

} // namespace
