// Values boxed into objects and read back, on both back ends: round trips of every boxed kind,
// box tests, class casts beside them, and a box read as the wrong type failing the call.
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Runs small scripts that box values into objects and read them back, once as machine code and
// once interpreted. The table's programs must return a fixed number and leave as many live script
// objects as before the call, so a wrong value and a lost reference both show. The failure test
// takes the opposite path: it reads boxes held in static fields as types they do not hold, and
// expects a zero result and a logged null check each time. The same unit must still answer a
// correct read after those failures.
struct BoxCase {
    const char* name;
    // A body that starts with "class " is taken as the whole source instead and must then declare
    // Main itself.
    const char* body; // members of class Main, with a static entry Main.Run
    // 64 bits wide because LongRoundTrip returns 5000000000, which does not fit in 32.
    int64_t expected;
};

// Many results give each check its own decimal place, so a wrong number tells which check failed.
// BoxTests adds 1 for the int, 100 for the string and 100000 for the stored test, giving 100101; a
// 10, 1000 or 10000 in the sum would mean a box or null passed a test it must not. In
// StringRoundTrip the box keeps its five characters while s grows to six: 5 * 10 + 6 = 56.
const BoxCase BoxCases[] = {
    {"IntRoundTrip", "static int Run() { object o = 41 as object; int i = o as int; return i + 1; }", 42},
    {"LongRoundTrip", "static long Run() { object o = 5000000000L as object; return o as long; }",
     5000000000LL},
    {"RealsRoundTrip",
     "static int Run() { object f = 2.5 as object; object d = 0.25d as object; return int((f as float) * "
     "10.0) + "
     "int((d as double) * 100.0d); }",
     50},
    {"BoolAndCharRoundTrip",
     "static int Run() { object b = true as object; object c = 'x' as object; int n = c as char; "
     "if (b as bool) { n += 1000; } return n; }",
     1120},
    {"StringRoundTrip",
     "static int Run() { string s = \"boxed\"; object o = s as object; s += \"!\"; string t = o as string; "
     "return t.Len * 10 + s.Len; }",
     56},
    {"BoxTests",
     "static int Run() { object o = 5 as object; object s = \"x\" as object; int n = 0; if (o is int) { n += "
     "1; } "
     "if (o is float) { n += 10; } if (s is string) { n += 100; } if (s is int) { n += 1000; } "
     "object none = null; if (none is int) { n += 10000; } bool b = o is int; if (b) { n += 100000; } return "
     "n; }",
     100101},
    // A function pointer is boxed as its address; a closure's box holds a reference of its own.
    {"FunctionValuesRoundTrip",
     "static int Run() { FuncPtr<int, int> f = (int x) => x + 1; object o = f as object; int k = 5; "
     "Func<int, int> add = [k] (int x) => x + k; object c = add as object; add = null; "
     "FuncPtr<int, int> g = o as FuncPtr<int, int>; Func<int, int> back = c as Func<int, int>; c = null; "
     "int n = 0; if (o is FuncPtr<int, int>) { n += 100; } if (o is Func<int, int>) { n += 1000; } "
     "return g(2) * 10 + back(2) + n; }",
     137},
    // A closure stored where an object is expected is boxed as "as object" boxes it: assigned,
    // initialised, stored in a field, passed and returned.
    {"ClosuresStoredAsObjectsAreBoxed",
     "class Holder { object value; } "
     "class Main { static object Pass(object o) { return o; } static object Give(Func<int, int> f) { return f; } "
     "static int Run() { int k = 5; Func<int, int> add = [k] (int x) => x + k; object o = add; object q; q = add; "
     "Holder h = new Holder(); h.value = add; object p = Pass(add); object r = Give(add); add = null; "
     "Func<int, int> a = o as Func<int, int>; Func<int, int> b = h.value as Func<int, int>; "
     "Func<int, int> c = p as Func<int, int>; Func<int, int> d = r as Func<int, int>; "
     "Func<int, int> e = q as Func<int, int>; int n = 0; if (o is Func<int, int>) { n += 1000; } "
     "return a(1) + b(2) + c(3) + d(4) + e(5) + n; } }",
     1040},
    // An address is boxed too, explicitly or where an object is expected; it was stored as an
    // object pointer and released as one.
    {"AddressesRoundTrip",
     "static object Pass(object o) { return o; } "
     "static int Run() { int[] a = new int[](2); IntPtr p = a.IntPtr; object o = p; object e = p as object; "
     "object f = Pass(p); int n = 0; if (o is IntPtr) { n += 100; } if (e is int) { n += 1000; } "
     "if ((o as IntPtr) == p && (e as IntPtr) == p && (f as IntPtr) == p) { n += 1; } o = null; return n; }",
     101},
    {"ArrayLiteralsBoxClosuresAndAddressesForObjects",
     "static int Run() { int k = 5; Func<int, int> add = [k] (int x) => x + k; int[] a = new int[](1); "
     "IntPtr p = a.IntPtr; object[] all = [p as object, add, p]; add = null; "
     "Func<int, int> g = all[1] as Func<int, int>; all[0] = null; "
     "return g(2) * 10 + ((all[2] as IntPtr) == p ? 1 : 0); }",
     71},
    {"BoxesInObjectFields",
     "class Holder { object value; } "
     "class Main { static int Run() { Holder h = new Holder(); h.value = 7 as object; "
     "h.value = \"seven\" as object; string s = h.value as string; return s.Len; } }",
     5},
};

