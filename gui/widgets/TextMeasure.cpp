#include "gui/widgets/TextMeasure.h"

#include <algorithm>

#include "gui/core/GuiFont.h"
#include "gui/widgets/TextPositions.h"

size_t GetOffsetAtX(GuiFont& font, std::string_view row, int32_t x) {
    if (x <= 0) return 0;
    for (size_t i = 0; i < row.size();) {
        if (row[i] == '\n') return i;
        const size_t next =
            std::min(row.size(), i + size_t(Utf8SequenceLength(static_cast<uint8_t>(row[i]))));
        if (font.GetTextWidth(row.substr(0, next)) > x) return i;
        i = next;
    }
    return row.size();
}

int32_t GetCharacterX(GuiFont& font, std::string_view row, size_t offset) {
    return font.GetTextWidth(row.substr(0, std::min(offset, row.size())));
}

std::string FitTextToWidth(GuiFont& font, std::string_view text, int32_t width) {
    if (font.GetTextWidth(text) <= width) return std::string(text);
    size_t end = GetOffsetAtX(font, text, width - font.GetTextWidth(kEllipsis));
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(0, end)) + std::string(kEllipsis);
}

size_t FittedTextKept(std::string_view fitted, std::string_view text) {
    return fitted == text ? text.size() : fitted.size() - kEllipsis.size();
}
