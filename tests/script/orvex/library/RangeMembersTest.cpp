// range values in scripts: Upper, Contains, Map, the text form, the values as an array in order
// and shuffled (a permutation, the same one for the same seed), Random, range variables and
// their fields; the array natives called through their declarations as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

using RangeMembers = DemoScriptTest;

// Conditions in a body end in "? 1 : 0" and lists of values are folded into decimal digits, so one
// returned integer carries the whole check.
struct RangeCase {
    const char* body;
    int64_t result;
};

// Map gives the position between the ends as a fraction and does not clamp it: 15 in 10...20 is
// 0.5, scaled to 50, and 25 is 1.5, scaled to 150. For the reversed 9...5 the random value is
// expected from 9 to 12, counting up from the start rather than lying between the two ends.
TEST_P(RangeMembers, BoundsFormsAndMapping) {
    const RangeCase cases[] = {
        {"return (2...5).Upper;", 5},
        {"return (2..<5).Upper;", 4},
        {"return (2...5).Contains(5) ? 1 : 0;", 1},
        {"return (2...5).Contains(6) ? 1 : 0;", 0},
        {"return (2...5).Contains(1) ? 1 : 0;", 0},
        {"return (2..<5).Contains(5) ? 1 : 0;", 0},
        {"return (2..<5).Contains(4) ? 1 : 0;", 1},
        {"return (-5...-2).Contains(-2) ? 1 : 0;", 0}, // an inclusive negative end stops before it
        {"return (-5...-2).Contains(-3) ? 1 : 0;", 1},
        {"return (2147483640...2147483647).Contains(2147483647) ? 1 : 0;", 1},
        {"return (int)((10...20).Map(15.0) * 100);", 50},
        {"return (int)((10...20).Map(25.0) * 100);", 150},
        {"return (2...5).ToString() == \"(2,5,1)\" ? 1 : 0;", 1},
        {"return (3...3).Random();", 3},
        {"int v = (5..<9).Random(); return v >= 5 && v < 9 ? 1 : 0;", 1},
        {"int v = (9...5).Random(); return v >= 9 && v < 13 ? 1 : 0;", 1},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed body tells which
    // script failed.
    for (const RangeCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

// In 42345 the leading 4 is the length and 2, 3, 4, 5 are the elements. For the shuffle each value
// sets its own bit: bits 1 to 10 give 2046, and ten elements add 100000. A repeated value would
// leave a bit clear, so length and mask together prove a permutation. Ranges open at one end give
// empty arrays here.
TEST_P(RangeMembers, ValuesInOrderAndShuffled) {
    // Taken before the scripts run, so the comparison at the end measures just what they leave
    // behind, whatever was alive already.
    const int64_t live = LiveScriptObjects();
    const RangeCase cases[] = {
        {"int[] a = (2...5).ToArray(); return a.Len * 10000 + a[0] * 1000 + a[1] * 100 + a[2] * 10 + a[3];",
         42345},
        {"int[] a = (2..<5).ToArray(); return a.Len * 1000 + a[0] * 100 + a[1] * 10 + a[2];", 3234},
        {"return (5...2).ToArray().Len;", 0},
        {"return (...5).ToArray().Len + (2...).ToArray().Len;", 0},
        {"int[] a = (1...10).Shuffled(); int seen = 0; for v in a { seen |= 1 << v; } return a.Len * 10000 + "
         "seen;",
         102046},
        {"return (4...4).Shuffled()[0];", 4},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
    // Subtracting 1 turns the values 1 to 10 into the single digits 0 to 9, so an unshuffled array
    // would fold to 0123456789, which is the 123456789 excluded below.
    const std::string order =
        "int[] a = (1...10).Shuffled(); int n = 0; for v in a { n = n * 10 + v - 1; } return n;";
    // Seeding the C library's generator again before the second run is what makes the two orders
    // comparable; without it the second shuffle would go on from where the first left the
    // sequence.
    std::srand(61);
    const int64_t first = Run(order);
    std::srand(61);
    EXPECT_EQ(Run(order), first);
    EXPECT_NE(first, 123456789);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Range variables hold their four members: fields read and written, the stride stepping the
// values, copies apart, and a stride of 0 or less giving no values instead of looping.
TEST_P(RangeMembers, VariablesHoldStartEndAndStride) {
    const int64_t live = LiveScriptObjects();
    // With stride 3, 0...10 gives 0, 3, 6, 9, hence 40369. The end field keeps the number as
    // written: 2..<5 reads 251, although its Upper is 4. The open range from 2147483645 gives an
    // empty array elsewhere, yet foreach visits three values up to 2147483647 and must stop there
    // without wrapping round.
    const RangeCase cases[] = {
        {"range r = 0...10; r.stride = 3; int[] a = r.ToArray();"
         "return a.Len * 10000 + a[0] * 1000 + a[1] * 100 + a[2] * 10 + a[3];",
         40369},
        {"range r = 2..<5; return r.start * 100 + r.end * 10 + r.stride;", 251},
        {"range r; return r.start * 100 + r.end * 10 + r.stride + r.Upper;", 1},
        {"range r = 1...4; range s = r; s.end = 9; s.start = 5; return r.start * 100 + r.end * 10 + s.start;",
         145},
        {"range r = 0...10; r.stride = 0; int n = r.ToArray().Len; r.stride = -1; return n + "
         "r.Shuffled().Len;",
         0},
        {"range r = range(2, 5); range s = r.Clone(); s.stride = 2; return r.Upper * 100 + s.ToArray().Len * "
         "10 + s.stride;",
         522},
        {"return range().ToString() == \"(0,0,1)\" ? 1 : 0;", 1},
        {"range r = 5...8; r.start = 7; return r.ToString() == \"(7,8,1)\" && r.Contains(8) && "
         "!r.Contains(6) ? 1 : 0;",
         1},
        // foreach over a range value steps by its stride and stops at its form's last value.
        {"range r = 0...10; r.stride = 3; int s = 0; for i in r { s = s * 10 + i; } return s;", 369},
        {"range r = 2..<5; int s = 0; for i in r { s = s * 10 + i; } r.stride = -1; for i in r { s++; } "
         "return s;",
         234},
        {"range r = 2147483645...; int n = 0; for i in r { n++; } range e = 5...4; for i in e { n += 10; } "
         "return n;",
         3},
        // Assigned as a whole: a copy, apart from its source; itself; a fresh range over an old one.
        {"range r = 1...4; range s = 7..<9; s = r; r.end = 6; r = r; range t = 0...1; t = range(2, 3); "
         "return s.start * 1000 + s.end * 100 + r.end * 10 + t.start;",
         1462},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
    EXPECT_EQ(LiveScriptObjects(), live);
}

// A script function returns a range into its caller's memory.
TEST_P(RangeMembers, FunctionsReturnRanges) {
    // Make(9) holds 3, 5, 7, so the length adds 300. Its Upper is 8, the bound of the form and not
    // the last stepped value, which adds 80; with Literal's 4 that is 384. The second Make
    // overwrites s, whose Upper 5 becomes the last digit of 3845.
    CompiledUnit unit(
        "class T { static range Make(int n) { range r = 3..<n; r.stride = 2; return r; } "
        "static range Literal() { return 1...4; } "
        "static int Run() { range r = Make(9); range s = Literal(); int n = r.ToArray().Len * 100 + "
        "r.Upper * 10 + s.Upper; s = Make(6); return n * 10 + s.Upper; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 3845);
}

// Ranges as fields of objects and structs and as statics: initialised, copied apart, read in place.
TEST_P(RangeMembers, FieldsHoldRanges) {
    // The loops over h.r and shared build 23412, which is scaled by 1000. To that come 400 from
    // c.end, 70 from t.r.start, 0 from h.e.end - 9, the default stride of 1 as 1000000000, and 4
    // from s.r.Upper. That last 4 would be a 9 if writing t.r reached s.
    CompiledUnit unit(
        "struct Span { range r; int n; } class Holder { range r = 2...4; range e; } "
        "class T { static range shared = 1..<3; "
        "static int Run() { Holder h = new Holder(); Span s; s.r = h.r; Span t = s; t.r = 7...9; "
        "range c = s.r; h.e = t.r; int n = 0; for i in h.r { n = n * 10 + i; } "
        "for i in shared { n = n * 10 + i; } Holder none = new Holder(); return n * 1000 + c.end * 100 + "
        "t.r.start * 10 + h.e.end - 9 + none.e.stride * 1000000000 + s.r.Upper; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    // Read after compiling, so that objects made by the compilation itself do not count as left
    // over by Run.
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("T", "Run"), 1023412474);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Closures and function pointers return ranges and vectors into the caller's memory too.
TEST_P(RangeMembers, FunctionValuesReturnRanges) {
    // f captures k = 2 and gives 3 to 5, g gives (4, 1): 3000 + 500 + 40 + 1.
    CompiledUnit unit(
        "class T { static int Run() { int k = 2; Func<int, range> f = [k] (int x) => range(x, x + k); "
        "FuncPtr<int, vec2> g = (int x) => vec2(float(x), 1.0); range r = f(3); vec2 v = g(4); "
        "return r.start * 1000 + r.end * 100 + int(v.x) * 10 + int(v.y); } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 3541);
}

using ToArrayNative = void* (*)(const RangeValue*);

// The range comes by value so that the native can be handed the address of a private copy. The
// returned array belongs to this function, which copies the elements out before releasing it; the
// vector stays valid afterwards.
std::vector<int32_t> Values(ToArrayNative native, RangeValue range) {
    void* array = native(&range);
    int64_t count;
    std::memcpy(&count, static_cast<char*>(array) + ArrayCountOffset, sizeof count);
    std::vector<int32_t> values(static_cast<size_t>(count));
    // The copy is skipped for an empty array, since an empty vector's data() may be null and
    // memcpy must not get a null pointer even for zero bytes.
    if (count) std::memcpy(values.data(), static_cast<char*>(array) + ArrayElementsOffset, values.size() * 4);
    ReleaseScriptObject(array);
    return values;
}

// The cast to ToArrayNative is unchecked, so ask only for methods that take a range and return an
// array object; a name that is not found gives null.
ToArrayNative RangeNative(const char* name) {
    // The lookup result is dereferenced at once, so the Range class has to be registered before
    // this is called.
    const ClassDef* range = *PrimitiveClassMap().Find(static_cast<uint8_t>(TypeKind::Range));
    for (const auto& method : range->methods)
        if (std::string(GetSymbolName(method->symbol)) == name)
            return reinterpret_cast<ToArrayNative>(method->nativeAddress);
    return nullptr;
}

TEST(RangeNatives, StridesStepAndNoStrideGivesNothing) {
    DemoLibrary::Game();
    for (const char* name : {"ToArray", "Shuffled"}) {
        ToArrayNative native = RangeNative(name);
        ASSERT_NE(native, nullptr) << name;
        // The third value is the stride. With 0 as the fourth, the end itself counts as a value,
        // as the last check of the loop shows.
        std::vector<int32_t> stepped = Values(native, {0, 10, 3, 0});
        // The shuffled order is not fixed here, so it is sorted before comparing; the in-order
        // form is left as it is and must already be ascending.
        if (std::string(name) == "Shuffled") std::sort(stepped.begin(), stepped.end());
        EXPECT_EQ(stepped, (std::vector<int32_t>{0, 3, 6, 9})) << name;
        EXPECT_TRUE(Values(native, {0, 10, 0, 0}).empty()) << name;
        EXPECT_TRUE(Values(native, {0, 10, -2, 0}).empty()) << name;
        // The last value is the largest int, so stepping once more before testing the end would
        // overflow.
        EXPECT_EQ(Values(native, {2147483646, 2147483647, 1, 0}).size(), 2u) << name;
    }
}

// The flag reaches the tests through GetParam(), and each RangeMembers test runs once with either
// value. RangeNatives is a plain TEST because it calls the natives directly.
INSTANTIATE_TEST_SUITE_P(Modes, RangeMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
