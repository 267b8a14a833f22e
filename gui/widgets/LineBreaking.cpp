#include "gui/widgets/LineBreaking.h"

#include "gui/core/GuiFont.h"
#include "gui/widgets/Utf8Text.h"

namespace {

bool LineBreakingIsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line as it shows: without its closing blanks and line feed.
std::string_view ShownPart(std::string_view line) {
    while (!line.empty() && (LineBreakingIsBlank(line.back()) || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string_view ShownLine(std::string_view text, const TextLine& line) {
    return ShownPart(text.substr(size_t(line.offset), size_t(line.length)));
}

std::vector<TextLine> BreakLines(std::string_view text, GuiFont* font, int32_t availableWidth,
                                 bool wordWrap) {
    std::vector<TextLine> lines;
    std::vector<size_t> blanks;
    size_t pos = 0;
    while (pos < text.size() && lines.size() < kMaxTextLines) {
        const size_t start = pos;
        size_t end = text.size();
        blanks.clear();
        int32_t running = 0;
        for (size_t i = start; i < text.size();) {
            const char c = text[i];
            if (c == '\n') {
                end = i + 1;
                break;
            }
            const size_t length = Utf8SequenceLength(text, i);
            if (wordWrap) {
                if (LineBreakingIsBlank(c) && i > start) blanks.push_back(i);
                if (font) running += font->GetTextWidth(text.substr(i, length));
                if (running > availableWidth) {
                    end = blanks.empty() ? i + length : blanks.back() + 1;
                    break;
                }
            }
            i += length;
        }
        // Glyph widths need not add up to the width of the line they make (a font may round
        // its blanks over the whole line), so the line is measured as it shows and gives back
        // words while it is too wide.
        if (wordWrap && font)
            while (!blanks.empty()) {
                const std::string_view shown = ShownPart(text.substr(start, end - start));
                while (!blanks.empty() && blanks.back() >= start + shown.size())
                    blanks.pop_back();
                if (blanks.empty() || font->GetTextWidth(shown) <= availableWidth) break;
                end = blanks.back() + 1;
            }
        lines.push_back({int32_t(start), int32_t(end - start)});
        pos = end;
    }
    if (pos == text.size() && !text.empty() && text.back() == '\n')
        lines.push_back({int32_t(text.size() - 1), 0});
    return lines;
}
