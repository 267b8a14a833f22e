// The completion list's rows.
#include "script/services/AutocompleteData.h"

#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ItemStyle.h"
#include "script/services/CompletionPopup.h"

namespace {

// Indexed by CompletionKind, so the order must match that enum.
constexpr const char* kCompletionIconStems[] = {"class", "enum", "interface", "local", "method", "var"};
constexpr uint32_t kCompletionDetailColor = 0x666666;

} // namespace

AutocompleteData::AutocompleteData(CompletionPopup* owner) : service(owner) {
    const char* extension = GetUiScale() > 1.0f ? ".svg" : ".png";
    // Kind 4 at a UI scale of 1.5 gives "autocompl/method.svg".
    for (size_t kind = 0; kind < iconNames.size(); kind++)
        iconNames[kind] = std::string("autocompl/") + kCompletionIconStems[kind] + extension;
    reorderable = false;
    editable = false;
}

void AutocompleteData::OnSelectionChanged(const std::vector<uint64_t>&) {
    if (!forwarding && service != nullptr) service->AcceptByClick();
}

void AutocompleteData::DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered,
                                bool selected, int32_t textX, int32_t textY, TextCache* cache) {
    style.DrawSkin(box, true, hovered, selected, false, int32_t(row));
    // A reference, because the row text built below is stored in the entry for later drawings.
    CompletionEntry& entry = entries[row];
    const float scale = GetUiScale();
    if (SkinManager* skins = GetSkinManager())
        skins->DrawIcon(box.x + 4 * scale, box.y + style.paddingTop, IconOf(entry.kind), 0xFFFFFF);
    // Made once: a later change to text or detail shows only after display is emptied.
    if (entry.display.empty()) entry.display = entry.text + " " + entry.detail;
    GuiFont* font = style.font;
    // Without a font the row still has its skin and icon.
    if (font == nullptr) return;
    // The name in the style's colour, the detail after it in grey.
    const float x = float(textX) + 20 * scale;
    const std::string_view display = entry.display;
    // The extra character is the joining space: for "count" and "int" the name part is "count "
    // and the rest "int".
    const std::string_view name = display.substr(0, std::min(display.size(), entry.text.size() + 1));
    // Set on each row, since drawing a detail leaves the font grey.
    font->textColor = style.GetTextColor();
    font->DrawText(x, float(textY), name, 1.0f, cache);
    // With an empty detail the row text ends at the space, and nothing more is drawn.
    if (display.size() > name.size()) {
        font->textColor = kCompletionDetailColor;
        font->DrawText(x + float(font->GetTextWidth(name)), float(textY), display.substr(name.size()), 1.0f,
                       nullptr);
    }
}
