/*
 * Lists action parts as indented rows, and works out indentation and folding by walking the rows
 * from the top. The walk's state, indent and hideLevel, describes the row last walked, so
 * PrepareItem must run for a row before IsItemShown or DrawItem is asked about it. Folds are kept
 * as sorted row numbers, while search matches and links are kept per row as byte ranges into the
 * row text. A search text overrides folding and switches reordering off until it is cleared.
 */
#include "editor/objects/TActionDataProvider.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextMeasure.h"
#include "platform/Event.h"
#include "platform/TRect.h"

namespace {

constexpr int32_t kElseCommand = 5;
constexpr int32_t kEndIfCommand = 6;
constexpr int32_t kIfWithoutElseForm = 160;
constexpr int32_t kCommentCommand = 144;
constexpr uint32_t kDisabledTextColor = 0x666666;
constexpr uint32_t kCommentTextColor = 0x0000CC;
constexpr uint32_t kMatchColor = 0x001EE5;
constexpr uint32_t kGuideColors[] = {0x145FC5, 0xA26E00, 0x35B6AF, 0x307300, 0x2BA1DD, 0x55338E, 0x999999};

// Byte position of the needle in the text from start, comparing ASCII letters without case.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t start) {
    // An empty needle matches nothing, which also keeps the search loop in SetSearchText from
    // standing still. Bytes outside A-Z are compared as they are, so the offsets stay valid for
    // the original text: "sound" in "Play Sound" gives 5.
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    for (size_t at = start; at + needle.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < needle.size() && lower(text[at + i]) == lower(needle[i]))
            ++i;
        if (i == needle.size()) return at;
    }
    return std::string_view::npos;
}

int32_t TextWidth(GuiFont* font, std::string_view text) {
    return font && !text.empty() ? font->GetTextWidth(text) : 0;
}

// The text in pieces: the gaps in the base colour, each range in its own. The ranges end with
// the first kept bytes: a cut row's ellipsis takes the base colour.
void DrawTextWithRanges(GuiFont* font, float x, float y, std::string_view text, size_t kept,
                        const std::vector<TextColorRange>* ranges, uint32_t baseColor) {
    if (!font) return;
    const uint32_t saved = font->textColor;
    size_t done = 0;
    // Draws from done up to end and moves x along by the width drawn. An end at or before done
    // draws nothing, so with ranges 0-5 and 3-8 the second colours just bytes 5 to 8. Ranges
    // therefore have to come in ascending order.
    const auto piece = [&](size_t end, uint32_t color) {
        end = std::min(end, text.size());
        if (end <= done) return;
        const std::string_view part = text.substr(done, end - done);
        font->textColor = color;
        font->DrawText(x, y, part, 1.0f, nullptr);
        x += float(TextWidth(font, part));
        done = end;
    };
    if (ranges)
        for (const TextColorRange& range : *ranges) {
            piece(std::min(size_t(range.start), kept), baseColor);
            piece(std::min(size_t(range.end), kept), range.color);
        }
    piece(text.size(), baseColor);
    // The font object is used by other drawing code as well, so its colour is put back.
    font->textColor = saved;
}

} // namespace

TActionDataProvider::TActionDataProvider() {
    hasHiddenRows = true;
}

int32_t TActionDataProvider::CommandOf(uint64_t row) const {
    return row < rows.size() && rows[row].IsSet() ? rows[row].GetInt(XmlId::ActionPartCommand) : 0;
}

bool TActionDataProvider::IsBlockRow(uint64_t row) const {
    const int32_t command = CommandOf(row);
    return command == kElseCommand || TActionPartRef::IsIfCommand(command);
}

bool TActionDataProvider::IsElseType(uint64_t row) const {
    const int32_t command = CommandOf(row);
    if (command == kElseCommand) return true;
    // An IF command whose second alternative integer is 1 acts as an ELSE-IF: it closes the block
    // above and opens its own. Form 160 is left out whatever that value is.
    return command != kIfWithoutElseForm && TActionPartRef::IsIfCommand(command) &&
           rows[row].GetInt(XmlId::ActionPartAltInt2) == 1;
}

