// The text of subtitle events and the language names that choose a movie's streams.
#include <gtest/gtest.h>

#include "audio/movie/MovieLanguages.h"
#include "audio/movie/PlainTextFromAss.h"

TEST(PlainTextFromAssTest, TakesTheTextFieldWithoutOverridesAndWithItsBreaks) {
    struct Case {
        const char* ass;
        const char* plain;
    } const cases[] = {
        {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}Hello\\Nworld", "Hello\nworld"},
        // The decoder's event form: eight fields before the text.
        {"0,0,Default,,0,0,0,,Hello\\hthere", "Hello there"},
        {"0,0,Default,,0,0,0,,line\\nbreak", "line\nbreak"},
        {"0,0,Default,,0,0,0,,{\\pos(10,20)\\c&H00FF00&}green{\\b1} bold", "green bold"},
        {"0,0,Default,,0,0,0,,an \\unknown escape", "an nknown escape"},
        {"0,0,Default,,0,0,0,,commas, in the text, stay", "commas, in the text, stay"},
        {"0,0,Default,,0,0,0,,trailing\\N\r", "trailing"},
        // Two events, one per line.
        {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,one\nDialogue: "
         "0,0:00:01.00,0:00:02.00,Default,,0,0,0,,two",
         "one\ntwo"},
        {"no commas at all", ""},
        {"0,0,too,few,commas", ""},
        {"Dialogue: 0,0:00:01.00,Default,,text", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainTextFromAss(c.ass), c.plain) << c.ass;
}

TEST(MovieLanguagesTest, NamesAndCodesNameTheSameLanguage) {
    struct Case {
        const char* text;
        const char* name;
    } const cases[] = {
        {"eng", "English"},
        {"en", "English"},
        {"English", "English"},
        {"ger", "German"},
        {"deu", "German"},
        {"de", "German"},
        {"fre", "French"},
        {"fra", "French"},
        {"zho", "Chinese"},
        // "spa" is in two rows; the later one, Spanish, wins, so Castilian names only itself.
        {"spa", "Spanish"},
        {"es", "Spanish"},
        {"Castilian", "Castilian"},
        {"Klingon", "Klingon"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageDisplayName(c.text), c.name) << c.text;
    EXPECT_GT(kMovieLanguageCount, 480);
}
