// Struct values through the driver on machine code and interpreted: copies that stay apart,
// results built in the caller's memory, fields, arrays and boxes of structs, and every object a
// struct held released when the value ends.
#include <gtest/gtest.h>

#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/jit/Mir.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct StructProgram {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* source; // with a static entry Main.Run
    // Mostly several values packed into decimal places, so that a wrong digit tells which read
    // went wrong.
    int64_t expected;
};

// In CopiesStayApart, a ends as (1, 20) and b as (10, 2), so the sum is 1000 + 2000 + 10 + 2 =
// 3012; a shared copy would change several digits at once. In CopyingStructsBetweenArrays the name
// lengths 2, 1 and 1 give 211000, the shared box changed through a gives 200, the weak references
// give 10, and kept.Refcount gives 2: the local kept and b[1].box, as a has been dropped and a
// weak reference does not count.
const StructProgram StructPrograms[] = {
    {"CopiesStayApart",
     "struct P { int x; int y; } "
     "class Main { static int Run() { P a = P(1, 2); P b = a; b.x = 10; a.y = 20; "
     "  return a.x * 1000 + a.y * 100 + b.x + b.y; } }",
     3012},
    {"ResultsThroughTheCallersMemory",
     "struct P { int x; int y; } "
     "extension P { int Sum() { return x + y; } P Swapped() { return P(y, x); } } "
     "class Main { static P Make(int n) { P p = P(n, n * 2); return p; } "
     "  static int Run() { P p = Make(3); P q = p.Swapped(); return p.Sum() * 100 + q.x * 10 + Make(1).y; } "
     "}",
     962},
    {"ParametersAreCopies",
     "struct P { int x; } "
     "class Main { static P shared; static int Bump(P p) { shared.x = shared.x + 5; return p.x; } "
     "  static void Set(ref P p) { p.x = 40; } "
     "  static int Run() { P p = P(1); shared = p; int inside = Bump(shared); int before = shared.x; "
     "  Set(ref p); "
     "  return inside * 10000 + before * 100 + p.x; } }",
     10640},
    {"NestedStructsAndInitialValues",
     "struct Inner { int a = 7; long b; } struct Outer { Inner inner; int c = 3; } "
     "class Main { static int Run() { Outer o; Outer p = o; p.inner.a = 1; "
     "  return o.inner.a * 100 + o.c * 10 + p.inner.a + int(o.inner.b); } }",
     731},
    {"StructFieldsOfClassesAndStatics",
     "struct P { int x; int y; } "
     "class Holder { P at = P(4, 5); int after = 9; } "
     "class Main { static P origin = P(1, 1); "
     "  static int Run() { Holder h = new Holder(); h.at.x = 6; P copy = h.at; copy.y = 0; origin.y = 2; "
     "  return h.at.x * 10000 + h.at.y * 1000 + h.after * 100 + copy.y * 10 + origin.y; } }",
     65902},
    {"StructsHoldingObjectsAndStrings",
     "class Box { int v; Box(int x) { v = x; } } "
     "struct Named { string name; Box box; weak Box seen; } "
     "class Main { static Named Make(string n, int v) { Named m; m.name = n; m.box = new Box(v); "
     "  m.seen = m.box; return m; } "
     "  static int Run() { Named a = Make(\"ab\", 3); Named b = a; b.box = new Box(4); b.name = \"xyz\"; "
     "  a = a; return a.name.Len * 1000 + b.name.Len * 100 + a.box.v * 10 + b.box.v + "
     "  (a.seen == null ? 0 : 10000); } }",
     12334},
    {"AssignmentReleasesWhatWasHeld",
     "class Box { int v; Box(int x) { v = x; } } struct Slot { Box box; } "
     "class Main { static int Run() { Slot s; int n = 0; for (int i = 0; i < 5; i++) { Slot t; "
     "  t.box = new Box(i); s = t; n = n + s.box.v; } return n; } }",
     10},
    {"ThroughVirtualInterfacePropertyAndClosure",
     "class Box { int v; Box(int x) { v = x; } } struct P { int x; Box box; } "
     "interface IMaker { P Make(int k); } "
     "class Base : IMaker { virtual P Make(int k) { return P(k, new Box(k)); } } "
     "class Twice : Base { override P Make(int k) { return P(k * 2, new Box(k)); } } "
     "class Holder { P Kept { get; set; } } "
     "class Main { static int Run() { IMaker m = new Twice(); Base b = new Base(); P p = m.Make(3); "
     "  Holder h = new Holder(); h.Kept = b.Make(4); P seen = h.Kept; "
     "  Func<int, int> f = [p] (int k) => p.x + k; "
     "  return p.x * 1000 + seen.box.v * 100 + f(1) * 10 + h.Kept.x; } }",
     6474},
    {"ConditionalChoosesACopy",
     "struct P { int x; } "
     "class Main { static int Run() { P a = P(1); P b = P(2); P c = a.x > 0 ? b : a; c.x = 9; "
     "  return c.x * 100 + a.x * 10 + b.x; } }",
     912},
    {"ExtensionMethodsOnStructs",
     "struct Counter { int n; string tag; } "
     "extension Counter { Counter Plus(int k) { Counter c = this; c.n = n + k; return c; } int Get() { "
     "return n; } "
     "  int TagLength() { return tag.Len; } } "
     "class Main { static int Run() { Counter c; c.tag = \"abc\"; Counter d = c.Plus(3).Plus(4); "
     "  return c.Get() * 100 + d.Get() * 10 + d.TagLength(); } }",
     73},
    {"ArraysOfStructs",
     "class Box { int v; Box(int x) { v = x; } } "
     "struct Cell { int a = 1; Box box; } "
     "class Main { static int Run() { Cell[] cells = new Cell[](3); cells[1].a = 5; "
     "  Cell c; c.box = new Box(7); cells[2] = c; c.a = 8; "
     "  Cell[] literal = [c, cells[1]]; int s = 0; for i in 0..<cells.Len { s = s + cells[i].a; } "
     "  return s * 1000 + cells[2].box.v * 100 + literal[0].a * 10 + literal[1].a; } }",
     7785},
    // Between two arrays the copies share the objects and hold their own strings; what the
    // target held before is released.
    {"CopyingStructsBetweenArrays",
     "class Box { int v; Box(int x) { v = x; } } "
     "struct Named { string name; Box box; weak Box seen; } "
     "class Main { static int Run() { Box kept = new Box(5); Named[] a = new Named[](2); "
     "  a[0].name = \"ab\"; a[0].box = new Box(1); a[0].seen = kept; a[1].name = \"c\"; a[1].box = kept; "
     "  Named[] b = new Named[](3); b[0].name = \"old\"; b[0].box = new Box(9); b[1].seen = new Box(8); "
     "  b[2].name = \"z\"; Array.Copy(a, 0, b, 0, 2); a[0].name += \"x\"; a[0].box.v = 2; a = null; "
     "  return b[0].name.Len * 100000 + b[1].name.Len * 10000 + b[2].name.Len * 1000 + b[0].box.v * 100 + "
     "  (b[0].seen == kept && b[1].seen == null ? 10 : 0) + kept.Refcount; } }",
     211212},
    {"BoxedStructs",
     "class Box { int v; Box(int x) { v = x; } } struct P { int x; Box box; } "
     "class Main { static int Run() { P p = P(3, new Box(4)); object o = p as object; p.x = 9; "
     "  P back = o as P; int n = 0; if (o is P) { n = 1000; } return n + back.x * 10 + back.box.v; } }",
     1034},
};