// Advances indent and hideLevel over one row. For IF, command, ELSE, command, END-IF the indent
// becomes 1, 1, 1, 1, 0: ELSE steps out and in again, so a block row carries the depth of its
// contents.
void TActionDataProvider::WalkRow(uint64_t row) {
    const bool elseType = IsElseType(row);
    if ((elseType || CommandOf(row) == kEndIfCommand) && indent > 0) --indent;
    if (IsBlockRow(row)) ++indent;
    // A folded row sets hideLevel to its inner depth, and hiding lasts until the indent drops
    // below it or an ELSE of the same block arrives. With a folded IF at the top, hideLevel is 1;
    // an inner IF at indent 2 can't replace it, and END-IF at indent 0 resets it to -1.
    const bool collapsed = std::binary_search(collapsedRows.begin(), collapsedRows.end(), row);
    if (collapsed && (hideLevel == -1 || hideLevel == indent))
        hideLevel = indent;
    else if (indent < hideLevel || (elseType && indent == hideLevel))
        hideLevel = -1;
}

void TActionDataProvider::PrepareItem(uint64_t row) {
    if (row >= rows.size()) return;
    // Going down row by row costs one step each; any other order replays the walk from the top.
    // After row 4, row 5 is a single step, while row 9 first walks rows 0 to 8 again.
    if (int64_t(row) != lastPrepared + 1) {
        hideLevel = -1;
        indent = 0;
        for (uint64_t before = 0; before < row; ++before)
            WalkRow(before);
    }
    WalkRow(row);
    lastPrepared = int64_t(row);
}

bool TActionDataProvider::IsItemShown(uint64_t row) {
    if (!searchText.empty()) return row < matchRanges.size() && !matchRanges[row].empty();
    if (collapsedRows.empty()) return true;
    // Within a fold a plain row is hidden. A block row still shows when its indent equals
    // hideLevel, which is the folded row itself, so that it can be opened again.
    if (!IsBlockRow(row)) return hideLevel == -1;
    return hideLevel == indent || hideLevel == -1;
}

// Besides answering true this restarts the walk, so row 0 is the next one expected; HandleEvent
// calls it for that effect.
bool TActionDataProvider::HasCustomDraw() {
    hideLevel = -1;
    lastPrepared = -1;
    indent = 0;
    return true;
}

void TActionDataProvider::DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered,
                                   bool selected, int32_t textX, int32_t textY, TextCache*) {
    if (row >= rows.size()) return;
    const float scale = GetUiScale();
    style.DrawSkin(rect, true, hovered, selected, false, int32_t(row));
    const bool block = IsBlockRow(row);
    const int32_t savedIndent = indent;
    // A block row is drawn one level further out than its contents. The member is changed just for
    // this call and restored at the end, since the next PrepareItem carries on from it.
    if (block) --indent;
    if (GuiGraphics* graphics = GetGuiGraphics())
        for (int32_t level = 0; level < indent; ++level) {
            // Levels beyond the seventh reuse the last colour.
            const uint32_t color = kGuideColors[std::min<size_t>(size_t(level), std::size(kGuideColors) - 1)];
            graphics->FillRect(TRect(int32_t(rect.x + float(5 * level + 3) * scale), int32_t(rect.y),
                                     int32_t(3 * scale), int32_t(rect.height)),
                               color, 1.0f);
        }
    const bool disabled = rows[row].GetBool(XmlId::ActionPartDisabled);
    const uint32_t textColor = disabled                            ? kDisabledTextColor
                               : CommandOf(row) == kCommentCommand ? kCommentTextColor
                                                                   : style.GetTextColor();
    // At scale 1 a plain row at indent 2 starts 10 pixels in. The IF that opens that level has its
    // indent lowered to 1 and starts at 15, because 10 pixels are left for the fold icon.
    const float x = float(textX) + 5 * scale * float(indent) + (block ? 10 * scale : 0);
    const std::string_view whole = GetText(row);
    const std::string_view text =
        ownerList ? std::string_view(ownerList->FitRowText(row, whole, rect.x + rect.width - style.paddingRight - x))
                  : whole;
    // Ranges are byte offsets into the whole text, so they are clipped to the bytes that survive
    // the fitting.
    const size_t kept = FittedTextKept(text, whole);
    GuiFont* font = style.font;
    const auto* ranges = !disabled && row < linkRanges.size() ? &linkRanges[row] : nullptr;
    DrawTextWithRanges(font, x, float(textY), text, kept, ranges, textColor);
    if (!searchText.empty() && row < matchRanges.size() && font) {
        const uint32_t matchText = LerpColor(kMatchColor, textColor, 0.5f);
        for (const TextColorRange& match : matchRanges[row]) {
            // With 10 bytes kept, a match at 8-14 is marked as 8-10, and one at 12-15 shrinks to
            // nothing and is skipped.
            const size_t matchStart = std::min(size_t(match.start), kept);
            const size_t matchEnd = std::max(matchStart, std::min(size_t(match.end), kept));
            if (matchEnd == matchStart) continue;
            const float start = x + float(TextWidth(font, text.substr(0, matchStart)));
            const std::string_view matched = text.substr(matchStart, matchEnd - matchStart);
            if (GuiGraphics* graphics = GetGuiGraphics())
                graphics->FillRect(TRect(int32_t(start), textY, TextWidth(font, matched), font->lineHeight),
                                   kMatchColor, 0.5f);
            DrawTextWithRanges(font, start, float(textY), matched, matched.size(), nullptr, matchText);
        }
    }
    if (block)
        if (SkinManager* skin = GetSkinManager()) {
            const bool collapsed = std::binary_search(collapsedRows.begin(), collapsedRows.end(), row);
            skin->DrawIcon(float(textX) - 1 + 5 * scale * float(indent), float(textY) + 2 * scale,
                           collapsed ? "treeclosed.png" : "treeopen.png", 0xFFFFFF);
        }
    indent = savedIndent;
}

