// wstring as a script value: UTF-16 code units in place of the string's bytes, wide literals with
// interpolation, conversions to and from UTF-8 and char arrays, range failures, and values copied
// apart and released in frames, structs, arrays and objects (the sanitizers see any leak).
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

using WStringMembers = DemoScriptTest;

struct WideCase {
    const char* body; // of `static int Run()`; U8(w) is w's UTF-8 text
    int64_t result;
};

const char* const Helpers = "static string U8(wstring w) { return w.ToString(); } ";

int64_t RunWide(bool interpreted, const std::string& body) {
    CompiledUnit unit(std::string("class T { ") + Helpers + "static int Run() { " + body + " } }",
                      interpreted);
    EXPECT_TRUE(unit.compiled) << body;
    return unit.compiled ? unit.Run("T", "Run") : -1;
}

TEST_P(WStringMembers, UnitsInPlaceOfBytes) {
    const WideCase cases[] = {
        // é is one unit (233) where the string has two bytes (the first reads -61).
        {"string s = \"\xC3\xA9\"; wstring w = wstring(s); return w.Len * 1000 + w[0] + s.Len * 10000 + "
         "s[0];",
         21172},
        {"wstring w = L\"\xF0\x9F\x98\x80\"; return w.Len * 100000 + w[0] - 55000 + (U8(w) == "
         "\"\xF0\x9F\x98\x80\" ? "
         "1 : 0);",
         200358},
        {"wstring h = L\"Hello\"; return U8(h[1...3]) == \"ell\" && U8(h[1..<3]) == \"el\" && U8(h[-3...-1]) "
         "== "
         "\"llo\" && U8(h[...1]) == \"He\" && U8(h[3...1]) == \"\" && U8(h[2...]) == \"llo\" ? 1 : 0;",
         1},
        {"wstring h = L\"Hello\"; h[1...3] = L\"ipp\"; h[...0] = L\"W\"; h[3...] = L\"\"; return U8(h) == "
         "\"Wip\" ? 1 : "
         "0;",
         1},
        {"wstring h = L\"Hello\"; return U8(h.Substring(1, 3)) == \"ell\" && U8(h.Substring(2, -1)) == "
         "\"llo\" && "
         "U8(h.Substring(9, 1)) == \"\" ? 1 : 0;",
         1},
        {"return U8(L\"aaa\".Replace(L\"a\", L\"aa\")) == \"aaaaaa\" && U8(L\"abab\".Replace(L\"ab\", "
         "L\"b\")) == "
         "\"bb\" && U8(L\"abc\".Replace(L\"\", L\"x\")) == \"abc\" ? 1 : 0;",
         1},
        {"wstring s = L\"abcabc\"; return s.IndexOf(L\"c\") * 1000 + s.LastIndexOf(L\"c\") * 100 + "
         "(L\"abc\".IndexOf(L\"x\") + 1) * 10 + s.IndexOf(L\"a\", 1);",
         2503},
        {"wstring s = L\"abcabc\"; int n = 0; if (s.IndexOf(L\"a\", -1) == -1) { n += 1; } if "
         "(s.IndexOf(L\"a\", 7) "
         "== -1) { n += 10; } if (s.LastIndexOf(L\"a\", 2) == 0) { n += 100; } if (s.LastIndexOf(L\"a\", -5) "
         "== 3) "
         "{ n += 1000; } return n;",
         1111},
        {"wstring s = L\"H\xC3\xA9llo\"; int n = 0; if (s.StartsWith(L\"H\xC3\xA9\")) { n += 1; } if "
         "(s.EndsWith(L\"llo\")) { n += 10; } if (!s.EndsWith(L\"xH\xC3\xA9llo\")) { n += 100; } if "
         "(s.Contains(L\"\xC3\xA9l\") && s.Contains(L\"\")) { n += 1000; } return n;",
         1111},
        // Units compare unsigned: U+FFFF sorts after every ASCII letter.
        {"int n = 0; if (L\"abc\" < L\"abd\") { n += 1; } if (L\"ab\" < L\"abc\") { n += 10; } if (L\"abc\" "
         ">= "
         "L\"abc\") { n += 100; } if (L\"abc\" == L\"ab\" + L\"c\") { n += 1000; } if (L\"\xEF\xBF\xBF\" > "
         "L\"z\") { "
         "n += 10000; } if (L\"b\" <= L\"abc\" || L\"a\" != L\"a\") { n = 0; } return n;",
         11111},
        {"wstring s = L\"Hlo\"; s.Insert(1, L\"el\"); s.Insert(5, L\"!\"); string a = U8(s); s.Remove(1, 2); "
         "string b "
         "= U8(s); s.Remove(2, 99); s.Remove(1, -1); s.Insert(1, s); return a == \"Hello!\" && b == \"Hlo!\" "
         "&& U8(s) "
         "== \"HH\" ? 1 : 0;",
         1},
        {"wstring s = L\" \\ta b \\n\"; string t = U8(s.Trimmed); s.Trim(); return t == \"a b\" && U8(s) == "
         "\"a b\" ? "
         "1 : 0;",
         1},
        // Case goes through a UTF-8 locale: é and ß's neighbours map, ASCII too.
        {"return U8(L\"AbZ\xC3\xA9\".Uppercased) == \"ABZ\xC3\x89\" && U8(L\"AbZ\xC3\x89\".Lowercased) == "
         "\"abz\xC3\xA9\" ? 1 : 0;",
         1},
        {"return U8(L\"abc\".Reverse()) == \"cba\" ? 1 : 0;", 1},
        // Appending a char adds one unit; a string is converted first.
        {"wstring w = L\"a\"; w += 'b'; w += \"\xC3\xA9\"; w += L\"!\"; wstring c = w + 'x'; return w.Len * "
         "10 + "
         "(U8(c) == \"ab\xC3\xA9!x\" ? 1 : 0);",
         41},
        {"wstring w = L\"cat\"; w[0] = 'b'; w[2] = char(0x10069); return U8(w) == \"bai\" ? 1 : 0;", 1},
        {"range r = L\"abcd\".Range; range none = L\"\".Range; return r.start * 100 + r.end * 10 + none.end "
         "+ 1;",
         30},
        {"int x = 5; wstring w = L\"x\"; string s = \"nar\"; wstring i = L\"x=${x|03d} w=${w} s=$s "
         "${1.5}!\"; "
         "return U8(i) == \"x=005 w=x s=nar 1.5!\" ? 1 : 0;",
         1},
        {"return U8(wstring()) == \"\" && wstring().Len == 0 ? 1 : 0;", 1},
        // A narrow text shows a wide part through its text form; function values return wide texts.
        {"wstring w = L\"\xC3\xA9\"; int k = 1; Func<wstring, wstring> f = [k] (wstring s) => s + L\"!\"; "
         "FuncPtr<int, wstring> g = (int n) => L\"n\" + wstring(n.ToString()); "
         "return \"w=${w} f=${f(w)}\" == \"w=\xC3\xA9 f=\xC3\xA9!\" && U8(g(42)) == \"n42\" ? 1 : 0;",
         1},
    };
    const int64_t live = LiveScriptObjects();
    for (const WideCase& c : cases)
        EXPECT_EQ(RunWide(GetParam(), c.body), c.result) << c.body;
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(WStringMembers, ArraysOfUnitsAndTexts) {
    const WideCase cases[] = {
        {"wstring[] p = L\"a,b,,c\".Split(L\",\"); return p.Len * 10 + (U8(wstring.Join(L\"|\", p)) == "
         "\"a|b||c\" ? "
         "1 : 0);",
         41},
        {"wstring[] a = L\"a,\".Split(L\",\"); wstring[] b = L\",a\".Split(L\",\"); wstring[] c = "
         "L\"a--b\".Split(L\"--\"); wstring[] d = L\"\".Split(L\",\"); wstring[] e = L\"ab\".Split(L\"\"); "
         "return a.Len * 10000 + b.Len * 1000 + c.Len * 100 + d.Len * 10 + e.Len + (U8(c[1]) == \"-b\" ? "
         "100000 : "
         "0);",
         112202},
        {"char[] u = L\"\xC3\xA9\xF0\x9F\x98\x80\".ToCharArray(); return u.Len * 1000000 + u[0].Int * 1000 + "
         "(u[1].Int - 55000) + (u[2].Int == 56832 ? 1 : 0);",
         3233358},
        {"char[] u = L\"\xC3\xA9x\".ToCharArray(); wstring back = wstring(u); char[] none = null; return "
         "(U8(back) == \"\xC3\xA9x\" ? 1 : 0) + wstring(none).Len * 10 + (U8(wstring.Join(L\"-\", u)) == "
         "\"\xC3\xA9-x\" ? 100 : 0);",
         101},
        {"wstring[] none = null; char[] no = null; return wstring.Join(L\",\", none).Len + "
         "wstring.Join(L\",\", "
         "no).Len + wstring.Join(L\",\", new wstring[](0)).Len;",
         0},
        {"wstring[] many = new wstring[](3); many[0] = L\"x\"; many[2] = many[0] + L\"y\"; many[1] += "
         "L\"z\"; "
         "int n = 0; for w in many { n = n * 10 + w.Len; } return n;",
         112},
    };
    const int64_t live = LiveScriptObjects();
    for (const WideCase& c : cases)
        EXPECT_EQ(RunWide(GetParam(), c.body), c.result) << c.body;
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Copies are apart from their source, also inside structs, objects and boxes of the value.
TEST_P(WStringMembers, CopiesAreApart) {
    CompiledUnit unit(
        "struct Holder { wstring w; int n; } "
        "class Box { wstring w; Holder h; } "
        "class T { static wstring Shout(wstring w) { wstring t = w; t += L\"!\"; return t; } "
        "static int Run() { wstring a = L\"ab\"; wstring b = a; b += L\"c\"; a = a; Holder h = Holder(); "
        "h.w = b; Holder k = h; k.w += L\"d\"; Box box = new Box(); box.w = k.w; box.h = h; box.w += L\"e\"; "
        "wstring s = Shout(a); return a.Len * 10000 + b.Len * 1000 + h.w.Len * 100 + box.w.Len * 10 + s.Len; "
        "} }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("T", "Run"), 23353);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// A box holds a copy of a built-in value that owns storage and releases it with the box (its class
// lies in front of the value, as for script structs); a wrong unbox fails the call.
TEST_P(WStringMembers, BoxesHoldCopiesOfOwningValues) {
    CompiledUnit unit(
        "class T { static int Run() { wstring w = L\"h\xC3\xA9llo\"; object o = w as object; w += L\"!\"; "
        "wstring b = o as wstring; path p = path(\"a/b\"); object q = p as object; int n = 0; "
        "if (o is wstring) { n += 1; } if (!(o is string) && !(q is wstring)) { n += 10; } "
        "path back = q as path; return n + b.Len * 100 + back.ToString().Len * 1000; } "
        "static int Wrong() { object o = L\"x\" as object; path p = o as path; return 1; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("T", "Run"), 3511);
    CapturedLog log;
    EXPECT_EQ(unit.Run("T", "Wrong"), 0);
    EXPECT_NE(log.Text().find("nullcheck fail"), std::string::npos) << log.Text();
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Positions outside the text fail the call with the range check; the wide values of the frames it
// leaves are released.
TEST_P(WStringMembers, PositionsOutsideFailTheCall) {
    CompiledUnit unit(
        "class T {\n"
        "  static int Index() { wstring s = L\"abc\"; return s[3]; }\n"
        "  static int Negative() { wstring s = L\"abc\"; return s[-1]; }\n"
        "  static int Store() { wstring s = L\"abc\"; s[3] = 'x'; return 1; }\n"
        "  static int Insert() { wstring s = L\"abc\"; s.Insert(4, L\"x\"); return 1; }\n"
        "  static int Remove() { wstring s = L\"abc\"; s.Remove(-1, 1); return 1; }\n"
        "  static int Slice() { wstring s = L\"abc\"; wstring t = s + L\"d\"; s[2...1] = t; return 1; }\n"
        "  static int Fine() { wstring s = L\"abc\"; s.Insert(3, L\"d\"); return s[3]; }\n"
        "}\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    for (const char* entry : {"Index", "Negative", "Store", "Insert", "Remove", "Slice"}) {
        CapturedLog log;
        EXPECT_EQ(unit.Run("T", entry), 0) << entry;
        EXPECT_NE(log.Text().find("rangecheck fail"), std::string::npos) << entry << ": " << log.Text();
    }
    EXPECT_EQ(unit.Run("T", "Fine"), 'd');
}

INSTANTIATE_TEST_SUITE_P(Modes, WStringMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
