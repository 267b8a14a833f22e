// UnicodeCase: the simple case mapping of the letters the engine's texts use (ASCII, Latin-1,
// Latin Extended-A, Greek, Cyrillic), one code point to one; other code points map to
// themselves. The Lua "utf8" library and the editor's case-free searches share it.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

uint32_t UnicodeToUpper(uint32_t c);
uint32_t UnicodeToLower(uint32_t c);
// Every code point of the text lowered; surrogate pairs pass through unchanged.
wxString LowerCaseText(const wxString& text);
