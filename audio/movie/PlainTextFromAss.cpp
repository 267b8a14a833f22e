/*
 * Turns ASS events into plain text, one line of input at a time: the leading comma fields are
 * skipped, the rest is copied without override blocks and escapes, and the results are joined by
 * line breaks.
 */
#include "audio/movie/PlainTextFromAss.h"

#include <cstring>

namespace {

// The position after the count-th comma from the start; npos when there are fewer.
size_t AfterCommas(const std::string& text, size_t start, int count) {
    // In "a,b,c" from 0, two commas lead to 4, the index of c.
    size_t at = start;
    for (int i = 0; i < count; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos) return at;
        ++at;
    }
    return at;
}

} // namespace

std::string PlainTextFromAss(const std::string& ass) {
    std::string result;
    size_t at = 0;
    for (;;) {
        // "Dialogue:" lines have nine fields before the text, the decoder's event form eight.
        const size_t dialogue = ass.find("Dialogue:", at);
        size_t start;
        if (dialogue != std::string::npos)
            start = AfterCommas(ass, dialogue, 9);
        else if (ass.find(',', at) != std::string::npos)
            start = AfterCommas(ass, at, 8);
        else
            return result;
        // One record with too few commas empties the whole result.
        if (start == std::string::npos) return std::string();
        std::string line;
        int depth = 0;
        size_t i = start;
        // Commas inside the text survive, as only the leading ones are counted.
        for (; i < ass.size() && ass[i] != '\n'; ++i) {
            const char c = ass[i];
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            } else if (depth <= 0) {
                if (c != '\\') {
                    line += c;
                } else if (i + 1 < ass.size()) {
                    // An unknown escape loses both its characters.
                    const char next = ass[++i];
                    if (next == 'N' || next == 'n') line += '\n';
                    if (next == 'h') line += ' ';
                }
            }
        }
        // Also removes the carriage return of a CRLF ending.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!result.empty()) result += '\n';
        result += line;
        if (i >= ass.size()) return result;
        at = i + 1;
    }
}
