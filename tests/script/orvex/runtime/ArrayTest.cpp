// Arrays in small units run as machine code and interpreted: Array.Clear and Array.Copy (both ends
// of every span checked, overlapping copies, one reference per slot), ranges of arrays, foreach;
// and the native enumerators that arrays hand out. No script object is left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ArrayEnumerators.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// One script program together with what a run of it must give, the same for both back ends.
struct ArrayCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // It may hold helpers too. In LeavingAStringForeachEarly, Scan returns 3 for the first array,
    // having added 1 and 2 and skipped the empty string. For the second it breaks at "dddd" and
    // returns -1, so Run gives 3 * 10 + 1 = 31.
    const char* body;    // members of class Main, with a static entry Main.Run
    // Most cases pack several values into the digits of one number. For RangeOfStringsAndObjects,
    // lengths 2 and 3 and the item value 5 give 200 + 30 + 5 = 235, and a second element that was
    // not null would add 50.
    int64_t expected;    // Run's result (0 when it fails)
    // Looked for as a part of the log text. A case with null here must log nothing containing
    // "fail".
    const char* failure; // the failure logged, or null
};

// An object that can be told apart by its value and is counted among the live script objects.
const char* const ItemClass = "class Item { int v; Item(int x) { v = x; } }\n";

// Digits of an int array as one number, for compact expectations; k and j hold the arrays of the
// failing cases (a failure leaves references in registers behind, never in statics), Free drops them.
const char* const DigitsFunction =
    "static int Digits(int[] a) { int n = 0; for x in a { n = n * 10 + x; } return n; }\n"
    "static int[] k; static int[] j; static int Free() { k = null; j = null; return 1; }\n";

