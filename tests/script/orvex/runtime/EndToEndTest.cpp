// Small units compiled through the driver and run both as machine code and interpreted: each
// row's entry returns the expected value on both.
#include <gtest/gtest.h>

#include <climits>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// One row of either table below. Both tables share this type, but their tests read the body
// differently, so a row moved from one table to the other has to be rewritten.
struct Program {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters, digits and underscores.
    const char* name;
    // In ObjectPrograms this is the whole unit instead, with class Main written out in it.
    const char* body; // members of class Main, with a static entry Main.Run
    // 64 bits wide for entries that return a long, such as 9000000000 in LongArithmetic. An int
    // result is compared with its sign kept, so Wrap32 expects INT32_MIN and not 2147483648.
    int64_t expected;
};

// Rows pack several results into one number by decimal places, so a wrong digit points at the part
// that failed. NegativeDivision: -7 / 2 is -3 and -7 % 2 is -1, so -300 - 1 = -301.
// ShiftPastTheWidth: a count of 33 acts as 1, giving 2, and 1 << 31 is INT32_MIN.
// RangeForeachUpToTheLargestInt must stop after 8 values although its counter cannot go past the
// last one. RealsWidenedAndNarrowed: 25 * 1000000, then 4.75 * 4 = 19 thousands, then 19 * 10, and
// -2 + 2 adds nothing.
const Program Programs[] = {
    {"Wrap32", "static int Run() { int a = 2147483647; return a + 1; }", INT32_MIN},
    {"MulWrap", "static int Run() { int a = 65536; return a * a + 7; }", 7},
    {"Precedence", "static int Run() { return 2 + 3 * 4 - 10 / 3; }", 11},
    {"NegativeDivision", "static int Run() { int a = -7; return a / 2 * 100 + a % 2; }", -301},
    {"MinByMinusOne", "static int Run() { int a = -2147483647 - 1; int b = -1; return a / b; }", INT32_MIN},
    {"MinModMinusOne", "static int Run() { int a = -2147483647 - 1; int b = -1; return a % b; }", 0},
    {"Shifts", "static int Run() { int a = 1; return (a << 4) + (-64 >> 2); }", 0},
    {"ShiftPastTheWidth", "static int Run() { int a = 1; int n = 33; return (a << n) + (a << 31); }",
     INT32_MIN + 2},
    {"RangeForeach",
     "static int Run() { int s = 0; for i in 1...4 { s += i; } for i in 0..<3 { s += 10; } return s; }", 40},
    {"RangeForeachUpToTheLargestInt",
     "static int Run() { int n = 0; for i in 2147483640...2147483647 { n++; } return n; }", 8},
    {"RangeForeachWithoutEnd", "static int Run() { int n = 0; for i in 2147483645..< { n++; } return n; }",
     3},
    {"ForeachBreakContinue",
     "static int Run() { int s = 0; for i in 0...100 { if (i > 5) { break; } if (i == 2) { continue; } s += "
     "i; } "
     "return s; }",
     13},
    {"Bitwise", "static int Run() { int a = 12; int b = 10; return (a & b) * 100 + (a | b) * 10 + (a ^ b); }",
     946},
    {"IfElseChain",
     "static int Classify(int x) { if (x < 0) { return -1; } else if (x == 0) { return 0; } else { return 1; "
     "} } "
     "static int Run() { return Classify(-5) * 100 + Classify(0) * 10 + Classify(7); }",
     -99},
    {"AndOrNot",
     "static bool Between(int x, int lo, int hi) { return x >= lo && x <= hi; } "
     "static int Run() { int n = 0; if (Between(5, 1, 9) || Between(50, 1, 9)) { n = n + 1; } "
     "if (!Between(50, 1, 9)) { n = n + 10; } bool b = Between(0, 1, 9) || !Between(3, 1, 9); "
     "if (b) { n = n + 100; } return n; }",
     11},
    {"WhileBreakContinue",
     "static int Run() { int i = 0; int sum = 0; while (true) { i = i + 1; if (i > 10) { break; } "
     "if (i % 2 == 0) { continue; } sum = sum + i; } return sum; }",
     25},
    {"DoWhile", "static int Run() { int i = 0; do { i = i + 3; } while (i < 10); return i; }", 12},
    {"ForLoop",
     "static int Run() { int s = 0; for (int i = 0; i < 10; i++) { if (i == 7) { break; } s += i; } return "
     "s; }",
     21},
    {"NestedLoops",
     "static int Run() { int n = 0; for (int i = 0; i < 5; i++) { for (int j = 0; j < 5; j++) { "
     "if (j > i) { continue; } n++; } } return n; }",
     15},
    {"Fibonacci",
     "static int Fib(int n) { if (n < 2) { return n; } return Fib(n - 1) + Fib(n - 2); } "
     "static int Run() { return Fib(20); }",
     6765},
    {"StaticField",
     "static int counter; static void Bump(int by) { counter += by; } "
     "static int Run() { Bump(3); Bump(4); return counter; }",
     7},
    {"Ternary", "static int Run() { int a = 5; return a > 3 ? 10 : 20; }", 10},
    {"LongArithmetic", "static long Run() { long a = 3000000000L; return a * 3L; }", 9000000000LL},
    {"FloatConversion",
     "static int Run() { float f = 2.75; double d = 1.5d; return int(f * 4) + int(d * 10.0d); }", 26},
    // A real made wider or narrower stays a real; only a truncation to int is sign-extended.
    {"RealsWidenedAndNarrowed",
     "static int Run() { double d = double(2.5); float f = 1.25; double e = double(f) + double(3) + "
     "double(0.5); float g = float(e * 2.0d); int t = int(-2.75); return int(d * 10.0d) * 1000000 + "
     "int(e * 4.0d) * 1000 + int(g * 2) * 10 + t + 2; }",
     25019190},
    // Addresses compare as 64-bit values, with each other, with null and with the literal 0.
    {"AddressComparisons",
     "static int Run() { IntPtr p = null; int[] a = new int[](2); IntPtr q = a.IntPtr; int n = 0; "
     "if (p == 0) { n += 1; } if (q != 0) { n += 10; } if (q == a.IntPtr) { n += 100; } "
     "if (p != q) { n += 1000; } if (p == null && !(q == 0)) { n += 10000; } return n; }",
     11111},
    {"AddressesSetToZero",
     "static int Run() { int[] a = new int[](1); IntPtr p = 0; IntPtr q = a.IntPtr; "
     "int n = p == null ? 1 : 0; q = 0; return n + (q == p ? 10 : 0); }",
     11},
    {"Switch",
     "static int Pick(int x) { switch (x) { case 1: return 10; case 2, 3: return 20; default: return 30; } "
     "return 0; } "
     "static int Run() { return Pick(1) + Pick(3) + Pick(9); }",
     60},
};

