#include "gui/widgets/LineBreaking.h"

#include "gui/core/GuiFont.h"
#include "gui/widgets/Utf8Text.h"

std::vector<TextLine> BreakLines(std::string_view text, GuiFont* font, int32_t availableWidth,
                                 bool wordWrap) {
    std::vector<TextLine> lines;
    size_t pos = 0;
    while (pos < text.size() && lines.size() < kMaxTextLines) {
        const size_t start = pos;
        size_t end = text.size();
        size_t lastBlank = std::string_view::npos;
        int32_t running = 0;
        for (size_t i = start; i < text.size();) {
            const char c = text[i];
            if (c == '\n') {
                end = i + 1;
                break;
            }
            const size_t length = Utf8SequenceLength(text, i);
            if (wordWrap) {
                if ((c == ' ' || c == '\t') && i > start) lastBlank = i;
                if (font) running += font->GetTextWidth(text.substr(i, length));
                if (running > availableWidth) {
                    end = lastBlank != std::string_view::npos ? lastBlank + 1 : i + length;
                    break;
                }
            }
            i += length;
        }
        lines.push_back({int32_t(start), int32_t(end - start)});
        pos = end;
    }
    if (pos == text.size() && !text.empty() && text.back() == '\n')
        lines.push_back({int32_t(text.size() - 1), 0});
    return lines;
}
