/*
 * Turns language codes into English names by a linear search of the table, and compares a stream's
 * tag with a wanted language through those names.
 */
#include "audio/movie/MovieLanguages.h"

extern "C" {
#include <libavformat/avformat.h>
}

std::string LanguageDisplayName(const std::string& text) {
    const char* name = nullptr;
    for (int32_t i = 0; i < kMovieLanguageCount; ++i) {
        const MovieLanguage& row = kMovieLanguages[i];
        // The tests for empty codes keep an empty text from matching rows that lack one.
        if (text == row.bibliographic || (*row.twoLetter && text == row.twoLetter) ||
            (*row.terminology && text == row.terminology))
            name = row.name;
    }
    return name ? std::string(name) : text;
}

bool StreamMatchesLanguage(const AVFormatContext* input, int32_t index, AVMediaType type,
                           const std::string& wanted) {
    if (!input || index < 0 || unsigned(index) >= input->nb_streams) return false;
    const AVStream* stream = input->streams[index];
    if (!stream->codecpar || stream->codecpar->codec_type != type) return false;
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "language", nullptr, 0);
    // Both sides are translated first, so different codes of one row match each other, and a name
    // given in full passes through unchanged.
    return tag && LanguageDisplayName(tag->value) == LanguageDisplayName(wanted);
}