// Carries no state of its own; each row makes its units afresh, so rows do not depend on the order
// in which they run.
class EndToEnd : public ::testing::TestWithParam<Program> {};

// Runs one row twice, first as machine code and then interpreted. Each result is compared with the
// expected number and not with the other, so an error that both back ends share is still found.
TEST_P(EndToEnd, NativeAndInterpretedAgree) {
    const Program& p = GetParam();
    // The row gives just the members, so the class is put around them here. The first piece is
    // made a std::string because two plain character pointers cannot be added.
    const std::string source = std::string("class Main { ") + p.body + " }";
    // The second argument picks the back end: false for machine code, true for the interpreter.
    // This unit stays alive until the end of the test, so two classes named Main exist side by
    // side while the second one is compiled and run.
    CompiledUnit native(source, false);
    // ASSERT ends the test here, so no entry is run in a unit that did not compile; the source is
    // printed with the failure.
    ASSERT_TRUE(native.compiled) << source;
    // EXPECT lets the test go on, so the interpreter's result is reported as well when machine
    // code gives a wrong one.
    EXPECT_EQ(native.Run("Main", "Run"), p.expected);
    // Compiled again from the source and not switched over, so static fields start anew.
    // StaticField shows it: Bump adds 3 and 4 for 7, and a counter carried over from the first
    // unit would give 14.
    CompiledUnit interpreted(source, true);
    ASSERT_TRUE(interpreted.compiled) << source;
    EXPECT_EQ(interpreted.Run("Main", "Run"), p.expected);
}

