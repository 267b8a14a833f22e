// Sequence operations over lists and lazy sequences: filtering, projection, conversion,
// aggregates, ordering, joining, and the array functions.
#include <gtest/gtest.h>

#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// Digits(l) folds a list of small ints into one number, first element first.
#define DIGITS                                                                                               \
    "static int Digits(Enumerable<int> e) { int s = 0; for v in e { s = s * 10 + v; } return s; }\n"
// Five values out of order with 1 twice, so that a result shows both the order and the repeats:
// Where(x > 2) leaves 3, 4, 5 and Digits gives 345, while Select(x + 1) gives 42526. Digits has
// one decimal place for each element, so it reads back clearly only for values from 0 to 9; a 10
// would carry into the place before it. Each call of Numbers builds a new list, so a row that
// calls it twice works on two separate lists. Both macros end in a newline and can be put one
// after the other before Run.
#define NUMBERS                                                                                              \
    "static List<int> Numbers() { List<int> l = new List<int>(); l.Add(3); l.Add(1); l.Add(4); l.Add(1); "   \
    "l.Add(5); return l; }\n"

// Most rows pack several results into one int by decimal place, so a wrong digit points to the
// part that failed. SumAverageMinMax has sum 14, average 2.8, least 1 and greatest 5: 1400000 + 28
// * 100 + 10 + 5 = 1402815. TwoWalksOfALazySequenceAreIndependent walks 3, 4, 5 with two
// enumerators: two steps of a reach 4, one step of b reaches 3, giving 43, which a shared position
// could not give. In CastToAClassAndToObject the string becomes null and counts as 9, so 4, 9, 6
// and the boxed 7 give 4967. A row that has to fail gives the expected message as a fourth value.
const LibraryCase SequenceCases[] = {
    {"WhereKeepsTheMatchingElements",
     DIGITS NUMBERS "static int Run() { return Digits(Numbers().Where(x => x > 2)); }", 345},
    {"SelectProjects", DIGITS NUMBERS "static int Run() { return Digits(Numbers().Select(x => x + 1)); }",
     42526},
    {"SelectToAnotherType",
     NUMBERS "static int Run() { int s = 0; for i in Numbers().Select(x => new Item(x * 2)) { s += i.v; } "
             "return s; }",
     28},
    // Counted calls show that nothing runs before the sequence is walked.
    {"WhereAndSelectRunOnlyWhenEnumerated",
     "static int calls = 0;\n" DIGITS NUMBERS "static bool Counted(int x) { calls++; return true; }\n"
     "static int Run() { Enumerable<int> lazy = Numbers().Where(x => Counted(x)); int before = calls;\n"
     "  int d = Digits(lazy); return before * 1000000 + calls * 100000 + d; }",
     531415},
    {"TwoWalksOfALazySequenceAreIndependent",
     DIGITS NUMBERS "static int Run() { Enumerable<int> big = Numbers().Where(x => x > 1); Enumerator<int> a "
                    "= big.GetEnumerator();\n"
                    "  Enumerator<int> b = big.GetEnumerator(); a.MoveNext(); a.MoveNext(); b.MoveNext();\n"
                    "  return a.Current * 10 + b.Current; }",
     43},
    {"ForEachCallsTheFunctionPerElement",
     "static int total = 0;\n" NUMBERS "static void Note(int x) { total = total * 10 + x; }\n"
     "static int Run() { Numbers().ForEach(x => Note(x)); return total; }",
     31415},
    {"ForEachWithABlockBody",
     "static int total = 0;\n" NUMBERS
     "static int Run() { Numbers().ForEach(x => { total = total * 10 + x; }); return total; }",
     31415},
    {"ToArrayAndToList",
     NUMBERS "static int Run() { int[] a = Numbers().ToArray(); List<int> l = Numbers().Where(x => x != "
             "1).ToList();\n"
             "  return a.Len * 1000 + l.Len * 100 + l[2] * 10 + a[4]; }",
     5355},
    {"ToArrayOfAnEmptySequence",
     "static int Run() { List<string> l = new List<string>(); string[] a = l.ToArray(); return a.Len + 1; }",
     1},
    {"SumAverageMinMax",
     NUMBERS "static int Run() { List<int> l = Numbers(); return int(l.Sum()) * 100000 + int(l.Average() * "
             "double(10)) * 100 "
             "+ l.Min() * 10 + l.Max(); }",
     1402815},
    {"SumAndAverageOfRealSequences",
     "static int Run() { List<double> d = new List<double>(); d.Add(double(1.5)); d.Add(double(2.5));\n"
     "  List<float> f = new List<float>(); f.Add(0.25); f.Add(0.75); double[] a = [double(4), double(2)];\n"
     "  return int(d.Sum() * double(10)) * 10000 + int(d.Average() * double(10)) * 100 + int(f.Sum() * double(10)) "
     "+ int(a.Sum()) * 0; }",
     402010},
    {"AggregatesOfAnEmptySequence",
     "static int Run() { List<int> l = new List<int>(); return int(l.Sum()) + l.Min() + l.Max() + "
     "l.FirstOrDefault() + (l.Contains(0) ? 100 : 0); }",
     0},
    // The library's int-returning Max differs only in its result: the element-typed one is kept, on a
    // list (through its base) and on a lazy sequence, for ints, floats and strings.
    {"MaxKeepsTheElementType",
     NUMBERS "static int Run() { List<float> f = new List<float>(); f.Add(0.25); f.Add(2.75); float m = f.Max();\n"
             "  List<string> s = new List<string>(); s.Add(\"b\"); s.Add(\"c\"); s.Add(\"a\");\n"
             "  int lazy = Numbers().Where(x => x < 4).Max(); List<int> empty = new List<int>(); int none = empty.Where(x => x > 9).Max();\n"
             "  return int(m * 100.0) * 1000 + lazy * 100 + none * 10 + (s.Max() == \"c\" ? 1 : 0); }",
     275301},
    {"FirstOrDefaultAndContains",
     NUMBERS
     "static int Run() { return Numbers().FirstOrDefault() * 100 + (Numbers().Contains(4) ? 10 : 0) + "
     "(Numbers().Contains(9) ? 1 : 0); }",
     310},
    {"OrderByNumericKeys",
     DIGITS NUMBERS "static int Run() { int[] a = Numbers().OrderBy(x => 10 - x); List<int> l = new "
                    "List<int>(a); return Digits(l); }",
     54311},
    {"OrderByDescReverses",
     DIGITS NUMBERS "static int Run() { int[] a = Numbers().OrderByDesc(x => x); List<int> l = new "
                    "List<int>(a); return Digits(l); }",
     54311},
    {"OrderByStringKeys",
     "static int Run() { List<string> l = new List<string>(); l.Add(\"pear\"); l.Add(\"fig\"); "
     "l.Add(\"apple\");\n"
     "  string[] ordered = l.OrderBy(x => x.Len); return ordered[0].Len * 100 + ordered[1].Len * 10 + "
     "ordered[2].Len; }",
     345},
    // Only numbers and strings are sorted without a comparer: class keys leave the sequence order.
    {"OrderByClassKeysKeepsTheSequenceOrder",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(2)); l.Add(new Item(1)); l.Add(new "
     "Item(3));\n"
     "  Item[] ordered = l.OrderBy(x => x); return ordered[0].v * 100 + ordered[1].v * 10 + ordered[2].v; }",
     213},
    {"ReverseOfASequenceAndOfAnArray",
     DIGITS NUMBERS "static int Run() { int[] r = Numbers().Reverse(); int[] back = Array.Reverse(r); "
                    "List<int> a = new List<int>(r);\n"
                    "  List<int> b = new List<int>(back); return (Digits(a) == 51413 ? 10 : 0) + (Digits(b) "
                    "== 31415 ? 1 : 0); }",
     11},
    {"IndexOf",
     "static int Run() { string[] a = [\"x\", \"y\", \"y\"]; return Array.IndexOf(a, \"y\") * 10 + "
     "Array.IndexOf(a, \"z\") + 1; }",
     10},
    {"JoinOfASequence",
     "static int Run() { List<string> l = new List<string>(); string none = string.Join(\"-\", l); "
     "l.Add(\"a\");\n"
     "  string one = string.Join(\"-\", l); l.Add(\"bc\"); string two = string.Join(\"-\", l);\n"
     "  return none.Len * 100 + one.Len * 10 + two.Len; }",
     14},
    {"ToMapByKey",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(4)); l.Add(new Item(7));\n"
     "  Map<int, Item> m = l.ToMap(x => x.v * 2); return m.Len * 100 + m[14].v * 10 + m[8].v; }",
     274},
    {"ToMapWithARepeatedKeyFails",
     "static int Run() { List<int> l = new List<int>(); l.Add(1); l.Add(1); Map<int, int> m = l.ToMapOf(x => "
     "x, x => x * 2); "
     "return 1; }",
     0, "rangecheck fail"},
    {"OfTypeKeepsTheElementsOfTheType",
     "static int Run() { List<object> l = new List<object>(); l.Add(new Item(4)); l.Add(\"x\" as object); "
     "l.Add(new Item(6));\n"
     "  int s = 0; for i in l.OfType<Item>() { s = s * 10 + i.v; } return s; }",
     46},
    {"CastToDoubleConverts",
     NUMBERS "static int Run() { double s = double(0); for d in Numbers().Cast<double>() { s = s * double(10) + "
             "d / double(2); }\n"
             "  return int(s * double(2)); }",
     31415},
    {"CastToIntTruncates",
     "static int Run() { List<float> l = new List<float>(); l.Add(2.75); l.Add(-1.5); int s = 0;\n"
     "  for i in l.Cast<int>() { s = s * 10 + i; } return s; }",
     19},
    {"CastToStringGivesTheText",
     NUMBERS "static int Run() { string t = string.Join(\",\", Numbers().Select(x => x * -4).Cast<string>()); "
             "return t == \"-12,-4,-16,-4,-20\" ? 1 : 0; }",
     1},
    {"CastOfObjectsToStringGivesTheirTextForms",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(1)); l.Add(null);\n"
     "  string t = string.Join(\"|\", l.Cast<string>()); return t.StartsWith(\"{Item:\") && "
     "t.EndsWith(\"}|{object:null}\") ? 1 : 0; }",
     1},
    // To a class the elements are cast (null when they are not of it); to object values are boxed.
    {"CastToAClassAndToObject",
     "static int Run() { List<object> l = new List<object>(); l.Add(new Item(4)); l.Add(\"x\" as object); "
     "l.Add(new Item(6));\n"
     "  int s = 0; for i in l.Cast<Item>() { s = s * 10 + (i == null ? 9 : i.v); }\n"
     "  List<int> n = new List<int>(); n.Add(7); for o in n.Cast<object>() { s = s * 10 + (o as int); } return s; }",
     4967},
    {"CastRunsOnlyWhenEnumerated",
     "static int calls = 0;\n" NUMBERS "static bool Counted(int x) { calls++; return true; }\n"
     "static int Run() { Enumerable<double> lazy = Numbers().Where(x => Counted(x)).Cast<double>(); int before "
     "= calls;\n"
     "  double s = double(0); for d in lazy { s += d; } return before * 1000 + calls * 100 + int(s); }",
     514},
    // The static types decide the test, but a null element is of no type.
    {"OfTypeOfTheElementTypeLeavesOutNull",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(4)); l.Add(null); l.Add(new Item(6));\n"
     "  int s = 0; for i in l.OfType<Item>() { s = s * 10 + i.v; } return s; }",
     46},
    // Arrays reach the same operations through Array's functions called on the array.
    {"WhereAndSelectOverAnArray",
     "static int Run() { int[] a = [3, 1, 2]; int s = 0; for v in a.Where(x => x > 1) { s = s * 10 + v; }\n"
     "  for v in a.Select(x => x * 2) { s = s * 10 + v; } return s; }",
     32624},
    {"ToArrayOfAnArrayIsACopyAndToListHoldsItsElements",
     "static int Run() { int[] a = [3, 1, 2]; int[] c = a.ToArray(); c[0] = 9; List<int> l = a.ToList();\n"
     "  return a[0] * 100 + l.Len * 10 + l[2]; }",
     332},
    {"AggregatesOfAnArray",
     "static int Run() { int[] a = [3, 1, 2, 6]; return int(a.Sum()) * 1000 + int(a.Average() * double(10)) "
     "* 10 + "
     "a.Min() + a.Max() * 0 + (a.Contains(6) ? 0 : 5); }",
     12301},
    // Average is the arrays' own instance function; an empty array divides 0 by 0.
    {"AverageOfArraysOfEachKind",
     "static int Run() { double[] d = [double(1.5), double(2)]; float[] f = [0.5, 1.5]; int[] l = [4, 6];\n"
     "  int[] z = new int[](0); double e = z.Average();\n"
     "  return int(d.Average() * double(100)) * 10000 + int(f.Average() * double(10)) * 100 + int(l.Average()) * 10 + "
     "(e != e ? 1 : 0); }",
     1751051},
    {"MaxAndFirstOfAnArray",
     "static int Run() { int[] a = [3, 1, 2, 6]; int[] e = new int[](0); return a.Max() * 100 + "
     "a.FirstOrDefault() * 10 "
     "+ e.FirstOrDefault() + e.Max(); }",
     630},
    {"OrderByOverAnArray",
     "static int Run() { Item[] a = [new Item(3), new Item(1), new Item(2)]; Item[] o = a.OrderBy(x => "
     "x.v);\n"
     "  return o[0].v * 100 + o[1].v * 10 + o[2].v + a[0].v * 1000; }",
     3123},
    {"ForEachOverAnArray",
     "static int total = 0;\n"
     "static int Run() { int[] a = [4, 5]; a.ForEach(x => { total = total * 10 + x; }); return total; }",
     45},
};

