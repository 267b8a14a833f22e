// TextStatistics: the game overview's count of the texts in one language: letters, words and
// sentences of each text, summed per speaker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TQuelvarine;

struct TextFigures {
    int64_t letters = 0;
    int64_t words = 0;
    int64_t sentences = 0;
};

// Counted over UTF-16 code units of the UTF-8 text, markup included: a space after a
// non-space ends a word, '!' or '.' after another character ends a sentence, ',' counts
// nothing, everything else is a letter; a first character that is none of " !,." is a letter.
// A text with letters adds one word and one sentence.
TextFigures CountTextFigures(std::string_view utf8);

// One line "%s: %d texts, %d letters, %d words, %d sentences" per speaker, each followed by a
// line feed, in the order: texts of actions by other commands (empty name), "Other",
// "Object Texts", "Narration", then the characters by object id. Texts without an entry in
// the language and texts of disabled action parts are left out.
std::string BuildTextStatistics(TQuelvarine& project, int32_t languageId);
