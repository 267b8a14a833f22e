// Coroutines on the library's bases: yielding functions walked as sequences, the shared state of
// a Coroutine's enumerators, and resumable functions without values.
#include <gtest/gtest.h>

#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// Must stay a string literal, not a variable, because each case joins it to the text after it at
// compile time.
#define COUNT "static Coroutine<int> Count(int n) { for (int i = 1; i <= n; i++) { yield return i; } }\n"
// The same body as COUNT with Enumerable as the declared type, which alone changes how enumerators
// behave: each walks on its own. Two moves of a and one of b read 2 and 1, hence 21, where COUNT
// gives 33.
#define LAZY "static Enumerable<int> Lazy(int n) { for (int i = 1; i <= n; i++) { yield return i; } }\n"

// Values are mostly folded as decimal digits, so a missing, repeated or misplaced one changes the
// result. With shared state the third MoveNext, made through b, takes the coroutine to 3 and
// a.Current reads 3 as well. In SequenceOperationsOverACoroutine the odd values 1, 3 and 5 sum to
// 9, giving 9000 + 300 + 40 + 4.
const LibraryCase CoroutineCases[] = {
    {"ACoroutineIsWalkedByForeach",
     COUNT "static int Run() { int s = 0; for v in Count(4) { s = s * 10 + v; } return s; }", 1234},
    {"SequenceOperationsOverACoroutine",
     COUNT "static int Run() { Coroutine<int> c = Count(5); int[] a = Count(3).ToArray(); List<int> l = "
           "Count(4).ToList();\n"
           "  return int(c.Where(x => x % 2 == 1).Sum()) * 1000 + a.Len * 100 + l.Len * 10 + l[3]; }",
     9344},
    {"SelectOverACoroutine",
     COUNT
     "static int Run() { int s = 0; for v in Count(3).Select(x => x * 3) { s = s * 10 + v; } return s; }",
     369},
    {"TheBaseCoroutineYieldsNothing",
     "static int Run() { Coroutine<int> c = new Coroutine<int>(); int n = 0; for v in c { n++; } return n + "
     "1; }",
     1},
    {"EnumeratorsOfOneCoroutineShareItsState",
     COUNT "static int Run() { Coroutine<int> c = Count(5); Enumerator<int> a = c.GetEnumerator(); "
           "Enumerator<int> b = "
           "c.GetEnumerator();\n"
           "  a.MoveNext(); a.MoveNext(); b.MoveNext(); return a.Current * 10 + b.Current; }",
     33},
    {"ResetDoesNotRestart",
     COUNT "static int Run() { Coroutine<int> c = Count(3); Enumerator<int> e = c.GetEnumerator(); "
           "e.MoveNext(); e.MoveNext();\n"
           "  e.Reset(); e.MoveNext(); return e.Current; }",
     3},
    {"EnumeratorsOfAnEnumerableFunctionAreIndependent",
     LAZY "static int Run() { Enumerable<int> s = Lazy(5); Enumerator<int> a = s.GetEnumerator(); "
          "Enumerator<int> b = "
          "s.GetEnumerator();\n"
          "  a.MoveNext(); a.MoveNext(); b.MoveNext(); return a.Current * 10 + b.Current; }",
     21},
    {"YieldBreakEndsTheSequence",
     "static Coroutine<int> Until(int stop) { for (int i = 1; i < 10; i++) { if (i == stop) { yield break; } "
     "yield "
     "return i; } }\n"
     "static int Run() { int s = 0; for v in Until(3) { s = s * 10 + v; } return s; }",
     12},
    // A conversion of a local that the state machine keeps as a field reads the field.
    {"AConvertedLocalIsYielded",
     "static Enumerable<double> Halves(int n) { for (int i = 1; i <= n; i++) { yield return double(i) / "
     "double(2); } }\n"
     "static int Run() { double s = double(0); for d in Halves(3) { s = s * double(10) + d * double(2); } "
     "return int(s); }",
     123},
    {"CoroutinesOfObjectsReleaseThem",
     "static Coroutine<Item> Items() { yield return new Item(1); yield return new Item(2); }\n"
     "static int Run() { int s = 0; for i in Items() { s = s * 10 + i.v; } return s; }",
     12},
};

class Coroutines : public ::testing::TestWithParam<LibraryCase> {};

// State machines and enumerators are script objects too, so one kept alive after a walk, even a
// walk ended by yield break, fails the live count.
TEST_P(Coroutines, BothBackEndsAgreeAndLeaveNoObject) {
    RunLibraryCase(GetParam());
}

// The case name becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Coroutines, ::testing::ValuesIn(CoroutineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
