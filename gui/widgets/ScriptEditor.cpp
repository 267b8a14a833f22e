/*
 * Extends the text box with colouring, markers, line icons, zoom and a language service, all tied
 * to byte positions in the text. An edit goes through TextChanged, which moves the stored
 * positions, while Reflow lets the service analyse the text and then rebuilds the gutter, the
 * function outline and the rule-based spans. Draw walks the rows once from top to bottom, carrying
 * the line number and the next marker along, so markers have to be ordered by position. The code
 * font is one shared object whose colour the drawing methods change and put back.
 */
#include "gui/widgets/ScriptEditor.h"

#include <algorithm>
#include <memory>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/LuaOutlineSource.h"
#include "gui/widgets/ScrollPane.h"

namespace {
constexpr int32_t kLargestFontSize = 100;
constexpr int32_t kSmallestFontSize = 6;
constexpr uint32_t kLineNumberColor = 0xAAAAAA;

uint32_t ScriptColor(const char16_t* name) {
    const SkinManager* skins = GetSkinManager();
    return skins ? skins->GetScriptColor(name) : 0;
}

// Adds 1 to a decimal number kept as text.
void Increment(std::string& number) {
    // Runs from the last digit: "199" turns its nines to zeros and raises the 1, giving "200".
    // Only a number made of nines leaves the loop, so "99" has become "00" and gets a leading 1.
    for (size_t i = number.size(); i-- > 0;) {
        if (number[i] != '9') {
            ++number[i];
            return;
        }
        number[i] = '0';
    }
    number.insert(number.begin(), '1');
}

// A position moved by an edit at p of n bytes; inside a removed range it lands on p.
uint64_t Shifted(uint64_t position, int32_t p, int32_t n) {
    // Inserting 5 bytes at 10 moves position 12 to 17 and leaves 10 alone. Removing 5 bytes at 10
    // has n = -5, so 12 becomes max(7, 10) = 10.
    if (int64_t(position) <= p) return position;
    return uint64_t(std::max<int64_t>(int64_t(position) + n, p));
}
} // namespace

namespace {
std::unique_ptr<GuiFont>& SharedCodeFont() {
    static std::unique_ptr<GuiFont> font;
    return font;
}
} // namespace

// Created at the first call, and again at the first call after a release. The caller borrows the
// pointer; the static keeps ownership.
GuiFont* GetCodeFont() {
    std::unique_ptr<GuiFont>& font = SharedCodeFont();
    if (!font) font = MakeGuiFont();
    return font.get();
}

// Pointers obtained from GetCodeFont before this call are invalid afterwards, including the one an
// editor holds in its font member, so such an editor must not measure or draw any more.
void ReleaseCodeFont() {
    SharedCodeFont().reset();
}

std::string& CodeFontPath() {
    static std::string path;
    return path;
}

ScriptEditor::ScriptEditor() : functionProvider(new FunctionDataProvider) {
    functionProvider->editor = this;
    if (GuiFont* code = GetCodeFont()) font = code;
    keepsFont = true;
    scriptCaret = true;
    noPadding = true;
    wordWrap = true;
    // Comes last because the gutter is measured with the font chosen above.
    Reflow();
}

ScriptEditor::~ScriptEditor() {
    if (functionProvider) {
        // The back pointer is cleared before the delete so that the provider cannot reach the
        // half-destroyed editor through it.
        functionProvider->editor = nullptr;
        delete functionProvider;
    }
}

// A positive length means inserted bytes, a negative one removed bytes. Positions move before the
// base class is told, so whatever it triggers finds them matching the new text. A span that lay
// wholly in a removed range ends up empty.
void ScriptEditor::TextChanged(int32_t position, int32_t length) {
    for (HighlightSpan& span : spans) {
        span.start = Shifted(span.start, position, length);
        span.end = Shifted(span.end, position, length);
    }
    for (ScriptMarker& marker : markers) {
        marker.start = Shifted(marker.start, position, length);
        marker.end = Shifted(marker.end, position, length);
    }
    TextBox::TextChanged(position, length);
}

