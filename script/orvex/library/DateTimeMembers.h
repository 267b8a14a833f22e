// Members of DateTime, the local calendar time: the broken-down time in the C library's order
// (nine 32-bit fields) and the same instant as 64-bit seconds since 1970. Constructors, parsing
// and TryParse, the leap-year and month-length helpers, the Add* arithmetic, strftime text forms,
// the difference in seconds, Now, the component properties and the millisecond clock.
#pragma once

#include <cstdint>

class ClassDef;

struct DateTimeValue {
    int32_t seconds, minutes, hours, day, month, yearsSince1900, weekDay, yearDay, daylightSaving;
    int32_t unused;
    int64_t time;
};
static_assert(sizeof(DateTimeValue) == 48);

void AddDateTimeMembers(ClassDef& dateTime);
