// The Lua scope tree: definitions, uses, index chains, calls and keyword groups, and their
// resolution.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "script/grammar/LuaNesting.h"
#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ResolveLuaScopes.h"
#include "tests/platform/StackOfSize.h"

namespace {

// Builds the Lua scope tree of short scripts, resolves it and checks the nodes that come out.
// Resolved does both steps in its constructor: the text becomes a tree, then the resolver works
// through it and reports nodes by token index to the recording host. The tests find a node by the
// text and occurrence of its start token, so a lookup depends on the resolver having registered
// that token. The last two tests look at when the build refuses deep nesting.
class RecordingHost : public LuaScopeHost {
public:
    // Later calls for a token overwrite earlier ones, so the map ends up with the node set last.
    void SetTokenNode(int32_t token, LNode* node) override { tokenNodes[token] = node; }
    void RegisterStartToken(int32_t token, LNode* node) override { starts[token] = node; }
    bool IsKnownGlobal(const std::string& name) override { return known.count(name) != 0; }

    std::map<int32_t, LNode*> tokenNodes;
    std::map<int32_t, LNode*> starts;
    std::set<std::string> known;
};

struct Resolved {
    // The host's known names are filled in before the resolver runs, since it asks for them while
    // it works. Text that the build refuses leaves a null root, which is handed to the resolver as
    // it is.
    explicit Resolved(const std::string& text, std::set<std::string> knownGlobals = {})
        : tree(BuildLuaScriptTree(text)) {
        host.known = std::move(knownGlobals);
        ResolveLuaScopes(&host, tree.root.get());
    }
    // The index of the n-th token with this text.
    int32_t Token(const std::string& text, int n = 0) const {
        // n falls only on a text match, because && skips n-- for other tokens: for the second x of
        // "local x = x", n is 1 at the first x and 0 at the second.
        for (const auto& token : tree.tokens)
            if (token->getText() == text && n-- == 0) return static_cast<int32_t>(token->getTokenIndex());
        return -1;
    }
    // A token that is missing (index -1) or has no registered node gets a null entry from
    // operator[], so the result is null and must be checked before use where that can happen.
    LNode* At(const std::string& text, int n = 0) { return host.starts[Token(text, n)]; }
    // The cast is unchecked: use it only where a Var or VarDef node starts at the token.
    LVarNode* Var(const std::string& text, int n = 0) { return static_cast<LVarNode*>(At(text, n)); }
    LGlobal* Global(const std::string& name) const {
        for (const auto& global : tree.root->globals)
            if (global->name == name) return global.get();
        return nullptr;
    }

