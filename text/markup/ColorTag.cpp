// ColorTag: the markup colour, stored with red in the low byte.
#include "text/markup/ColorTag.h"

#include <cstdlib>
#include <string>

// The digit pairs are swapped before parsing so that red lands in the low byte: "#f80" widens to
// ff8800, is reordered to 0088ff and gives color 0x0088ff. No words, another length or a missing #
// leaves 0, which is black.
void ColorTag::ParseAttributes(const std::vector<wxString>& words) {
    color = 0;
    if (words.empty()) return;
    const std::string name = WxStringToUtf8(words[0]);
    if ((name.size() != 7 && name.size() != 4) || name[0] != '#') return;
    std::string digits = name.substr(1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    const std::string swapped = digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2);
    color = uint32_t(std::strtoul(swapped.c_str(), nullptr, 16));
}

void ColorTag::ApplyStyle(TagRange& range) {
    range.tag = this;
    range.color = int32_t(color);
}

void ColorTag::ApplyGlyphEffects(const GlyphEffectContext& context) {
    const TagGlyphRange range = GetTagGlyphRange(context.first, context.visible);
    if (range.empty) return;
    int32_t previous = -1;
    for (int32_t g = range.start; g < range.start + range.count && g < int32_t(context.recordOfGlyph.size());
         ++g) {
        const int32_t record = context.recordOfGlyph[size_t(g)];
        // Neighbouring glyphs can share a record, and the colour is the same for the whole tag, so
        // one write per run is enough. Map entries outside the records are passed over.
        if (record == previous || record < 0 || record >= int32_t(context.records.size())) continue;
        previous = record;
        GlyphEffect& effect = context.records[size_t(record)];
        effect.red = float(color & 0xff) / 255.0f;
        effect.green = float((color >> 8) & 0xff) / 255.0f;
        effect.blue = float((color >> 16) & 0xff) / 255.0f;
    }
}
