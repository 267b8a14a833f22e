// MatchesPattern: the check the exporters apply to setting values.
#pragma once

#include <string>

// True when the PCRE pattern, compiled in UTF-8 mode, finds a match in the text. An empty text,
// a text that is not valid UTF-8 and a pattern that does not compile match nothing.
bool MatchesPattern(const std::string& pattern, const std::string& text);
