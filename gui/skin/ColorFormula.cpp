/*
 * Turns a formula's text into tokens and runs them on a colour's value, left to right and without
 * precedence. One token list can serve many colours, since ApplyColorFormula only reads it. Each
 * application converts RGB to hue, saturation and value, changes the value alone and converts
 * back.
 */
#include "gui/skin/ColorFormula.h"

#include <cmath>
#include <string_view>

#include "gui/skin/ColorConversions.h"

std::vector<ColorFormulaToken> TokenizeColorFormula(std::string_view text) {
    // Characters other than these and the digits are dropped, so a space merely separates numbers.
    // Literals have no sign or fraction: "-40" becomes an operator and a literal.
    constexpr std::string_view kOperators = "()+-:<>?sv|";
    std::vector<ColorFormulaToken> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            double literal = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                literal = literal * 10 + (text[i++] - '0');
            tokens.push_back({0, float(literal)});
            continue;
        }
        if (kOperators.find(c) != std::string_view::npos) tokens.push_back({c, 0});
        ++i;
    }
    return tokens;
}

namespace {

// Truncates a channel and keeps its low 8 bits; values beyond 64 bits and NaN give 0.
uint32_t WrapChannel(float channel) {
    // The negated test also catches NaN, for which the comparison is false. Below the limit, 300
    // wraps to 44 and -10 to 246.
    if (!(std::fabs(channel) < 9.2e18f)) return 0;
    return uint32_t(static_cast<int64_t>(channel)) & 0xFF;
}

} // namespace

uint32_t ApplyColorFormula(uint32_t color, const std::vector<ColorFormulaToken>& tokens) {
    float hue = 0, saturation = 0, value = 0;
    RgbToHsv(float(color & 0xFF), float((color >> 8) & 0xFF), float((color >> 16) & 0xFF), hue, saturation,
             value);
    float v = value;
    // g holds the latest result and v the running value; only + and - write v, so a formula
    // without them leaves the value as it was. With "v<128 ?v+40 :v-40", value 100 sets g to 1, +
    // makes 140 and : ends the run; value 200 sets g to 0, ? jumps past the : and - makes 160.
    float g = 0;
    auto nextIs = [&](size_t i, char op) { return i + 1 < tokens.size() && tokens[i + 1].op == op; };
    auto skipPast = [&](size_t i, char op) {
        while (i < tokens.size() && tokens[i].op != op)
            ++i;
        return i; // the loop's ++ steps past the operator
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const ColorFormulaToken& token = tokens[i];
        switch (token.op) {
        case 0:
            g = token.literal;
            break;
        case 'v':
            g = v;
            break;
        case 's':
            g = saturation;
            break;
        case '+':
        case '-': {
            float operand = 0;
            if (nextIs(i, 0))
                operand = tokens[++i].literal;
            else if (nextIs(i, 'v'))
                operand = v, ++i;
            g = token.op == '+' ? g + operand : g - operand;
            v = g;
            break;
        }
        case '<':
        case '>': {
            // Only a literal is taken as the right-hand side; another token leaves the operand at
            // 0 and then runs by itself.
            const float operand = nextIs(i, 0) ? tokens[++i].literal : 0;
            g = (token.op == '<' ? g < operand : g > operand) ? 1 : 0;
            break;
        }
        case '?':
            if (g == 0) i = skipPast(i + 1, ':');
            break;
        case ':':
            i = tokens.size();
            break;
        // Works with | as a guard: in "v<50|v>200(v+10", value 30 makes | jump past the (, while
        // value 100 fails both tests and stops here unchanged.
        case '(':
            if (g == 0) i = tokens.size();
            break;
        case '|':
            if (g == 1) i = skipPast(i + 1, '(');
            break;
        default:
            break;
        }
    }
    float r = 0, gr = 0, b = 0;
    HsvToRgb(r, gr, b, hue, saturation, v);
    return WrapChannel(r) | WrapChannel(gr) << 8 | WrapChannel(b) << 16 | (color & 0xFF000000);
}
