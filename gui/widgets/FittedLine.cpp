#include "gui/widgets/FittedLine.h"

#include <cmath>

#include "gui/core/GuiFont.h"
#include "gui/widgets/TextMeasure.h"
#include "gui/widgets/TooltipHolder.h"

const std::string& FittedLine::Fit(GuiFont* font, std::string_view line, float width, TooltipHolder* holder) {
    // A fraction of a pixel short is no reason to cut: sizers truncate preferred widths.
    const auto newRoom = int32_t(std::ceil(width));
    const uint32_t revision = font ? font->revision : 0;
    const bool sameFont = font == measuredWith && revision == measuredRevision;
    if (newRoom == room && sameFont && line == text) return shown;
    room = newRoom;
    measuredWith = font;
    measuredRevision = revision;
    text = line;
    std::string fitted = font ? FitTextToWidth(*font, line, room) : std::string(line);
    // Glyphs laid out in another font are of no use either.
    if (fitted != shown || !sameFont) cache.glyphCount = 0;
    shown = std::move(fitted);
    shortened = shown != line;
    if (holder) holder->SetWholeText(shortened ? std::string(line) : std::string());
    return shown;
}
