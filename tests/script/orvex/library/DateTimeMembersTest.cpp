// DateTime as a script value under TZ=Europe/Berlin: constructors with the C library deciding
// daylight saving, leap years and month lengths, month and year arithmetic that clamps the day,
// second arithmetic in 64 bits, strftime texts of any length, parsing (against Python's
// time.strptime), differences and the component properties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

// Fixes the time zone for each test and puts the earlier one back afterwards, so expected local
// times do not depend on the machine. Date and Time pack three components into one integer because
// Run hands back a single number per script.
class DateTimeMembers : public DemoScriptTest {
protected:
    void SetUp() override {
        DemoScriptTest::SetUp();
        // Copied into a string before setenv, because the pointer from getenv may not stay valid
        // once the variable changes. An unset TZ leaves saved empty, which TearDown tells apart
        // from a TZ set to an empty text.
        if (const char* zone = std::getenv("TZ")) saved = zone;
        setenv("TZ", "Europe/Berlin", 1);
        // The C library keeps its own copy of the zone rules, and localtime_r need not reread TZ,
        // so the change is applied explicitly here and again in TearDown.
        tzset();
    }
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The date as yyyymmdd and the time as hhmmss of the DateTime expression's value.
    int64_t Date(const std::string& value) {
        return Run("DateTime t = " + value + "; return t.Year * 10000 + t.Month * 100 + t.Day;");
    }
    // Leading zeros vanish in the number: 09:59:59 comes back as 95959, 01:00:00 as 10000 and
    // midnight as 0.
    int64_t Time(const std::string& value) {
        return Run("DateTime t = " + value + "; return t.Hours * 10000 + t.Minutes * 100 + t.Seconds;");
    }

private:
    std::optional<std::string> saved;
};

struct DateCase {
    const char* expression;
    int64_t result;
};

TEST_P(DateTimeMembers, LeapYearsAndMonthLengths) {
    const DateCase cases[] = {
        {"DateTime.IsLeapYear(2000) ? 1 : 0", 1}, {"DateTime.IsLeapYear(2024) ? 1 : 0", 1},
        {"DateTime.IsLeapYear(1900) ? 1 : 0", 0}, {"DateTime.IsLeapYear(2023) ? 1 : 0", 0},
        {"DateTime.IsLeapYear(0) ? 1 : 0", 0},    {"DateTime.IsLeapYear(10000) ? 1 : 0", 0},
        {"DateTime.DaysInMonth(2024, 2)", 29},    {"DateTime.DaysInMonth(2023, 2)", 28},
        {"DateTime.DaysInMonth(1900, 2)", 28},    {"DateTime.DaysInMonth(2024, 12)", 31},
        {"DateTime.DaysInMonth(2024, 13)", 0},    {"DateTime.DaysInMonth(2024, 0)", 0},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(Run(std::string("return ") + c.expression + ";"), c.result) << c.expression;
    }
}

TEST_P(DateTimeMembers, ConstructorsNormaliseAndKeepTheWallClock) {
    EXPECT_EQ(Date("DateTime(2024, 2, 29)"), 20240229);
    EXPECT_EQ(Run("return DateTime(2024, 2, 29).WeekDay;"), 5); // a Thursday
    EXPECT_EQ(Date("DateTime(2023, 2, 29)"), 20230301);
    // Both counts start at 1: 2 June 2024 is a Sunday and gives 1 * 1000, and 1 January adds 1,
    // making 1001.
    EXPECT_EQ(Run("return DateTime(2024, 6, 2).WeekDay * 1000 + DateTime(2024, 1, 1).YearDay;"), 1001);
    // December gives 12 * 1000, and the last day of a leap year adds 366.
    EXPECT_EQ(Run("return DateTime(2024, 12, 31).Month * 1000 + DateTime(2024, 12, 31).YearDay;"), 12366);
    // Noon on a summer date is noon, not one o'clock.
    EXPECT_EQ(Time("DateTime(2024, 7, 1, 12, 0, 0)"), 120000);
    EXPECT_EQ(Time("DateTime(2024, 1, 1, 12, 0, 0)"), 120000);
    // Both ends lie in summer time, so the difference is exactly twelve hours; an offset applied
    // to only one of them would show up as an hour too many or too few.
    EXPECT_EQ(Run("DateTime a = DateTime(2024, 7, 1, 12, 0, 0); DateTime b = DateTime(2024, 7, 1);"
                  "return (int)(a.Diff(b));"),
              12 * 3600);
}

