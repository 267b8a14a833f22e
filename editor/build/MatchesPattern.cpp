// Setting values against PCRE2 patterns; PCRE2 checks the text's UTF-8 itself.
#include "editor/build/MatchesPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

bool MatchesPattern(const std::string& pattern, const std::string& text) {
    if (text.empty()) return false;
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &error, &offset,
                      nullptr),
        &pcre2_code_free);
    if (!code) return false;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
    if (!match) return false;
    // Without PCRE2_NO_UTF_CHECK: invalid UTF-8 is an error (a negative result), not a match.
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(),
                       nullptr) >= 0;
}
