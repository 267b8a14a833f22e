// What the editable widgets measure in a row of UTF-8 text with a toolkit font: widths in
// whole pixels, positions as byte offsets into the row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GuiFont;

// What a text cut to its room ends with.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The offset of the first character whose right edge lies beyond x (a line feed ending the
// row counts as such a character); the row's end when x lies beyond it, 0 for x <= 0.
size_t GetOffsetAtX(GuiFont& font, std::string_view row, int32_t x);
// The width of the row's bytes before the offset.
int32_t GetCharacterX(GuiFont& font, std::string_view row, size_t offset);
// The text when it fits the width; else its longest start that fits with an ellipsis after
// it (blanks before the ellipsis dropped), or the ellipsis alone.
std::string FitTextToWidth(GuiFont& font, std::string_view text, int32_t width);
// The bytes of the text that its fitted form shows before the ellipsis: byte ranges into the
// text (colours, search matches) end there.
size_t FittedTextKept(std::string_view fitted, std::string_view text);