void ScriptEditor::Reflow() {
    if (languageService) languageService->Analyse();
    RunClickCallbacks(analysedCallbacks);
    TextBox::Reflow();
    // The outline needs both a provider that no one has deleted and a service that is also a
    // LuaOutlineSource; the cast of a null service gives null, so no separate check is needed.
    const bool outline = functionProvider && dynamic_cast<LuaOutlineSource*>(languageService.get());
    UpdateGutter();
    if (!outline && highlightRules.empty()) return;
    // Patterns run in UTF-8 mode only over text that is valid UTF-8; the check is made once.
    const bool utf = IsValidUtf8(text);
    if (outline) functionProvider->SetFunctions(CollectLuaFunctions(text, utf));
    // Without rules the spans stay as the language service left them. With rules they are rebuilt
    // from nothing at each reflow, which discards the service's spans.
    if (highlightRules.empty()) return;
    spans.clear();
    const SkinManager* skins = GetSkinManager();
    for (const HighlightRule& rule : highlightRules) {
        wxString name;
        name.AssignUtf8(rule.colorName.data(), int(rule.colorName.size()));
        ApplyHighlightRule(rule, text, spans, skins ? skins->GetScriptColor(name) : 0, utf);
    }
    MergeHighlightSpans(spans);
}

void ScriptEditor::UpdateGutter() {
    // Zeros stand in for the digits, as only the width counts. Up to 10 lines keep two of them, 11
    // to 100 lines get three, and 250 lines get four, because both 10 and 100 are below 250.
    std::string digits = "00";
    for (uint64_t v = 10; v < lines.size(); v *= 10)
        digits += '0';
    textLeftOffset = (font ? font->GetTextWidth(digits) : 0) + 30;
}

// The -1 leaves the horizontal position alone. Positions and icons of the old text are dropped
// before SetText, so none of them is applied to the new one.
void ScriptEditor::ResetText(const std::string& newText) {
    if (ScrollPane* pane = GetScrollPane()) pane->ScrollTo(-1, 0);
    if (languageService) languageService->Reset();
    markers.clear();
    lineIcons.clear();
    spans.clear();
    SetText(newText);
}

bool ScriptEditor::HandleEvent(Event* event) {
    if (eventFilter && !eventFilter(event)) return false;
    // The base class acts first and its result is ignored, so the service's hooks below see the
    // state after the key or click has taken effect.
    TextBox::HandleEvent(event);
    switch (event->type) {
    case kEventKeyUp:
        if (event->key == kKeyF1 + 10 && languageService) languageService->OnF11KeyUp();
        break;
    case kEventLeftUp:
        if (languageService) languageService->OnLeftButtonUp();
        break;
    case kEventEnter:
        SetCursor(2);
        break;
    case kEventLeave:
        SetCursor(0);
        break;
    case kEventWheelUp:
        // Returning false leaves the wheel to an enclosing ScrollPane, which scrolls when its
        // children decline the event. That covers a wheel without Control and also one with
        // Control once the size limit is reached.
        if (!event->control || fontSize >= kLargestFontSize) return false;
        Zoom(1);
        break;
    case kEventWheelDown:
        if (!event->control || fontSize <= kSmallestFontSize) return false;
        Zoom(-1);
        break;
    case kEventChar:
        if (languageService) languageService->Complete(event->key);
        break;
    default:
        break;
    }
    // Scroll offsets are zero or negative, since scrolling down moves the content up; a positive
    // one would leave a gap above the first row.
    scrollOffsetY = std::min(scrollOffsetY, 0);
    return true;
}