// Clear(a, 2, 3) turns 1 2 3 4 5 6 7 into 1 2 0 0 0 6 7. Overlapping copies act as if the source
// were read first: 1 2 3 moved up one place gives 1 1 2 3 5, and 2 3 4 moved down gives 2 3 4 4 5.
// The negative spans need a check of their own, as start 2 with count -2 ends at 0, inside the
// array. Start and count of 2147483647 add up to 4294967294, which as a 32-bit number is -2, so
// the sum has to be wider.
const ArrayCase ArrayCases[] = {
    {"ClearZeroesTheSpanOnly",
     "static int Run() { int[] a = [1, 2, 3, 4, 5, 6, 7]; Array.Clear(a, 2, 3); return Digits(a); }", 1200067,
     nullptr},
    {"ClearEmptiesStrings",
     "static int Run() { string[] a = [\"ab\", \"cd\", \"ef\"]; Array.Clear(a, 0, 2); "
     "return a[0].Len * 100 + a[1].Len * 10 + a[2].Len; }",
     2, nullptr},
    {"ClearReleasesObjects",
     "static int Run() { Item[] a = [new Item(1), new Item(2)]; Array.Clear(a, 1, 1); "
     "return a[1] == null ? a[0].v : 0; }",
     1, nullptr},
    {"ClearWithNegativeStartFails", "static int Run() { k = [1, 2, 3]; Array.Clear(k, -1, 2); return 1; }", 0,
     "rangecheck fail"},
    {"ClearWithNegativeCountFails", "static int Run() { k = [1, 2, 3]; Array.Clear(k, 2, -2); return 1; }", 0,
     "rangecheck fail"},
    {"ClearPastThirtyTwoBitsFails",
     "static int Run() { k = [1, 2, 3]; Array.Clear(k, 2147483647, 2147483647); return 1; }", 0,
     "rangecheck fail"},
    {"CopyForwardOverlapping",
     "static int Run() { int[] a = [1, 2, 3, 4, 5]; Array.Copy(a, 0, a, 1, 3); return Digits(a); }", 11235,
     nullptr},
    {"CopyBackwardOverlapping",
     "static int Run() { int[] a = [1, 2, 3, 4, 5]; Array.Copy(a, 1, a, 0, 3); return Digits(a); }", 23445,
     nullptr},
    {"CopyStringsOverlappingBothWays",
     "static int Run() { string[] a = [\"a\", \"bb\", \"ccc\", \"dddd\"]; Array.Copy(a, 0, a, 1, 3); "
     "int n = 0; for s in a { n = n * 10 + s.Len; } Array.Copy(a, 1, a, 0, 3); "
     "for s in a { n = n * 10 + s.Len; } return n; }",
     11231233, nullptr},
    {"CopyBetweenArrays",
     "static int Run() { int[] a = [1, 2, 3]; int[] b = [7, 8, 9, 6]; Array.Copy(a, 1, b, 2, 2); return "
     "Digits(b); }",
     7823, nullptr},
    {"CopyBetweenClassesIsIgnored",
     "static int Run() { int[] a = [1, 2]; long[] b = new long[](2); Array.Copy(a, 0, b, 0, 2); "
     "return int(b[0] + b[1]) + 5; }",
     5, nullptr},
    {"CopyPastTheTargetFails",
     "static int Run() { k = [1, 2, 3]; j = [1]; Array.Copy(k, 0, j, 0, 2); return 1; }", 0,
     "rangecheck fail"},
    {"CopyWithNegativeIndexFails",
     "static int Run() { k = [1, 2, 3]; Array.Copy(k, -1, k, 0, 2); return 1; }", 0, "rangecheck fail"},
    {"CopyOfNullFails", "static int Run() { int[] a = null; Array.Copy(a, 0, a, 0, 0); return 1; }", 0,
     "nullcheck fail"},
    {"InclusiveRange", "static int Run() { int[] a = [1, 2, 3, 4, 5]; return Digits(a[1...3]); }", 234,
     nullptr},
    {"HalfOpenRange", "static int Run() { int[] a = [1, 2, 3, 4, 5]; return Digits(a[1..<3]); }", 23,
     nullptr},
    {"RangeWithoutStart", "static int Run() { int[] a = [1, 2, 3, 4, 5]; return Digits(a[..<2]); }", 12,
     nullptr},
    {"RangeToTheEnd", "static int Run() { int[] a = [1, 2, 3, 4, 5]; return Digits(a[3...]); }", 45, nullptr},
    {"RangeOfStringsAndObjects",
     "static int Run() { string[] s = [\"a\", \"bb\", \"ccc\"]; string[] t = s[1...2]; "
     "Item[] o = [new Item(4), new Item(5), null]; Item[] p = o[1...2]; "
     "return t[0].Len * 100 + t[1].Len * 10 + p[0].v + (p[1] == null ? 0 : 50); }",
     235, nullptr},
    {"RangeWithLimitBelowStartFails", "static int Run() { k = [1, 2, 3, 4]; j = k[3..<1]; return 1; }", 0,
     "rangecheck fail"},
    {"RangePastTheEndFails", "static int Run() { k = [1, 2, 3]; j = k[1...5]; return 1; }", 0,
     "rangecheck fail"},
    {"ForeachOverStrings",
     "static int Run() { string[] a = [\"a\", \"bb\", \"\", \"dddd\"]; int n = 0; "
     "for s in a { n = n * 10 + s.Len; } return n; }",
     1204, nullptr},
    {"LeavingAStringForeachEarly",
     "static int Scan(string[] a) { int n = 0; for s in a { if (s.Len == 0) { continue; } if (s.Len == 3) { "
     "return n; } if (s.Len > 3) { break; } n += s.Len; } return -n; }\n"
     "static int Run() { return Scan([\"a\", \"\", \"bb\", \"ccc\"]) * 10 - Scan([\"a\", \"dddd\"]); }",
     31, nullptr},
    {"ForeachOverObjects",
     "static int Run() { Item[] a = [new Item(1), new Item(2), new Item(3)]; int n = 0; "
     "for x in a { n = n * 10 + x.v; } return n; }",
     123, nullptr},
    {"ArraysHandOutTheirEnumerators",
     "static int Run() { int[] a = [4, 5, 6]; Enumerator<int> e = a.GetEnumerator(); int n = 0; "
     "while (e.MoveNext()) { n = n * 10 + e.Current; } a[0] = 9; e.Reset(); e.MoveNext(); n = n * 10 + "
     "e.Current; "
     "Item[] o = [new Item(7), null]; Enumerator<Item> f = o.GetEnumerator(); o = null; f.MoveNext(); "
     "n = n * 10 + f.Current.v; f.MoveNext(); if (f.Current == null && !f.MoveNext()) { n = n * 10 + 1; } "
     "return n; }",
     456971, nullptr},
    {"EmptyArrayEnumeratorStopsAtOnce",
     "static int Run() { float[] none = new float[](0); Enumerator<float> e = none.GetEnumerator(); "
     "return e.MoveNext() ? 0 : 3; }",
     3, nullptr},
};

