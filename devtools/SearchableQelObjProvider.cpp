// Searching, highlighting and drawing the rows of the inspector's object lists.
#include "devtools/SearchableQelObjProvider.h"

#include <cmath>
#include <cstdlib>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "devtools/QelObjProvider.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"

namespace {

// SetObjects filters the source into two parallel lists, the kept objects and the byte ranges
// where the search text occurs in their names. Drawing, selection and highlighting then address
// both by row number, so rows mean nothing until it has run and change meaning when it runs again.
// DrawItem paints the skin and the name with its lit ranges, while DrawItemDecoration adds icons
// or a value chosen by the object's table.
constexpr uint32_t kMarkedTextColor = 0x6666FF, kSearchRangeColor = 0x001EE5;

// Only A to Z change, so the length stays the same and accented letters in UTF-8 match only in
// their own case.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

void DrawValueText(const TQelObjRef& value, const TRectF& box, ItemStyle& style) {
    GuiFont* font = style.font;
    if (!font) return;
    const float right = float(int32_t(box.x + box.width));
    const std::string text = value.GetUtf8String(XmlId::ValueString).CStr();
    // A non-empty string wins over the random flag, and that over the number. The string is
    // measured so that it ends 10 pixels before the right edge; the other two start at a fixed 50
    // pixels before it.
    if (!text.empty())
        font->DrawText(right - float(font->GetTextWidth(text)) - 10, box.y, text, 1.0f, nullptr);
    else if (value.GetBool(XmlId::ValueRandom))
        font->DrawText(right - 50, box.y, "R", 1.0f, nullptr);
    else
        font->DrawText(right - 50, box.y,
                       FormatValueNumber(value.GetInt(XmlId::ValueInt), value.GetFloat(XmlId::ValueFloat)),
                       1.0f, nullptr);
}

void DrawConditionIcons(const TQelObjRef& condition, const TRectF& box) {
    if (condition.GetBool(XmlId::ConditionIsVariable)) {
        DrawRowIcon(box,
                    condition.GetBool(XmlId::ConditionValue) ? "condition-true.png" : "condition-false.png");
        return;
    }
    DrawRowIcon(box, TConditionRef(condition).Evaluate() ? "condition-true.png" : "condition-false.png");
    // Both icons go to the same spot, so the linked mark has to be drawn second to lie on top of
    // the state icon.
    DrawRowIcon(box, "condition-linked.png");
}

} // namespace

std::string FormatValueNumber(int32_t integer, float number) {
    std::string text = integer < 0 ? "-" : "";
    // Widening to 64 bits first matters for the lowest int32_t, whose magnitude 2147483648 does
    // not fit in 32 bits.
    text += std::to_string(std::llabs(int64_t(integer)));
    const double fraction = std::fabs(double(number) - std::trunc(double(number)));
    if (fraction > 0.01) {
        text += '.';
        // The digits are cut, not rounded: -3 with -3.259 has the fraction 0.259, giving 2 and
        // then 25 % 10 = 5, so "-3.25".
        text += char('0' + int32_t(fraction * 10) % 10);
        text += char('0' + int32_t(fraction * 100) % 10);
    }
    return text;
}

std::vector<SearchRange> FindSearchRanges(const std::string& name, const std::string& text) {
    std::vector<SearchRange> found;
    // find() reports an empty text at each position, so without this return an empty search would
    // produce a list of empty ranges.
    if (text.empty()) return found;
    // The search resumes one byte after the last start, not after its end: "aa" in "aaa" gives 0
    // to 2 and 1 to 3.
    for (size_t at = name.find(text); at != std::string::npos; at = name.find(text, at + 1))
        found.push_back({at, at + text.size()});
    return found;
}

bool ContainsIgnoringCase(const std::string& name, const std::string& text) {
    std::string lowName(name), lowText(text);
    for (char& c : lowName)
        c = LowerAscii(c);
    for (char& c : lowText)
        c = LowerAscii(c);
    return lowName.find(lowText) != std::string::npos;
}

const char* SearchableQelObjProvider::GetText(uint64_t row) {
    return row < objects.size() ? objects[row].GetName().CStr() : "";
}

