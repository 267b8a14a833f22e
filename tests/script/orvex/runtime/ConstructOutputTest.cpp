// Constructs that the checker accepts, each compiled through the driver and run on both back ends:
// ranges of every form in loops and range values, foreach over collections whose Len is a method,
// the string members read through a value, character arithmetic and default values.
#include <gtest/gtest.h>

#include <string>

#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct Program {
    const char* name;
    const char* classes; // classes before Main
    const char* members; // members of class Main, with a static entry Main.Run
    int64_t expected;    // Run's result
    const char* lines;   // what Run prints, one line each
};

#define PRINT_LOOP(range)                                                                                    \
    "static int Run() { int n = 0; for i in " range " { Debug.Print(i.ToString()); n++; } return n; }"

const Program Programs[] = {
    // Every range form but "..." leaves out its end.
    {"InclusiveRangeLoop", "", PRINT_LOOP("1...3"), 3, "1\n2\n3\n"},
    {"ExclusiveRangeLoop", "", PRINT_LOOP("1..<3"), 2, "1\n2\n"},
    {"RightExclusiveRangeLoop", "", PRINT_LOOP("1..>3"), 2, "1\n2\n"},
    {"RightExclusiveRangeOfOneValueIsEmpty", "", PRINT_LOOP("3..>3"), 0, ""},
    {"RightExclusiveRangeVariable", "",
     "static int Run() { range r = 0..>3; int n = 0; for i in r { Debug.Print(i.ToString()); n++; } return "
     "n; }",
     3, "0\n1\n2\n"},
    {"RangeValuesOfEachForm", "",
     "static int Count(range r) { int n = 0; for i in r { n++; } return n; }\n"
     "static int Run() { return Count(0...4) * 100 + Count(0..<4) * 10 + Count(0..>4); }",
     544, ""},
    // foreach over an indexable collection whose Len is a method, or a property.
    {"ForeachOverLenMethod",
     "class Bag { int[] items = [4, 5, 6]; int Len() { return items.Len; } int Index(int i) { return "
     "items[i]; } }\n",
     "static int Run() { int s = 0; for v in new Bag() { Debug.Print(v.ToString()); s = s * 10 + v; } return "
     "s; }",
     456, "4\n5\n6\n"},
    {"ForeachOverLenProperty",
     "class Pair { int[] items = [7, 8]; int Len { get { return items.Len; } } int Index(int i) { return "
     "items[i]; } }\n",
     "static int Run() { int s = 0; for v in new Pair() { s = s * 10 + v; } return s; }", 78, ""},
    {"ForeachOverEmptyCollectionWithLenMethod",
     "class None { int Len() { return 0; } string Index(int i) { return \"x\"; } }\n",
     "static int Run() { int n = 0; for v in new None() { Debug.Print(v); n++; } return n; }", 0, ""},
    {"ForeachOverStringsOfLenMethod",
     "class Words { string[] w = [\"ab\", \"c\"]; int Len() { return w.Len; } string Index(int i) { return "
     "w[i]; } }\n",
     "static int Run() { string s = \"\"; for v in new Words() { s += v + \";\"; } Debug.Print(s); return "
     "s.Len; }",
     5, "ab;c;\n"},
    // Decoding members are read through the value, and through the class as well.
    {"FromBase64OfAValue", "",
     "static int Run() { Debug.Print(\"YWJj\".FromBase64()); string s = \"ZGVm\"; "
     "Debug.Print(s.FromBase64()); "
     "Debug.Print(string.FromBase64(\"YWJj\")); return 0; }",
     0, "abc\ndef\nabc\n"},
    {"FromHexStringOfAValue", "",
     "static int Run() { Debug.Print(\"6162\".FromHexString()); Debug.Print(\"[\" + \"6a\".FromHexString() + "
     "\"]\"); "
     "Debug.Print(string.FromHexString(\"4142\")); return 0; }",
     0, "ab\n[]\nAB\n"},
    // A member takes the value it is called on as its first argument, whatever its declared form.
    {"NativeMembersCalledThroughTheClassOrOnAValue", "",
     "static int Run() { Debug.Print(string.Substring(\"Hello\", 1, 3)); Debug.Print(\"-\".Join([\"a\", "
     "\"b\"])); "
     "Debug.Print(string.Split(\"x,y\", \",\")[1]); return string.IndexOf(\"abc\", \"c\"); }",
     2, "ell\na-b\ny\n"},
    {"ScriptMembersCalledThroughTheClassOrOnAValue",
     "class Counter { int n; int Twice() { return n * 2; } static int Plus(Counter c, int k) { return c.n + "
     "k; } }\n",
     "static int Run() { Counter c = new Counter(); c.n = 4; Debug.Print(Counter.Twice(c).ToString()); "
     "Debug.Print(c.Plus(3).ToString()); return Counter.Plus(c, 1); }",
     5, "8\n7\n"},
    // Appends of a literal in a loop; a copy taken before keeps its text, and a literal with a
    // zero byte appends what it holds as a string, the bytes before that zero.
    {"LiteralAppendsInALoop", "",
     "static int Run() { string s = \"\"; string half = \"\"; for (int i = 0; i < 1000; i++) { s += \"ab\"; "
     "if (i == 499) { half = s; } } string z = \"x\"; z += \"y\\0z\"; string w = \"y\\0z\"; "
     "Debug.Print(s.Len.ToString() + \" \" + half.Len.ToString() + \" \" + s.Substring(1996, 4) + \" \" + "
     "z + \" \" + w.Len.ToString()); return s.Len; }",
     2000, "2000 1000 abab xy 1\n"},
    // Characters add and subtract as 32-bit codes.
    {"CharacterDifference", "",
     "static int Run() { int d = 'a' - 'A'; Debug.Print(d.ToString()); return d; }", 32, "32\n"},
    {"CharacterSum", "",
     "static int Run() { char c = 'A' + ' '; Debug.Print(c.ToString()); char z = 'z'; char y = z - '\\x01'; "
     "Debug.Print(y.ToString()); return c.Int; }",
     97, "a\ny\n"},
    {"CharacterOfADigit", "",
     "static int Run() { string s = \"7\"; int v = s[0] - '0'; Debug.Print(v.ToString()); return v; }", 7,
     "7\n"},
    // Default values of each kind, and the empty string made three ways.
    {"DefaultInt", "", "static int Run() { int i = default(int); Debug.Print(i.ToString()); return i + 5; }",
     5, "0\n"},
    {"DefaultOfEachPrimitive", "",
     "static int Run() { bool b = default(bool); long l = default(long); double d = default(double); "
     "float f = default(float); char c = default(char); "
     "Debug.Print(b.ToString() + \" \" + l.ToString() + \" \" + d.ToString() + \" \" + f.ToString() + \" \" "
     "+ "
     "c.Int.ToString()); return 0; }",
     0, "false 0 0 0 0\n"},
    {"DefaultString", "",
     "static int Run() { string s = default(string); s += \"x\"; Debug.Print(\"[\" + s + \"]\"); return "
     "s.Len; }",
     1, "[x]\n"},
    {"EmptyStringConstructed", "",
     "static int Run() { string a = string(); string b = new string(); Debug.Print(\"[\" + a + b + \"]\"); "
     "return a.Len + b.Len; }",
     0, "[]\n"},
    {"DefaultOfAClassIsNull", "class Thing { }\n",
     "static int Run() { Thing t = default(Thing); if (t == null) { Debug.Print(\"null\"); } return 0; }", 0,
     "null\n"},
};

class ConstructOutput : public testing::TestWithParam<Program> {};

TEST_P(ConstructOutput, PrintsItsLinesOnBothBackEnds) {
    const Program& p = GetParam();
    RunBoth(std::string(p.classes) + "class Main { " + p.members + " }", p.expected, p.lines);
}

INSTANTIATE_TEST_SUITE_P(Programs, ConstructOutput, testing::ValuesIn(Programs),
                         [](const testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
