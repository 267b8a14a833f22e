// List: growth, indexing against the backing array, insertion and removal with their range
// failures, sharing an array, clearing, enumeration and sorting.
#include <gtest/gtest.h>

#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// Two limits are at work. Reading or writing by index is checked against the capacity: after two
// adds to a list of capacity 8, l[3] gives the default 0, while l[2] on a list of capacity 2
// fails. Insert and RemoveAt are checked against Len: Insert accepts Len itself and appends there,
// RemoveAt does not. Growth doubles, from 8 to 16 to 32, and a list made with capacity 0 goes to
// 4. In DefaultCapacityDoublesFrom8 the digits build up as 800, 80008, 8000816 and 800081632.
const LibraryCase ListCases[] = {
    {"DefaultCapacityDoublesFrom8",
     "static int Run() { List<int> l = new List<int>(); int seen = l.Capacity * 100 + l.Len;\n"
     "  for (int i = 0; i < 8; i++) { l.Add(i); } seen = seen * 100 + l.Capacity;\n"
     "  l.Add(8); seen = seen * 100 + l.Capacity;\n"
     "  for (int i = 9; i < 17; i++) { l.Add(i); } return seen * 100 + l.Capacity; }",
     800081632},
    {"ZeroCapacityGrowsTo4",
     "static int Run() { List<int> l = new List<int>(0); int c = l.Capacity; l.Add(5); l.Add(6);\n"
     "  return c * 100 + l.Capacity * 10 + l.Len; }",
     42},
    {"IndexBeyondLenReadsTheDefault",
     "static int Run() { List<int> l = new List<int>(); l.Add(7); l.Add(8); return l[3] * 100 + l[1]; }", 8},
    {"IndexBeyondCapacityFails", "static int Run() { List<int> l = new List<int>(2); return l[2]; }", 0,
     "rangecheck fail"},
    {"NewindexWritesThroughTheList",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l[0] = 4; l[0] = l[0] + 5; return l[0]; }",
     9},
    // The indexer's reference is the place: compound assignments and stores write into the list.
    {"CompoundAssignmentsWriteThroughTheReference",
     "static int Run() { List<int> l = new List<int>(); l.Add(3); l.Add(4); l[0] += 5; l[1]++; l[1] *= 10;\n"
     "  List<string> s = new List<string>(); s.Add(\"a\"); s[0] += \"b\"; s[0] = s[0] + \"c\";\n"
     "  List<Item> items = new List<Item>(); items.Add(new Item(1)); items[0] = new Item(2); items[0].v += "
     "3;\n"
     "  List<double> d = new List<double>(); d.Add(1.5d); d[0] *= 2.0d;\n"
     "  List<float> f = new List<float>(); f.Add(1.5); f[0] -= 1.0;\n"
     "  return l[0] * 1000000 + l[1] * 1000 + (s[0] == \"abc\" ? 100 : 0) + items[0].v * 10 + int(d[0]) +\n"
     "  int(f[0] * 2.0); }",
     8050154},
    {"CompoundAssignmentBeyondCapacityFails",
     "static int Run() { List<int> l = new List<int>(2); l[2] += 1; return 1; }", 0, "rangecheck fail"},
    {"RangeCoversTheSlotsInUse",
     "static int Run() { List<int> l = new List<int>(); int n = 0; for i in l.Range { n++; }\n"
     "  l.Add(4); l.Add(5); l.Add(6); range r = l.Range; l.Add(7);\n"
     "  int s = 0; for i in r { s = s * 10 + l[i]; } return s * 10 + n; }",
     4560},
    {"InsertMovesTheTailAndAppendsAtLen",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l.Add(3); l.Insert(1, 2); l.Insert(3, 4);\n"
     "  l.Insert(0, 0); int s = 0; for v in l { s = s * 10 + v; } return s * 10 + l.Len; }",
     12345},
    {"InsertGrowsAFullList",
     "static int Run() { List<int> l = new List<int>(1); l.Add(1); l.Insert(0, 2); return l.Capacity * 100 + "
     "l[0] * 10 + l[1]; }",
     221},
    {"InsertAtANegativeIndexFailsAndMovesNothing",
     "static List<int> l;\n"
     "static int Run() { l = new List<int>(); l.Add(1); l.Add(2); l.Insert(-1, 9); return 1; }\n"
     "static int After() { return l.Len * 100 + l[0] * 10 + l[1]; }\n"
     "static int Drop() { l = null; return 1; }",
     0, "rangecheck fail", 212},
    {"InsertPastLenFails",
     "static List<int> l;\n"
     "static int Run() { l = new List<int>(); l.Add(1); l.Insert(2, 9); return 1; }\n"
     "static int After() { return l.Len * 10 + l[0]; }\n"
     "static int Drop() { l = null; return 1; }",
     0, "rangecheck fail", 11},
    {"RemoveAtMovesTheTailDown",
     "static int Run() { List<int> l = new List<int>(); for (int i = 1; i <= 4; i++) { l.Add(i); }\n"
     "  l.RemoveAt(1); l.RemoveAt(2); return l.Len * 100 + l[0] * 10 + l[1]; }",
     213},
    {"RemoveAtReleasesTheFreedSlot",
     "static int Run() { List<Item> l = new List<Item>(); Item kept = new Item(3); l.Add(new Item(1));\n"
     "  l.Add(kept); int before = kept.Refcount; l.RemoveAt(1);\n"
     "  return before * 100 + kept.Refcount * 10 + (l[1] == null ? 1 : 0); }",
     211},
    {"RemoveAtANegativeIndexFailsAndMovesNothing",
     "static List<int> l;\n"
     "static int Run() { l = new List<int>(); l.Add(1); l.Add(2); l.RemoveAt(-1); return 1; }\n"
     "static int After() { return l.Len * 100 + l[0] * 10 + l[1]; }\n"
     "static int Drop() { l = null; return 1; }",
     0, "rangecheck fail", 212},
    {"RemoveAtLenFails",
     "static List<int> l;\n"
     "static int Run() { l = new List<int>(); l.Add(1); l.RemoveAt(1); return 1; }\n"
     "static int After() { return l.Len * 10 + l[0]; }\n"
     "static int Drop() { l = null; return 1; }",
     0, "rangecheck fail", 11},
    {"CapacityBelowLenFails",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l.Add(2); l.Capacity = 1; return 1; }", 0,
     "rangecheck fail"},
    {"CapacitySetKeepsTheElements",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l.Add(2); l.Capacity = 2;\n"
     "  int c = l.Capacity; l.Capacity = 40; return c * 1000 + l.Capacity * 10 + l[1]; }",
     2402},
    {"AListMadeFromAnArraySharesIt",
     "static int Run() { int[] a = [1, 2, 3]; List<int> l = new List<int>(a); l[0] = 9;\n"
     "  return a[0] * 100 + l.Len * 10 + l.Capacity; }",
     933},
    {"ClearKeepsTheCapacityAndReleasesTheElements",
     "static int Run() { List<Item> l = new List<Item>(2); Item kept = new Item(1); l.Add(kept); "
     "l.Add(kept);\n"
     "  l.Clear(); int c = l.Capacity; l.Add(new Item(2)); return c * 100 + l.Capacity * 10 + kept.Refcount; "
     "}",
     221},
    {"ContainsUsesTheElementsEquality",
     "static int Run() { List<string> l = new List<string>(); l.Add(\"ab\"); l.Add(\"cd\");\n"
     "  return (l.Contains(\"c\" + \"d\") ? 10 : 0) + (l.Contains(\"x\") ? 1 : 0); }",
     10},
    {"ToArrayCopiesExactlyLen",
     "static int Run() { List<int> l = new List<int>(); l.Add(4); l.Add(5); int[] a = l.ToArray(); a[0] = "
     "1;\n"
     "  return a.Len * 100 + l[0] * 10 + a[1]; }",
     245},
    {"AnEmptyListEnumeratesNothing",
     "static int Run() { List<int> l = new List<int>(); Enumerator<int> e = l.GetEnumerator();\n"
     "  return e.MoveNext() ? 1 : 2; }",
     2},
    // The enumerator compares against Len at every step, so elements added on the way are visited.
    {"EnumeratingWhileAddingVisitsTheNewElements",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l.Add(2); int s = 0;\n"
     "  for v in l { s = s * 10 + v; if (v < 3) { l.Add(v + 2); } } return s; }",
     1234},
    // Struct elements are copied into the loop's own variable, which releases what it held.
    {"ForeachOverStructElements",
     "static Tagged Tag(string t, int v) { Tagged x; x.tag = t; x.item = new Item(v); return x; }\n"
     "static int Run() { List<Tagged> l = new List<Tagged>(); l.Add(Tag(\"a\", 1)); l.Add(Tag(\"bcd\", 2));\n"
     "  int s = 0; for t in l { s = s * 100 + t.tag.Len * 10 + t.item.v; }\n"
     "  return s * 10 + l[0].tag.Len; }",
     11321},
    {"ForeachOverAYieldedStruct",
     "static Enumerable<Pair> Pairs(int n) { for (int i = 1; i <= n; i++) { Pair p; p.a = i; p.b = i * i; "
     "yield return p; } }\n"
     "static int Run() { int s = 0; for p in Pairs(3) { s = s * 100 + p.a * 10 + p.b; } return s; }",
     112439},
    {"EnumeratorResetStartsAgain",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(5)); Enumerator<Item> e = "
     "l.GetEnumerator();\n"
     "  e.MoveNext(); bool more = e.MoveNext(); e.Reset(); e.MoveNext(); return e.Current.v + (more ? 10 : "
     "0); }",
     5},
    // Add and the indexer are written in place in loops: their growth and failures leave the
    // straight path, taking the caller's references along, and what the straight path loaded is
    // loaded again after anything that may change it.
    {"AddsInALoopThatGrowsAndSwapsTheList",
     "static List<int> Fresh(int i) { List<int> l = new List<int>(1); l.Add(i); return l; }\n"
     "static int Run() { List<int> l = new List<int>(1); int s = 0;\n"
     "  for (int i = 0; i < 40; i++) { l.Add(i); if (i % 8 == 7) { s += l.Len; l = Fresh(i); } }\n"
     "  return s * 100 + l.Len * 10 + l[0] % 10; }",
     4419},
    {"AFailureAfterAddsInALoopReleasesTheFrame",
     "static List<int> Fresh(int i) { List<int> l = new List<int>(1); l.Add(i); return l; }\n"
     "static int Run() { Item kept = new Item(1); List<int> l = new List<int>(1); int s = 0;\n"
     "  for (int i = 0; i < 20; i++) { l.Add(i); if (i % 8 == 7) { s += l.Len; l = Fresh(i); } }\n"
     "  int[] a = new int[](1); return a[l.Len + s] + kept.v; }",
     0, "rangecheck fail"},
    {"AnIndexFailingInALoopReleasesTheFrame",
     "static int Run() { Item kept = new Item(1); List<int> l = new List<int>(2); int s = 0;\n"
     "  for (int i = 0; i < 4; i++) { s += l[i]; } return s + kept.v; }",
     0, "rangecheck fail"},
    {"AListChangedByACallInsideTheLoop",
     "static void Drain(List<int> l) { if (l.Len > 2) { l.Clear(); } }\n"
     "static int Run() { List<int> l = new List<int>(); int s = 0;\n"
     "  for (int i = 0; i < 10; i++) { l.Add(i); Drain(l); s = s * 2 + l.Len; } return s * 100 + l.Capacity; }",
     116908},
    {"ALoopThatRunsNoTimeOverANullList",
     "static int Run() { List<int> l = null; int n = 0; for (int i = 0; i < n; i++) { l.Add(i); }\n"
     "  for (int i = 0; i < n; i++) { n += l[i]; } return 7; }",
     7},
    {"AddingToANullListInALoopFails",
     "static int Run() { Item kept = new Item(1); List<int> l = null; for (int i = 0; i < 3; i++) { l.Add(i); }\n"
     "  return kept.v; }",
     0, "nullcheck fail"},
    // Add counts itself in: at the deepest call the limit allows it adds, one call deeper it fails.
    {"AddAtTheDeepestCallAllowed",
     "static int Down(List<int> l, int n) { if (n == 0) { l.Add(n); return l.Len; } return Down(l, n - 1); }\n"
     "static int Run() { List<int> l = new List<int>(1); return Down(l, 997); }",
     1},
    {"AddOneCallPastTheDeepestFails",
     "static int Down(List<int> l, int n) { if (n == 0) { l.Add(n); return l.Len; } return Down(l, n - 1); }\n"
     "static int Run() { List<int> l = new List<int>(1); return Down(l, 998); }",
     0, "call depth limit of 1000 exceeded calling List<int>::Add"},
};