    LuaScriptTree tree;
    RecordingHost host;
};

TEST(LuaScopeTree, BindsNamesToDefinitions) {
    // The x on the right finds the local being defined, unlike in Lua, where it would still be the
    // outer x.
    Resolved self("local x = x");
    EXPECT_EQ(self.Var("x", 1)->definition, self.Var("x", 0));

    // The loop variable stays visible after end here; Lua itself would read a global i.
    Resolved loop("for i = 1, 3 do end print(i)");
    EXPECT_EQ(loop.Var("i", 1)->definition, loop.Var("i", 0));

    Resolved nested("local a = 1 function f() return a end");
    // outer marks a use whose definition lies in an enclosing function; the parameter below is
    // used in its own function and does not get it.
    LVarNode* inner = nested.Var("a", 1);
    EXPECT_TRUE(inner->local);
    EXPECT_TRUE(inner->outer);
    EXPECT_EQ(inner->definition, nested.Var("a", 0));
    EXPECT_EQ(nested.Var("a", 0)->kind, LNodeKind::VarDef);
    EXPECT_EQ(static_cast<LVarDefNode*>(nested.Var("a", 0))->references, std::vector<LVarNode*>{inner});

    Resolved parameter("function f(p) return p end");
    EXPECT_FALSE(parameter.Var("p", 1)->outer);
    EXPECT_EQ(parameter.Var("p", 1)->definition, parameter.Var("p", 0));

    // A use before a local definition in the same scope does not see it.
    Resolved before("print(z) local z = 1");
    EXPECT_EQ(before.Var("z")->definition, nullptr);
    EXPECT_NE(before.Global("z"), nullptr);
}

TEST(LuaScopeTree, KnownGlobals) {
    // known goes by text order: y is unknown when read and becomes known at its assignment, while
    // print is never assigned and the host does not list it.
    Resolved readFirst("print(y) y = 1");
    EXPECT_FALSE(readFirst.Var("y", 0)->known);
    EXPECT_TRUE(readFirst.Var("y", 1)->known);
    EXPECT_FALSE(readFirst.Var("print")->known);

    Resolved knownElsewhere("print(y) y = 1", {"y", "print"});
    EXPECT_TRUE(knownElsewhere.Var("y", 0)->known);
    EXPECT_TRUE(knownElsewhere.Var("print")->known);

    Resolved assignedFirst("y = 1 print(y)");
    EXPECT_TRUE(assignedFirst.Var("y", 1)->known);
    EXPECT_EQ(assignedFirst.Global("y")->assignments.size(), 1u);
    EXPECT_EQ(assignedFirst.Global("y")->references.size(), 1u);
}

TEST(LuaScopeTree, IndexChainsAndFields) {
    Resolved field("a.b = 1");
    LGlobal* a = field.Global("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->assignments.size(), 1u);
    ASSERT_EQ(a->fields.size(), 1u);
    EXPECT_EQ(a->fields[0]->name, "b");
    EXPECT_EQ(a->fields[0]->references.size(), 1u);

    // Expected key text for each form of index: a number keeps its digits and also its value, a
    // quoted key loses one character at each end, and this long bracket loses two, so [==[k]==]
    // gives =[k]=.
    const struct {
        const char* text;
        const char* key;
        bool number;
        int32_t value;
    } keys[] = {
        {"t[10] = 1", "10", true, 10},
        {"t['x y'] = 1", "x y", false, 0},
        {"t[ [==[k]==] ] = 1", "=[k]=", false, 0},
        {"t.name = 1", "name", false, 0},
    };
    for (const auto& c : keys) {
        Resolved resolved(c.text);
        auto* assign = static_cast<LAssignNode*>(resolved.tree.root->children.at(0).get());
        ASSERT_EQ(assign->targets.size(), 1u) << c.text;
        ASSERT_EQ(assign->targets[0]->kind, LNodeKind::Index) << c.text;
        auto* index = static_cast<LIndexNode*>(assign->targets[0].get());
        EXPECT_EQ(index->key, c.key) << c.text;
        EXPECT_EQ(index->keyIsNumber, c.number) << c.text;
        EXPECT_EQ(index->numberKey, c.value) << c.text;
    }

    // The .c of the suffix that holds the call is not used; the call's argument is read.
    Resolved method("a:b(x).c = 1");
    ASSERT_EQ(method.tree.root->children.back()->kind, LNodeKind::Assign);
    auto* target = static_cast<LAssignNode*>(method.tree.root->children.back().get())->targets.at(0).get();
    ASSERT_EQ(target->kind, LNodeKind::Index);
    EXPECT_EQ(static_cast<LIndexNode*>(target)->key, "b");
    EXPECT_EQ(static_cast<LIndexNode*>(target)->base->kind, LNodeKind::Var);
    ASSERT_NE(method.Var("x"), nullptr);
    EXPECT_EQ(method.Var("x")->global->references, std::vector<LVarNode*>{method.Var("x")});

    // Names inside calls and keys within a chain, and in the suffixes after it, get their nodes.
    for (const char* text : {"v = f(x).y", "v = f(1)[x]", "v = t[k].g(x)", "f(1).g(x)", "v = o:m(1)(x)"}) {
        Resolved inner(text);
        // A null node would mean that the resolver never registered x, a null global that it left
        // the name unbound.
        ASSERT_NE(inner.Var("x"), nullptr) << text;
        EXPECT_NE(inner.Var("x")->global, nullptr) << text;
    }

    // Fields used on a local are kept on its definition; subfields on the field.
    Resolved locals("local t = {} t.x = 1 t.x.y = 2");
    auto* definition = static_cast<LVarDefNode*>(locals.Var("t", 0));
    ASSERT_EQ(definition->fields.size(), 1u);
    // Both t.x = 1 and t.x.y = 2 go through t.x, hence two references to x; y hangs below x, not
    // beside it.
    EXPECT_EQ(definition->fields[0]->references.size(), 2u);
    ASSERT_EQ(definition->fields[0]->subfields.size(), 1u);
    EXPECT_EQ(definition->fields[0]->subfields[0]->name, "y");
}

TEST(LuaScopeTree, FunctionsCallsAndKeywordGroups) {
    Resolved method("function a.b:c() return self end");
    EXPECT_EQ(method.Var("a")->kind, LNodeKind::VarDef);
    EXPECT_FALSE(method.Var("a")->local);
    EXPECT_EQ(method.At("c")->kind, LNodeKind::Index);
    // No definition of self for a method.
    EXPECT_NE(method.Global("self"), nullptr);
    LNode* group = method.At("end");
    ASSERT_EQ(group->kind, LNodeKind::Block);
    // Compared as a whole set, so a keyword missing from the method's group or one too many fails.
    std::set<int32_t> keywords;
    for (const auto& keyword : static_cast<LBlock*>(group)->keywords)
        keywords.insert(keyword.first);
    EXPECT_EQ(keywords,
              (std::set<int32_t>{method.Token("function"), method.Token("return"), method.Token("end")}));

    Resolved loop("while c do if d then break end end");
    LNode* ifGroup = loop.At("if");
    // break belongs to the group of the if around it, although it leaves the while; the first end
    // closes the if and the second the loop.
    EXPECT_EQ(loop.At("break"), ifGroup);
    EXPECT_EQ(loop.At("end", 0), ifGroup);
    EXPECT_NE(loop.At("end", 1), ifGroup);
    EXPECT_EQ(loop.At("while"), loop.At("end", 1));

    Resolved call("obj:m(x)");
    auto* node = static_cast<LFuncCallNode*>(call.tree.root->children.at(0).get());
    ASSERT_EQ(node->kind, LNodeKind::FuncCall);
    ASSERT_EQ(node->callee->kind, LNodeKind::Index);
    EXPECT_EQ(static_cast<LIndexNode*>(node->callee.get())->key, "m");
    ASSERT_EQ(node->arguments.size(), 1u);
    EXPECT_EQ(static_cast<LVarNode*>(node->arguments[0].get())->name, "x");

    // The innermost node covering a token wins; a loop's keyword group hides nothing.
    Resolved inside("while true do t.x = 1 end");
    EXPECT_EQ(inside.host.tokenNodes[inside.Token("x")]->kind, LNodeKind::Index);

    Resolved localFunction("local function f() end local f = function() end");
    EXPECT_EQ(localFunction.Var("f", 0)->kind, LNodeKind::VarDef);
    EXPECT_EQ(localFunction.Var("f", 1)->kind, LNodeKind::VarDef);
    EXPECT_EQ(localFunction.At("end", 1)->kind, LNodeKind::Block);
}

TEST(LuaScopeTree, PartialTreesFromSyntaxErrors) {
    const char* scripts[] = {
        "local function", "for = 1, 2 do end", "x = ",          "a.b", "function (", "if x then",  "t[",
        "local x <",      "f(function(a",      "return return", "::",  "goto",       "x = {[1] =", "a:b."};
    for (const char* script : scripts) {
        // The constructor also runs the resolver, so these cut-off scripts check that it copes
        // with the partial nodes.
        Resolved resolved(script);
        ASSERT_NE(resolved.tree.root, nullptr) << script;
        EXPECT_FALSE(resolved.tree.diagnostics.empty()) << script;
    }
    Resolved missingName("local function() end");
    EXPECT_EQ(static_cast<LVarNode*>(missingName.tree.root->children.at(0).get())->name, "");
}

std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; i++)
        result += text;
    return result;
}

