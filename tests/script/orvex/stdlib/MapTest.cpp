// Map: prime bucket growth, failing duplicate adds, removal with the free list, enumeration in
// slot order, and keys of strings, ints and classes.
#include <gtest/gtest.h>

#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// The bucket array is replaced when an add finds every entry in use: the fourth, eighth and
// eighteenth adds take it from 3 to 7, 17 and 37, which reads as 3071737. Some cases look at the
// map's own fields. In RemoveThenAddReusesTheFreeEntry count stays 3 because d goes into the slot
// b left, so the walk meets 1, 4, 3 and the result is 33143. Enumeration therefore follows slots,
// not the order of adding, once something has been removed.
const LibraryCase MapCases[] = {
    {"BucketsGrowThroughThePrimes",
     "static int Run() { Map<int, int> m = new Map<int, int>(); m.Add(0, 0); int seen = m.buckets.Len;\n"
     "  for (int i = 1; i < 4; i++) { m.Add(i, i); } seen = seen * 100 + m.buckets.Len;\n"
     "  for (int i = 4; i < 8; i++) { m.Add(i, i); } seen = seen * 100 + m.buckets.Len;\n"
     "  for (int i = 8; i < 18; i++) { m.Add(i, i); } return seen * 100 + m.buckets.Len; }",
     3071737},
    {"ThreeKeysFitTheFourthResizes",
     "static int Run() { Map<string, int> m = new Map<string, int>(); m.Add(\"a\", 1); m.Add(\"b\", 2);\n"
     "  m.Add(\"c\", 3); int before = m.entries.Len; m.Add(\"d\", 4);\n"
     "  return before * 1000 + m.entries.Len * 100 + m[\"a\"] * 10 + m[\"d\"]; }",
     3714},
    {"DuplicateAddFailsAndLeavesTheMapUnchanged",
     "static Map<int, int> m;\n"
     "static int Run() { m = new Map<int, int>(); m.Add(1, 10); m.Add(2, 20); m.Add(1, 30); return 1; }\n"
     "static int After() { return m.Len * 100 + m[1] + m[2]; }\n"
     "static int Drop() { m = null; return 1; }",
     0, "rangecheck fail", 230},
    {"NewindexAddsOrReplaces",
     "static int Run() { Map<string, int> m = new Map<string, int>(); m[\"x\"] = 1; m[\"x\"] = 5; m[\"y\"] = "
     "2;\n"
     "  return m.Len * 100 + m[\"x\"] * 10 + m[\"y\"]; }",
     252},
    {"IndexOfAnAbsentKeyIsTheDefaultAndAddsNothing",
     "static int Run() { Map<string, Item> m = new Map<string, Item>(); m.Add(\"a\", new Item(1));\n"
     "  Item none = m[\"b\"]; return (none == null ? 10 : 0) + m.Len + (m.ContainsKey(\"b\") ? 100 : 0); }",
     11},
    {"RemoveKeepsLenExact",
     "static int Run() { Map<int, int> m = new Map<int, int>(); m.Add(1, 1); m.Add(2, 2); m.Add(3, 3);\n"
     "  bool removed = m.Remove(2); bool again = m.Remove(2); bool missing = m.Remove(9);\n"
     "  return m.Len * 1000 + (removed ? 100 : 0) + (again ? 10 : 0) + (missing ? 1 : 0) + (m.ContainsKey(2) "
     "? "
     "5000 : 0); }",
     2100},
    {"RemoveThenAddReusesTheFreeEntry",
     "static int Run() { Map<string, int> m = new Map<string, int>(); m.Add(\"a\", 1); m.Add(\"b\", 2); "
     "m.Add(\"c\", 3);\n"
     "  m.Remove(\"b\"); m.Add(\"d\", 4); int s = 0; for e in m { s = s * 10 + e.Value; }\n"
     "  return m.count * 10000 + m.Len * 1000 + s; }",
     33143},
    {"KeysStayWhenTheKeyVariableChanges",
     "static int Run() { Map<string, int> m = new Map<string, int>(); string k = \"door\"; m.Add(k, 1);\n"
     "  k += \"s\"; m.Add(k, 2); k[0] = 'm'; int s = 0; for e in m { s = s * 10 + e.Key.Len; }\n"
     "  return s * 1000 + m[\"door\"] * 100 + m[\"doors\"] * 10 + m[k]; }",
     45120},
    {"EnumerationIsInSlotOrderSkippingRemovedEntries",
     "static int Run() { Map<int, int> m = new Map<int, int>(); for (int i = 1; i <= 5; i++) { m.Add(i * 7, "
     "i); }\n"
     "  m.Remove(14); m.Remove(35); int s = 0; for e in m { s = s * 100 + e.Key; } return s; }",
     72128},
    {"CurrentIsOneEntryObjectThatFollowsTheEnumerator",
     "static int Run() { Map<int, int> m = new Map<int, int>(); m.Add(1, 10); m.Add(2, 20);\n"
     "  MapEnumerator<int, int> e = m.GetEnumerator(); e.MoveNext(); MapEntryPtr<int, int> first = "
     "e.Current;\n"
     "  e.MoveNext(); return (first == e.Current ? 100 : 0) + first.Value; }",
     120},
    {"ManyIntKeysAreAllFound",
     "static int Run() { Map<int, int> m = new Map<int, int>(); for (int i = 0; i < 2000; i++) { m[i * 31] = "
     "i; }\n"
     "  int found = 0; for (int i = 0; i < 2000; i++) { if (m[i * 31] == i && m.ContainsKey(i * 31)) { "
     "found++; "
     "} }\n"
     "  return found * 10 + (m.ContainsKey(1) ? 1 : 0); }",
     20000},
    {"ClassKeysCompareByIdentity",
     "static int Run() { Map<Item, string> m = new Map<Item, string>(); Item a = new Item(1); Item b = new "
     "Item(1);\n"
     "  m.Add(a, \"first\"); m.Add(b, \"second\"); return m.Len * 100 + m[a].Len * 10 + m[b].Len; }",
     256},
    {"RemoveReleasesTheKeyAndTheValue",
     "static int Run() { Map<Item, Item> m = new Map<Item, Item>(); Item k = new Item(1); Item v = new "
     "Item(2);\n"
     "  m.Add(k, v); int before = k.Refcount * 10 + v.Refcount; m.Remove(k); return before * 100 + "
     "k.Refcount * 10 "
     "+ v.Refcount; }",
     2211},
    // The removed entry lets its key and value go, whatever their kind.
    {"KeysAndValuesOfEveryKindAreRemoved",
     "static int Run() { Map<long, bool> b = new Map<long, bool>();\n"
     "  b.Add(long(1), true); b.Add(long(2), true);\n"
     "  Map<int, double> c = new Map<int, double>(); c.Add(7, double(0.5));\n"
     "  Map<string, string> d = new Map<string, string>(); d.Add(\"k\", \"v\");\n"
     "  Map<Pair, Tagged> e = new Map<Pair, Tagged>(); Pair p; p.a = 1;\n"
     "  Tagged t; t.tag = \"x\"; t.item = new Item(2); e.Add(p, t); t.item = null;\n"
     "  int removed = (b.Remove(long(1)) ? 1 : 0) + (c.Remove(7) ? 1 : 0) +\n"
     "    (d.Remove(\"k\") ? 1 : 0) + (e.Remove(p) ? 1 : 0);\n"
     "  d.Add(\"k\", \"wz\");\n"
     "  return removed * 100 + (b.ContainsKey(long(1)) ? 10 : 0) + d[\"k\"].Len + (b[long(2)] ? 5 : 0) +\n"
     "    e.Len; }",
     407},
    {"ContainsValueSkipsRemovedEntries",
     "static int Run() { Map<int, string> m = new Map<int, string>(); m.Add(1, \"x\"); m.Add(2, \"y\"); "
     "m.Remove(2);\n"
     "  return (m.ContainsValue(\"x\") ? 10 : 0) + (m.ContainsValue(\"y\") ? 1 : 0); }",
     10},
    {"ClearKeepsTheArrays",
     "static int Run() { Map<int, Item> m = new Map<int, Item>(); m.Clear(); m.Add(1, new Item(1)); m.Add(2, "
     "new "
     "Item(2));\n"
     "  m.Clear(); int n = m.Len; m.Add(3, new Item(3)); return n * 100 + m.buckets.Len * 10 + m.Len; }",
     31},
    {"GetValueOrDefault",
     "static int Run() { Map<string, int> m = new Map<string, int>(); m.Add(\"k\", 7);\n"
     "  return m.GetValueOrDefault(\"k\") * 10 + m.GetValueOrDefault(\"z\"); }",
     70},
    // A struct key brings its equality and its hash code as extensions.
    {"StructKeysWithTheirOwnEqualityAndHashCode",
     "static int Run() { Map<Pair, string> m = new Map<Pair, string>(); Pair k; k.a = 1; k.b = 2; m.Add(k, "
     "\"x\");\n"
     "  Pair same; same.a = 1; same.b = 2; Pair other; other.a = 2; other.b = 1; m[other] = \"yz\";\n"
     "  return m.Len * 100 + m[same].Len * 10 + m[other].Len; }",
     212},
    // Map literals: made empty, then each pair stored through Newindex in the order written.
    {"MapLiteralHoldsItsPairs",
     "static int Run() { Map<string, int> m = [\"a\" : 1, \"b\" : 2];\n"
     "  return m.Len * 100 + m[\"a\"] * 10 + m[\"b\"]; }",
     212},
    {"MapLiteralTakesItsTypeFromTheFirstPair",
     "static int Run() { return [1 : 20, 2 : 30][2] + [\"k\" : \"xyz\"][\"k\"].Len; }", 33},
    {"EmptyMapLiteralWhereAMapIsExpected",
     "static int Size(Map<int, Item> m) { return m.Len; }\n"
     "static int Run() { Map<string, int> m = [:]; m[\"x\"] = 3; return Size([:]) * 100 + m.Len * 10 + "
     "m[\"x\"]; }",
     13},
    {"AKeyGivenTwiceKeepsTheLastValue",
     "static int Run() { Map<string, int> m = [\"x\" : 1, \"y\" : 2, \"x\" : 3]; return m.Len * 10 + "
     "m[\"x\"]; }",
     23},
    {"MapLiteralAsArgumentAndResult",
     "static Map<string, int> Make(int k) { return [\"k\" : k]; }\n"
     "static int Sum(Map<string, int> m) { return m[\"k\"] + m.Len; }\n"
     "static int Run() { return Sum(Make(7)) * 10 + Sum([\"k\" : 1, \"j\" : 2]); }",
     83},
    // The live object count after the run shows every key and value released with the map.
    {"MapLiteralOfObjectsHoldsOneReferenceEach",
     "static int Run() { Map<string, Item> m = [\"a\" : new Item(1), \"b\" : new Item(2)]; Item a = m[\"a\"];\n"
     "  Map<Item, string> back = [a : \"xy\", new Item(3) : \"z\"]; int n = 0; for e in back { n = n * 10 + "
     "e.Value.Len; }\n"
     "  return a.Refcount * 1000 + n * 10 + m[\"b\"].v; }",
     3212},
    {"MapLiteralOfStructsCopiesThem",
     "static int Run() { Tagged t; t.tag = \"one\"; t.item = new Item(4); Map<int, Tagged> m = [1 : t, 2 : t];\n"
     "  t.tag = \"changed\"; return m.Len * 100 + m[1].tag.Len * 10 + m[2].item.v; }",
     234},
    {"ClosuresAndAddressesInAMapOfObjectsAreBoxed",
     "static int Run() { int k = 5; Func<int, int> add = [k] (int x) => x + k; int[] a = new int[](2);\n"
     "  IntPtr p = a.IntPtr; Map<string, object> m = [\"f\" : add, \"p\" : p]; add = null;\n"
     "  Func<int, int> back = m[\"f\"] as Func<int, int>; return back(2) + ((m[\"p\"] as IntPtr) == p ? 10 : 0); }",
     17},
};