// Each case makes its own lists, so nothing carries over between parameters. Several cases change
// a list during a loop. In AddsInALoopThatGrowsAndSwapsTheList, l is replaced after every eighth
// add: the first list reaches 8 elements, the four later ones 9 each because Fresh already put one
// in, so s is 44. The last list holds just 39, which gives 4400 + 10 + 9. In
// AListChangedByACallInsideTheLoop, Drain empties the list at every third add, so Len runs 1, 2, 0
// and repeats; a Len remembered across the call would give another sum.
class Lists : public ::testing::TestWithParam<LibraryCase> {};

// The object count matters most where a run ends early. In
// AFailureAfterAddsInALoopReleasesTheFrame the loop leaves s = 17 and Len = 5, so a[22] fails on
// an array of one element while kept and l are still held by the frame; both must be released on
// the way out. AnIndexFailingInALoopReleasesTheFrame reads two default slots before l[2] fails.
// Refcount cases look at single elements: in RemoveAtReleasesTheFreedSlot kept counts 2 while the
// list holds it and 1 afterwards, and the slot reads null, hence 211.
TEST_P(Lists, BothBackEndsAgreeAndLeaveNoObject) {
    // A failing case expects 0 from Run and names the text its log must hold, so the return 1
    // written after the failing call shows at once if execution goes on. Lists inspected after a
    // failure are statics, because Run's locals are gone by then: After reads them, giving 212 for
    // an untouched list of 1 and 2, and Drop clears them before objects are counted. The depth
    // cases count calls: Run, the 998 calls of Down from 997 to 0, and Add make exactly 1000, so
    // starting from 998 makes Add the call that fails.
    RunLibraryCase(GetParam());
}

// A case is named after the behaviour it pins, so a failing test reads as the broken rule. Some of
// those rules fix a moment in time. RangeCoversTheSlotsInUse takes r while three elements are in,
// so the 7 added later is not visited and the result is 4560. The enumerator does the opposite: in
// EnumeratingWhileAddingVisitsTheNewElements the values 1 and 2 append 3 and 4, which are visited
// too, and v < 3 keeps the loop from growing the list for ever.
INSTANTIATE_TEST_SUITE_P(Cases, Lists, ::testing::ValuesIn(ListCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
