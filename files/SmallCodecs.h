// Small readers of binary and settings texts: a big-endian word, a screen resolution
// ("1920x1080") and a hexadecimal RGB colour ("FF8000").
#pragma once

#include <cstdint>

#include "platform/TColor.h"
#include "platform/wxString.h"

uint32_t ReadBigEndianU32(const uint8_t* bytes);
bool ParseResolution(const wxString& text, int32_t& width, int32_t& height);
// Alpha becomes 0; on failure the colour is left as it was.
bool ParseHexColour(const wxString& text, TColor& colour);