// Reading and storing treat an absent key differently. Indexing with one gives the default, null
// for a class and 0 for an int, and leaves Len alone, while storing through the index adds it or
// replaces the value. Add refuses a key already present: DuplicateAddFailsAndLeavesTheMapUnchanged
// reads 200 + 10 + 20 afterwards, where a replaced value would give 250. In
// KeysStayWhenTheKeyVariableChanges k ends up as "moors", which was never added, so m[k]
// contributes 0 and the stored keys keep their lengths 4 and 5.
class Maps : public ::testing::TestWithParam<LibraryCase> {};

// A map holds a reference to each key and value. In RemoveReleasesTheKeyAndTheValue both count 2
// while stored and 1 after Remove, hence 2211. MapLiteralOfObjectsHoldsOneReferenceEach reads 3
// for a: the map m, the local a, and the key in back. The walk over back then gives 21 and the
// item under b gives 2, so the result is 3212. A removed entry that kept its key or value would
// show up in the refcounts, even though the map's own release might hide it from the final object
// count.
TEST_P(Maps, BothBackEndsAgreeAndLeaveNoObject) {
    // Each case needs its key type's equality and hash code. Item keys compare by identity, so a
    // and b stay two entries though both hold 1, while Pair keys use the extensions that
    // RunLibraryCase puts in front of the source: same finds the entry stored under k, and (2, 1)
    // is a separate key. DuplicateAddFailsAndLeavesTheMapUnchanged keeps its map in a static, so
    // that After can read it once Run has failed.
    RunLibraryCase(GetParam());
}

// The names also record what is shared. In CurrentIsOneEntryObjectThatFollowsTheEnumerator first
// is the same object as the later Current, so after the second MoveNext its Value reads 20, not
// 10: a script that keeps Current across a step sees the next entry. MapLiteralOfStructsCopiesThem
// shows the reverse for struct values, where changing t.tag afterwards leaves the stored tag at
// length 3.
INSTANTIATE_TEST_SUITE_P(Cases, Maps, ::testing::ValuesIn(MapCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