// Each row becomes a test of its own, such as Programs/EndToEnd.NativeAndInterpretedAgree/Wrap32,
// which a test filter can pick. Without the lambda the rows would be known by their index, and a
// row put in the middle of the table would rename those after it.
INSTANTIATE_TEST_SUITE_P(Programs, EndToEnd, ::testing::ValuesIn(Programs),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

// Units with classes of objects: Main.Run's result, and no object left alive after the run.
const Program ObjectPrograms[] = {
    {"FieldsAndMethods",
     "class Point { int x; int y; Point(int a, int b) { x = a; y = b; } int Sum() { return x + y; } "
     "  int Scaled(int k) { return Sum() * k; } } "
     "class Main { static int Run() { Point p = new Point(3, 4); p.y = p.y + 1; return p.Scaled(10) + p.x; } "
     "}",
     83},
    {"FieldInitialValues",
     "class Counter { int start = 40; int step; long big = 5000000000L; Counter() { step = 2; } } "
     "class Main { static int Run() { Counter c = new Counter(); return c.start + c.step + int(c.big / "
     "1000000000L); } }",
     47},
    {"VirtualCalls",
     "class Shape { virtual int Area() { return 0; } int Twice() { return Area() * 2; } } "
     "class Square : Shape { int side; Square(int s) { side = s; } override int Area() { return side * side; "
     "} } "
     "class Main { static int Run() { Shape s = new Square(5); Shape plain = new Shape(); "
     "  return s.Area() * 100 + s.Twice() + plain.Area(); } }",
     2550},
    {"BaseAndDelegatedConstructorsAndMemberInitialisers",
     "class Base { int a; Base(int x) { a = x; } } "
     "class Derived : Base { int b; Box extra; Derived(int x, int y) : Base(x * 10) { b = y; } "
     "  Derived(int x) : this(x, x + 1) { b = b * 2; } } "
     "class Box { int v; } "
     "class Main { static int Run() { Derived d = new Derived(4, 2); Derived e = new Derived(1); "
     "  Derived f = new Derived(0, 0) { b = 9, extra = new Box() { v = 5 } }; "
     "  return d.a + d.b + e.a * 1000 + e.b * 100 + f.b * 10000 + f.extra.v * 100000; } }",
     500000 + 90000 + 10000 + 400 + 42},
    {"DestructorOrder",
     "class Main { static int log; static void Note(int k) { log = log * 10 + k; } "
     "  static int Run() { if (true) { Leaf a = new Leaf(); if (true) { Leaf b = new Leaf(); b.id = 2; } "
     "a.id = 1; } return log; } } "
     "class Part { ~Part { Main.Note(9); } } "
     "class Leaf : Part { int id; ~Leaf { Main.Note(id); } }",
     2919},
    {"ReferencesKeptAndReplaced",
     "class Node { Node next; int value; Node(int v) { value = v; } } "
     "class Main { static Node Chain(int n) { Node head = null; for (int i = 1; i <= n; i++) { Node n2 = new "
     "Node(i); "
     "  n2.next = head; head = n2; } return head; } "
     "  static int Run() { Node list = Chain(5); int sum = 0; Node at = list; while (at != null) { sum = sum "
     "* 10 + at.value; "
     "  at = at.next; } list = Chain(2); return sum + list.value * 100000; } }",
     254321},
    {"ReleasedAtBreakAndReturn",
     "class Main { static int made; static int Find(int stop) { for (int i = 0; i < 10; i++) { Box b = new "
     "Box(i); "
     "  if (i == stop) { return b.v; } if (i > 5) { break; } } return -1; } "
     "  static int Run() { return Find(3) * 10 + Find(20); } } "
     "class Box { int v; Box(int x) { v = x; } }",
     29},
    {"WeakReferenceReadsNullAfterTheLastStrongRelease",
     "class Box { int v; Box(int x) { v = x; } } "
     "class Holder { weak Box box; } "
     "class Main { static int Run() { Box strong = new Box(7); weak Box w = strong; Holder h = new Holder(); "
     "  h.box = strong; int before = w.v + h.box.v; strong = null; "
     "  return before * 100 + (w == null ? 10 : 0) + (h.box == null ? 1 : 0); } }",
     1411},
    {"IntArrays",
     "class Main { static int Run() { int[] a = new int[](5); for (int i = 0; i < a.Len; i++) { a[i] = i * "
     "i; } "
     "  a[1] += 10; int s = 0; for x in a { s = s + x; } return s * 100 + a.Len; } }",
     4005},
    {"ArraysOfObjectsAndLiterals",
     "class Box { int v; Box(int x) { v = x; } } "
     "class Main { static int Run() { Box[] boxes = new Box[](3); boxes[0] = new Box(4); boxes[2] = "
     "boxes[0]; "
     "  boxes[0] = new Box(5); int[] small = [7, 8, 9]; double[] d = [0.5d, 1.5d]; bool[] flags = [true, "
     "false, true]; "
     "  int n = 0; for x in flags { if (x) { n++; } } "
     "  return boxes[0].v * 1000 + boxes[2].v * 100 + small[2] * 10 + int(d[0] + d[1]) + n * 10000 + "
     "(boxes[1] == null ? 100000 : 0); } }",
     125492},
    {"TypeTestsAndChoices",
     "class Shape { } class Square : Shape { int side; Square(int s) { side = s; } } class Circle : Shape { "
     "} "
     "class Main { static Shape Pick(int k) { if (k == 0) { return null; } if (k == 1) { return new "
     "Square(3); } return new Circle(); } "
     "  static int Run() { int n = 0; for i in 0...2 { Shape s = Pick(i); if (s is Square sq) { n += sq.side "
     "* 100; } "
     "  if (s is Circle) { n += 10; } Square t = s as Square; if (t != null) { n += 1000; } "
     "  Shape u = s ?? new Circle(); if (u is Circle) { n += 1; } Shape v = i == 1 ? s : new Shape(); "
     "  if (v is Square) { n += 10000; } } return n; } }",
     11312},
    {"Refcount",
     "class Held { } class Main { static int Run() { Held a = new Held(); int one = a.Refcount; Held b = a; "
     "object c = b; return one * 100 + c.Refcount; } }",
     103},
    {"InterfaceCalls",
     "interface IArea { int Area(); int Scaled(int k); } interface INamed { int Id(); } "
     "class Square : IArea, INamed { int side; Square(int s) { side = s; } int Area() { return side * side; "
     "} "
     "  int Scaled(int k) { return Area() * k; } int Id() { return 7; } } "
     "class Tall : Square { Tall(int s) : Square(s) { } } "
     "class Shape : IArea { virtual int Area() { return 1; } int Scaled(int k) { return Area() * k; } } "
     "class Ring : Shape { override int Area() { return 5; } } "
     "class Main { static int Sum(IArea a, IArea b) { return a.Area() + b.Scaled(10); } "
     "  static int Run() { Square s = new Square(3); IArea a = s; INamed n = s; IArea none = null; "
     "  IArea ring = new Ring(); IArea tall = new Tall(4); "
     "  return Sum(a, new Square(2)) * 10 + n.Id() + (none == null ? 1000 : 0) + ring.Area() * 10000 "
     "  + tall.Area() * 100000 + ((new Ring()) is IArea ? 2000000 : 0); } }",
     3651497},
    {"InheritedInterfaceReferencesCastBackToTheDerivedClass",
     "interface IArea { int Area(); } "
     "class Square : IArea { int side; Square(int s) { side = s; } virtual int Area() { return side * side; "
     "} } "
     "class Tall : Square { int extra; Tall(int s) : Square(s) { extra = 7; } override int Area() { return "
     "100; } } "
     "class Main { static int Run() { IArea a = new Tall(3); IArea b = new Square(2); int n = 0; "
     "  if (a is Tall t) { n += t.extra; } Tall u = a as Tall; if (u != null) { n += 10; } "
     "  if (b is Tall) { n += 1000; } Square s = a as Square; if (s != null) { n += s.side * 100; } "
     "  return n + a.Area() * 10000 + b.Area() * 100000; } }",
     1400317},
    {"Properties",
     "class Base { virtual int Kind { get { return 1; } } } "
     "class Derived : Base { override int Kind { get { return 2; } } } "
     "class Holder { int raw; int Doubled => raw * 2; int Level { get { return raw; } set { raw = newValue * "
     "10; } } "
     "  int Auto { get; set; } = 5; } "
     "class Main { static int Count { get; set; } static int Run() { Holder h = new Holder(); h.Level = 4; "
     "  h.Auto = h.Auto + 1; Base b = new Derived(); Count = 3; "
     "  return h.Level * 1000 + h.Doubled * 10 + h.Auto + b.Kind * 100000 + Count * 1000000; } }",
     3240806},
    {"ClosuresAndFunctionPointers",
     "class Box { int v; Box(int x) { v = x; } } "
     "class Main { static int Apply(Func<int, int> f, int x) { return f(x); } "
     "  static int Twice(FuncPtr<int, int> f, int x) { return f(f(x)); } "
     "  static int Run() { int base = 10; Box box = new Box(5); "
     "  Func<int, int> add = [base] (int x) => x + base; Func<int, int> scale = [box] (int x) => x * box.v; "
     "  box.v = 6; FuncPtr<int, int> square = (int x) => x * x; "
     "  return Apply(add, 1) * 10000 + Apply(scale, 2) * 100 + Twice(square, 2) + (add == null ? 1 : 0); } }",
     111216},
    {"ForeachOverEnumeratorsAndIndexers",
     "class Box { int v; Box(int x) { v = x; } } "
     "class Steps { int at; Steps(int f) { at = f + 1; } bool MoveNext() { at--; return at > 0; } "
     "  int Current { get { return at; } } } "
     "class Countdown { int from; Countdown(int f) { from = f; } Steps GetEnumerator() { return new "
     "Steps(from); } } "
     "class Bag { Box[] items; Bag() { items = [new Box(1), new Box(2), new Box(3)]; } "
     "  int Len { get { return items.Len; } } Box Index(int i) { return items[i]; } } "
     "class Main { static int Run() { int s = 0; for x in new Countdown(4) { if (x == 2) { continue; } s = s "
     "* 10 + x; } "
     "  for b in new Bag() { if (b.v == 3) { break; } s = s * 10 + b.v; } return s; } }",
     43112},
    // Struct elements by enumerator and by indexer, each copied into the loop's own variable.
    {"ForeachOverStructElements",
     "class Box { int v; Box(int x) { v = x; } } struct Named { string name; Box box; } "
     "class Walk { int at; bool MoveNext() { at++; return at <= 2; } "
     "  Named Current { get { Named n; n.name = \"w\" + at.ToString(); n.box = new Box(at); return n; } } } "
     "class Walker { Walk GetEnumerator() { return new Walk(); } } "
     "class Shelf { Named[] items; Shelf() { Named a; a.name = \"abc\"; a.box = new Box(7); items = [a, a]; } "
     "  int Len { get { return items.Len; } } Named Index(int i) { return items[i]; } } "
     "class Main { static int Run() { int s = 0; for n in new Walker() { s = s * 100 + n.name.Len * 10 + n.box.v; } "
     "  for n in new Shelf() { s = s * 100 + n.name.Len * 10 + n.box.v; } return s; } }",
     21223737},
    // String and struct results of function values come back through the caller's memory, from
    // closures (after the closure), plain function literals and function pointers alike.
    {"FunctionValuesReturningStringsAndStructs",
     "struct Pair { int a; string s; } "
     "class Main { static string Twice(Func<string, string> f, string s) { return f(f(s)); } "
     "  static string Call(FuncPtr<int, string> f, int x) { return f(x); } "
     "  static int Run() { int k = 1; string tail = \"?\"; "
     "  Func<int, string> g = [k] (int x) => \"w\" + (x + k).ToString(); "
     "  Func<int, Pair> make = [tail] (int x) { Pair p; p.a = x; p.s = tail + tail; return p; }; "
     "  FuncPtr<int, string> plain = (int x) => x.ToString() + \"!\"; "
     "  string a = Twice(s => s + \"!\", \"hi\"); "
     "  string b = Twice([tail] (string s) { string t = s + tail; return t; }, \"a\"); "
     "  Pair p = make(7); string c = Call(plain, 42); "
     "  return (g(4) == \"w5\" ? 1 : 0) + (a == \"hi!!\" ? 10 : 0) + (b == \"a??\" ? 100 : 0) + "
     "  (p.a == 7 && p.s == \"??\" ? 1000 : 0) + (c == \"42!\" ? 10000 : 0); } }",
     11111},
    // A ref argument writes back into the caller's local, element, field or static, counted
    // references included (swapped without a leak or an early release).
    {"RefArgumentsWriteBack",
     "class Item { int v; Item(int x) { v = x; } } class Holder { int n; float f; Item it; } "
     "class Main { static int total; static void Bump(ref int x) { x += 1; x = x * 2; } "
     "  static void Half(ref float f) { f = f / 2.0; } static int Read(ref int x) { return x + 1; } "
     "  static void Swap(ref Item a, ref Item b) { Item t = a; a = b; b = t; } "
     "  static int Run() { int n = 1; Bump(ref n); int[] arr = [5, 6]; Bump(ref arr[1]); "
     "  Holder h = new Holder(); h.n = 3; Bump(ref h.n); h.f = 3.0; Half(ref h.f); float g = 5.0; Half(ref "
     "g); "
     "  total = 10; Bump(ref total); Item a = new Item(1); Item b = new Item(2); Swap(ref a, ref b); "
     "  h.it = new Item(7); Swap(ref h.it, ref a); "
     "  return n * 100000000 + arr[1] * 1000000 + h.n * 100000 + int(h.f * 2.0 + g * 2.0) * 10000 + total * "
     "100 + "
     "  a.v * 10 + b.v + h.it.v * 1000 + Read(ref n) - 5; } }",
     414884271},
    {"RefArgumentsThroughInterfaces",
     "interface ICounter { void Bump(ref int x); } "
     "class Twice : ICounter { void Bump(ref int x) { x = x * 2; } } "
     "class Main { static int Run() { ICounter c = new Twice(); int n = 3; c.Bump(ref n); int[] a = [5]; "
     "c.Bump(ref a[0]); return n * 100 + a[0]; } }",
     610},
    // Through a static function's address, a plain literal and a closure alike.
    {"RefArgumentsThroughFunctionValues",
     "class Holder { float f = 1.5; } "
     "class Main { static void Bump(ref int x) { x += 2; } static void Half(ref float x) { x = x / 2.0; } "
     "  static int Run() { FuncPtr<ref int, void> bump = Bump; FuncPtr<ref float, void> half = Main.Half; "
     "  FuncPtr<ref int, void> tenfold = (ref int x) { x = x * 10; }; int k = 3; string tail = \"!\"; "
     "  Func<ref int, void> times = [k] (ref int x) { x = x * k; }; "
     "  Func<ref string, void> shout = [tail] (ref string s) { s += tail; }; "
     "  int n = 1; bump(ref n); tenfold(ref n); int[] a = [5]; times(ref a[0]); bump(ref a[0]); "
     "  Holder h = new Holder(); half(ref h.f); string t = \"hi\"; shout(ref t); shout(ref t); "
     "  return n * 10000 + a[0] * 100 + int(h.f * 100.0) / 25 * 10 + t.Len; } }",
     301734},
    {"RefArgumentsOfConstructors",
     "class Taker { Taker(ref int x) { x = x + 40; } } "
     "class Main { static int Run() { int n = 2; Taker t = new Taker(ref n); return n; } }",
     42},
    // A conditional target stores into the branch its condition selects, values of every kind.
    {"StoresIntoAConditionalTarget",
     "class Item { int v; Item(int x) { v = x; } } class H { int x; float y; Item it; } "
     "class Main { static int Run() { int a = 1; int b = 2; bool f = true; (f ? a : b) = 7; f = false; "
     "  (f ? a : b) = 9; H h = new H(); H k = new H(); (a > 2 ? h.x : k.x) = 5; (a > 8 ? h.y : k.y) = 2.5; "
     "  string s = \"s\"; string t = \"t\"; (f ? s : t) = \"long\"; (!f ? h.it : k.it) = new Item(4); "
     "  (f ? h.it : k.it) = new Item(6); "
     "  return a * 1000000 + b * 100000 + h.x * 10000 + k.x * 1000 + int(k.y * 2.0) * 100 + t.Len * 10 + "
     "  h.it.v + k.it.v * 0 + s.Len * 0; } }",
     7950544},
    // A member or element store through a struct property writes the changed copy back through the
    // setter; the copy's strings and objects are released.
    {"StoresThroughAStructProperty",
     "class Box { int v; Box(int x) { v = x; } } struct P { int x; string name; Box box; } "
     "class H { P p; int sets; P Pos { get { return p; } set { p = newValue; sets++; } } } "
     "class Main { static int Run() { H h = new H(); h.Pos.x = 4; h.Pos.name = \"abc\"; h.Pos.box = new Box(6); "
     "  h.Pos.box.v = 8; return h.p.x * 10000 + h.p.name.Len * 1000 + h.p.box.v * 100 + h.sets; } }",
     43803},
    // A bare return ends a constructor early; the object is still made and given back.
    {"ConstructorsReturnEarly",
     "class Door { int width; string name = \"door\"; Door(int w) { width = w; if (w < 0) { width = 0; return; } "
     "  name = \"wide\"; } } "
     "class Gate : Door { int bars; Gate(int w) : Door(w) { if (w > 5) { return; } bars = w; } } "
     "class Main { static int Run() { Door a = new Door(-3); Door b = new Door(4); Gate g = new Gate(9); "
     "  Gate h = new Gate(2); "
     "  return a.width * 100000 + a.name.Len * 10000 + b.width * 1000 + g.bars * 100 + h.bars * 10 + g.width; } }",
     44029},
    {"RecursiveObjects",
     "class Fib { int Of(int n) { if (n < 2) { return n; } return Of(n - 1) + Of(n - 2); } } "
     "class Main { static int Run() { return (new Fib()).Of(20); } }",
     6765},
    // Locals made by a `new`: those never given another object reach their class's methods
    // directly (an inherited one too); those given another one later in the loop, after the call,
    // dispatch to the new object's method from the next turn on.
    {"CallsOnLocalsOfAKnownClass",
     "class Shape { virtual int Area(int k) { return k; } } "
     "class Square : Shape { override int Area(int k) { return k * 2; } } class Cube : Square { } "
     "interface IStep { int Step(int x); } class Adder : IStep { int Step(int x) { return x + 3; } } "
     "class Doubler : IStep { int Step(int x) { return x * 2; } } "
     "class Main { static int Run() { Shape kept = new Square(); Shape changed = new Square(); "
     "  Shape inherited = new Cube(); IStep step = new Adder(); IStep swapped = new Adder(); int n = 0; "
     "  for (int i = 1; i <= 3; i++) { n += kept.Area(i) + changed.Area(i) * 10 + inherited.Area(i) * 100; "
     "    changed = new Shape(); n += step.Step(i) * 1000 + swapped.Step(i) * 10000; swapped = new Doubler(); } "
     "  return n; } }",
     156282},
    // Get is written in place: where one way changed the register the field was loaded into, the
    // field is loaded again after the ways meet.
    {"ASmallFunctionLoadsAgainWhereOneWayChangedTheRegister",
     "class Item { int v; } "
     "class Main { static int Get(Item x, bool c) { int a = x.v; if (c) { a = a * 2 + 1; } return a + x.v; } "
     "  static int Run() { Item i = new Item(); i.v = 4; int n = 0; "
     "  for (int k = 0; k < 3; k++) { n = n * 100 + Get(i, k == 1) * 10 + i.v; } return n; } }",
     853484},
    // Pick is written in place with its test of the call depth; the test and call after its return
    // are never reached.
    {"ASmallFunctionWithATestAndACallPastItsReturn",
     "class Main { static int Pick(int n) { if (n > 5) { return Pick(n - 5) + 1; } return n; "
     "  if (n > 2) { return Pick(n - 1); } return 0; } "
     "  static int Run() { int s = 0; for (int k = 0; k < 9; k++) { s = s * 10 + Pick(k); } return s; } }",
     12345234},
    // Fib is written in place in itself: the copy's calls go out of line, each calling Fib with
    // the copy's argument, and the copy's own test of the call depth is the caller's.
    {"ARecursiveFunctionWrittenInPlaceInItself",
     "class Main { static int Fib(int n) { if (n < 2) { return n; } return Fib(n - 1) + Fib(n - 2); } "
     "  static int Run() { int s = 0; for (int k = 0; k < 15; k++) { s = s * 3 + Fib(k); } return s; } }",
     2869340},
    // Forward and Pass only pass their arguments on, and Counted reads them no more once it has; the
    // function they call copies them on entry, so that it keeps the values it was given while it changes
    // the static and the field they came from, and a virtual call reaches the override alike. Reads only
    // reads what it is given, a static and a temporary; Replace reads the element it is given before it
    // replaces it, and ReplaceAndTell, which reads it after, works on its own copy.
    {"ArgumentsPassedOnAreCopiedByTheFunctionThatTakesThem",
     "struct P { int x; string name; } "
     "class Base { virtual int Take(string s) { return s.Len; } int Pass(string s) { return Take(s); } } "
     "class Derived : Base { override int Take(string s) { Main.shared = \"replaced\"; return s.Len * 10; } } "
     "class Main { static string shared = \"old\"; static P point; "
     "  static int Inner(string s, P p) { shared = \"changed\"; point.name = \"gone\"; "
     "    return s.Len * 100 + p.name.Len * 10 + p.x; } "
     "  static int Forward(string s, P p) { return Inner(s, p); } "
     "  static int Counted(string s, P p) { int n = Inner(s, p); return n + 1; } "
     "  static int Reads(string s, P p) { int n = 0; for (int i = 0; i < s.Len; i++) { "
     "    if (s == shared && p.name != s) { n += 10; } n++; } return n + p.x * 1000; } "
     "  static string[] names; "
     "  static int Replace(string s) { if (s == names[0]) { names[0] = \"other\"; return 1; } return 0; } "
     "  static int ReplaceAndTell(string s) { if (s == names[0]) { names[0] = \"other\"; return s.Len; } "
     "    return 0; } "
     "  static int Run() { point.x = 3; point.name = \"ab\"; int r = Forward(shared, point); "
     "    r = r * 100 + shared.Len * 10 + point.name.Len; Base b = new Derived(); shared = \"four\"; "
     "    r = r * 1000 + b.Pass(shared) * 10 + shared.Len; "
     "    r = r - Reads(shared, point) - Reads(shared + \"s\", point); "
     "    names = new string[](1); names[0] = shared + \"!\"; int replaced = Replace(names[0]); "
     "    names[0] = shared + \"?\"; int told = ReplaceAndTell(names[0]); "
     "    names = null; return r - replaced * 10 - told + Counted(shared, point); } }",
     32374408 - 3088 - 3009 - 10 - 9 + 844},
    // A call in an interpolated string is a change like any other: Take reads its argument after
    // one that replaces the element it was given, so it works on its own copy.
    {"ACallInAnInterpolationBeforeTheLastReadMakesTheFunctionCopy",
     "class Main { static string[] names; static int Drop() { names[0] = \"zz\"; return 1; } "
     "  static int Take(string s) { string t = \"n${Drop()}\"; return s.Len * 10 + t.Len; } "
     "  static int Run() { names = new string[](1); names[0] = \"ab\" + \"c\"; int r = Take(names[0]); "
     "    names = null; return r; } }",
     32},
    // The count below its bound goes up without wrapping; once past the loop it wraps.
    {"ACountUpToTheLargestIntThenPastIt",
     "class Main { static int Run() { int i = 2147483640; int n = 0; "
     "  while (i < 2147483647) { i++; n++; } i++; return i + n; } }",
     -2147483641},
};

// A fixture apart from EndToEnd, since its rows are whole units and their objects are counted as
// well. Many of these rows check the moment of a release through the result. In DestructorOrder
// the inner block ends first: b notes 2, then its base part notes 9; a follows with 1 and 9, so
// the log grows 2, 29, 291, 2919. A release put off to the end of the function, or a base
// destructor run first, would change the digits.
class ObjectEndToEnd : public ::testing::TestWithParam<Program> {};

// Checks two things for each back end: the number Run returns, and that the run gives back each
// object it made. A row may therefore not leave an object in a static field when Run returns, or
// the count would differ although nothing leaked. The rows that use a static `names` array set it
// to null before they return for this reason.
TEST_P(ObjectEndToEnd, NativeAndInterpretedAgreeAndLeaveNoObject) {
    const Program& p = GetParam();
    // The unit is made inside the loop, so the native one is gone before the interpreted one is
    // compiled.
    for (const bool interpreted : {false, true}) {
        // Both turns share the checks below, so the trace tells which back end a failure belongs
        // to.
        SCOPED_TRACE(interpreted ? "interpreted" : "native");
        // The body is compiled as it stands, with no class put around it; a row without a class
        // Main has no entry to run.
        CompiledUnit unit(p.body, interpreted);
        ASSERT_TRUE(unit.compiled) << p.body;
        // Taken after the compile, because static fields with initial values may already hold
        // objects by then. Taken before it, the count would blame the run for objects that belong
        // to the unit.
        const int64_t live = LiveScriptObjects();
        // Some results traced. Refcount: one reference reads 1, and with b and c it reads 3, so 1
        // * 100 + 3 = 103; reading the count adds nothing to it. ReleasedAtBreakAndReturn: Find(3)
        // returns 3, Find(20) breaks at i = 6 and returns -1, so 30 - 1 = 29.
        // StoresThroughAStructProperty: the stores to x, name and box each go through the setter,
        // while the one to box.v changes the object itself, so sets is 3 and the result 40000 +
        // 3000 + 800 + 3.
        EXPECT_EQ(unit.Run("Main", "Run"), p.expected);
        // A higher count means a reference was not given up, as at an early return or a break; a
        // lower one means that something was released too often. This is checked even when the
        // result above was wrong. ReferencesKeptAndReplaced leans on it: its first chain of five
        // nodes has to go when `list` is given the second chain, and the second when Run ends.
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// The prefix is the same as for the first table; the suite name keeps the two apart, so a row here
// may bear a name that is used there. More rows traced: in
// ASmallFunctionLoadsAgainWhereOneWayChangedTheRegister Get gives 8, 13 and 8 with v at 4, so n
// goes 84, 8534, 853484; adding the changed register in place of the field would make the middle
// value 18. In ACallInAnInterpolationBeforeTheLastReadMakesTheFunctionCopy the copy "abc" gives 3
// * 10 and "n1" gives 2, so 32; reading the replaced element "zz" would give 22.
INSTANTIATE_TEST_SUITE_P(Programs, ObjectEndToEnd, ::testing::ValuesIn(ObjectPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

// Static fields start with their initial values when the unit is compiled; the static destructor
// releases the objects they hold.
TEST(StaticFields, InitialValuesAreMadeOnceAndReleasedByTheStaticDestructor) {
    // One static of each sort that matters here: a plain int, which holds no object, an object,
    // and an array. Run changes the int, so that a second call can tell kept statics from statics
    // made again.
    const char* const source =
        "class Box { int v; Box(int x) { v = x; } } "
        "class Main { static int start = 40; static Box shared = new Box(3); "
        "  static int[] table = [1, 2, 3]; "
        "  static int Run() { start++; return start + shared.v * 100 + table[2] * 1000; } }";
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "native");
        // Taken before the compile, unlike in the tests of the table, because here the objects
        // that the compile makes are what is counted.
        const int64_t live = LiveScriptObjects();
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        // The two are the Box and the int array; Run has not been called yet, so they come from
        // the compile. The elements of the array are ints and add nothing.
        EXPECT_EQ(LiveScriptObjects(), live + 2);
        // 41 from start, 3 * 100 from the box and 3 * 1000 from the last element make 3341.
        EXPECT_EQ(unit.Run("Main", "Run"), 3341);
        // One more than before, as start goes from 41 to 42. Were the initial values made again at
        // each call, this would be 3341 a second time.
        EXPECT_EQ(unit.Run("Main", "Run"), 3342);
        // Borrowed from the class that owns it, so it may be used just as long as the unit lives.
        FunctionDef* destructor = nullptr;
        // An entry may be null and a class may have no static destructor, or one without code, so
        // each is tested before the next is read. The source has one class with static fields,
        // Main, so it does not matter that the loop goes on after a match.
        for (auto& cls : unit.result.classes)
            if (cls && cls->staticDestructor && cls->staticDestructor->codeItem)
                destructor = cls->staticDestructor.get();
        // Has to be an ASSERT, since the pointer is used right below.
        ASSERT_NE(destructor, nullptr);
        // The destructor is run directly and not through the unit's Run, so the back end has to be
        // chosen by hand to match the one the unit was compiled for.
        SetScriptInterpreterMode(interpreted);
        destructor->Run();
        // The mode is not tied to this unit and would stay on for whatever runs next, so it is put
        // back before the check.
        SetScriptInterpreterMode(false);
        // Back to the count from before the compile: the box and the array are both released while
        // the unit itself still exists.
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// Unloading a unit runs its static destructors once, however often it was asked to.
TEST(StaticFields, UnloadingTheUnitReleasesWhatTheyHold) {
    // Statics are spread over two classes, and Run never touches Other, so a release that reached
    // just the class with the entry would leave one box behind. `more` holds an array that itself
    // holds an object, so releasing the array has to release its element too.
    const char* const source =
        "class Box { int v; Box(int x) { v = x; } } "
        "class Main { static Box shared = new Box(3); static Box[] more = [new Box(1)]; "
        "  static int Run() { return shared.v + more[0].v; } } "
        "class Other { static Box kept = new Box(2); }";
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "native");
        // Stands outside the inner block, since it is compared once more after the unit is gone.
        const int64_t live = LiveScriptObjects();
        {
            CompiledUnit unit(source, interpreted);
            ASSERT_TRUE(unit.compiled);
            // shared.v is 3 and more[0].v is 1. That this sum equals the number of objects below
            // is chance.
            EXPECT_EQ(unit.Run("Main", "Run"), 4);
            // Four objects: the box in shared, the array in more, the box inside that array, and
            // the box in Other.kept. Run made none that outlived it.
            EXPECT_EQ(LiveScriptObjects(), live + 4);
            UnloadPluginScripts(unit.result);
            // Checked while the unit is still alive, so the release is shown to come from the
            // unload and not from the end of the unit.
            EXPECT_EQ(LiveScriptObjects(), live);
        }
        // The unit has now been destroyed after its unload. A second release of the same statics
        // at that point would bring the count below where it started.
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// Natives with ref parameters of register kinds get the address of the caller's value.
void AddTen(int32_t* x) {
    *x += 10;
}
// The counterpart of AddTen for a real: its pointer must reach the 32-bit float itself. A value
// widened to double on the way, or a copy in a temporary, would leave the caller's variable as it
// was.
void Halve(float* x) {
    *x /= 2;
}

// Goes through the four places a ref argument can come from, a local, an array element, a field
// and a static, with an int and a float between them. Script functions with ref parameters are
// covered by the table above; here the callee is C++ and gets a plain pointer.
TEST(NativeRefArguments, WriteBackIntoLocalsElementsFieldsAndStatics) {
    // A static local is set up once in a process, so the class is registered a single time even
    // when the tests are repeated in one run. Registering it at each pass would make a second
    // class of the same name.
    static const bool registered = [] {
        RegisterOrvexLibrary();
        CheckContext context;
        // The name is the one the script source below calls the functions by; the two have to be
        // changed together.
        ClassDef* natives = NewLibraryClass("RefNatives");
        // The parameter list has to agree with the C++ signature by hand: an int passed by ref
        // here, an int32_t* there. NativeCode takes just the function's address, so a change to
        // AddTen's parameter has to be made in this list too.
        AddNativeMethod(*natives, "AddTen", NativeCode(&AddTen), nullptr, VoidType, {bpType(TypeKind::Int, true)});
        AddNativeMethod(*natives, "Halve", NativeCode(&Halve), nullptr, VoidType, {bpType(TypeKind::Float, true)});
        // Comes last, once both methods have been added, so the class is complete when it is
        // published.
        PublishLibraryClass(*natives, context);
        // The value carries no news; it gives the static something to be set from, so that the
        // lambda runs.
        return true;
    }();
    ASSERT_TRUE(registered);
    // Run's sum, traced: n goes from 2 to 12 and gives 12000000; a[0] goes from 5 to 15 and gives
    // 150000; h.f is 1.5 and g is 2.5, so 15 + 250 = 265, times 10, gives 2650; total goes from 1
    // to 11. Together that is 12152661. A write that did not come back would show in its own
    // digits: with a[0] left at 5 the result would be 12052661.
    const char* const source =
        "class Holder { float f = 3.0; } "
        "class Main { static int total = 1; "
        "  static int Run() { int n = 2; RefNatives.AddTen(ref n); int[] a = [5]; RefNatives.AddTen(ref a[0]); "
        "  Holder h = new Holder(); RefNatives.Halve(ref h.f); float g = 5.0; RefNatives.Halve(ref g); "
        "  RefNatives.AddTen(ref total); return n * 1000000 + a[0] * 10000 + int(h.f * 10.0 + g * 100.0) * 10 + "
        "total; } }";
    for (const bool interpreted : {false, true}) {
        // A new unit for each back end starts total at 1 again; carried over from the first turn
        // it would end at 21 and the sum would be ten too high.
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        // The streamed flag tells which back end failed, as there is no trace in this loop.
        EXPECT_EQ(unit.Run("Main", "Run"), 12152661) << interpreted;
    }
}

} // namespace
