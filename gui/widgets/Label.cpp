/*
 * Keeps a text broken into lines and draws each line fitted to the label's inner width. SetText
 * and Layout both go through Reflow, which rebuilds the lines; Fit takes the height from their
 * number, and Draw pairs each one by index with a FittedLine that holds its glyphs. The lines are
 * byte ranges into the text, not copies, so they belong to the text they were broken from.
 */
#include "gui/widgets/Label.h"

#include <algorithm>

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/TextColors.h"
#include "gui/widgets/Utf8Text.h"

namespace {
// A line draws at most this many bytes.
constexpr size_t kMaxLineBytes = 500;
} // namespace

Label::Label(const std::string& label) : Component("label"), text(label) {
    minSize = {10, float(LineHeight())};
    preferredSize = {float(font ? font->GetTextWidth(text) : 0), kUnsetSize};
    Reflow();
}

Label::Label(const std::string& label, const std::string& tooltip, const std::string& skinClass)
    : Label(label) {
    SetName(skinClass);
    SetTooltip(tooltip);
}

int32_t Label::LineHeight() const {
    return font ? font->lineHeight : 0;
}

void Label::SetText(const std::string& newText) {
    text = newText;
    Reflow();
    if (!explicitPreferredSize)
        preferredSize = {float(font ? font->GetTextWidth(text) : 0), float(LineHeight())};
}

void Label::SetFixedWidth(int32_t width) {
    // -1 stays unscaled because Fit reads it as "measure the text"; a width of 100 at scale 1.5 is
    // stored as 150.
    fixedWidth = width == -1 ? -1 : int32_t(float(width) * GetUiScale());
}

void Label::Reflow() {
    ApplySkin();
    // Only ASCII letters are raised, so byte offsets and UTF-8 sequences stay intact. The stored
    // text itself changes, and GetText returns the capitals.
    if (currentFace.upperCase)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (rect.width == 0) return;
    shownLines.clear();
    lines = BreakLines(text, font, int32_t(rect.width - paddingLeft - paddingRight), wordWrap);
}

void Label::Fit() {
    if (explicitPreferredSize) return;
    const int32_t step = LineHeight() + lineSpacing;
    // An empty text has no lines but still takes the height of one.
    preferredSize.second =
        float(std::max<size_t>(1, lines.size()) * size_t(step)) + paddingTop + paddingBottom;
    // A fixed width is the room for the text alone; the paddings are added to it below.
    const float width = fixedWidth != -1 ? float(fixedWidth) : float(font ? font->GetTextWidth(text) : 0);
    preferredSize.first = width + paddingLeft + paddingRight;
}

void Label::Draw() {
    UpdateTooltip();
    enableCondition.Apply(*this);
    ResolveTextBackground(this, font);
    const GuiDrawOrigin origin = DrawOrigin();
    const TRectF box{origin.x, origin.y, rect.width, rect.height};
    DrawSkin(box, IsEnabled(), !clickCallbacks.empty() && IsHovered(), false, false);
    DrawGlyphFace(box, 0);
    if (!font) return;
    // The font's colour is put back after drawing, so other users of the same font don't inherit
    // it.
    const uint32_t previous = font->textColor;
    font->textColor = GetTextColor();
    const int32_t step = LineHeight() + lineSpacing;
    shownLines.resize(lines.size());
    const float room = rect.width - paddingLeft - paddingRight;
    bool shortened = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!shownLines[i]) shownLines[i] = std::make_unique<FittedLine>();
        FittedLine& shown = *shownLines[i];
        const std::string_view line = ShownLine(text, lines[i]);
        shown.Fit(font, line.substr(0, Utf8PrefixLength(line, kMaxLineBytes)), room);
        shortened = shortened || shown.IsShortened();
        font->DrawText(origin.x + paddingLeft, origin.y + paddingTop + float(int32_t(i) * step), shown.GetShown(),
                       1.0f, &shown.cache);
    }
    // One shortened line is enough to offer the whole text; otherwise the empty string clears an
    // earlier one.
    SetWholeText(shortened ? text : std::string());
    font->textColor = previous;
}

bool Label::HandleEvent(Event* event) {
    TrackEvent(event);
    if (event->type == kEventLeftUp) RunClickCallbacks(clickCallbacks);
    return event->type != kEventWheelUp && event->type != kEventWheelDown;
}
