// Calendar time and its local broken-down form.
#pragma once

#include <cstdint>
#include <ctime>

int64_t GetCurrentTimeSeconds();
// The C library's shared record: the next such call from any thread overwrites it.
std::tm* GetLocalTimeNow();
// Null when the time cannot be converted.
std::tm* ToLocalTime(const int64_t* time, std::tm* out);
// The year of the local calendar now (four digits); safe on any thread.
int32_t GetCurrentLocalYear();