void SearchableQelObjProvider::SetObjects(const std::vector<TQelObjRef>& source, const TextBox* search) {
    if (ownerList) ownerList->InvalidateItem(-1);
    objects.clear();
    ranges.clear();
    // A missing search box acts like an empty one, and the filter below then keeps each object.
    const std::string text = search ? search->GetText() : std::string();
    for (const TQelObjRef& object : source) {
        const std::string name = object.GetName().CStr();
        if (!text.empty() && !ContainsIgnoringCase(name, text)) continue;
        objects.push_back(object);
        // One entry is added per kept row, even an empty one, to keep both lists aligned.
        // Searching "door" keeps "Door" but finds no exact range, so that row is drawn without
        // highlighting.
        ranges.push_back(FindSearchRanges(name, text));
    }
}

TQelObjRef SearchableQelObjProvider::GetSelectedObject() const {
    const int64_t row = ownerList ? ownerList->GetSelection() : -1;
    // The sign test precedes the unsigned cast, and the size test catches a selection that
    // outlasted a longer list.
    return row >= 0 && uint64_t(row) < objects.size() ? objects[size_t(row)] : TQelObjRef();
}

void SearchableQelObjProvider::HighlightObject(const TQelObjRef& wanted) {
    for (size_t row = 0; row < objects.size(); ++row)
        if (objects[row] == wanted) highlighted = int32_t(row);
}

void SearchableQelObjProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    // Callbacks also run when nothing or several rows are selected, then with an empty handle. For
    // a single row the object comes from the owner list's selection, not from the argument.
    InvokeCallbacksWithObject(selectionCallbacks, selection.size() == 1 ? GetSelectedObject() : TQelObjRef());
}

void SearchableQelObjProvider::DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle& style, bool,
                                                  bool) {
    if (row >= objects.size()) return;
    const TQelObjRef& object = objects[row];
    switch (object.GetId().table) {
    case TableId::Conditions:
        DrawConditionIcons(object, box);
        break;
    case TableId::Values:
        DrawValueText(object, box, style);
        break;
    default:
        break;
    }
}

void SearchableQelObjProvider::DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered,
                                        bool selected, int32_t x, int32_t y, TextCache* cache) {
    style.DrawSkin(box, true, hovered, selected, false, int32_t(row));
    GuiFont* font = style.font;
    if (!font || row >= objects.size()) return;
    // The font is changed in place, so its colour is saved here and put back at the end. A return
    // added in between would leak the marked colour into later text.
    const uint32_t savedColor = font->textColor;
    if (int64_t(row) == highlighted || marked.count(int64_t(row))) font->textColor = kMarkedTextColor;
    const std::string name = objects[row].GetName().CStr();
    // Gives the reference below something to bind to when the row has no ranges entry; it must
    // live as long as that reference.
    const std::vector<SearchRange> none;
    const std::vector<SearchRange>& found = row < ranges.size() ? ranges[row] : none;
    if (found.empty()) {
        font->DrawText(float(x), float(y), name, 1.0f, cache);
    } else {
        // Here "at" is a pixel position and "done" a byte offset into the name; both advance past
        // each piece drawn.
        float at = float(x);
        size_t done = 0;
        for (const SearchRange& range : found) {
            // With "aa" in "aaaa" the ranges start at 0, 1 and 2: the first is lit, the second
            // skipped, the third lit. Without the skip, range.start - done would wrap around as an
            // unsigned number.
            if (range.start < done) continue; // an overlapping occurrence is already lit
            const std::string before = name.substr(done, range.start - done);
            font->DrawText(at, float(y), before, 1.0f, nullptr);
            at += float(font->GetTextWidth(before));
            const std::string lit = name.substr(range.start, range.end - range.start);
            const float width = float(font->GetTextWidth(lit));
            if (GuiGraphics* graphics = GetGuiGraphics())
                graphics->FillRect(TRect(int32_t(at), int32_t(box.y), int32_t(width), int32_t(box.height)),
                                   kSearchRangeColor, 0.5f);
            const uint32_t savedBackground = font->backgroundColor;
            // The text background is mixed halfway with the highlight colour to go with the
            // half-opaque fill behind it, and the mask keeps the low 24 bits. It is restored right
            // after the lit piece, so plain pieces keep the old background.
            font->backgroundColor = LerpColor(kSearchRangeColor, savedBackground, 0.5f) & 0xFFFFFF;
            font->DrawText(at, float(y), lit, 1.0f, nullptr);
            font->backgroundColor = savedBackground;
            at += width;
            done = range.end;
        }
        // When the last match ends the name, done equals its size; substr allows that and returns
        // an empty string.
        font->DrawText(at, float(y), name.substr(done), 1.0f, nullptr);
    }
    font->textColor = savedColor;
}
