/*
 * Shows one status text over the skin or over a fill of its own colour. SetText shortens and
 * stores the text, drops the cached glyphs and refreshes; Draw then paints skin, fill and text in
 * that order.
 */
#include "gui/widgets/StatusBar.h"

#include <utility>

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Utf8Text.h"

namespace {
constexpr size_t kMaxStatusBytes = 300;
} // namespace

StatusBar::StatusBar() : Container("statusbar") {
    SetMinSize(0, 20);
    preferredSize.second = minSize.second;
}

void StatusBar::SetText(const std::string& newText) {
    std::string shown = newText.size() <= kMaxStatusBytes
                            ? newText
                            : newText.substr(0, Utf8PrefixLength(newText, kMaxStatusBytes)) + "...";
    // Compares the shortened text, so long texts that differ only after the cut cause no refresh.
    if (shown == text) return;
    text = std::move(shown);
    // The cached glyphs belong to the previous text.
    cache.glyphCount = 0;
    // A status that comes without input, such as the debugger's, is seen at once.
    Refresh();
}

void StatusBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    if (statusColor != -1) {
        if (GuiGraphics* graphics = GetGuiGraphics())
            graphics->FillRect(
                TRect(int32_t(origin.x), int32_t(origin.y), int32_t(rect.width), int32_t(rect.height)),
                uint32_t(statusColor), 1.0f);
        // The font's colours are changed only when there is a fill, and they are not restored
        // afterwards.
        if (font) {
            font->textColor = 0;
            font->backgroundColor = uint32_t(statusColor) & 0xFFFFFF;
        }
    }
    if (font) font->DrawText(origin.x + paddingLeft, origin.y + paddingTop, text, 1.0f, &cache);
}
