// A unit parsed on two threads gives what its parse on one gives: the same declarations, nodes,
// spans and names, the same tokens, and for text with errors the same diagnostics. Run under
// ThreadSanitizer by tools/test-tsan.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/GeneratedUnits.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/INode.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/creator/TypeTokenTable.h"

namespace {

constexpr size_t kOneThread = SIZE_MAX, kTwoThreads = 0;

std::string DataFile(const std::string& name) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/orvex/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A declaration as source, then each of its nodes' kind and span, in the walk's order.
void DumpNode(INode* node, std::string& out) {
    if (!node) {
        out += "<none>\n";
        return;
    }
    out += node->Print(0);
    node->Walk(nullptr, [&out](INode*, INode* each) {
        out += std::to_string(static_cast<uint32_t>(each->nodeKind)) + "@" + std::to_string(each->span.first) +
               "-" + std::to_string(each->span.last) + " ";
    });
    out += "\n";
}

std::string Dump(const CompileResult& unit, const std::vector<Diagnostic>& diagnostics) {
    std::string out;
    for (const auto& cls : unit.classes) {
        out += cls ? std::string(GetSymbolName(cls->symbol)) + ":\n" : std::string();
        DumpNode(cls.get(), out);
    }
    for (const auto& def : unit.enums) DumpNode(def.get(), out);
    for (const auto& def : unit.extensions) DumpNode(def.get(), out);
    for (const Diagnostic& d : diagnostics)
        out += std::to_string(d.firstToken) + "-" + std::to_string(d.lastToken) + " " + d.text + "\n";
    if (unit.tokens)
        for (const SourceToken& token : *unit.tokens)
            out += std::to_string(token.type) + "@" + std::to_string(token.line) + ":" + std::to_string(token.column) + " ";
    return out;
}

// With the types the tokens name (kept in no particular order); the numbers of the names the
// tree creator makes differ from parse to parse.
std::string Described(const CompileResult& unit, const std::vector<Diagnostic>& diagnostics) {
    std::string dump = Dump(unit, diagnostics) + "\ntypes:";
    std::vector<std::pair<int32_t, TypeKind>> kinds = TypeTokenTable::Kinds();
    std::sort(kinds.begin(), kinds.end());
    for (const auto& [token, kind] : kinds)
        dump += " " + std::to_string(token) + ":" + std::to_string(static_cast<int>(kind));
    for (size_t at = dump.find("Class"); at != std::string::npos; at = dump.find("Class", at + 1)) {
        size_t end = at + 5;
        while (end < dump.size() && std::isxdigit(static_cast<unsigned char>(dump[end]))) ++end;
        dump.replace(at + 5, end - at - 5, "#");
    }
    return dump;
}

std::string Parsed(const std::string& text, size_t splitFrom) {
    CheckContext context;
    TypeTokenTable::Clear();
    const CompileResult unit = ParseSource(text, context, splitFrom);
    return Described(unit, context.diagnostics);
}

// The tree visited once it is whole, by a parse that visits nothing early.
std::string VisitedWhole(const std::string& text) {
    std::vector<Diagnostic> diagnostics;
    TypeTokenTable::Clear();
    const CompileResult unit = ParseTolerant(text, false, diagnostics);
    return Described(unit, diagnostics);
}

// Classes whose members come in many orders and kinds, so that each is built in the memory of
// the trees before it, which differ from its own in shape.
std::string MixedClasses() {
    std::string text;
    for (int i = 0; i < 120; ++i) {
        const std::string n = std::to_string(i);
        text += "class K" + n + " { ";
        for (int m = 0; m < 5; ++m) {
            const std::string member = n + "_" + std::to_string(m);
            const int kind = (i + m * (i % 4 + 1)) % 5; // each kind once, in an order of the class's own
            if (kind == 0)
                text += "int v" + member + " = " + n + "; ";
            else if (kind == 1)
                text += "int F" + member + "(int a) { if (a > 1) { return a + " + n + "; } return a; } ";
            else if (kind == 2)
                text += "int P" + member + " => " + n + " * 2; ";
            else if (kind == 3)
                text += "K" + n + "(int a" + member + ") { } ";
            else
                text += "string s" + member + "; int Q" + member + " { get { return 1; } set { } } ";
        }
        text += "}\n";
    }
    return text;
}

TEST(TwoThreadParse, GivesTheTreeOfTheOneThreadParse) {
    int lines = 0;
    const std::string texts[] = {
        GeneratedOrvexUnit(lines),
        GeneratedOrvexGameUnit(lines),
        DataFile("sample.oq"),
        DataFile("units/sample.oq"),
        DataFile("orvex-script-corpus/sample.oq"),
        DataFile("orvex-script-corpus/long-sum.oq"),
        // Cut after the enum, into parts that each hold a class and an interpolation's name.
        "interface I { int Get(); }\nenum E { A, B = 2 }\n"
        "class C : I { int n; int Get() { return n; } string S() { return \"${n}!\"; } }\n"
        "struct P { int x; int y; }\nextension C { int Twice() { return Get() * 2; } }\n",
        // A name the tree creator makes, in the second part: its method is visited after the join.
        "class A { void F() { } }\nclass B { object G() { return new { int v = 1; }; } }\n",
        // Cut inside the class: a name the tree creator makes in its later part, and syntax
        // errors in either part.
        "class A { void F() { } object G() { return new { int v = 1; }; } void H() { } }\n",
        // Names the tree creator makes in a member variable, a property and a constructor, in
        // either part.
        "class A { object o = new { int v = 1; }; void F() { } object P => new { int w = 2; }; A() { } }\n"
        "class B { object o; B() { o = new { int v = 1; }; } void G() { } }\n",
        "class A { void F() { x = ; } void G() { } void H() { } }\n",
        "class A { void F() { } void G() { } void H() { y = ; } }\n",
        // Syntax errors in the first part, the second, and both.
        "class A { void F() { x = ; } }\nclass B { void G() { } }\n",
        "class A { void F() { } }\nclass B { void G() { y = ; } }\n",
        "class A { void F() { x = ; } }\nclass B { void G() { y = ; } }\n",
        // A character that no rule matches, after tokens the helper thread has indexed and kept:
        // the hand-written lexer gives up, and the text is lexed again by the generated one.
        "class A { void F() { string s = \"${n}\"; } }\nclass B { void G() { } } `\nclass C { }\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        ASSERT_FALSE(text.empty());
        const std::string one = Parsed(text, kOneThread);
        EXPECT_EQ(Parsed(text, kTwoThreads), one);
    }
}

// A declaration's tree is let go once its visit is done, and the next ones are built in its
// memory: the unit, on one thread or two, gives what the whole tree visited after the parse
// gives. Where a visit fails after trees were let go, the failure is the one the whole tree's
// visit meets.
TEST(TwoThreadParse, GivesTheTreeVisitedWhole) {
    int lines = 0;
    std::string deep = "class A { int F() { return 1; } }\nclass B { int v; int G() { return 2; } }\n"
                       "class C { int H(int a) { return a";
    for (int i = 0; i < 2500; ++i) deep += " + a";
    deep += "; } }\n";
    const std::string texts[] = {GeneratedOrvexUnit(lines), GeneratedOrvexGameUnit(lines), MixedClasses(),
                                 DataFile("orvex-script-corpus/sample.oq"), deep};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const std::string whole = VisitedWhole(text);
        EXPECT_EQ(Parsed(text, kOneThread), whole);
        EXPECT_EQ(Parsed(text, kTwoThreads), whole);
    }
}

// Names are only read from the symbol table while a part is parsed: a new one is refused there.
TEST(TwoThreadParse, FindOnlySymbolsRefuseNewNames) {
    const int16_t known = InternSymbol("twoThreadParseKnown");
    const int32_t count = SymbolTable::Global().Count();
    {
        const FindOnlySymbols findOnly;
        EXPECT_EQ(InternSymbol("twoThreadParseKnown"), known);
        EXPECT_THROW(InternSymbol("twoThreadParseUnknown"), SymbolNotInterned);
        std::thread other([] { EXPECT_NE(InternSymbol("twoThreadParseOtherThread"), 0); });
        other.join();
    }
    EXPECT_EQ(SymbolTable::Global().Count(), count + 1);
    EXPECT_NE(InternSymbol("twoThreadParseUnknown"), 0);
}

} // namespace
