// Cutting a text into lines the way labels and tooltip bubbles show it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class GuiFont;

struct TextLine {
    int32_t offset = 0;
    int32_t length = 0;
    float width = 0;
    int32_t flag = 0;
};

constexpr size_t kMaxTextLines = 101;

// Lines end at line feeds and, with word wrap, where the width passes the available width:
// at the last blank or tab of the line whose words fit, else after the character that
// overflowed. A line keeps its closing blanks and line feed.
std::vector<TextLine> BreakLines(std::string_view text, GuiFont* font, int32_t availableWidth, bool wordWrap);

// The part of the line that shows: without its closing blanks and line feed.
std::string_view ShownLine(std::string_view text, const TextLine& line);
