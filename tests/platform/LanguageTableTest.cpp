// The language table: lookups by id, by Windows language identifier and by POSIX locale.
#include "platform/LanguageTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(LanguageTableTest, CodeAndNameById) {
    struct Case {
        int32_t id;
        const char16_t* code;
        const char16_t* name;
    };
    // An id without a row answers an empty code and an empty name, as 0, 1, 234 and -1 do. Id 122
    // shows that an empty code alone does not mean the id is unknown.
    const Case cases[] = {
        {2, u"ab", u"Abkhazian"},
        {4, u"af_ZA", u"Afrikaans"},
        {60, u"en_US", u"English (U.S.)"},
        {122, u"", u"Konkani"},                 // the row exists but has no code
        {166, u"sr_RS", u"Serbian (Cyrillic)"}, // not the sr_YU row that repeats the id
        {167, u"sr_RS@latin", u"Serbian (Latin)"},
        {168, u"sh", u"Serbo-Croatian"},
        {170, u"tn", u"Setswana"},
        {197, u"es_US", u"Spanish (U.S.)"},
        {233, u"zu", u"Zulu"},
        {0, u"", u""},
        {1, u"", u""},
        {234, u"", u""},
        {-1, u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLanguageCode(c.id), c.code) << c.id;
        EXPECT_EQ(GetLanguageName(c.id), c.name) << c.id;
    }
}

TEST(LanguageTableTest, FirstRowOfAWindowsIdentifierWins) {
    // Packs the primary language into the low bits and the sublanguage from bit 10 up; the shift
    // binds before the or, so (9, 1) gives 9 | 1024 = 1033.
    auto identifier = [](uint32_t primary, uint32_t sub) { return primary | sub << 10; };
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(identifier(9, 1)), 60);
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(identifier(9, 2)), 58); // English, not English (U.K.)
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(identifier(7, 1)), 89);
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(identifier(26, 3)), 166);
    // A known primary language with an unknown sublanguage gives 0, with no fallback to the
    // primary language.
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(identifier(9, 40)), 0);
    EXPECT_EQ(GetLanguageIdForWindowsLanguage(0), 0); // rows without an identifier never match
}

TEST(LanguageTableTest, LocaleNames) {
    struct Case {
        const char16_t* locale;
        int32_t id;
    };
    // The codeset after the dot does not affect the result, but the modifier after @ does. An
    // unknown country falls back to the language: fr_XX gives 80, the id fr_FR gets below.
    const Case cases[] = {
        {u"en_US.UTF-8", 60},
        {u"en_GB", 58},
        {u"de_DE.UTF-8", 89},
        {u"de", 89},
        {u"de_CH", 94},
        {u"sr_RS@latin", 167},
        {u"ca_ES@valencia", 224},
        {u"ca_ES.UTF-8@valencia", 224},
        {u"pt_BR.utf8", 153},
        {u"fr_XX", 80},
        {u"C", 0},
        {u"POSIX", 0},
        {u"C.UTF-8", 0},
        {u"", 0},
        {u"xx_YY", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLanguageIdForLocale(c.locale), c.id) << WxStringToUtf8(c.locale);
}

TEST(LanguageTableTest, UserLanguageFollowsLocaleVariablesInOrder) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Copies, because setenv may invalidate what getenv returned; an empty optional marks a
    // variable that was unset, as distinct from one set to "".
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    setenv("LANG", "de_DE.UTF-8", 1);
    // An empty variable counts as unset, so LANG decides here.
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(GetUserLanguageId(), 89);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(GetUserLanguageId(), 80);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(GetUserLanguageId(), 60);
    // C ends the search with 0, although LC_MESSAGES and LANG still name languages.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(GetUserLanguageId(), 0);

    // The environment is shared by the whole process, so later tests would see these values. The
    // checks above are EXPECTs, which do not return early, so a failed one still reaches this
    // loop.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
