// SeparatorPieces: the one split rule of string.Split and wstring.Split, over bytes or UTF-16
// units.
#pragma once

#include <cstdint>
#include <string_view>

// Calls piece(index, text) for each piece between occurrences of the separator and returns the
// count. The search goes on one unit after an occurrence's start, so the separator's later
// units begin the next piece; an empty separator gives one empty piece per unit; a separator at
// the end adds no empty piece.
template <class Char, class Piece>
int64_t EachSeparatedPiece(std::basic_string_view<Char> text, std::basic_string_view<Char> separator,
                           Piece piece) {
    int64_t count = 0;
    for (size_t from = 0; from < text.size(); ++count) {
        const size_t at = text.find(separator, from);
        if (at == std::basic_string_view<Char>::npos) {
            piece(count, text.substr(from));
            from = text.size();
        } else {
            piece(count, text.substr(from, at - from));
            from = at + 1;
        }
    }
    return count;
}
