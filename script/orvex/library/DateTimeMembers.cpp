/*
 * Implements the DateTime natives that scripts call and the tables that declare them on the class.
 * A value holds calendar fields and a 64-bit time side by side, and two helpers keep them in step:
 * ConvertFields goes from fields to time through mktime, SetTime from time to fields through
 * localtime_r. Constructors and parsing start from fields, Now and the second-based arithmetic
 * start from the time, and month arithmetic changes the fields first and then passes the new time
 * back through SetTime. Text output reads the fields, while Diff reads the time.
 */
#include "script/orvex/library/DateTimeMembers.h"

#include <ctime>
#include <string>

#include "platform/SystemServices.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

using D = DateTimeValue;

// Copies the fields as they are, without normalising them. The tm starts zeroed because the C
// library's struct may have more members than the nine set here, and strftime or mktime could read
// them.
std::tm BrokenDown(const D& t) {
    std::tm tm{};
    tm.tm_sec = t.seconds;
    tm.tm_min = t.minutes;
    tm.tm_hour = t.hours;
    tm.tm_mday = t.day;
    tm.tm_mon = t.month;
    tm.tm_year = t.yearsSince1900;
    tm.tm_wday = t.weekDay;
    tm.tm_yday = t.yearDay;
    tm.tm_isdst = t.daylightSaving;
    return tm;
}

// The reverse of BrokenDown. It leaves t.time alone, so the caller has to set the matching time
// itself.
void StoreBrokenDown(D& t, const std::tm& tm) {
    t.seconds = tm.tm_sec;
    t.minutes = tm.tm_min;
    t.hours = tm.tm_hour;
    t.day = tm.tm_mday;
    t.month = tm.tm_mon;
    t.yearsSince1900 = tm.tm_year;
    t.weekDay = tm.tm_wday;
    t.yearDay = tm.tm_yday;
    t.daylightSaving = tm.tm_isdst;
}

// The time value from the fields, which come back normalised; a date the C library cannot
// represent gives -1 and keeps its fields.
void ConvertFields(D& t, std::tm tm) {
    // mktime normalises tm in place and works out the weekday and day of the year, so 31 April
    // comes back as 1 May. tm is this function's own copy, so the caller's fields do not change.
    const std::time_t time = std::mktime(&tm);
    t.time = time;
    if (time != -1) StoreBrokenDown(t, tm);
}

// A new time value, broken down again in local time.
void SetTime(D& t, int64_t time) {
    t.time = time;
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm tm{};
    // localtime_r returns null when the year does not fit its int field; the fields then keep
    // their previous values.
    if (localtime_r(&value, &tm)) StoreBrokenDown(t, tm);
}

// The C library decides whether daylight saving applies: 12:00 on a summer date stays 12:00.
std::tm ClearedFields() {
    std::tm tm{};
    tm.tm_isdst = -1;
    return tm;
}

// All-zero fields mean day 0 of January 1900, which mktime normalises to 31 December 1899 where
// time_t reaches back that far. The resulting time is negative, and DateDiff answers 0 for such a
// value.
void DateInitZero(D* t) {
    *t = {};
    // ConvertFields stores no fields when the conversion fails, so the value has to be zeroed
    // before this call or it would keep whatever the storage held.
    ConvertFields(*t, ClearedFields());
}
// Takes the year and month as people write them and shifts them to the C library's bases.
// Init(2024, 2, 30) sets tm_year 124, tm_mon 1 and tm_mday 30, which normalises to 1 March 2024;
// out-of-range days are therefore carried over, not refused.
void DateInitDay(D* t, int32_t y, int32_t mm, int32_t d) {
    *t = {};
    std::tm tm = ClearedFields();
    tm.tm_year = y - 1900;
    tm.tm_mon = mm - 1;
    tm.tm_mday = d;
    ConvertFields(*t, tm);
}
// As DateInitDay, with the time of day carried over too: 23:59:60 becomes 00:00:00 of the next
// day.
void DateInitTime(D* t, int32_t y, int32_t mm, int32_t d, int32_t h, int32_t m, int32_t s) {
    *t = {};
    std::tm tm = ClearedFields();
    tm.tm_year = y - 1900;
    tm.tm_mon = mm - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    ConvertFields(*t, tm);
}

