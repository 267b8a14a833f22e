// The object list's rows as drawn: the skin, folder pictures, the text with its search
// highlight, and the small pictures and markers by the table of each row's object.
#include "editor/controls/QelObjListCtrl.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/TextMeasure.h"
#include "gui/widgets/Utf8Text.h"

namespace {

constexpr uint32_t kIconColor = 0xFFFFFF;
// Red in the low byte.
constexpr uint32_t kMatchColor = 0x001EE5;
constexpr uint32_t kTranslatedMarker = 0x5DFF00;
constexpr uint32_t kUntranslatedMarker = 0x006FFF;
constexpr size_t kMaxRowBytes = 100;

void DrawIcon(float x, float y, const std::string& name) {
    if (SkinManager* skin = GetSkinManager()) skin->DrawIcon(x, y, name, kIconColor);
}

int32_t TextWidth(GuiFont* font, std::string_view text) {
    return font && !text.empty() ? font->GetTextWidth(text) : 0;
}

void DrawTextIn(GuiFont* font, float x, float y, std::string_view text, uint32_t color) {
    if (!font) return;
    const uint32_t saved = font->textColor;
    font->textColor = color;
    font->DrawText(x, y, text, 1.0f, nullptr);
    font->textColor = saved;
}

} // namespace

void QelObjListCtrl::DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered, bool selected,
                              int32_t textX, int32_t textY, TextCache* cache) {
    if (row >= rows.size()) return;
    const bool folder = IsFolderRow(int32_t(row));
    style.DrawSkin(rect, true, hovered || folder, selected, false, int32_t(row));
    GuiFont* font = style.font;
    const uint32_t savedColor = font ? font->textColor : 0;
    const float scale = GetUiScale();
    float x = float(textX);
    if (folder) {
        DrawIcon(x + rect.width - 25 * scale, float(textY) - 1, scale != 1.0f ? "folder.svg" : "folder.png");
        // A folder row's depth is 1.
        DrawIcon(x + 5 - 1, float(textY) + 2 * scale,
                 IsFolderCollapsed(int32_t(row)) ? "treeclosed.png" : "treeopen.png");
        x += 15 * scale;
    }
    if (font) {
        font->textColor = style.GetTextColor();
        const std::string_view text = GetText(row);
        const float room = rect.x + rect.width - style.paddingRight - RightMarkersWidth(row) - x;
        if (row < matchRanges.size() && !matchRanges[row].empty()) {
            const std::string& fitted = FitRowText(row, text, room);
            DrawMatchedText(row, fitted, FittedTextKept(fitted, text), font, x, float(textY),
                            float(font->lineHeight));
        } else {
            const std::string_view shown = folder && !text.empty() ? text.substr(1) : text;
            font->DrawText(x, float(textY), FitRowText(row, shown.substr(0, Utf8PrefixLength(shown, kMaxRowBytes)), room),
                           1.0f, cache);
        }
        font->textColor = savedColor;
    }
}

void QelObjListCtrl::DrawMatchedText(size_t row, std::string_view text, size_t kept, GuiFont* font, float x,
                                     float y, float height) {
    // The ranges are offsets into the name; a parent label ends with it.
    size_t shift = 0;
    if (!textMode && row < rowLabels.size() && !rows[row].IsEmpty())
        shift =
            rowLabels[row].size() - std::min(rowLabels[row].size(), std::strlen(rows[row].GetName().CStr()));
    const uint32_t normal = font->textColor;
    const uint32_t matched = LerpColor(kMatchColor, normal, 0.5f);
    size_t done = 0;
    const auto piece = [&](size_t end, uint32_t color) {
        if (end <= done) return;
        const std::string_view part = text.substr(done, end - done);
        DrawTextIn(font, x, y, part, color);
        x += float(TextWidth(font, part));
        done = end;
    };
    for (const MatchRange& range : matchRanges[row]) {
        // A rename since the search can leave ranges beyond the text, and a cut row's end at its ellipsis.
        const size_t start = std::min(kept, shift + size_t(range.start));
        const size_t end = std::min(kept, shift + size_t(range.end));
        piece(start, normal);
        if (end <= done) continue;
        if (GuiGraphics* graphics = GetGuiGraphics())
            graphics->FillRect(TRect(int32_t(x), int32_t(y), TextWidth(font, text.substr(done, end - done)),
                                     int32_t(height)),
                               kMatchColor, 0.5f);
        piece(end, matched);
    }
    piece(text.size(), normal);
}

