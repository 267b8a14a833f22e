// The fixed table of languages and regional variants: locale code, English name and the
// Windows language identifier of each row, and the user's interface language found in it.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

struct LanguageRow {
    int32_t id;
    const char* code;
    const char* name;
    uint32_t primaryLanguageId;
    uint32_t subLanguageId;
};

// Every lookup takes the first matching row in table order.
wxString GetLanguageCode(int32_t id);
wxString GetLanguageName(int32_t id);

// Id of the row carrying this Windows language identifier (primary in the low 10 bits,
// sub-language in the high 6); 0 when none does.
int32_t GetLanguageIdForWindowsLanguage(uint32_t languageIdentifier);

// Id of the row for a POSIX locale name such as "de_DE.UTF-8" or "sr_RS@latin": the exact
// code first, then the code without its variant, then the first row of the language;
// 0 for "C", "POSIX", the empty name and languages the table lacks.
int32_t GetLanguageIdForLocale(const wxString& locale);

// The user's interface language from LC_ALL, LC_MESSAGES or LANG (the first one set).
int32_t GetUserLanguageId();