// The Gregorian rule, limited to years 1 to 9999: 2024 and 2000 are leap years, 1900 is not, and a
// year outside the range gives false.
bool IsLeapYear(int32_t year) {
    return year >= 1 && year <= 9999 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
int32_t DaysInMonth(int32_t year, int32_t month) {
    // Days elapsed before each month, with a leading 0 and the year's total at the end, so a
    // month's length is the difference of two neighbours. February of a leap year is 60 - 31 = 29.
    static const int32_t common[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    static const int32_t leap[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
    // Keeps both indexes below inside the tables; a month outside 1 to 12 has length 0.
    if (month < 1 || month > 12) return 0;
    const int32_t* days = IsLeapYear(year) ? leap : common;
    return days[month] - days[month - 1];
}

// In 64 bits, so that no count of months or years overflows; a year beyond the int range keeps
// the value as it was.
void AddMonthsWide(const D* tt, D* result, int64_t months) {
    // Works on a copy, so tt and result may point to the same value.
    D t = *tt;
    const int64_t m = int64_t{t.month} + months;
    // Month and year are split with rounding downwards, because C++ division rounds towards zero.
    // January (0) minus one month gives m = -1, so month 11 and years (-1 - 11) / 12 = -1:
    // December of the year before. With m = -12 the result is month 0 and still -1 year.
    const int64_t month = ((m % 12) + 12) % 12;
    const int64_t years = m >= 0 ? m / 12 : (m - 11) / 12;
    const int64_t yearsSince1900 = int64_t{t.yearsSince1900} + years;
    // The upper bound leaves room for the 1900 that is added back below and in DateYear, so
    // neither sum overflows.
    if (yearsSince1900 < INT32_MIN || yearsSince1900 > INT32_MAX - 1900) {
        *result = t;
        return;
    }
    t.yearsSince1900 = static_cast<int32_t>(yearsSince1900);
    t.month = static_cast<int32_t>(month);
    const int32_t length = DaysInMonth(t.yearsSince1900 + 1900, t.month + 1);
    // Cuts the day to the new month's length before mktime sees it. 31 January 2024 plus one month
    // gives 29 February; without this, mktime would carry the two extra days over to 2 March.
    if (t.day > length) t.day = length;
    std::tm tm = BrokenDown(t);
    const std::time_t time = std::mktime(&tm);
    if (time != -1) SetTime(t, time);
    *result = t;
}
// The result pointer follows the DateTime argument here and in the ToString natives, while in
// Init, Parse and Now it comes first. The parameter records do not show this, so each signature
// has to keep its order.
void AddMonths(const D* tt, D* result, int32_t months) {
    AddMonthsWide(tt, result, months);
}
void AddYears(const D* tt, D* result, int32_t years) {
    // Widened before multiplying, since years * 12 can exceed 32 bits.
    AddMonthsWide(tt, result, int64_t{years} * 12);
}
void AddSecondsWide(const D* tt, D* result, int64_t seconds) {
    D t = *tt;
    SetTime(t, t.time + seconds);
    *result = t;
}
// A day is a fixed 86400 seconds on the time value, not a calendar step. If daylight saving starts
// in between, 12:00 plus one day reads 13:00.
void AddDays(const D* tt, D* result, int32_t days) {
    AddSecondsWide(tt, result, int64_t{days} * 86400);
}
void AddHours(const D* tt, D* result, int32_t hours) {
    AddSecondsWide(tt, result, int64_t{hours} * 3600);
}
void AddMinutes(const D* tt, D* result, int32_t minutes) {
    AddSecondsWide(tt, result, int64_t{minutes} * 60);
}
void AddSeconds(const D* tt, D* result, int32_t seconds) {
    AddSecondsWide(tt, result, seconds);
}

// strftime into a buffer that grows until the text fits; the empty text when it never does.
void FormatTime(const D* t, const char* format, ScriptString* result) {
    const std::tm tm = BrokenDown(*t);
    std::string buffer(100, '\0');
    while (*format && buffer.size() <= 65536) {
        // strftime returns 0 both when the text does not fit and when the text is empty, for
        // example from a format that expands to nothing. The size limit ends the loop in the
        // second case: it tries 100, 400, 1600, 6400 and 25600 bytes, and the next size, 102400,
        // is over the limit.
        const size_t length = std::strftime(buffer.data(), buffer.size(), format, &tm);
        if (length) {
            result->Set(std::string_view(buffer.data(), length));
            return;
        }
        buffer.resize(buffer.size() * 4);
    }
    result->Set("");
}
void DateToString(const D* t, ScriptString* result) {
    // %c is the date and time form of the current C locale, so the text can differ between
    // locales.
    FormatTime(t, "%c", result);
}
void DateToStringFormat(const D* t, ScriptString* result, const ScriptString* format) {
    FormatTime(t, format->CStr(), result);
}

// The fields the format reads, the others 0; the time value from them even after a mismatch.
bool ParseInto(D* t, const ScriptString* date, const char* format) {
    *t = {};
    std::tm tm = ClearedFields();
    // A match only needs the format to be used up: strptime returns where it stopped, and text
    // left after that point still counts as matched.
    const bool matched = strptime(date->CStr(), format, &tm) != nullptr;
    ConvertFields(*t, tm);
    return matched;
}
// The match result is dropped here and in DateParseFormat, so a script that needs to know whether
// the text fitted has to use TryParse.
void DateParse(D* result, const ScriptString* date) {
    ParseInto(result, date, "%Y/%m/%d %H:%M:%S");
}
void DateParseFormat(D* result, const ScriptString* date, const ScriptString* format) {
    ParseInto(result, date, format->CStr());
}
// dateTime is overwritten even when the answer is false; its previous value is not kept.
bool DateTryParse(const ScriptString* date, const ScriptString* format, D* dateTime) {
    return ParseInto(dateTime, date, format->CStr());
}
// Seconds from b to a, positive when a is the later one.
double DateDiff(const D* a, const D* b) {
    // Instants before 1970 and the -1 of a failed conversion are not compared; either one makes
    // the difference 0.
    if (a->time < 0 || b->time < 0) return 0;
    return std::difftime(static_cast<std::time_t>(a->time), static_cast<std::time_t>(b->time));
}

void DateNow(D* result) {
    *result = {};
    SetTime(*result, static_cast<int64_t>(std::time(nullptr)));
}
int32_t DateSeconds(const D* t) {
    return t->seconds;
}
int32_t DateMinutes(const D* t) {
    return t->minutes;
}
int32_t DateHours(const D* t) {
    return t->hours;
}
int32_t DateDay(const D* t) {
    return t->day;
}
// Counts from 1 for Sunday to 7 for Saturday, as the C library has Sunday at 0.
int32_t DateWeekDay(const D* t) {
    return t->weekDay + 1;
}
// 1 January is day 1.
int32_t DateYearDay(const D* t) {
    return t->yearDay + 1;
}
int32_t DateMonth(const D* t) {
    return t->month + 1;
}
int32_t DateYear(const D* t) {
    return t->yearsSince1900 + 1900;
}
// The tick count truncated to 32 bits.
int32_t CurrentMilliseconds() {
    // Goes through the unsigned type so that the low 32 bits are kept. The result turns negative
    // at 2^31 ticks and starts again from 0 at 2^32, so scripts should compare differences and not
    // absolute values.
    return static_cast<int32_t>(static_cast<uint32_t>(GetTicks()));
}

// Each parameter list ends with an entry whose name is null; this one holds nothing else.
const NativeParam NoDateParams[] = {{nullptr, 0}};
const NativeParam DateDayParams[] = {
    {"y", TypeCode::Int}, {"mm", TypeCode::Int}, {"d", TypeCode::Int}, {nullptr, 0}};
const NativeParam DateTimeParams[] = {{"y", TypeCode::Int}, {"mm", TypeCode::Int}, {"d", TypeCode::Int},
                                      {"h", TypeCode::Int}, {"m", TypeCode::Int},  {"s", TypeCode::Int},
                                      {nullptr, 0}};
const NativeParam YearParam[] = {{"year", TypeCode::Int}, {nullptr, 0}};
const NativeParam YearMonthParams[] = {{"year", TypeCode::Int}, {"month", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddYearsParams[] = {{"tt", TypeCode::DateTime}, {"years", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddMonthsParams[] = {{"tt", TypeCode::DateTime}, {"months", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddDaysParams[] = {{"tt", TypeCode::DateTime}, {"days", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddHoursParams[] = {{"tt", TypeCode::DateTime}, {"hours", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddMinutesParams[] = {{"tt", TypeCode::DateTime}, {"min", TypeCode::Int}, {nullptr, 0}};
const NativeParam AddSecondsParams[] = {{"tt", TypeCode::DateTime}, {"sec", TypeCode::Int}, {nullptr, 0}};
const NativeParam DateSelf[] = {{"t", TypeCode::DateTime}, {nullptr, 0}};
const NativeParam DateFormat[] = {{"t", TypeCode::DateTime}, {"format", TypeCode::String}, {nullptr, 0}};
const NativeParam ParseParams[] = {{"date", TypeCode::String}, {nullptr, 0}};
const NativeParam ParseFormatParams[] = {
    {"date", TypeCode::String}, {"format", TypeCode::String}, {nullptr, 0}};
const NativeParam TryParseParams[] = {{"date", TypeCode::String},
                                      {"format", TypeCode::String},
                                      {"ref_dateTime", TypeCode::RefDateTime},
                                      {nullptr, 0}};
const NativeParam DiffParams[] = {{"a", TypeCode::DateTime}, {"b", TypeCode::DateTime}, {nullptr, 0}};
// One name array serves several overloads, the shorter ones using its beginning: the three-int
// Init needs y, mm and d, the six-int one all six. A new overload can share an array only if its
// names start the same way.
const char* const DayNames[] = {"y", "mm", "d", "h", "m", "s"};
const char* const YearNames[] = {"year", "month"};
const char* const AddYearsNames[] = {"tt", "years"};
const char* const AddMonthsNames[] = {"tt", "months"};
const char* const AddDaysNames[] = {"tt", "days"};
const char* const AddHoursNames[] = {"tt", "hours"};
const char* const AddMinutesNames[] = {"tt", "min"};
const char* const AddSecondsNames[] = {"tt", "sec"};
const char* const FormatNames[] = {"t", "format"};
const char* const ParseNames[] = {"date", "format", "ref_dateTime"};
const char* const DiffNames[] = {"a", "b"};

// clang-format off
const NativeMethodRecord DateTimeMethods[] = {
    {"Init", 1, NativeCode(&DateInitZero), TypeCode::DateTime, NoDateParams, 0, nullptr},
    {"Init", 1, NativeCode(&DateInitDay), TypeCode::DateTime, DateDayParams, 0, DayNames},
    {"Init", 1, NativeCode(&DateInitTime), TypeCode::DateTime, DateTimeParams, 0, DayNames},
    {"IsLeapYear", 1, NativeCode(&IsLeapYear), TypeCode::Bool, YearParam, 0, YearNames},
    {"DaysInMonth", 1, NativeCode(&DaysInMonth), TypeCode::Int, YearMonthParams, 0, YearNames},
    {"AddYears", 1, NativeCode(&AddYears), TypeCode::DateTime, AddYearsParams, 0, AddYearsNames},
    {"AddMonths", 1, NativeCode(&AddMonths), TypeCode::DateTime, AddMonthsParams, 0, AddMonthsNames},
    {"AddDays", 1, NativeCode(&AddDays), TypeCode::DateTime, AddDaysParams, 0, AddDaysNames},
    {"AddHours", 1, NativeCode(&AddHours), TypeCode::DateTime, AddHoursParams, 0, AddHoursNames},
    {"AddMinutes", 1, NativeCode(&AddMinutes), TypeCode::DateTime, AddMinutesParams, 0, AddMinutesNames},
    {"AddSeconds", 1, NativeCode(&AddSeconds), TypeCode::DateTime, AddSecondsParams, 0, AddSecondsNames},
    {"ToString", 1, NativeCode(&DateToString), TypeCode::String, DateSelf, 0, nullptr},
    {"ToString", 1, NativeCode(&DateToStringFormat), TypeCode::String, DateFormat, 0, FormatNames},
    {"Parse", 1, NativeCode(&DateParse), TypeCode::DateTime, ParseParams, 0, ParseNames},
    {"Parse", 1, NativeCode(&DateParseFormat), TypeCode::DateTime, ParseFormatParams, 0, ParseNames},
    {"TryParse", 1, NativeCode(&DateTryParse), TypeCode::Bool, TryParseParams, 0, ParseNames},
    {"Diff", 1, NativeCode(&DateDiff), TypeCode::Double, DiffParams, 0, DiffNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// Now and CurrentMilliseconds carry the flags 1, 0 and their natives take no DateTime; the entries
// with 0, 1 have natives that read one through a pointer. Flags and native signature have to
// change together.
const NativePropertyRecord DateTimeProperties[] = {
    {"Now", 1, 0, NativeAddress(&DateNow), nullptr, TypeCode::DateTime},
    {"Seconds", 0, 1, NativeAddress(&DateSeconds), nullptr, TypeCode::Int},
    {"Minutes", 0, 1, NativeAddress(&DateMinutes), nullptr, TypeCode::Int},
    {"Hours", 0, 1, NativeAddress(&DateHours), nullptr, TypeCode::Int},
    {"Day", 0, 1, NativeAddress(&DateDay), nullptr, TypeCode::Int},
    {"WeekDay", 0, 1, NativeAddress(&DateWeekDay), nullptr, TypeCode::Int},
    {"YearDay", 0, 1, NativeAddress(&DateYearDay), nullptr, TypeCode::Int},
    {"Month", 0, 1, NativeAddress(&DateMonth), nullptr, TypeCode::Int},
    {"Year", 0, 1, NativeAddress(&DateYear), nullptr, TypeCode::Int},
    {"CurrentMilliseconds", 1, 0, NativeAddress(&CurrentMilliseconds), nullptr, TypeCode::Int},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

// Both tables end with a record whose name is null, which has to stay last when members are added.
void AddDateTimeMembers(ClassDef& dateTime) {
    DeclareNativeRecords(dateTime, DateTimeMethods, DateTimeProperties, nullptr);
}
