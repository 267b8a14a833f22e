// Easing functions against the reference table made by make_ease_table.py, and stepping of
// plain, repeating and reversing tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/tweens/TTween.h"

namespace {

// Checks the easing functions by value, by name lookup and by shape, then drives tweens through
// InitTween and StepTween. A tween must be initialised before it is stepped; each step moves its
// time, recomputes its value and returns the time reached. The tests rely on that returned time
// being limited to the duration, even where a repeating tween has already set its stored time back
// to zero.
TEST(EaseTest, AllTypesMatchTheReferenceTable) {
    std::ifstream table(QEL_TEST_DATA "/runtime/ease-table.txt");
    ASSERT_TRUE(table) << "missing ease-table.txt";
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int type = -1;
        std::string name;
        fields >> type >> name;
        // Rows must be in type order without gaps, since the row count doubles as the expected
        // type; the count after the loop then shows that no type is left out.
        ASSERT_EQ(rows, type);
        EXPECT_STREQ(GetEaseTypeName(type), name.c_str());
        EXPECT_EQ(FindEaseType(name.c_str()), type);
        const EaseFunction ease = GetEaseFunction(type);
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            double expected = 0;
            fields >> expected;
            EXPECT_NEAR(ease(t), expected, 1e-12) << name << " at " << t;
        }
        ++rows;
    }
    EXPECT_EQ(rows, kEaseTypeCount);
}

TEST(EaseTest, NoneStepsOnlyAtTheEndAndOutOfRangeTypesAreLinear) {
    for (int32_t type : {kEaseNoneIn, kEaseNoneOut, kEaseNoneInOut}) {
        const EaseFunction ease = GetEaseFunction(type);
        // These types hold the start value for the whole run and jump at exactly 1.
        EXPECT_EQ(ease(0.999999), 0.0);
        EXPECT_EQ(ease(1.0), 1.0);
    }
    for (int32_t type : {-1, 33, 1000}) {
        // Compares the function pointers themselves: an unknown type yields the linear function,
        // never null, whereas its name is null.
        EXPECT_EQ(GetEaseFunction(type), GetEaseFunction(kEaseLinearInOut));
        EXPECT_EQ(GetEaseTypeName(type), nullptr);
    }
    // Lookup takes whole names, so a mere beginning of one is not found.
    EXPECT_EQ(FindEaseType("Linear"), -1);
}

TEST(EaseTest, ShapesStayWhereTheyShould) {
    const EaseFunction backIn = GetEaseFunction(kEaseBackIn);
    const EaseFunction elasticOut = GetEaseFunction(kEaseElasticOut);
    double lowest = 1, lowestAt = 0, highest = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        if (backIn(t) < lowest) lowest = backIn(t), lowestAt = t;
        highest = std::max(highest, elasticOut(t));
        // Bounce curves must stay within 0 and 1, unlike the back and elastic ones, which are
        // meant to overshoot.
        for (int32_t type : {kEaseBounceIn, kEaseBounceOut}) {
            EXPECT_GE(GetEaseFunction(type)(t), 0.0);
            EXPECT_LE(GetEaseFunction(type)(t), 1.0);
        }
    }
    EXPECT_LT(lowest, 0.0);
    // The usual back curve, t²(2.70158t - 1.70158), is lowest at 2 · 1.70158 / (3 · 2.70158) ≈
    // 0.42.
    EXPECT_NEAR(lowestAt, 0.42, 0.01);
    EXPECT_GT(highest, 1.0);
}

TEST(TweenTest, InitKeepsThePreviousValueAndMendsTheDuration) {
    for (double duration : {0.0, -5.0}) {
        TTween tween;
        tween.value = 42;
        InitTween(tween, 1, 2, duration, GetEaseFunction(kEaseQuadIn), false, false);
        EXPECT_EQ(tween.duration, 1.0);
        // The old value stays until the first step; it is not replaced by the start value 1.
        EXPECT_EQ(tween.value, 42.0);
        EXPECT_EQ(tween.time, 0.0);
    }
}

TEST(TweenTest, ALongStepLandsOnTheEndForEveryType) {
    for (int32_t type = 0; type < kEaseTypeCount; ++type) {
        TTween tween;
        InitTween(tween, 3, 13, 100, GetEaseFunction(type), false, false);
        EXPECT_EQ(StepTween(tween, 40), 40.0);
        EXPECT_FALSE(IsTweenFinished(tween));
        // 40 + 1000 is cut to the duration of 100, where every easing gives 1 and the value is 3 +
        // 10 = 13. Further steps leave a finished tween as it is.
        EXPECT_EQ(StepTween(tween, 1000), 100.0);
        EXPECT_TRUE(IsTweenFinished(tween));
        EXPECT_DOUBLE_EQ(tween.value, 13.0) << GetEaseTypeName(type);
        StepTween(tween, 5);
        EXPECT_EQ(tween.time, 100.0);
        EXPECT_DOUBLE_EQ(tween.value, 13.0);
    }
}

TEST(TweenTest, NegativeStepsMoveBack) {
    TTween tween;
    InitTween(tween, 0, 10, 10, GetEaseFunction(kEaseLinearIn), false, false);
    StepTween(tween, 6);
    EXPECT_EQ(StepTween(tween, -2), 4.0);
    EXPECT_DOUBLE_EQ(tween.value, 4.0);
}

TEST(TweenTest, RepeatingTweensRestartAndReversingOnesRunBack) {
    struct Case {
        bool reverse;
        double afterRestart; // value one step into the second run
    };
    for (const Case c : {Case{false, 2.5}, Case{true, 7.5}}) {
        TTween tween;
        InitTween(tween, 0, 10, 4, GetEaseFunction(kEaseLinearInOut), true, c.reverse);
        StepTween(tween, 2);
        // 2 + 3 passes the duration of 4: the step reports 4, and the excess of 1 is dropped
        // rather than carried into the next run.
        EXPECT_EQ(StepTween(tween, 3), 4.0);
        EXPECT_DOUBLE_EQ(tween.value, 10.0); // the end value holds for the step that ends a run
        EXPECT_EQ(tween.time, 0.0);
        EXPECT_FALSE(IsTweenFinished(tween));
        // A quarter of the second run: 2.5 when it restarts from 0, 7.5 when it runs back from 10.
        StepTween(tween, 1);
        EXPECT_DOUBLE_EQ(tween.value, c.afterRestart) << "reverse " << c.reverse;
        StepTween(tween, 3);
        EXPECT_DOUBLE_EQ(tween.value, c.reverse ? 0.0 : 10.0);
        // One whole run in a single step. The reversing tween has turned round again and climbs
        // from 0, so both cases end at 10.
        StepTween(tween, 4);
        EXPECT_DOUBLE_EQ(tween.value, 10.0);
    }
}

} // namespace