bool TActionDataProvider::HandleEvent(Event* event) {
    // The wheel field carries the row number here.
    const int32_t row = event->wheel;
    if (row < 0 || uint64_t(row) >= rows.size()) return false;
    HasCustomDraw();
    // The clicked row itself is not walked, so indent is the depth left by the rows above it. For
    // an IF inside one block that is 1, and x below 25 counts as the fold icon.
    for (uint64_t before = 0; before < uint64_t(row); ++before)
        WalkRow(before);
    // Keeps the walk state consistent, so PrepareItem for this row can continue from here.
    lastPrepared = int64_t(row) - 1;
    if (!IsBlockRow(uint64_t(row)) || event->x >= (indent + 4) * 5) return false;
    // These events are consumed over the icon but don't fold, otherwise the release after a press
    // would undo the toggle.
    if (event->type == kEventLeftUp || event->type == kEventDoubleClick || event->type == kEventMouseMove)
        return true;
    ToggleCollapsed(uint64_t(row));
    return true;
}

void TActionDataProvider::ToggleCollapsed(uint64_t row) {
    // Inserting at the lower bound keeps the list sorted and free of duplicates, which the binary
    // searches in WalkRow and DrawItem depend on.
    const auto at = std::lower_bound(collapsedRows.begin(), collapsedRows.end(), row);
    if (at != collapsedRows.end() && *at == row)
        collapsedRows.erase(at);
    else
        collapsedRows.insert(at, row);
}

void TActionDataProvider::MoveItem(uint64_t from, uint64_t to) {
    if (from >= rows.size()) return;
    RunMoveCommand(from, to);
    if (onPartsReordered) onPartsReordered();
}

void TActionDataProvider::SetText(uint64_t row, const std::string& text) {
    if (onTextEntered) onTextEntered(row, text);
}

void TActionDataProvider::SetItems(const std::vector<TQelObjRef>& parts) {
    // Folds are row numbers, so their objects have to be collected before rows is replaced. If row
    // 2 is folded and a part is inserted above it, the fold moves to row 3; a part that is gone
    // loses its fold.
    std::vector<TQelObjRef> folded;
    for (uint64_t row : collapsedRows)
        if (row < rows.size()) folded.push_back(rows[row]);
    rows = parts;
    linkRanges.assign(rows.size(), {});
    linkObjects.assign(rows.size(), {});
    if (ownerList) ownerList->InvalidateItem(-1);
    collapsedRows.clear();
    for (const TQelObjRef& object : folded) {
        const auto found = std::find(rows.begin(), rows.end(), object);
        if (found != rows.end()) collapsedRows.push_back(uint64_t(found - rows.begin()));
    }
    std::sort(collapsedRows.begin(), collapsedRows.end());
}