class Arrays : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(Arrays, BothBackEndsAgreeAndLeaveNoObject) {
    const ArrayCase& c = GetParam();
    // The body shares class Main with the Digits and Free helpers, so it can use k and j without
    // declaring them.
    const std::string source = std::string(ItemClass) + "class Main {\n" + DigitsFunction + c.body + "\n}\n";
    for (const bool interpreted : {false, true}) {
        // Each back end gets its own unit, and so statics untouched by the other run.
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled) << source;
        // Taken after compiling, so the balance covers only what the runs below create.
        const int64_t live = LiveScriptObjects();
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", "Run"), c.expected) << (interpreted ? "interpreted" : "native");
        const std::string text = log.Text();
        if (c.failure)
            EXPECT_NE(text.find(c.failure), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("fail"), std::string::npos) << text;
        // The static k and j still hold the arrays of the failing cases, which would count as live
        // objects. The call also shows that the unit still runs after a failed check.
        EXPECT_EQ(unit.Run("Main", "Free"), 1);
        EXPECT_EQ(LiveScriptObjects(), live) << (interpreted ? "interpreted" : "native");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Arrays, ::testing::ValuesIn(ArrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// foreach over an Enumerable<T> reaches the enumerator through the method tables: a script class
// handing out an array's native enumerator, and one handing out a script enumerator.
TEST(ScriptEnumerables, ForeachWalksEveryKindOfEnumerator) {
    // Evens(4) yields 0 2 4 6, which Sum folds into 246. Counter hands out Down(3), which starts
    // at 4, yields 3 2 1 and stops at 0, giving 321. Run returns 246 * 100000 + 321 * 100 =
    // 24632100.
    const std::string source =
        "class Evens : Enumerable<int> { int n; Evens(int k) { n = k; }\n"
        "  override Enumerator<int> GetEnumerator() { int[] all = new int[](n);\n"
        "    for (int i = 0; i < n; i++) { all[i] = i * 2; } return all.GetEnumerator(); } }\n"
        "class Down : Enumerator<int> { int at; Down(int from) { at = from + 1; }\n"
        "  override bool MoveNext() { at--; return at > 0; } override void Reset() { }\n"
        "  override int Current { get { return at; } } }\n"
        "class Counter : Enumerable<int> { override Enumerator<int> GetEnumerator() { return new Down(3); } "
        "}\n"
        "class Main {\n"
        "  static int Sum(Enumerable<int> values) { int s = 0; for v in values { s = s * 10 + v; } return s; "
        "}\n"
        "  static int Run() { return Sum(new Evens(4)) * 100000 + Sum(new Counter()) * 100; }\n"
        "}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled) << source;
        const int64_t live = LiveScriptObjects();
        EXPECT_EQ(unit.Run("Main", "Run"), 24632100) << (interpreted ? "interpreted" : "native");
        // The array filled in Evens is held by nothing but its enumerator once GetEnumerator
        // returns, so the count only balances if foreach releases the enumerator and that releases
        // the array.
        EXPECT_EQ(LiveScriptObjects(), live) << (interpreted ? "interpreted" : "native");
    }
}

// An object standing in both ranges of an overlapping copy keeps one reference per slot that holds
// it: the copy drops exactly the overwritten object, and dropping the array frees every other one.
TEST(ArrayCopy, OverlappingObjectsKeepOneReferencePerSlot) {
    // The array sits in a static so that it survives between the calls, and the objects can be
    // counted after every step.
    const std::string source =
        std::string(ItemClass) +
        "class Main { static Item[] a;\n"
        "  static int Make() { a = [new Item(0), new Item(1), new Item(2), new Item(3), "
        "new Item(4)]; return 1; }\n"
        "  static int Forward() { Array.Copy(a, 0, a, 1, 3); return a[0].v * 10000 + "
        "a[1].v * 1000 + a[2].v * 100 + a[3].v * 10 + a[4].v; }\n"
        "  static int Backward() { Array.Copy(a, 2, a, 0, 3); return a[0].v * 10000 + "
        "a[1].v * 1000 + a[2].v * 100 + a[3].v * 10 + a[4].v; }\n"
        "  static int Drop() { a = null; return 1; }\n}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        const int64_t live = LiveScriptObjects();
        ASSERT_EQ(unit.Run("Main", "Make"), 1);
        // Five items and the array itself.
        EXPECT_EQ(LiveScriptObjects(), live + 6);
        EXPECT_EQ(unit.Run("Main", "Forward"), 124); // 0 0 1 2 4: item 3 is gone
        // Item 0 now fills two slots and holds a reference for each, while item 3 lost its only
        // one.
        EXPECT_EQ(LiveScriptObjects(), live + 5);
        EXPECT_EQ(unit.Run("Main", "Backward"), 12424); // 1 2 4 2 4: item 0 is gone
        // Both slots of item 0 were overwritten, so it is freed now and not one step earlier. What
        // remains is the array with items 1, 2 and 4.
        EXPECT_EQ(LiveScriptObjects(), live + 4);
        // Items 2 and 4 stand in two slots each, and dropping the array has to give back both
        // references of each to reach the starting count.
        EXPECT_EQ(unit.Run("Main", "Drop"), 1);
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

// Strings come out of enumerators as copies: the native one of a string array and a script one.
TEST(ScriptEnumerables, ForeachCopiesStringsOutOfEnumerators) {
    // Words gives "ab", "" and "cde", joined as "ab..cde.", 8 characters. Echo counts left down
    // from 2 and so gives "x1" and "x0", joined as "x1.x0.", 6 characters. With the bar between
    // them the length is 15.
    const std::string source =
        "class Words : Enumerable<string> { override Enumerator<string> GetEnumerator() {\n"
        "    string[] w = [\"ab\", \"\", \"cde\"]; return w.GetEnumerator(); } }\n"
        "class Echo : Enumerator<string> { int left = 2; override bool MoveNext() { left--; return left >= "
        "0; }\n"
        "  override void Reset() { } override string Current { get { return \"x\" + left.ToString(); } } }\n"
        "class Echoes : Enumerable<string> { override Enumerator<string> GetEnumerator() { return new "
        "Echo(); } }\n"
        "class Main {\n"
        "  static string Joined(Enumerable<string> all) { string s = \"\"; for w in all { s += w + \".\"; }\n"
        "    return s; }\n"
        "  static int Run() { string s = Joined(new Words()) + \"|\" + Joined(new Echoes()); "
        "Debug.Print(s);\n"
        "    return s.Len; }\n"
        "}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled) << source;
        const int64_t live = LiveScriptObjects();
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", "Run"), 15) << (interpreted ? "interpreted" : "native");
        // The length alone would not notice wrong characters, so the printed text is compared too.
        EXPECT_NE(log.Text().find("ab..cde.|x1.x0."), std::string::npos) << log.Text();
        EXPECT_EQ(LiveScriptObjects(), live) << (interpreted ? "interpreted" : "native");
    }
}

// The protocol slots of a native enumerator, called as generated code calls them.
struct Walker {
    // Not owned: each test releases the enumerator itself.
    void* enumerator;
    template <class F> F Slot(int32_t slot) const {
        // The object starts with a pointer to its method table, and the slot number is an index
        // into that table.
        void* const* table = *static_cast<void* const* const*>(enumerator);
        // Nothing checks F against the function in the slot, so the caller has to name the exact
        // signature.
        return reinterpret_cast<F>(table[slot]);
    }
    bool MoveNext() const { return Slot<bool (*)(void*)>(EnumeratorMoveNextSlot)(enumerator); }
    void Reset() const { Slot<void (*)(void*)>(EnumeratorResetSlot)(enumerator); }
    // T must be the element type of the array. Strings don't fit this form, as they are returned
    // through an extra pointer argument.
    template <class T> T Current() const { return Slot<T (*)(void*)>(EnumeratorCurrentSlot)(enumerator); }
};

class ArrayEnumerator : public ::testing::Test {
protected:
    // The array Main.Make leaves in the static Main.a.
    void* MakeArray(const std::string& type, const std::string& literal) {
        // The unit is kept in the fixture because the array and its class belong to the compiled
        // program and are used after this method returns. The last argument selects machine code.
        unit =
            std::make_unique<CompiledUnit>(std::string(ItemClass) + "class Main { static " + type + "[] a; " +
                                               "static int Make() { a = " + literal + "; return 1; } " +
                                               "static int Drop() { a = null; return 1; } }\n",
                                           false);
        EXPECT_TRUE(unit->compiled);
        EXPECT_EQ(unit->Run("Main", "Make"), 1);
        // Item has no static variables, so the first static with an address is Main.a. The address
        // is that of the slot, and reading it gives the array without taking a reference, which
        // stays with the static until Drop runs.
        for (auto& cls : unit->result.classes)
            if (cls)
                for (auto& variable : cls->memberVariables)
                    if (variable->isStatic && variable->staticAddress)
                        return *static_cast<void**>(variable->staticAddress);
        // Marks the test as failed but lets it go on, hence the null result.
        ADD_FAILURE() << "no static array";
        return nullptr;
    }
    std::unique_ptr<CompiledUnit> unit;
};

TEST_F(ArrayEnumerator, WalksIntsAndStaysFinishedUntilReset) {
    // Counted before the array exists, so at the end the enumerator and the array must both be
    // gone.
    const int64_t live = LiveScriptObjects();
    Walker walk{ArrayGetEnumerator(MakeArray("int", "[4, 5, 6]"))};
    ASSERT_NE(walk.enumerator, nullptr);
    // Outside the elements Current gives zero instead of reading memory next to the array.
    EXPECT_EQ(walk.Current<int32_t>(), 0); // before the first MoveNext
    std::string seen;
    while (walk.MoveNext())
        seen += std::to_string(walk.Current<int32_t>());
    EXPECT_EQ(seen, "456");
    // A finished enumerator stays finished however often it is asked. Only Reset starts it again,
    // and the first element then needs a new MoveNext.
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(walk.Current<int32_t>(), 0); // past the end
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current<int32_t>(), 4);
    // The enumerator holds one reference to the array and the static another, so the array goes
    // only with the second of these two steps.
    ReleaseScriptObject(walk.enumerator);
    unit->Run("Main", "Drop");
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_F(ArrayEnumerator, ObjectElementsAreRetainedAndTheArrayOutlivesItsHolder) {
    void* array = MakeArray("Item", "[new Item(7), null]");
    Walker walk{ArrayGetEnumerator(array)};
    ASSERT_NE(walk.enumerator, nullptr);
    unit->Run("Main", "Drop"); // the enumerator still holds the array
    ASSERT_TRUE(walk.MoveNext());
    // Current hands out a reference of its own for an object, which the test has to release later.
    void* first = walk.Current<void*>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(walk.MoveNext());
    // A null element also comes back as null, so only MoveNext can tell it from the end of the
    // array.
    EXPECT_EQ(walk.Current<void*>(), nullptr);
    EXPECT_FALSE(walk.MoveNext());
    // Three objects count here: the enumerator, the array it alone still holds, and the item.
    const int64_t live = LiveScriptObjects();
    ReleaseScriptObject(walk.enumerator); // the array, then the item it held, stay alive...
    // The enumerator and the array are gone. The array gave up its reference to the item, which
    // lives on through first.
    EXPECT_EQ(LiveScriptObjects(), live - 2);
    ReleaseScriptObject(first); // ...until the last reference goes
    EXPECT_EQ(LiveScriptObjects(), live - 3);
}

TEST_F(ArrayEnumerator, FloatElementsAndNoArray) {
    // Without an array there is no enumerator, and the caller gets null to test for.
    EXPECT_EQ(ArrayGetEnumerator(nullptr), nullptr);
    void* array = MakeArray("float", "[1.5, 2.5]");
    Walker walk{ArrayGetEnumerator(array)};
    ASSERT_NE(walk.enumerator, nullptr);
    ASSERT_TRUE(walk.MoveNext());
    ASSERT_TRUE(walk.MoveNext());
    // 2.5 has an exact binary form, so comparing for equality is fine here.
    EXPECT_EQ(walk.Current<float>(), 2.5f);
    ReleaseScriptObject(walk.enumerator);
    unit->Run("Main", "Drop");
}

TEST_F(ArrayEnumerator, StringsAreCopiedIntoTheResultAndEmptyOutsideTheArray) {
    void* array = MakeArray("string", "[\"one\", \"three\"]");
    Walker walk{ArrayGetEnumerator(array)};
    ASSERT_NE(walk.enumerator, nullptr);
    // Zeroed before use, because Current writes over whatever string is already there, on this
    // call as on the later ones that reuse it.
    ScriptString result{};
    using CurrentInto = ScriptString* (*)(void*, ScriptString*);
    // For strings the slot takes a second argument, the place to write to, and returns that same
    // pointer. This is why the test asks for the slot directly and doesn't go through Walker's
    // Current.
    auto current = walk.Slot<CurrentInto>(EnumeratorCurrentSlot);
    EXPECT_EQ(current(walk.enumerator, &result), &result);
    // Before the first MoveNext a string array gives the empty string, the counterpart of zero for
    // numbers.
    EXPECT_EQ(result.View(), "");
    ASSERT_TRUE(walk.MoveNext());
    current(walk.enumerator, &result);
    EXPECT_EQ(result.View(), "one");
    ASSERT_TRUE(walk.MoveNext());
    current(walk.enumerator, &result);
    EXPECT_EQ(result.View(), "three");
    EXPECT_FALSE(walk.MoveNext());
    current(walk.enumerator, &result); // past the end: emptied, not read past the array
    EXPECT_EQ(result.View(), "");
    ReleaseScriptObject(walk.enumerator);
    unit->Run("Main", "Drop");
    result.Clear();
}

} // namespace
