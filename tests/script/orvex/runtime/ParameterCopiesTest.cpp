// Which functions may leave their string and struct arguments uncopied: those whose whole body
// passes its parameters, as they are, to a script function reached without running anything, and
// those that read their parameters only where nothing could have changed them yet.
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/codegen/ParameterCopies.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// One script serves both lists of cases: the adjacent literals join into a single source, and the
// tests look its functions up in Base by name, so renaming one here means renaming it there. Take,
// Keep and Count are the plain callees. Most other functions differ from a neighbour in one
// respect, such as a break in place of a continue, so that a wrong answer points at one rule.
const char* const Unit =
    "struct P { int x; string name; } "
    "class Base { P point; Base other; int[] counts; string[] names; P[] points; "
    "  static string label = \"l\"; "
    "  Base Other { get { return other; } } "
    "  string Label { get { return label; } set { label = newValue; } } "
    "  virtual int Take(string s, P p) { return s.Len + p.x; } "
    "  void Keep(string s, int n, string t, Base b) { } "
    "  static int Count(string s) { return 1; } "
    "  int Forward(string s, P p) { return Take(s, p); } "
    "  void Constants(string s) { Keep(s, 1, \"x\", null); } "
    "  static int Static(string s) { return Base.Count(s); } "
    "  int ThroughAField(string s, P p) { return other.Take(s, p); } "
    "  int ThroughAProperty(string s, P p) { return Other.Take(s, p); } "
    "  int Computed(string s, P p) { return Take(s + \"!\", p); } "
    "  int AField(string s) { return Take(s, point); } "
    "  int Twice(string s, P p) { return Take(s, p) + Take(s, p); } "
    "  int Find(string s, P p) { if (names == null) { return -1; } int h = Array.GetHashCode(s) & 255; "
    "    for (int i = 0; i < names.Len; i++) { "
    "      if (names[i] == s && counts[i] != h && p.x >= 0) { return i; } h++; } "
    "    string seen = label; return s != seen ? h : 0; } "
    "  int Stores(string s) { counts[0] = 1; return s.Len; } "
    "  int StoresAString(string s) { names[0] = s; return 0; } "
    "  int SetsAField(string s) { point.x = 2; return s.Len; } "
    "  int CallsAScriptFunction(string s) { int n = Count(s); return n; } "
    "  int Looks(string s, P p) { int i = Take(s, p); if (i >= 0) { return counts[i]; } return 0; } "
    "  int ReadsAfterACall(string s) { int n = Count(s); return n + s.Len; } "
    "  int CallsTwice(string s) { int n = Count(s); return Count(s); } "
    "  int ReadsBesideACall(string s) { return s.Len + Count(s); } "
    "  int CallsANative(string s) { return s.IndexOf(\"a\"); } "
    "  int ReadsAProperty(string s) { Base b = Other; return s.Len; } "
    "  int MakesAnObject(string s) { Base b = new Base(); return s.Len; } "
    "  string GivesAString(string s) { return s; } "
    "  int ChangesAfterItsLastRead(string s) { if (names[0] == s) { names[0] = \"\"; counts[0] = 0; return "
    "1; } "
    "    return 0; } "
    "  int BreaksAfterAChange(string s) { for (int i = 0; i < 3; i++) { "
    "    if (names[i] == s) { counts[0] = 1; break; } } return 0; } "
    "  int ReadsAfterAChange(string s) { names[0] = \"\"; return s.Len; } "
    "  int ChangesInALoop(string s) { for (int i = 0; i < 3; i++) { if (names[i] == s) { counts[0] = 1; } } "
    "    return 0; } "
    "  int ReadsAfterABreak(string s) { for (int i = 0; i < 3; i++) { "
    "    if (names[i] == s) { counts[0] = 1; break; } } return s.Len; } "
    "  void Grow(string s) { names = new string[](1); names[0] = s; } "
    "  void GrowsOrStores(string s, int n) { if (names == null) { Grow(s); return; } "
    "    if (names[0] == s) { counts[0] = n; return; } "
    "    int i = 0; if (n > 0) { i = n - 1; } points[i].name = s; points[i].x = n; counts[0] = i; } "
    "  int ReadsAfterItsStore(string s) { names[0] = s; return s.Len; } "
    "  void StoresAfterAChange(string s) { counts[0] = 1; names[0] = s; } "
    "  void StoresTwice(string s) { names[0] = s; names[1] = s; } "
    "  void StoresIntoAProperty(string s) { Label = s; } "
    "  void StoresAStruct(P p) { point = p; } "
    "  void StoresAtAComputedPlace(string s) { names[Count(s)] = s; } "
    "  int CallsInAnInterpolation(string s) { string t = \"n${Count(s)}\"; return s.Len + t.Len; } "
    "  int ContinuesAfterAChange(string s) { for (int i = 0; i < 3; i++) { "
    "    if (counts[i] == 0) { counts[i] = 1; continue; } if (names[i] == s) { return i; } } return -1; } } "
    "class Main { static int Run() { return 1; } }";