// The size is kept per editor, but the font reloaded here may be the shared one, in which case
// other editors using it change as well. The font is loaded before the text is set again, so that
// the new layout measures with the new glyphs. Going through ResetText also means that a zoom
// scrolls to the top and drops markers, icons and spans.
void ScriptEditor::Zoom(int32_t step) {
    fontSize += step;
    if (fontSizeHook) fontSizeHook(fontSize);
    if (font) {
        wxString path;
        path.AssignUtf8(CodeFontPath().data(), int(CodeFontPath().size()));
        font->Load(path, float(fontSize) * GetUiScale());
        font->textColor = 0xFFFFFF;
    }
    // A copy is needed because ResetText takes a reference, and passing the member itself would
    // hand SetText the very string it replaces.
    const std::string current = text;
    ResetText(current);
    Refresh();
}

void ScriptEditor::Fit() {
    const int32_t step = (font ? font->lineHeight : 0) + lineSpacing;
    if (ScrollPane* pane = GetScrollPane()) pane->scrollStep = 3 * step;
    Component::Layout();
    // The width stays unset, so a ScrollPane shows a horizontal bar only if the minimum width
    // demands one. The height counts wrapped rows, not lines: 10 rows with a step of 18 need 180
    // plus the paddings.
    preferredSize = {kUnsetSize, float(rows.size()) * float(step) + paddingTop + paddingBottom};
}

void ScriptEditor::SetLineIcon(int32_t line, const std::string& icon) {
    for (LineIcons& record : lineIcons) {
        // A line can own several records, so the search goes on past a full one. A first slot
        // emptied by RemoveLineIcon is filled again before the second.
        if (record.line != line) continue;
        if (record.first.empty()) {
            record.first = icon;
            return;
        }
        if (record.second.empty()) {
            record.second = icon;
            return;
        }
    }
    lineIcons.push_back({line, icon, ""});
    // The stable sort keeps records of the same line in the order they were added.
    std::stable_sort(lineIcons.begin(), lineIcons.end(),
                     [](const LineIcons& a, const LineIcons& b) { return a.line < b.line; });
}

void ScriptEditor::RemoveLineIcon(const std::string& icon) {
    if (icon.empty()) {
        lineIcons.clear();
        return;
    }
    for (LineIcons& record : lineIcons) {
        if (record.first == icon) record.first.clear();
        if (record.second == icon) record.second.clear();
    }
    // A record survives while one slot is filled, and its remaining icon stays in the slot it had.
    std::erase_if(lineIcons, [](const LineIcons& r) { return r.first.empty() && r.second.empty(); });
}

std::string ScriptEditor::GetMarkerTextAt(int32_t x, int32_t y) {
    // The first marker ending after the position decides. With markers 5 to 10 and 20 to 25,
    // position 12 meets the second, which starts later, so the result is empty without looking
    // further.
    const uint64_t p = PositionAt(x, y);
    for (const ScriptMarker& marker : markers)
        if (marker.end > p) return marker.start <= p ? marker.message : std::string();
    return {};
}

std::string ScriptEditor::GetNameAtPoint(int32_t x, int32_t y) {
    return languageService ? languageService->GetNameAt(int32_t(PositionAt(x, y))) : std::string();
}

