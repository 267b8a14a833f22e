// Sorting: comb sort of numbers and quicksort of strings and comparisons, against std::sort on
// random arrays; items that follow their keys; List sorting; and the small cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// The comparer answers whether its first argument goes first, so x > y sorts downwards and gives
// 321. CombSortGaps expects 76, 11 and 1 after the gaps 100, 13 and 1; plain division by 1.3 would
// give 10 for 13. In ARangeWithItems the range is a start and a count: from 1, three keys 5, 3, 1
// become 1, 3, 5, while 9 and 0 stay outside, so 1000 + 500 + 0 + 1 = 1501. The list rows read
// Capacity because the sorted copy has exactly the list's length: 3 for three elements, 0 for an
// empty list.
const LibraryCase SortCases[] = {
    {"TwoIntsInOnePass",
     "static int Run() { int[] a = [2, 1]; Array.Sort(a); int[] b = [1, 2]; Array.Sort(b);\n"
     "  return a[0] * 1000 + a[1] * 100 + b[0] * 10 + b[1]; }",
     1212},
    {"CombSortGaps",
     "static int Run() { return Array.new_gap(100) * 10000 + Array.new_gap(13) * 100 + Array.new_gap(1); }",
     761101},
    {"Doubles",
     "static int Run() { double[] a = [2.5d, -1.0d, 0.5d]; Array.Sort(a); return int(a[0] * double(10)) * "
     "100 + "
     "int(a[2] * double(10)); }",
     -975},
    {"WithAComparer",
     "static int Run() { int[] a = [3, 1, 2]; Array.Sort(a, (int x, int y) => x > y); return a[0] * 100 + "
     "a[1] * 10 + "
     "a[2]; }",
     321},
    {"BySelector",
     "static int Run() { Item[] a = [new Item(3), new Item(1), new Item(2)]; Array.SortBy(a, (Item x) => "
     "x.v);\n"
     "  return a[0].v * 100 + a[1].v * 10 + a[2].v; }",
     123},
    {"ClassKeysWithoutAComparerStayInOrder",
     "static int Run() { Item[] a = [new Item(3), new Item(1), new Item(2)]; Array.Sort(a);\n"
     "  return a[0].v * 100 + a[1].v * 10 + a[2].v; }",
     312},
    {"ARangeWithItems",
     "static int Run() { int[] k = [9, 5, 3, 1, 0]; string[] v = [\"a\", \"b\", \"c\", \"d\", \"e\"];\n"
     "  Array.Sort(k, v, 1, 3, null); return k[1] * 1000 + k[3] * 100 + k[4] * 10 + (v[1] == \"d\" && v[3] "
     "== \"b\" "
     "&& v[0] == \"a\" ? 1 : 0); }",
     1501},
    {"ListSortMakesTheSortedCopyTheBackingArray",
     "static int Run() { List<int> l = new List<int>(); l.Add(3); l.Add(1); l.Add(2); l.Sort();\n"
     "  return l.Capacity * 1000 + l[0] * 100 + l[1] * 10 + l[2]; }",
     3123},
    {"ListSortWithAComparer",
     "static int Run() { List<string> l = new List<string>(); l.Add(\"b\"); l.Add(\"c\"); l.Add(\"a\");\n"
     "  l.Sort((string x, string y) => y < x); return (l[0] == \"c\" && l[2] == \"a\" ? 10 : 0) + "
     "l.Capacity; }",
     13},
    {"ListSortBySelector",
     "static int Run() { List<Item> l = new List<Item>(); l.Add(new Item(2)); l.Add(new Item(1)); l.Sort(x "
     "=> x.v);\n"
     "  return l[0].v * 10 + l[1].v; }",
     12},
    {"EmptyAndSingleLists",
     "static int Run() { List<int> e = new List<int>(); e.Sort(); List<int> one = new List<int>(); "
     "one.Add(4); one.Sort();\n"
     "  return e.Capacity * 100 + one.Capacity * 10 + one[0]; }",
     14},
};

// For the fixed small cases; the arrays of random values have their own fixture below, whose
// parameter is a size and a back end.
class Sorting : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(Sorting, BothBackEndsAgreeAndLeaveNoObject) {
    RunLibraryCase(GetParam());
}