// Holds no state of its own; each test takes its row from GetParam().
class StructValues : public ::testing::TestWithParam<StructProgram> {};

// Compiles the same source once for each back end, so both are held to the one expected number and
// not merely to each other.
TEST_P(StructValues, NativeAndInterpretedAgreeAndLeaveNoObject) {
    const StructProgram& p = GetParam();
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "native");
        // Counted anew for each back end, before the unit exists, so that objects left by the
        // first pass are not blamed on the second.
        const int64_t live = LiveScriptObjects();
        {
            // The inner block ends the unit's life before the count below; outside it, whatever
            // the unit still held would be counted as left over.
            CompiledUnit unit(p.source, interpreted);
            // ASSERT_TRUE returns from the test body, so a source that fails to compile natively
            // is not tried interpreted.
            ASSERT_TRUE(unit.compiled) << p.source;
            EXPECT_EQ(unit.Run("Main", "Run"), p.expected);
        }
        // Equality also catches one release too many, which would bring the count below its start.
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// The last argument names each test after its row; without it GoogleTest would number them, and a
// new row in the middle would shift the names.
INSTANTIATE_TEST_SUITE_P(Programs, StructValues, ::testing::ValuesIn(StructPrograms),
                         [](const ::testing::TestParamInfo<StructProgram>& info) { return info.param.name; });