std::string SourceOf(const BoxCase& c) {
    const std::string body = c.body;
    // Searching backwards from position 0 can match only at the very start, so a "class " further
    // inside a body does not count. Bodies that need a second class, such as Holder, pass
    // unchanged; the others are wrapped in Main.
    return body.rfind("class ", 0) == 0 ? body : "class Main { " + body + " }";
}

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, NativeAndInterpretedAgree) {
    const BoxCase& c = GetParam();
    for (const bool interpreted : {false, true}) {
        // Each mode compiles its own unit, so nothing made for one back end is reused by the
        // other.
        CompiledUnit unit(SourceOf(c), interpreted);
        ASSERT_TRUE(unit.compiled) << SourceOf(c);
        // Counted after compiling, so that objects the unit itself holds belong to the baseline
        // and only what Run leaves behind can change the number.
        const int64_t live = LiveScriptObjects();
        EXPECT_EQ(unit.Run("Main", "Run"), c.expected) << (interpreted ? "interpreted" : "native");
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, Boxes, ::testing::ValuesIn(BoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// The boxes live in static fields, so that nothing is left in the frames the failures leave.
TEST(BoxFailures, ABoxReadAsAnotherTypeFailsTheCall) {
    // IntAsString and IntAsFunction return 1 after their cast, so a result of 0 shows that the
    // call ended at the cast and did not run on.
    const char* const source = "class Door { }\n"
                               "class Main {\n"
                               "  static object real = 2.5 as object;\n"
                               "  static object text = \"x\" as object;\n"
                               "  static object three = 3 as object;\n"
                               "  static object none;\n"
                               "  static object door = new Door();\n"
                               "  static int FloatAsInt() { return real as int; }\n"
                               "  static int StringAsInt() { return text as int; }\n"
                               "  static int NullAsInt() { return none as int; }\n"
                               "  static int ObjectAsInt() { return door as int; }\n"
                               "  static int IntAsString() { string s = three as string; return 1; }\n"
                               "  static int IntAsDouble() { return int(three as double); }\n"
                               "  static object add = ((int x) => x + 1) as object;\n"
                               "  static int FunctionAsInt() { return add as int; }\n"
                               "  static int IntAsFunction() { FuncPtr<int, int> f = three as FuncPtr<int, int>; return 1; }\n"
                               "  static int Fine() { return three as int; }\n"
                               "}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        for (const char* entry :
             {"FloatAsInt", "StringAsInt", "NullAsInt", "ObjectAsInt", "IntAsString", "IntAsDouble", "FunctionAsInt",
              "IntAsFunction"}) {
            // A fresh capture for each entry, so that the message of an earlier failure cannot
            // satisfy the check for a later one.
            CapturedLog log;
            EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
            // The zero alone proves little, since a null read as an int could plausibly give 0
            // too; the message shows that the call really failed.
            EXPECT_NE(log.Text().find("nullcheck fail"), std::string::npos) << entry << ": " << log.Text();
        }
        // Reads the same box that three of the failing entries misread, so a failed cast must
        // leave it intact.
        EXPECT_EQ(unit.Run("Main", "Fine"), 3);
        // The static destructors are run directly below, so the mode is set here to the one the
        // unit was compiled for.
        SetScriptInterpreterMode(interpreted);
        for (auto& cls : unit.result.classes)
            if (cls && cls->staticDestructor && cls->staticDestructor->codeItem) cls->staticDestructor->Run();
        // The mode is shared by the whole process; left on, it would carry over into later tests.
        SetScriptInterpreterMode(false);
    }
}

} // namespace