TEST(LuaScopeTree, DeepNestingIsRefusedBeforeParsing) {
    // Unbracketed chains nest too: .. and ^ associate to the right, so each further operand lies
    // one level deeper. The accepted cases stay ten repeats below the limit.
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {"x = " + std::string(20000, '(') + "1" + std::string(20000, ')'), true},
        {"x = " + Repeat("- ", 20000) + "1", true},
        {std::string(50000, '{'), true},
        {"x = a" + Repeat(" .. a", 50000), true},
        {Repeat("do ", 20000), true},
        {"f(" + Repeat("function() return ", 5000), true},
        {"x = " + std::string(kLuaNestingLimit - 10, '(') + "1" + std::string(kLuaNestingLimit - 10, ')'),
         false},
        {"x = " + Repeat("not ", kLuaNestingLimit - 10) + "1", false},
        {"x = a" + Repeat(" ^ a", kLuaNestingLimit - 10), false},
        {Repeat("do ", kLuaNestingLimit - 10) + Repeat("end ", kLuaNestingLimit - 10), false},
    };
    for (const auto& c : cases) {
        Resolved resolved(c.text);
        // A refused text has no root at all and exactly one diagnostic, unlike the syntax errors
        // above, which keep a partial tree.
        EXPECT_EQ(resolved.tree.root == nullptr, c.refused) << c.text.substr(0, 20);
        if (c.refused) {
            ASSERT_EQ(resolved.tree.diagnostics.size(), 1u);
            EXPECT_EQ(resolved.tree.diagnostics[0].message, "nesting too deep");
        }
    }
}

