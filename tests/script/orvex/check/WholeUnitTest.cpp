// Small whole units that use several checks together, checked as the compile driver checks
// them: each must check without a diagnostic, and a second pass adds none.
#include <gtest/gtest.h>

#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

std::vector<std::string> CheckTwice(const std::string& source) {
    CheckedUnit unit(std::string(CoroutineBases) + source);
    unit.CheckAll();
    unit.CheckAll();
    return unit.Errors();
}

TEST(WholeUnit, LambdaCapturingAParameterInsideACoroutine) {
    EXPECT_EQ(CheckTwice("class C { "
                         "  int Apply(Func<int,int> f, int v) { return f(v); } "
                         "  Coroutine<int> Count(int p) { "
                         "    int q = Apply([p] (int x) { return x.Add(p); }, 1); "
                         "    yield return q; "
                         "    yield return Apply([p, q] (int x) { return p.Add(q); }, 2); "
                         "  } "
                         "}"),
              std::vector<std::string>{});
}

TEST(WholeUnit, ForeachWithAClosure) {
    EXPECT_EQ(CheckTwice("class C { "
                         "  int total; "
                         "  void Apply(Func<int,void> f, int v) { f(v); } "
                         "  void Sum(Enumerable<int> list) { "
                         "    for v in list { Apply([this, v] (int x) { total = x.Add(v); }, v); } "
                         "  } "
                         "}"),
              std::vector<std::string>{});
}

TEST(WholeUnit, OverrideWithAProperty) {
    EXPECT_EQ(CheckTwice("class Shape { virtual int Size { get; set; } virtual int Area() { return 0; } } "
                         "class Square : Shape { "
                         "  override int Size { get { return 2; } set; } "
                         "  override int Area() { return Size.Add(Size); } "
                         "}"),
              std::vector<std::string>{});
}

} // namespace