TEST(ParameterCopies, OnlyFunctionsThatPassTheirArgumentsOnOrReadThemBeforeAnyChangeLeaveThemUncopied) {
    // False turns the interpreter off. The assertion stops the test before any function is looked
    // up in a unit that failed to compile.
    CompiledUnit unit(Unit, false);
    ASSERT_TRUE(unit.compiled);
    // Find changes only its locals h and i, so coming round its loop again still reads s and p
    // unharmed. In ChangesAfterItsLastRead and BreaksAfterAChange a store does come before the
    // loop's or function's end, but the return or break after it leads to no further read of s.
    // CallsAScriptFunction and Looks read their parameters for the last time as arguments of the
    // call; what follows uses only the result and a field.
    for (const char* name :
         {"Forward", "Constants", "Static", "ThroughAField", "Find", "Take", "ChangesAfterItsLastRead",
          "BreaksAfterAChange", "CallsAScriptFunction", "Looks"})
        EXPECT_FALSE(CopiesItsArguments(unit.Function("Base", name))) << name;
    // Each of these runs code or changes memory before a read, or uses a parameter in a way that
    // is not allowed. Stores shows that even an int element counts as a change, since s.Len is
    // read after it. ContinuesAfterAChange differs from BreaksAfterAChange by its jump: with
    // counts[0] at 0, the first pass stores 1 and continues, and the second compares names[1] with
    // s after that store.
    for (const char* name :
         {"ThroughAProperty", "Computed", "AField", "Twice", "Stores", "SetsAField", "ReadsAfterACall",
          "CallsTwice", "ReadsBesideACall", "CallsANative", "ReadsAProperty", "MakesAnObject", "GivesAString",
          "ReadsAfterAChange", "ChangesInALoop", "ReadsAfterABreak", "ContinuesAfterAChange",
          "CallsInAnInterpolation"})
        EXPECT_TRUE(CopiesItsArguments(unit.Function("Base", name))) << name;
}

// A string parameter stored as it is into a field or an element, before anything has changed, is
// read before the store: the function may leave it uncopied when it reads it no more after.
TEST(ParameterCopies, AStringStoredBeforeAnyChangeAndReadNoMoreIsLeftUncopied) {
    CompiledUnit unit(Unit, false);
    ASSERT_TRUE(unit.compiled);
    // GrowsOrStores has three ways out, each judged by itself: s is handed to Grow just before a
    // return, compared before the store to counts, or stored into points[i].name as the first
    // change. The later stores of n and i don't touch s.
    for (const char* name : {"StoresAString", "GrowsOrStores"})
        EXPECT_FALSE(CopiesItsArguments(unit.Function("Base", name))) << name;
    // Grow replaces the array before it reads s, so it copies, although its caller GrowsOrStores
    // need not. The second store of StoresTwice reads s after the first. The setter behind Label
    // and the call to Count in the index both run script code, and the allowance for stores covers
    // strings, not the struct p.
    for (const char* name : {"Grow", "ReadsAfterItsStore", "StoresAfterAChange", "StoresTwice",
                             "StoresIntoAProperty", "StoresAStruct", "StoresAtAComputedPlace"})
        EXPECT_TRUE(CopiesItsArguments(unit.Function("Base", name))) << name;
}

// Loops within loops, each changing memory after the loop inside it: each is followed twice at
// most, as first entered before any change and once more as coming round after one, not twice for
// every time the loop around it is.
TEST(ParameterCopies, DeeplyNestedLoopsAreFollowedInLinearTime) {
    std::string loops;
    // Opens 40 loops, each inside the last. Following every body twice per pass of the loop around
    // it would reach the innermost 2^40 times, about 1.1 trillion, so a return to that shows as a
    // test that never ends, not as a failed check.
    for (int depth = 0; depth < 40; ++depth) {
        // Names i0 to i39 keep each loop's condition and step on its own counter.
        const std::string i = "i" + std::to_string(depth);
        loops += "for (int " + i + " = 0; " + i + " < 2; " + i + "++) { ";
    }
    // Each turn closes the innermost loop still open, putting a store just after the loop inside
    // it. Every level therefore has a change to carry into its next pass.
    for (int depth = 0; depth < 40; ++depth)
        loops += "counts[0] = n; } ";
    CompiledUnit unit("class Base { int[] counts; "
                      "  int Deep(string s) { int n = s.Len; " +
                          loops + " return n; } } class Main { static int Run() { return 1; } }",
                      false);
    ASSERT_TRUE(unit.compiled);
    // The only read of s is s.Len, before the first loop; the stores use n, so no copy is needed
    // however often the loops come round.
    EXPECT_FALSE(CopiesItsArguments(unit.Function("Base", "Deep")));
}

} // namespace