// Keeps these rows in a suite apart from those of the other library tests. It needs no members,
// because a row carries its whole program as text, including static counters such as calls and
// total; a helper that a row uses, like Digits or Counted, has to be in that row's own source.
class Sequences : public ::testing::TestWithParam<LibraryCase> {};

// The rows with a static counter count on it being 0 when Run starts. In
// WhereAndSelectRunOnlyWhenEnumerated, before is then 0 and calls is 5 after the walk, so the
// result is 0 + 500000 + 31415 = 531415. A Where that ran at once would make before 5 and give
// 5531415, and a second Run on the same statics would give 6031415, with before 5 and calls 10. In
// the same way ForEachOverAnArray would go from 45 to 4545. Anything that runs a row more than
// once must therefore start from fresh statics.
TEST_P(Sequences, BothBackEndsAgreeAndLeaveNoObject) {
    RunLibraryCase(GetParam());
}

// The row's name becomes the last part of the test's name, so one operation can be picked with a
// filter such as *OrderByStringKeys. Names must be unique within this table, but may occur again
// in another suite, since the suite's name is part of the full name. ValuesIn takes the whole
// array, so a new row is run without any change here.
INSTANTIATE_TEST_SUITE_P(Cases, Sequences, ::testing::ValuesIn(SequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
