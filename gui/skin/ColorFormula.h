// The colour formula of skin sheets: a tiny expression over a colour's value (brightness)
// that recolours a whole sheet at load time, for example "v<128 ?v+40 :v-40".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct ColorFormulaToken {
    // One of ( ) + - : < > ? s v |, or 0 for an integer literal.
    char op = 0;
    float literal = 0;
};

std::vector<ColorFormulaToken> TokenizeColorFormula(std::string_view text);
// The colour (0xAABBGGRR) with its value replaced by the formula's result; hue, saturation
// and alpha kept. A result outside 0..255 wraps.
uint32_t ApplyColorFormula(uint32_t color, const std::vector<ColorFormulaToken>& tokens);
