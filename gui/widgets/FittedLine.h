// FittedLine: one line of a widget's text as the widget's room shows it: whole when it fits,
// else shortened with an ellipsis (the widget then shows the whole text in its tooltip). It is
// measured again only when the text, the font (another one, or the same loaded again) or the
// room changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/core/TextCache.h"

class GuiFont;
class TooltipHolder;

class FittedLine {
public:
    // The line as it fits the room: the widget's width less its paddings, in pixels. A holder
    // given is told the whole line while it is shortened.
    const std::string& Fit(GuiFont* font, std::string_view text, float room, TooltipHolder* holder = nullptr);
    const std::string& GetShown() const { return shown; }
    bool IsShortened() const { return shortened; }
    // The glyphs of the shown line; laid out again whenever the shown line changes.
    TextCache cache;

private:
    std::string text;
    std::string shown;
    const GuiFont* measuredWith = nullptr;
    uint32_t measuredRevision = 0;
    int32_t room = -1;
    bool shortened = false;
};
