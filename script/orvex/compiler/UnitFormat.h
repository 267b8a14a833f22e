// The byte format of precompiled units shared by their writer and reader: the header marker,
// the versions, the null marker of an absent node and the one-byte list counts.
#pragma once

#include <cstdint>

constexpr uint8_t UnitHeaderMarker = 0xFF;
constexpr int32_t CurrentUnitVersion = 6;
constexpr uint8_t NullNodeMarker = 100;
constexpr uint32_t MaxUnitListCount = 255;