void TActionDataProvider::SetSearchText(const std::string& text) {
    searchText = text;
    matchRanges.clear();
    if (ownerList) ownerList->InvalidateItem(-1);
    if (text.empty()) {
        // This overwrites the flag, whatever it was before the search.
        reorderable = true;
        return;
    }
    reorderable = false;
    // Scrolls just the nearest enclosing pane to its top.
    for (Component* up = ownerList ? ownerList->GetParent() : nullptr; up; up = up->GetParent())
        if (auto* pane = dynamic_cast<ScrollPane*>(up)) {
            pane->ScrollTo(0, 0);
            break;
        }
    matchRanges.resize(rows.size());
    for (uint64_t row = 0; row < rows.size(); ++row) {
        const std::string_view rowText = GetText(row);
        // The first occurrence ignores case, the later ones do not.
        for (size_t at = FindNoCase(rowText, text, 0); at != std::string_view::npos;
             at = rowText.find(text, at + text.size()))
            matchRanges[row].push_back({at, at + text.size(), 0, -1, nullptr});
    }
}

const std::vector<TextColorRange>& TActionDataProvider::GetMatchRanges(uint64_t row) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<TextColorRange> none;
    return row < matchRanges.size() ? matchRanges[row] : none;
}

void TActionDataProvider::SetLinkRanges(uint64_t row, std::vector<TextColorRange> ranges,
                                        std::vector<TQelObjRef> objects) {
    if (row >= rows.size()) return;
    linkRanges.resize(rows.size());
    linkObjects.resize(rows.size());
    linkRanges[row] = std::move(ranges);
    // Range i belongs to object i; GetLinkAt relies on that pairing and answers with an unset
    // object when there are fewer objects than ranges.
    linkObjects[row] = std::move(objects);
}

int64_t TActionDataProvider::FindLinkRange(int64_t row, int32_t x, int32_t& startX, int32_t& width) const {
    if (row < 0 || uint64_t(row) >= linkRanges.size()) return -1;
    GuiFont* font = GetDefaultFont();
    const std::string_view text = const_cast<TActionDataProvider*>(this)->GetText(uint64_t(row));
    int32_t position = 0;
    size_t done = 0;
    const std::vector<TextColorRange>& ranges = linkRanges[size_t(row)];
    // Adds up pixel widths from left to right, gap then range. With 6-pixel letters, a range of
    // bytes 5-9 starts at 30 and is 24 wide, so x = 40 hits it and x = 20 falls in the gap before
    // it and gives -1.
    for (size_t i = 0; i < ranges.size(); ++i) {
        const size_t start = std::min<size_t>(size_t(ranges[i].start), text.size());
        const size_t end = std::min<size_t>(size_t(ranges[i].end), text.size());
        if (start >= done) position += TextWidth(font, text.substr(done, start - done));
        if (x < position) return -1;
        const int32_t rangeWidth = TextWidth(font, text.substr(start, end > start ? end - start : 0));
        if (x < position + rangeWidth) {
            startX = position;
            width = rangeWidth;
            return int64_t(i);
        }
        position += rangeWidth;
        done = std::max(done, end);
    }
    return -1;
}

const TQelObjRef& TActionDataProvider::GetLinkAt(int64_t row, int32_t x) const {
    static const TQelObjRef none;
    int32_t startX = 0, width = 0;
    const int64_t index = FindLinkRange(row, x, startX, width);
    // An index of 0 or more means the row was within linkRanges, and linkObjects is resized along
    // with it, so the row needs no second check.
    if (index < 0 || size_t(index) >= linkObjects[size_t(row)].size()) return none;
    return linkObjects[size_t(row)][size_t(index)];
}

LinkExtent TActionDataProvider::GetLinkExtent(int64_t row, int32_t x) const {
    int32_t startX = 0, width = 0;
    if (FindLinkRange(row, x, startX, width) < 0) return {};
    return {startX, width};
}