// The row's bytes in the foreground colour, with the spans that cover parts of it.
void ScriptEditor::DrawRowText(size_t row, float x, float y) {
    const std::string_view rowText = RowText(row);
    const uint64_t rowStart = rows[row].start;
    const uint64_t rowEnd = rowStart + rowText.size();
    const uint32_t foreground = font->textColor;
    // Everything before this position is already painted. Each part starts here or later, so where
    // spans overlap the earlier one wins: in a row from 10 to 30, spans 8 to 14 and 12 to 20
    // colour 10 to 14 and 14 to 20, and the rest gets the foreground colour.
    uint64_t drawn = rowStart;
    const auto drawPart = [&](uint64_t from, uint64_t to, uint32_t color) {
        if (to <= from) return;
        font->textColor = color;
        const std::string_view part = rowText.substr(from - rowStart, to - from);
        const float offset = float(font->GetTextWidth(rowText.substr(0, from - rowStart)));
        font->DrawText(x + offset, y, part, 1.0f, nullptr);
        drawn = to;
    };
    auto span = std::upper_bound(spans.begin(), spans.end(), rowStart,
                                 [](uint64_t p, const HighlightSpan& s) { return p < s.start; });
    // The search finds the first span starting after the row start, so one that began earlier and
    // reaches into the row is a step back. For a row at 10 and spans 0 to 5 and 8 to 20, it steps
    // back to the second. This relies on spans sorted by start.
    if (span != spans.begin() && (span - 1)->end > rowStart) --span;
    const bool plain = span == spans.end() || span->start >= rowEnd;
    if (plain) {
        // Only a row without spans uses its cache entry, which Draw must have created beforehand;
        // coloured parts are drawn without one.
        font->DrawText(x, y, rowText, 1.0f, rowCaches[row].get());
        return;
    }
    for (; span != spans.end() && span->start < rowEnd; ++span) {
        const uint64_t from = std::max(span->start, drawn);
        const uint64_t to = std::min(span->end, rowEnd);
        if (to <= from) continue;
        drawPart(drawn, from, foreground);
        drawPart(from, to, span->color);
    }
    drawPart(drawn, rowEnd, foreground);
    font->textColor = foreground;
}

// Paints the row's share of the markers and leaves next at the first one that later rows still
// need. Rows must therefore be passed in ascending order with the same counter.
void ScriptEditor::DrawMarkers(size_t row, float y, size_t& next) {
    GuiGraphics* graphics = GetGuiGraphics();
    const GuiDrawOrigin origin = DrawOrigin();
    const std::string_view rowText = RowText(row);
    const uint64_t rowStart = rows[row].start;
    const uint64_t rowEnd = rowStart + rowText.size();
    const int32_t lineHeight = font->lineHeight;
    const auto width = [&](uint64_t from, uint64_t to) {
        // The test also prevents the unsigned subtraction from wrapping when a marker does not
        // reach into this row.
        return to > from ? font->GetTextWidth(rowText.substr(from - rowStart, to - from)) : 0;
    };
    while (next < markers.size()) {
        const ScriptMarker& marker = markers[next];
        if (marker.start > rowEnd) break;
        const uint64_t a = std::max(marker.start, rowStart);
        const uint64_t b = std::min(marker.end, rowEnd);
        const int32_t x = int32_t(origin.x) + textLeftOffset + width(rowStart, a);
        if (marker.line != 0)
            graphics->FillRect(TRect(x, int32_t(y) + lineHeight - 4, width(a, b), 4), marker.color, 1.0f);
        else
            graphics->FillRect(TRect(x, int32_t(y), width(a, b), lineHeight), marker.color, 1.0f);
        // A marker that runs past this row is not stepped over, so the following row continues it.
        if (marker.end > rowEnd) break;
        ++next;
    }
}

void ScriptEditor::DrawOccurrences() {
    GuiGraphics* graphics = GetGuiGraphics();
    const GuiDrawOrigin origin = DrawOrigin();
    const int32_t lineHeight = font->lineHeight;
    for (const HighlightSpan& span : occurrenceSpans) {
        if (span.start == span.end) continue;
        // An occurrence across wrapped rows is painted in pieces: from its start to the end of the
        // first row, whole rows between, and up to its end in the last. It is translucent because
        // it is drawn over the finished text.
        const int32_t first = GetRowAt(span.start), last = GetRowAt(span.end);
        for (int32_t r = first; r <= last; ++r) {
            const std::string_view rowText = RowText(size_t(r));
            const uint64_t rowStart = rows[size_t(r)].start;
            const int32_t x0 = r == first ? font->GetTextWidth(rowText.substr(0, span.start - rowStart)) : 0;
            const int32_t x1 = r == last ? font->GetTextWidth(rowText.substr(0, span.end - rowStart))
                                         : font->GetTextWidth(rowText);
            graphics->FillRect(TRect(int32_t(origin.x) + textLeftOffset + x0,
                                     int32_t(origin.y) + scrollOffsetY + r * lineHeight, x1 - x0, lineHeight),
                               span.color, 0.6f);
        }
    }
}

