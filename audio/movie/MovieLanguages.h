// The language table of movie streams and the choice of a stream by its language tag: a wanted
// language may be given as an English name, a three-letter or a two-letter code.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVFormatContext;

struct MovieLanguage {
    const char* name;          // English
    const char* bibliographic; // three letters
    const char* twoLetter;     // empty when the language has none
    const char* terminology;   // empty when it equals the bibliographic code
};

extern const MovieLanguage kMovieLanguages[];
extern const int32_t kMovieLanguageCount;

// The English name of the row whose code is the text, the last such row winning; the text
// itself when no code matches.
std::string LanguageDisplayName(const std::string& text);
// Whether the stream has the type and a "language" tag naming the wanted language.
bool StreamMatchesLanguage(const AVFormatContext* input, int32_t index, AVMediaType type,
                           const std::string& wanted);