// As DrawItem and DrawItemDecoration place them.
float QelObjListCtrl::RightMarkersWidth(uint64_t row) const {
    const float scale = GetUiScale();
    if (IsFolderRow(int32_t(row))) return 25 * scale;
    if (row >= rows.size() || rows[row].IsEmpty()) return 0;
    const TQelObjRef& object = rows[row];
    switch (object.GetId().table) {
    case TableId::Objects:
        return float((object.GetLink(XmlId::ObjectSprite).IsSet() ? 20 : 0) +
                     (object.GetListCount(XmlId::ObjectComponents) > 0 ? 20 : 0)) *
               scale;
    case TableId::Actions:
        return object.GetBool(XmlId::ActionDisabled) ? 20 * scale : 0;
    case TableId::Values:
        return 50;
    default:
        return 0;
    }
}

void QelObjListCtrl::DrawItemDecoration(const TRectF& rect, uint64_t row, ItemStyle& style, bool, bool) {
    if (row >= rows.size() || rows[row].IsEmpty()) return;
    const TQelObjRef& object = rows[row];
    const float scale = GetUiScale();
    if (decorationExtension.empty()) decorationExtension = scale != 1.0f ? ".svg" : ".png";
    const auto either = [&](const char* name) { return name + decorationExtension; };
    float right = float(int32_t(rect.x + rect.width));
    const float y = rect.y + style.paddingTop;
    switch (object.GetId().table) {
    case TableId::Objects:
        if (object.GetLink(XmlId::ObjectSprite).IsSet()) {
            right -= 20 * scale;
            DrawIcon(right, y, either("has_image"));
        }
        if (object.GetListCount(XmlId::ObjectComponents) > 0)
            DrawIcon(right - 20 * scale, y, either("has_comp"));
        break;
    case TableId::Actions:
        if (object.GetBool(XmlId::ActionDisabled)) DrawIcon(right - 20 * scale, y, "disabled.png");
        break;
    case TableId::Conditions: {
        paddingLeft = 24 * scale;
        std::string icon = "condition-linked.png";
        if (object.GetBool(XmlId::ConditionIsVariable))
            icon = either(object.GetBool(XmlId::ConditionValue) ? "condition-true" : "condition-false");
        DrawIcon(rect.x - 20 * scale + style.paddingLeft, y, icon);
        break;
    }
    case TableId::Texts: {
        const bool bothTexts =
            *GetTextEntryForLanguage(object, markerLanguage, false).text.CStr() != '\0' &&
            *GetTextEntryForLanguage(object, CurrentTextLanguage(), false).text.CStr() != '\0';
        if (GuiGraphics* graphics = GetGuiGraphics())
            graphics->FillRect(TRect(int32_t(rect.x + 10 * scale), int32_t(rect.y + 8 * scale),
                                     int32_t(6 * scale), int32_t(6 * scale)),
                               bothTexts ? kTranslatedMarker : kUntranslatedMarker, 1.0f);
        DrawTextIn(font, rect.x + 20 * scale, rect.y + 6 * scale, std::to_string(object.GetId().id),
                   style.GetTextColor());
        break;
    }
    case TableId::Values:
        if (!object.GetBool(XmlId::ValueRandom))
            DrawTextIn(style.font, right - 50, y, std::to_string(object.GetInt(XmlId::ValueInt)),
                       style.GetTextColor());
        else
            DrawTextIn(GetDefaultFont(), right - 50, y, "R", style.GetTextColor());
        break;
    default:
        break;
    }
}