// A failure leaves frames whose struct values (locals, results, argument copies, elements, boxes)
// hold objects and strings: the jump to the guard releases them all, however often it happens.
class StructFailure : public ::testing::TestWithParam<bool> {};

// Each failing entry stops at a read through none, which is never assigned and so stays null, or
// at ps[2] in an array of length 2. By then a struct with two boxes and a string sits in a
// different place: a local and its nested copy, a callee's parameter, an unnamed result, an array
// element or a box.
TEST_P(StructFailure, TheFramesLeftReleaseWhatTheirStructsHold) {
    // The parameter is the interpreted flag. One unit serves the whole test, so state left behind
    // by one failure would show in the entries after it.
    CompiledUnit unit(
        "class Box { int v; Box(int x) { v = x; } }\n"
        "struct Pair { Box a; string s; Box b; }\n"
        "struct Outer { int n; Pair inner; }\n"
        "class Main {\n"
        "  static Box none;\n"
        "  static Pair Make(int k) { Pair p; p.a = new Box(k); p.s = \"text\"; p.b = new Box(k + 1);\n"
        "    return p; }\n"
        "  static int Use(Pair p) { return p.a.v + none.v; }\n"
        "  static int Local() { Pair p = Make(1); Outer o; o.inner = p; return p.b.v + none.v; }\n"
        "  static int Argument() { return Use(Make(2)); }\n"
        "  static int Result() { return Make(3).a.v + none.v; }\n"
        "  static int Element() { Pair[] ps = new Pair[](2); ps[0] = Make(4); return ps[2].a.v; }\n"
        "  static int Boxed() { object o = Make(5) as object; return none.v; }\n"
        "  static int Fine() { Pair p = Make(6); return p.b.v + p.s.Len; }\n"
        "}\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    // Taken after compiling, as the unit stays loaded to the end of the test; the comparisons then
    // see only what the runs themselves leave.
    const int64_t live = LiveScriptObjects();
    CapturedLog quiet(-1);
    // A failed entry yields 0. Had Local run to its end with a box in none, p.b.v alone would
    // already add 2.
    for (const char* entry : {"Local", "Argument", "Result", "Element", "Boxed"}) {
        EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
        // Checked after each entry, so that the message names the one that left an object or
        // released one twice.
        EXPECT_EQ(LiveScriptObjects(), live) << entry;
    }
    // Repeats the failure so that anything lost or used up per jump adds up. The results are not
    // looked at here, only the count afterwards.
    for (int i = 0; i < 1000; ++i)
        unit.Run("Main", "Local");
    EXPECT_EQ(LiveScriptObjects(), live);
    // After 1005 failures a normal call must still work: Make(6) puts 7 in p.b, and "text" has
    // length 4, which gives 11.
    EXPECT_EQ(unit.Run("Main", "Fine"), 11);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// The two values reach CompiledUnit as its interpreted flag, so false is machine code; the name
// generator below follows the same meaning.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, StructFailure, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "Native";
                         });

// A struct result comes back through a hidden address after the receiver: the function has no
// result of its own and its prototype says so; a result by reference is a plain pointer.
TEST(StructResults, GoThroughAHiddenAddressAfterTheReceiver) {
    // The three methods differ in just what the prototype must reflect: Make is static and has no
    // receiver, Copy has one, and Kept returns a reference instead of a struct.
    CompiledUnit unit(
        "struct P { int x; } "
        "class Main { P kept; static P Make(int n) { return P(n); } P Copy(int n) { return kept; } "
        "  ref P Kept() { return ref kept; } }",
        false);
    // The lookups below need a compiled unit, so the test stops here if there is none.
    ASSERT_TRUE(unit.compiled);
    // Make has no receiver, so its parameters are the hidden address and the int, "pi". Comparing
    // with a std::string compares the characters, not two pointers.
    EXPECT_EQ(MIR_item_name(FunctionPrototype(unit.Function("Main", "Make"))), std::string("proto_pi_s"));
    // The receiver adds a second pointer before the int, hence "ppi".
    EXPECT_EQ(MIR_item_name(FunctionPrototype(unit.Function("Main", "Copy"))), std::string("proto_ppi_s"));
    // The first p is the returned pointer, where the two names above have an underscore, and the
    // second is the receiver; no hidden address is added.
    EXPECT_EQ(MIR_item_name(FunctionPrototype(unit.Function("Main", "Kept"))), std::string("protopp"));
}

} // namespace