void ScriptEditor::Draw() {
    GuiGraphics* graphics = GetGuiGraphics();
    // Leaves before the clip is pushed, as the matching pop is at the very end.
    if (!graphics || !font) return;
    PushClip();
    const GuiDrawOrigin origin = DrawOrigin();
    const TRect box(int32_t(origin.x), int32_t(origin.y), int32_t(rect.width), int32_t(rect.height));
    const uint32_t background = ScriptColor(u"background");
    graphics->FillRect(box, background, 1.0f);
    graphics->DrawRect(box, 0x111111, 1.0f);
    font->backgroundColor = background & 0xFFFFFF;
    const uint32_t foreground = ScriptColor(u"foreground");
    font->textColor = foreground;
    const int32_t digitWidth = font->GetTextWidth("0");
    const int32_t lineHeight = font->lineHeight;
    while (rowCaches.size() < rows.size())
        rowCaches.push_back(std::make_unique<TextCache>());
    if (!lines.empty()) {
        int32_t y = scrollOffsetY + 2;
        size_t line = 0;
        bool started = false;
        std::string number = "0";
        size_t marker = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            bool showsNumber = false;
            // A row that starts at or past the end of the current line opens the next one. A line
            // wrapped over three rows thus shows its number on the first only. The flag makes the
            // first row count as an opening too, turning "0" into "1".
            if (!started || rows[row].start >= lines[line].start + lines[line].length) {
                if (started && line + 1 < lines.size()) ++line;
                started = true;
                Increment(number);
                showsNumber = true;
            }
            // Rows above the visible area are not painted but still counted, and markers ending in
            // them are passed over, so the first visible row has the right number and marker.
            if (y + lineHeight <= 0) {
                const uint64_t rowEnd = rows[row].start + rows[row].length;
                while (marker < markers.size() && markers[marker].end <= rowEnd)
                    ++marker;
                y += lineHeight;
                continue;
            }
            if (float(y) >= rect.height) break;
            const float top = origin.y + float(y);
            if (lines[line].hasMarker)
                graphics->FillRect(
                    TRect(box.x + textLeftOffset, int32_t(top), box.width - textLeftOffset, lineHeight),
                    lines[line].markerColor, 1.0f);
            DrawMarkers(row, top, marker);
            if (showsNumber) {
                font->textColor = kLineNumberColor;
                // Right-aligns the number with one digit's width free before the text: "42" starts
                // three digit widths to the left of it.
                font->DrawText(origin.x + float(textLeftOffset - int32_t(number.size() + 1) * digitWidth),
                               top, number, 1.0f, nullptr);
                font->textColor = foreground;
            }
            DrawRowText(row, origin.x + float(textLeftOffset), top);
            y += lineHeight;
        }
    }
    DrawCaretAndSelection();
    Container::Draw();
    DrawOccurrences();
    if (SkinManager* skins = GetSkinManager()) {
        // An icon sits at the last row of its line. Both slots use the same spot, the second over
        // the first, and the margin of 20 keeps icons that are partly in view.
        for (const LineIcons& icons : lineIcons) {
            const int32_t y = scrollOffsetY + GetLastRowOfLine(icons.line) * lineHeight;
            if (y < -20 || float(y) > rect.height + 20) continue;
            if (!icons.first.empty())
                skins->DrawIcon(origin.x + 5, origin.y + float(y), icons.first, 0xFFFFFF);
            if (!icons.second.empty())
                skins->DrawIcon(origin.x + 5, origin.y + float(y), icons.second, 0xFFFFFF);
        }
    }
    if (parent)
        if (BaseContainer* root = GetRoot()) root->PopClipRect();
}
