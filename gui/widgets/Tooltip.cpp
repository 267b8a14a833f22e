#include "gui/widgets/Tooltip.h"

#include <algorithm>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"

Tooltip::Tooltip() : Component("tooltip") {}

void Tooltip::SetText(const std::string& newText) {
    text = newText;
    Reflow();
}

void Tooltip::Reflow() {
    lines = BreakLines(text, font, int32_t(500 - paddingLeft - paddingRight), true);
    caches.clear();
}

void Tooltip::UpdateSize() {
    ApplySkin();
    if (!parent) return;
    const int32_t lineHeight = font ? font->lineHeight : 0;
    height = int32_t(float(std::max<size_t>(1, lines.size()) * size_t(lineHeight + lineSpacing)) +
                     paddingTop + paddingBottom);
    int32_t textWidth = 0;
    if (font) {
        if (lines.size() < 2) {
            textWidth = font->GetTextWidth(text);
        } else {
            for (const TextLine& line : lines)
                textWidth = std::max(textWidth, font->GetTextWidth(std::string_view(text).substr(
                                                    size_t(line.offset), size_t(line.length))));
        }
    }
    width = int32_t(paddingLeft + paddingRight + float(textWidth));
    rect.width = float(width);
    rect.height = float(height);
    const TRectF& area = parent->GetRect();
    if (rect.x + rect.width >= area.width) rect.x = area.width - rect.width;
    if (rect.y + rect.height >= area.height) rect.y = area.height - rect.height;
}

void Tooltip::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, float(width), float(height)}, true, false, false, false);
    if (!font) return;
    font->textColor = GetTextColor();
    const int32_t step = font->lineHeight + lineSpacing;
    caches.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!caches[i]) caches[i] = std::make_unique<TextCache>();
        const TextLine& line = lines[i];
        font->DrawText(origin.x + paddingLeft, origin.y + paddingTop + float(int32_t(i) * step),
                       std::string_view(text).substr(size_t(line.offset), size_t(line.length)), 1.0f,
                       caches[i].get());
    }
}
