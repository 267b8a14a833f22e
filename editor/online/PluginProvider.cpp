#include "editor/online/PluginProvider.h"

#include <cstring>

#include "editor/objects/LanguageTexts.h"
#include "editor/online/PluginInfo.h"
#include "gui/core/Container.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"

namespace {

constexpr const char* kBadgeClasses[] = {"badge-available", "badge-installed", "badge-local-available",
                                         "badge-error", "badge-deactivated"};
constexpr uint32_t kMatchColor = 0x001EE5;
constexpr float kMatchOpacity = 0.5f;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The first occurrence of text in name when ASCII letters compare without case.
size_t FindIgnoringCase(const std::string& name, const std::string& text) {
    if (text.size() > name.size()) return std::string::npos;
    for (size_t at = 0; at + text.size() <= name.size(); ++at) {
        size_t i = 0;
        while (i < text.size() && LowerAscii(name[at + i]) == LowerAscii(text[i]))
            ++i;
        if (i == text.size()) return at;
    }
    return std::string::npos;
}

} // namespace

std::string& LastSelectedPluginKey() {
    static std::string key;
    return key;
}

PluginProvider::PluginProvider() : shownRows(128) {
    for (size_t i = 0; i < std::size(badgeStyles); ++i) {
        badgeStyles[i] = std::make_unique<ItemStyle>("badge");
        badgeStyles[i]->SetStyleClass(kBadgeClasses[i]);
    }
    editable = false;
    reorderable = false;
    hasHiddenRows = true;
}

PluginProvider::~PluginProvider() = default;

const char* PluginProvider::GetText(uint64_t row) {
    return row < panels.size() ? panels[row]->titleLabel->GetText().c_str() : "";
}

void PluginProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    if (selection.empty() || selection.front() >= panels.size()) return;
    for (PluginInfo* panel : panels)
        panel->Hide();
    PluginInfo* chosen = panels[selection.front()];
    LastSelectedPluginKey() = chosen->keyName;
    chosen->Show();
    if (panelColumn) panelColumn->Layout();
}

void PluginProvider::SetFilter(const std::string& text) {
    if (ownerList) ownerList->InvalidateItem(-1);
    shownRows.clear();
    ranges.clear();
    filter = text;
    if (text.empty()) return;
    if (ownerList && ownerList->GetScrollPane()) ownerList->GetScrollPane()->ScrollTo(0, 0);
    for (uint64_t row = 0; row < panels.size(); ++row) {
        const std::string name = panels[row]->name.ToUtf8();
        std::vector<PluginMatchRange>& found = ranges.emplace_back();
        size_t at = FindIgnoringCase(name, text);
        shownRows[row] = at != std::string::npos;
        // The first occurrence is found without regard to case, the later ones exactly.
        for (; at != std::string::npos; at = name.find(text, at + text.size()))
            found.push_back({int64_t(at), int64_t(at + text.size())});
    }
}

bool PluginProvider::IsItemShown(uint64_t row) {
    if (filter.empty()) return true;
    const auto found = shownRows.find(row);
    return found != shownRows.end() && found->second;
}

ItemStyle& PluginProvider::BadgeStyle(const char* styleClass) {
    for (size_t i = 0; i < std::size(kBadgeClasses); ++i)
        if (std::strcmp(kBadgeClasses[i], styleClass) == 0) return *badgeStyles[i];
    return *badgeStyles[0];
}

void PluginProvider::DrawTitle(uint64_t row, ItemStyle& style, float x, float y) {
    GuiFont* font = style.font;
    const std::string title = GetText(row);
    font->DrawText(x, y, title, 1.0f, nullptr);
    if (filter.empty() || row >= ranges.size()) return;
    GuiGraphics* graphics = GetGuiGraphics();
    const uint32_t titleColor = font->textColor;
    for (const PluginMatchRange& range : ranges[row]) {
        // The ranges come from the name, which a panel without details does not show.
        if (size_t(range.end) > title.size()) break;
        const std::string before = title.substr(0, size_t(range.start));
        const std::string lit = title.substr(size_t(range.start), size_t(range.end - range.start));
        const float left = x + float(font->GetTextWidth(before));
        if (graphics)
            graphics->FillRect(TRect(int32_t(left), int32_t(y), font->GetTextWidth(lit), font->lineHeight),
                               kMatchColor, kMatchOpacity);
        font->textColor = LerpColor(kMatchColor, titleColor, 0.5f);
        font->DrawText(left, y, lit, 1.0f, nullptr);
        font->textColor = titleColor;
    }
}

void PluginProvider::DrawBadge(const PluginInfo& panel, ItemStyle& style, float x, float y) {
    const float s = GetUiScale();
    if (badgeStyles[0]->paddingLeft == 0)
        for (auto& badge : badgeStyles) {
            badge->SetParent(ownerList);
            badge->ApplySkin();
            badge->textColor = style.textColor;
        }
    const PluginBadge kind = BadgeOfState(panel.state);
    ItemStyle& badge = BadgeStyle(kind.styleClass);
    GuiFont* font = badge.font ? badge.font : style.font;
    if (!font) return;
    const std::string word = *kind.textKey ? GetLanguageText(kind.textKey) : std::string();
    const float width = float(font->GetTextWidth(word)) + 6 * s + badge.paddingLeft + badge.paddingRight;
    const float height = float(font->lineHeight) + 3 * s + badge.paddingTop + badge.paddingBottom;
    badge.DrawSkin(TRectF{x, y, width, height}, true, false, false, false);
    font->DrawText(x + 2 * s + badge.paddingLeft, y + 2 * s + badge.paddingTop, word, 1.0f, nullptr);
}

void PluginProvider::DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected,
                              int32_t x, int32_t y, TextCache*) {
    if (row >= panels.size()) return;
    const float s = GetUiScale();
    style.paddingTop = style.paddingBottom = 35 * s;
    const float y0 = float(y) + 35 * s;
    style.DrawSkin(box, true, hovered, selected, false, int32_t(row));
    if (row < icons.size() && !icons[row].path.empty()) {
        PluginRowIcon& icon = icons[row];
        GuiGraphics* graphics = GetGuiGraphics();
        if (!icon.tried && graphics) icon.picture = graphics->LoadPicture(icon.path.ToUtf8(), s);
        icon.tried = icon.tried || graphics;
        if (icon.picture)
            graphics->DrawPicture(*icon.picture, TRectF{box.x + 5 * s, box.y + 8 * s, 70 * s, 70 * s},
                                  TRectF{0, 0, float(icon.picture->width), float(icon.picture->height)},
                                  0xFFFFFF, 1.0f, GuiRecolor(), false);
    }
    GuiFont* font = style.font;
    if (!font) return;
    font->textColor = style.GetTextColor();
    const float left = float(x) + 80 * s;
    const float titleY = y0 - style.paddingTop - 20 * s;
    DrawTitle(row, style, left, titleY);
    const PluginInfo& panel = *panels[row];
    if (GuiFont* listFont = ownerList ? ownerList->font : nullptr) {
        listFont->textColor = ownerList->GetTextColor();
        listFont->DrawText(left, titleY + float(font->lineHeight) + 5 * s,
                           panel.author.ToUtf8() + " - " + panel.date.ToUtf8() + " - V" + panel.versionText.ToUtf8(),
                           1.0f, nullptr);
    }
    DrawBadge(panel, style, left, titleY + 2 * float(font->lineHeight) + 10 * s);
}