TEST_P(DateTimeMembers, MonthArithmeticClampsTheDay) {
    // The target month is found first and the day is then cut to its length: 31 March 2024 less 25
    // months is February 2022, so 31 becomes 28. AddDays counts real days instead: 60 days from 1
    // January 2024 pass 31 in January and 29 in February and reach 1 March.
    const DateCase cases[] = {
        {"DateTime(2024, 1, 31).AddMonths(1)", 20240229},
        {"DateTime(2000, 1, 31).AddMonths(1)", 20000229},
        {"DateTime(2000, 1, 31).AddMonths(-1)", 19991231},
        {"DateTime(2023, 1, 31).AddMonths(1)", 20230228},
        {"DateTime(2024, 2, 29).AddMonths(12)", 20250228},
        {"DateTime(2024, 1, 15).AddYears(-1)", 20230115},
        {"DateTime(2024, 2, 29).AddYears(4)", 20280229},
        {"DateTime(2024, 3, 31).AddMonths(-25)", 20220228},
        {"DateTime(2024, 1, 1).AddDays(60)", 20240301},
        {"DateTime(2000, 1, 1).AddDays(30000)", 20820219},
        {"DateTime(2024, 1, 1).AddYears(2147483647)", 20240101}, // a year beyond the int range keeps the date
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(Date(c.expression), c.result) << c.expression;
}

TEST_P(DateTimeMembers, SecondArithmeticFollowsTheUtcOffset) {
    EXPECT_EQ(Time("DateTime(2024, 5, 1, 10, 0, 0).AddMinutes(90)"), 113000);
    EXPECT_EQ(Time("DateTime(2024, 5, 1, 10, 0, 0).AddSeconds(-1)"), 95959);
    // Crosses midnight, so the hour wraps to 1 and the packed time is 10000.
    EXPECT_EQ(Time("DateTime(2024, 5, 1, 23, 0, 0).AddHours(2)"), 10000);
    // The clocks go forward at 02:00 on 31 March 2024.
    EXPECT_EQ(Time("DateTime(2024, 3, 31, 1, 30, 0).AddHours(1)"), 33000);
    // AddDays leaves its receiver alone and returns the result: t stays on day 1 and u is on day
    // 2, giving 1 * 10 + 2.
    EXPECT_EQ(Run("DateTime t = DateTime(2024, 5, 1); DateTime u = t.AddDays(1); return t.Day * 10 + u.Day;"),
              12);
    EXPECT_EQ(Run("return (int)(DateTime(2024, 1, 2).Diff(DateTime(2024, 1, 1)));"), 86400);
    EXPECT_EQ(Run("DateTime t = DateTime(2024, 1, 2); return (int)(t.Diff(t));"), 0);
    // Before 1970 the difference is 0.
    EXPECT_EQ(Run("return (int)(DateTime(1960, 1, 2).Diff(DateTime(2024, 1, 1)));"), 0);
}

TEST_P(DateTimeMembers, TextsOfAnyLength) {
    EXPECT_EQ(Run("return DateTime(2024, 5, 17).ToString(\"%Y-%m-%d\") == \"2024-05-17\" ? 1 : 0;"), 1);
    // Each repeat expands to 11 characters, ten for the date and one for the space, so 20 repeats
    // make 220.
    std::string format;
    for (int i = 0; i < 20; ++i)
        format += "%Y-%m-%d ";
    EXPECT_EQ(Run("return DateTime(2024, 5, 17).ToString(\"" + format + "\").Len;"), 220);
    EXPECT_GT(Run("return DateTime(2024, 5, 17).ToString().Len;"), 0);
    // strftime returns 0 both for an empty result and for a buffer that is too small, so code that
    // enlarges the buffer on every 0 would never finish with an empty format.
    EXPECT_EQ(Run("return DateTime(2024, 5, 17).ToString(\"\").Len;"), 0);
}

TEST_P(DateTimeMembers, ParsingAgreesWithStrptime) {
    // time.strptime's year, month, day, hour, minute and second of each text.
    const struct {
        const char* text;
        const char* format;
        int64_t date, time;
    } parsed[] = {
        {"2024/05/17 08:30:00", "%Y/%m/%d %H:%M:%S", 20240517, 83000},
        {"17.05.2024", "%d.%m.%Y", 20240517, 0},
        {"2024-12-31 23:59", "%Y-%m-%d %H:%M", 20241231, 235900},
        {"1999/01/02 03:04:05", "%Y/%m/%d %H:%M:%S", 19990102, 30405},
        {"29.02.2024", "%d.%m.%Y", 20240229, 0},
    };
    for (const auto& p : parsed) {
        const std::string parse = std::string("DateTime.Parse(\"") + p.text + "\", \"" + p.format + "\")";
        EXPECT_EQ(Date(parse), p.date) << p.text;
        EXPECT_EQ(Time(parse), p.time) << p.text;
        // TryParse stands to the left of && so that t is filled before its components are read;
        // the script gives 1 only when the call succeeds and the date matches.
        EXPECT_EQ(Run(std::string("DateTime t = DateTime(); return DateTime.TryParse(\"") + p.text +
                      "\", \"" + p.format + "\", ref t) && t.Year * 10000 + t.Month * 100 + t.Day == " +
                      std::to_string(p.date) + " ? 1 : 0;"),
                  1)
            << p.text;
    }
    EXPECT_EQ(Date("DateTime.Parse(\"2024/05/17 08:30:00\")"), 20240517);
    EXPECT_EQ(Time("DateTime.Parse(\"2024/05/17 08:30:00\")"), 83000);
    // Texts time.strptime refuses.
    const struct {
        const char* text;
        const char* format;
    } refused[] = {{"2024/05/17 08:30:00", "%d.%m.%Y"},
                   {"17.05.", "%d.%m.%Y"},
                   {"hello", "%Y/%m/%d %H:%M:%S"},
                   {"2024/13/01 00:00:00", "%Y/%m/%d %H:%M:%S"},
                   {"", "%Y"}};
    // Parsing is stricter than construction: month 13 is refused, whereas DateTime(2023, 2, 29)
    // rolls over to 1 March.
    for (const auto& r : refused)
        EXPECT_EQ(Run(std::string("DateTime t = DateTime(); return DateTime.TryParse(\"") + r.text +
                      "\", \"" + r.format + "\", ref t) ? 1 : 0;"),
                  0)
            << r.text;
}

TEST_P(DateTimeMembers, NowAndTheMillisecondClock) {
    const auto now = static_cast<int64_t>(std::time(nullptr));
    std::tm local{};
    const std::time_t value = static_cast<std::time_t>(now);
    localtime_r(&value, &local);
    const int64_t year = Run("return DateTime.Now.Year;");
    // tm_year counts from 1900. The second alternative covers a new year that begins between
    // reading the C clock and running the script.
    EXPECT_TRUE(year == local.tm_year + 1900 || year == local.tm_year + 1901) << year;
    // Both readings can fall within the same millisecond, so a difference of 0 passes.
    EXPECT_GE(
        Run("int a = DateTime.CurrentMilliseconds; int b = DateTime.CurrentMilliseconds; return b - a;"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DateTimeMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