// The names come from the rows, so a failure reads as CombSortGaps and not as an index that shifts
// when a row is put in.
INSTANTIATE_TEST_SUITE_P(Cases, Sorting, ::testing::ValuesIn(SortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A static array of Main read from the outside.
template <class T> std::vector<T> Elements(CompiledUnit& unit, const char* name) {
    // Searches by name, since a script class and its statics are known here only through their
    // symbols. T must match the script's element type, int32_t for int and ScriptString for
    // string: nothing checks it, and a wrong T would read the wrong number of bytes.
    for (auto& cls : unit.result.classes)
        if (cls && std::string(GetSymbolName(cls->symbol)) == "Main")
            for (auto& variable : cls->memberVariables)
                if (variable->isStatic && std::string(GetSymbolName(variable->symbol)) == name) {
                    // staticAddress is the address of the variable, and the variable holds the
                    // pointer to the array, hence the two steps. The variable must hold an array
                    // at this point, so read it after Make and before Drop.
                    const char* array = *static_cast<char**>(variable->staticAddress);
                    int64_t count;
                    // The 64-bit element count is at byte 16 of the array and the elements start
                    // at byte 24, so three ints take bytes 24 to 35. A change to the array layout
                    // has to be followed here.
                    std::memcpy(&count, array + 16, sizeof count);
                    std::vector<T> out(static_cast<size_t>(count));
                    // An empty vector may have a null data pointer, which memcpy must not get even
                    // for zero bytes; the run of size 0 comes this way.
                    if (!out.empty()) std::memcpy(out.data(), array + 24, out.size() * sizeof(T));
                    return out;
                }
    // ASSERT macros cannot be used in a function that returns a value. The recorded failure
    // matters, because the empty vector returned next would look right to the run of size 0.
    ADD_FAILURE() << "no static " << name;
    return {};
}

// Copies the characters into std::string, so the texts taken before the sort stay as they were
// when the script's array is sorted or dropped.
std::vector<std::string> Texts(const std::vector<ScriptString>& strings) {
    std::vector<std::string> out;
    for (const ScriptString& s : strings)
        out.emplace_back(s.View());
    return out;
}

struct RandomSort {
    int size;
    bool interpreted;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of RandomSort;
// a failure then shows "1000 interpreted" and not the bytes of the struct.
void PrintTo(const RandomSort& c, std::ostream* os) {
    *os << c.size << (c.interpreted ? " interpreted" : " on machine code");
}

class RandomArrays : public ::testing::TestWithParam<RandomSort> {};

// Random ints with repeats sorted by comb sort, their original positions following them, and
// random texts sorted by quicksort, each against std::sort.
TEST_P(RandomArrays, SortLikeTheStandardSort) {
    ASSERT_TRUE(LoadStandardLibrary());
    const RandomSort c = GetParam();
    const std::string n = std::to_string(c.size);
    // The seed depends only on the size, so both runs of 1000 sort the same values and a failure
    // can be repeated. The narrow range of the keys makes repeats certain at 100000 elements. The
    // texts are numbers as strings, which sort by character: "10" comes before "9".
    const std::string source =
        "class Main { static int[] keys; static int[] order; static string[] texts;\n"
        "  static int Make() { Random r = new Random(" +
        std::to_string(c.size + 17) + "); keys = new int[](" + n +
        ");\n"
        "    order = new int[](" +
        n + "); texts = new string[](" + n +
        ");\n"
        "    for (int i = 0; i < " +
        n +
        "; i++) { keys[i] = r.Next() % 2000 - 1000; order[i] = i;\n"
        "      texts[i] = (r.Next() % 100000).ToString(); } return 1; }\n"
        "  static int Sort() { Array.Sort(keys, order, 0, keys.Len, null); Array.Sort(texts); return 1; }\n"
        "  static int Drop() { keys = null; order = null; texts = null; return 1; } }\n";
    CompiledUnit unit(source, c.interpreted);
    ASSERT_TRUE(unit.compiled);
    // Counted after compiling and before Make, so that the difference at the end covers only what
    // the script's functions made and kept.
    const int64_t live = LiveScriptObjects();
    ASSERT_EQ(unit.Run("Main", "Make"), 1);
    // The keys and texts must be copied before Sort runs, because it sorts the script's arrays in
    // place.
    const std::vector<int32_t> keys = Elements<int32_t>(unit, "keys");
    std::vector<std::string> texts = Texts(Elements<ScriptString>(unit, "texts"));
    ASSERT_EQ(unit.Run("Main", "Sort"), 1);
    std::vector<int32_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Elements<int32_t>(unit, "keys"), expected);
    const std::vector<int32_t> order = Elements<int32_t>(unit, "order");
    const std::vector<int32_t> sorted = Elements<int32_t>(unit, "keys");
    std::vector<bool> seen(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // order[i] is the place the key had before the sort: keys 5, 3 become 3, 5 with order 1,
        // 0, and the old keys[1] is 3.
        ASSERT_EQ(keys[static_cast<size_t>(order[i])], sorted[i]) << i;
        seen[static_cast<size_t>(order[i])] = true;
    }
    // Equal keys would hide a position that occurs twice while another is lost, so each position
    // must have been seen.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(Texts(Elements<ScriptString>(unit, "texts")), texts);
    // The statics hold the three arrays until they are set to null; without this step they would
    // still count as live objects.
    ASSERT_EQ(unit.Run("Main", "Drop"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Sizes 0 and 1 have nothing to exchange and 2 has a single pair. Size 1000 runs on both back
// ends, and the largest one only on machine code.
INSTANTIATE_TEST_SUITE_P(Sizes, RandomArrays,
                         ::testing::Values(RandomSort{0, false}, RandomSort{1, false}, RandomSort{2, true},
                                           RandomSort{1000, false}, RandomSort{1000, true},
                                           RandomSort{100000, false}),
                         [](const auto& info) {
                             // The back end has to be part of the name, since size 1000 occurs
                             // twice and test names must be unique.
                             return std::to_string(info.param.size) +
                                    (info.param.interpreted ? "Interpreted" : "MachineCode");
                         });

} // namespace
