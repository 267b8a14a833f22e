// CanvasSettings: the editor settings the canvas and its tools read, with their defaults
// when the settings store is missing or lacks the key.
#pragma once

#include <cstdint>

bool ReadCanvasBool(const char16_t* key, bool fallback);
int32_t ReadCanvasInt(const char16_t* key, int32_t fallback);
// A colour setting written as hexadecimal "RRGGBB", returned as 0x00BBGGRR.
uint32_t ReadCanvasColor(const char16_t* key, uint32_t fallback);
// The opacity of a hover frame shown since the given tick: it fades in over
// "General/ShowSelectionDelay" milliseconds.
float HoverAlpha(uint64_t since);