// The token measure lets 900 nested blocks through, but the frames of the parser and of the
// tree's build are larger in some builds than it allows for: a clang sanitizer build ran out of
// its stack on them. Both watch the stack they have left, so on a thread whose stack is too small
// for the nesting the build stops with the same message, at every depth before its stack runs
// out, the resolution of what was built included; shallow scripts still build there.
TEST(LuaScopeTree, NestingTooDeepForTheThreadsStackIsRefusedBeforeTheStackRunsOut) {
    const size_t stack = size_t(512) << 10;
    int refusedFrom = 0;
    // Tries depths 20, 60, 100 and so on up to 900 and stops at the first refusal; the depths
    // before it must be built and resolved without running out of stack.
    for (int depth = 20; depth <= 900 && !refusedFrom; depth += 40) {
        // Declared outside the call that runs on the small stack, so the nested nodes are
        // destroyed on the test's own stack.
        LuaScriptTree tree;
        RunOnStackOfSize(stack, [&] {
            tree = BuildLuaScriptTree(Repeat("do x = (1 + (2)) ", depth) + Repeat("end ", depth));
            ResolveLuaScopes(nullptr, tree.root.get());
        });
        if (!tree.root) {
            ASSERT_EQ(tree.diagnostics.size(), 1u) << depth;
            EXPECT_EQ(tree.diagnostics[0].message, "nesting too deep");
            refusedFrom = depth;
        }
    }
    // Zero would mean that no depth was refused and 20 that even the first was; both fail here.
    EXPECT_GT(refusedFrom, 20);
    LuaScriptTree shallow;
    RunOnStackOfSize(stack, [&] {
        shallow = BuildLuaScriptTree(Repeat("do ", 20) + "local x = 1 " + Repeat("end ", 20));
    });
    ASSERT_NE(shallow.root, nullptr);
    EXPECT_TRUE(shallow.diagnostics.empty());
}

} // namespace
