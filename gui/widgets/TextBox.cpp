/*
 * Edits, lays out and draws text kept as one UTF-8 string, in which carets, selections, rows and
 * lines are all byte offsets. Reflow derives the rows and lines from the text, and hit testing,
 * scrolling, caret keys and drawing read them, so each edit has to be followed by a Reflow before
 * they are used again. Keys, characters and pasting change the text through DeleteRange and
 * InsertAtCaret, which tell the edit listeners, and then reflow, run the callbacks and scroll.
 * Drawing walks all carets, while editing works on the first one.
 */
#include "gui/widgets/TextBox.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/RedrawRequests.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextMeasure.h"
#include "gui/widgets/TextPositions.h"
#include "gui/widgets/TextRowLayout.h"
#include "gui/widgets/Utf8Text.h"

namespace {
// A row draws at most this many bytes.
constexpr size_t kMaxRowBytes = 300;

// The ends may stand in either order, since a drag backwards leaves the start above the end.
bool HasSelection(const TextBox::Caret& caret) {
    return caret.selectionStart != caret.selectionEnd;
}

// DeleteRange and CopySelection subtract the start from the end, so the selection has to pass
// through here before its ends go to them.
void OrderSelection(TextBox::Caret& caret) {
    if (caret.selectionStart > caret.selectionEnd) std::swap(caret.selectionStart, caret.selectionEnd);
}

// Appends one code point as one to four bytes: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Index of the record whose [start, start + length) holds the position, else the last one.
template <typename Record> int32_t RecordAt(const std::vector<Record>& records, uint64_t position) {
    // The records must be sorted by start. With [0, 5) and [5, 8), position 5 gives index 1, and
    // position 8, the end of the text, also gives 1. An empty list gives 0, which is no valid
    // index, so callers check for that first.
    if (records.empty()) return 0;
    auto after = std::upper_bound(records.begin(), records.end(), position,
                                  [](uint64_t p, const Record& r) { return p < r.start; });
    if (after != records.begin()) {
        const Record& candidate = *(after - 1);
        if (position < candidate.start + candidate.length) return int32_t(after - 1 - records.begin());
    }
    return int32_t(records.size() - 1);
}
} // namespace

// The caret added here is the one that carets[0] relies on throughout, so the list must not become
// empty.
TextBox::TextBox() : Container("textbox"), rowLayout(std::make_unique<TextRowLayout>()) {
    carets.push_back({});
    rows.push_back({});
    lines.push_back({});
    minSize.first = 200;
    EnableDoubleClick();
    SetCursor(2);
    RestartBlink();
}

TextBox::~TextBox() {
    rowCaches.clear();
    languageService.reset();
}

// Offsets beyond the new text are pulled back to its end. Neither the edit listeners nor the text
// changed callbacks are called from here.
void TextBox::SetText(const std::string& newText) {
    text = newText;
    for (Caret& caret : carets) {
        caret.position = std::min<uint64_t>(caret.position, text.size());
        caret.selectionStart = std::min<uint64_t>(caret.selectionStart, text.size());
        caret.selectionEnd = std::min<uint64_t>(caret.selectionEnd, text.size());
    }
    Reflow();
}

// Takes logical pixels and stores scaled ones, so 200 at a scale of 1.5 is kept as 300. Fit turns
// it into the preferred width.
void TextBox::SetWidth(int32_t width) {
    fixedWidth = int32_t(float(width) * GetUiScale());
}

void TextBox::EnableWordWrap() {
    wordWrap = true;
    Reflow();
}

// A negative length reports a removal. The affected bytes are read out of the text itself, so the
// call has to come before an erase but after an insert; removing 3 bytes at 5 is reported as (5,
// -3).
void TextBox::TextChanged(int32_t position, int32_t length) {
    TextChange change;
    change.removed = length < 0;
    change.position = position;
    change.length = length;
    const size_t from = std::min<size_t>(size_t(std::max(position, 0)), text.size());
    change.text = text.substr(from, size_t(std::abs(int64_t(length))));
    for (auto& listener : editListeners)
        listener(change);
}

void TextBox::Reflow() {
    // ApplySkin may set another font; a box that keeps its own gets it back before anything is
    // measured.
    GuiFont* kept = font;
    ApplySkin();
    if (keepsFont) font = kept;
    // What the caches hold was made for the earlier rows, so it must not be drawn for the new
    // ones.
    for (auto& cache : rowCaches)
        cache->glyphCount = 0;
    TextRowLayout::Breaking breaking;
    breaking.font = font;
    if (font) {
        breaking.fontRevision = font->revision;
        breaking.backgroundAware = font->backgroundAware;
        breaking.fixedLineHeight = font->fixedLineHeight;
    }
    breaking.available = int32_t(rect.width - paddingLeft - float(textLeftOffset) - paddingRight);
    breaking.wordWrap = wordWrap;
    rowLayout->Update(text, breaking);
    rows = rowLayout->Rows();
    lines = rowLayout->Lines();
    lastRowOfLine = rowLayout->LastRowOfLine();
    const uint64_t size = text.size();
    // A final line feed opens an empty row and line, so that a caret at the end of the text has a
    // place below. The order matters: the row takes its line index from the line count before the
    // new line is added, and the last row index counts the new row.
    if (!text.empty() && text.back() == '\n') {
        rows.push_back({size, 0, int32_t(lines.size())});
        lastRowOfLine.push_back(int32_t(rows.size() - 1));
        lines.push_back({size, 0, 0, false});
    }
    if (text.empty()) {
        rows.push_back({});
        lines.push_back({});
        lastRowOfLine.push_back(0);
    }
    if (rows.size() == 1 && lines.empty()) lines.push_back({size, 0, 0, false});
}

// The view points into the text or the mask and is void once that string changes. The mask has one
// star per byte, not per character, so that row offsets fit it unchanged; as it is all stars,
// comparing sizes is enough to tell when to rebuild it.
std::string_view TextBox::RowText(size_t row) const {
    if (row >= rows.size()) return {};
    if (masked && maskText.size() != text.size()) maskText.assign(text.size(), '*');
    return std::string_view(masked ? maskText : text)
        .substr(std::min<size_t>(rows[row].start, text.size()), rows[row].length);
}

int32_t TextBox::GetLineAt(uint64_t position) const {
    return RecordAt(lines, position);
}

int32_t TextBox::GetRowAt(uint64_t position) const {
    return RecordAt(rows, position);
}

// Unlike GetRowAt, this gives -1 for a position that no row's bytes cover, the end of the text
// among them.
int32_t TextBox::GetRowOfByte(uint64_t position) const {
    if (position >= text.size()) return -1;
    const auto after = std::upper_bound(rows.begin(), rows.end(), position,
                                        [](uint64_t p, const Row& r) { return p < r.start; });
    if (after == rows.begin()) return -1;
    const Row& row = *(after - 1);
    return position < row.start + row.length ? int32_t(after - 1 - rows.begin()) : -1;
}

// A caret at the end of the text is on no byte and so yields row 0; ScrollToCaret handles that
// case before asking here.
int32_t TextBox::GetCaretRow() const {
    return std::max(GetRowOfByte(carets[0].position), 0);
}

int32_t TextBox::GetLastRowOfLine(int32_t line) const {
    return line >= 0 && size_t(line) < lastRowOfLine.size() ? lastRowOfLine[size_t(line)] : 0;
}

// The scroll offset is negative once scrolled down. With rows 16 high, an offset of -32 and a top
// padding of 4, y 20 gives 20 + 32 - 4 = 48, which is row 3. Points above the text count as the
// first row, points below as the last.
uint64_t TextBox::PositionAt(int32_t x, int32_t y) {
    if (rows.empty() || !font || font->lineHeight <= 0) return 0;
    const int32_t top = std::max(y - scrollOffsetY - int32_t(PadTop()), 0);
    const size_t row = std::min<size_t>(size_t(top / font->lineHeight), rows.size() - 1);
    return rows[row].start + GetOffsetAtX(*font, RowText(row), x - textLeftOffset - int32_t(PadLeft()));
}

// The box counts its offset downwards from 0, the pane upwards, hence the changed sign.
void TextBox::ScrollTo(int32_t offset) {
    scrollOffsetY = offset;
    if (ScrollPane* pane = GetScrollPane()) pane->ScrollTo(-1, -offset);
}

// Scrolls no further than needed. In a box 100 high with rows of 20, row 10 seen from offset 0
// gives (5 - 10 - 2) * 20 = -140, which leaves one row free below it. Coming from -300, the second
// bound gives -200 and puts the row at the top. That bound is applied last, so in a box too low
// for the spare row the row's top still shows.
void TextBox::ScrollToRow(int32_t row) {
    const int32_t h = font ? font->lineHeight : 0;
    if (h <= 0) return;
    int32_t s = std::min(scrollOffsetY, (int32_t(rect.height) / h - row - 2) * h);
    s = std::max(s, -row * h);
    ScrollTo(std::min(s, 0));
}

// At height 100 and rows of 20, row 10 gives (2 - 10) * 20 = -160 and so appears 40 pixels down.
// For the first rows the result would be positive, and 0 is taken instead.
void TextBox::CenterRow(int32_t row) {
    const int32_t h = font ? font->lineHeight : 0;
    if (h <= 0) return;
    ScrollTo(std::min((int32_t(rect.height / 2) / h - row) * h, 0));
}

void TextBox::ScrollToCaret() {
    ScrollToRow(carets[0].position >= text.size() ? int32_t(rows.size()) - 1 : GetCaretRow());
}

// The search goes on one byte after each hit, so overlapping hits count: "aa" in "aaa" gives 0 to
// 2 and 1 to 3. An empty needle just removes the old spans.
void TextBox::HighlightOccurrences(const std::string& needle) {
    occurrenceSpans.clear();
    if (needle.empty()) return;
    for (size_t i = text.find(needle); i != std::string::npos; i = text.find(needle, i + 1))
        occurrenceSpans.push_back({i, i + needle.size(), 0xFF00, -1, nullptr});
}

// The marker sits in the line record, and Reflow replaces those records, so it has to be set again
// after one.
void TextBox::SetLineMarker(int32_t line, uint32_t color) {
    if (line < 0 || size_t(line) >= lines.size()) return;
    lines[size_t(line)].markerColor = color;
    lines[size_t(line)].hasMarker = true;
}

void TextBox::ClearLineMarkers() {
    for (Line& line : lines)
        line.markerColor = 0, line.hasMarker = false;
}

void TextBox::CaretMoved() {
    if (languageService) languageService->OnCaretMoved();
    RunClickCallbacks(caretMovedCallbacks);
}

// Reflow comes first because the callbacks and the scrolling may read rows and lines, which still
// describe the text before the edit.
void TextBox::EditEnd() {
    Reflow();
    RunClickCallbacks(textChangedCallbacks);
    CaretMoved();
    ScrollToCaret();
}

// The listeners are told before the erase, while the bytes can still be read. The caret and both
// selection ends land on the start even when the range is empty. Rows stay out of date until the
// caller reflows.
void TextBox::DeleteRange(uint64_t start, uint64_t end) {
    if (end > start) {
        TextChanged(int32_t(start), int32_t(start) - int32_t(end));
        text.erase(start, end - start);
    }
    carets[0].position = carets[0].selectionStart = carets[0].selectionEnd = start;
}

// Here the text changes first, since TextChanged reads the new bytes from it. A selection is not
// replaced; callers delete it beforehand, which also moves the caret to the gap.
void TextBox::InsertAtCaret(const std::string& bytes) {
    Caret& caret = carets[0];
    if (!bytes.empty()) {
        text.insert(caret.position, bytes);
        TextChanged(int32_t(caret.position), int32_t(bytes.size()));
    }
    caret.position += bytes.size();
    caret.selectionStart = caret.selectionEnd = caret.position;
}

// A masked box copies nothing, as the clipboard would show the real text. The selection must be in
// order, since a negative length would wrap to a huge one.
void TextBox::CopySelection() {
    if (masked) return;
    const Caret& caret = carets[0];
    const std::string selected = text.substr(caret.selectionStart, caret.selectionEnd - caret.selectionStart);
    SDL_SetClipboardText(selected.c_str());
}

// SDL hands over an allocated string that has to go back through SDL_free. Dropping carriage
// returns turns "a\r\nb" into "a\nb". HandleKey has put the selection in order before it calls
// this.
void TextBox::Paste() {
    std::string pasted;
    if (char* clipboard = SDL_GetClipboardText()) {
        pasted = clipboard;
        SDL_free(clipboard);
    }
    std::erase(pasted, '\r');
    // A one-line box holds no line break: a pasted one stands for a blank.
    if (singleLine) std::replace(pasted.begin(), pasted.end(), '\n', ' ');
    Caret& caret = carets[0];
    if (HasSelection(caret)) DeleteRange(caret.selectionStart, caret.selectionEnd);
    InsertAtCaret(pasted);
    EditEnd();
}

bool TextBox::HandleEvent(Event* event) {
    TrackEvent(event);
    if (Component::HandleEvent(event)) return true;
    const bool enabled = IsEnabled();
    // The text may have become shorter since the last event, and the handlers below index it by
    // these offsets.
    for (Caret& caret : carets) {
        caret.position = std::min<uint64_t>(caret.position, text.size());
        caret.selectionStart = std::min<uint64_t>(caret.selectionStart, text.size());
        caret.selectionEnd = std::min<uint64_t>(caret.selectionEnd, text.size());
    }
    switch (event->type) {
    case kEventKeyDown:
    case kEventKeyDown2:
        // The window layer types a line break after Return alone; keypad Enter types it here, as
        // the box's own character, so that a script editor's service sees it too.
        if (event->key == kKeyPadEnter && event->type == kEventKeyDown) {
            Event enter(kEventChar);
            enter.control = event->control;
            enter.shift = event->shift;
            enter.alt = event->alt;
            enter.key = 13;
            return HandleEvent(&enter);
        }
        return HandleKey(event, enabled);
    case kEventChar:
        return HandleCharacter(event, enabled);
    case kEventLeftDown:
    case kEventLeftUp:
    case kEventDoubleClick:
    case kEventMouseMove:
        return HandleMouse(event);
    case kEventWheelUp:
    // Reported as not handled, so that the wheel is left to others.
    case kEventWheelDown:
        return false;
    default:
        return true;
    }
}

// Works in stages: the switch moves the caret or deletes, then Shift stretches the selection to
// the new caret, then Control runs the shortcuts, and last a Tab key is passed on as a character.
// The old caret and the old lower selection end are saved first, because the Shift stage needs
// them to tell which end moved.
bool TextBox::HandleKey(Event* event, bool enabled) {
    Caret& caret = carets[0];
    // This pointer is void once the text changes, so the cases read through it before they delete.
    const char* bytes = text.c_str();
    const uint64_t size = text.size();
    const uint64_t old = caret.position;
    const uint64_t oldSmaller = std::min(caret.selectionStart, caret.selectionEnd);
    // With Shift held the selection stays, for the code after the switch to extend.
    const auto clear = [&] {
        if (!event->shift) caret.selectionStart = caret.selectionEnd = 0;
    };
    switch (event->key) {
    case kKeyBackspace:
        if (!enabled) break;
        if (!HasSelection(caret) && caret.position != 0) {
            const uint64_t from = event->control ? WordStartBefore(bytes, caret.position, false)
                                                 : caret.position - Utf8PrevCharLength(bytes, caret.position);
            DeleteRange(from, caret.position);
        } else {
            OrderSelection(caret);
            DeleteRange(caret.selectionStart, caret.selectionEnd);
        }
        EditEnd();
        break;
    case kKeyDelete:
        if (!enabled) break;
        // At the end of the text there is nothing to delete, and the early return keeps the
        // callbacks from running for no change. The min guards against a sequence cut short by the
        // end.
        if (!HasSelection(caret)) {
            if (caret.position >= size) return true;
            DeleteRange(
                caret.position,
                std::min(size, caret.position + size_t(Utf8SequenceLength(uint8_t(bytes[caret.position])))));
        } else {
            OrderSelection(caret);
            DeleteRange(caret.selectionStart, caret.selectionEnd);
        }
        EditEnd();
        break;
    case kKeyHome:
        // Past the row cap a wrapped line may have no line record at all.
        if (lines.empty()) break;
        clear();
        // Goes by lines, not rows, so in a wrapped paragraph the caret jumps to the paragraph's
        // start.
        caret.position = lines[size_t(GetLineAt(caret.position))].start;
        CaretMoved();
        RestartBlink();
        break;
    case kKeyEnd: {
        if (lines.empty()) break;
        clear();
        const Line& line = lines[size_t(GetLineAt(caret.position))];
        uint64_t end = line.start + line.length;
        // A line's length can include its line feed, and the caret must stop before it: for the
        // first line of "ab\ncd", end is 3 and becomes 2.
        if (line.length > 0 && end <= size && bytes[end - 1] == '\n') --end;
        caret.position = end;
        CaretMoved();
        RestartBlink();
        break;
    }
    case kKeyLeft:
        clear();
        // Zero means that no column is remembered, so the next Up or Down measures it afresh.
        caret.column = 0;
        if (caret.position == 0) break;
        caret.position = event->control ? WordStartBefore(bytes, caret.position, true)
                                        : caret.position - Utf8PrevCharLength(bytes, caret.position);
        CaretMoved();
        ScrollToCaret();
        RestartBlink();
        break;
    case kKeyRight:
        clear();
        caret.column = 0;
        if (caret.position >= size) break;
        caret.position =
            event->control
                ? WordEndAfter(bytes, caret.position, true)
                : std::min(size, caret.position + size_t(Utf8SequenceLength(uint8_t(bytes[caret.position]))));
        CaretMoved();
        ScrollToCaret();
        RestartBlink();
        break;
    case kKeyUp:
    case kKeyDown: {
        if (rows.empty()) break;
        clear();
        const int32_t row = GetRowAt(caret.position);
        const bool up = event->key == kKeyUp;
        if ((up && row == 0) || (!up && size_t(row) + 1 >= rows.size())) {
            RestartBlink();
            break;
        }
        // The column is counted in characters and kept over several presses, so a caret from
        // column 7 that passes a row of 3 characters returns to column 7 in a longer row below.
        if (caret.column == 0)
            caret.column =
                Utf8CharCount(bytes, rows[size_t(row)].start, caret.position - rows[size_t(row)].start);
        const Row& target = rows[size_t(row + (up ? -1 : 1))];
        // Characters are turned back into bytes in the target row. For a row "abc\n", column 7 is
        // held to 4 - 1 = 3, just before the line feed.
        const uint64_t walked = Utf8BytesForChars(bytes, target.start, caret.column);
        // An empty row (the one after a final line feed) takes the bytes walked, which are none.
        caret.position = target.start + (target.length == 0 ? walked : std::min(walked, target.length - 1));
        CaretMoved();
        ScrollToCaret();
        RestartBlink();
        break;
    }
    default:
        break;
    }

    // Moves the selection end the caret stood on and leaves the other. With 2 to 6 selected and
    // the caret at 6, Shift+Left gives 2 to 5; with the caret at 2, Shift+Right gives 3 to 6.
    // Without a selection, both ends first start from the old caret.
    if (event->shift && caret.position != old) {
        if (!HasSelection(caret)) caret.selectionStart = caret.selectionEnd = old;
        const uint64_t smaller = std::min(caret.selectionStart, caret.selectionEnd);
        const uint64_t larger = std::max(caret.selectionStart, caret.selectionEnd);
        if (old == oldSmaller) {
            caret.selectionStart = caret.position;
            caret.selectionEnd = larger;
        } else {
            caret.selectionStart = smaller;
            caret.selectionEnd = caret.position;
        }
        // The call in the switch came before the selection followed the caret, so listeners are
        // told again.
        CaretMoved();
    }
    // Letters are counted from A: 2 is C, 23 is X and 21 is V. Copying and selecting all also work
    // in a disabled box; cutting and pasting do not.
    if (event->control) {
        OrderSelection(caret);
        if (event->key == kKeyA) {
            caret.selectionStart = 0;
            caret.selectionEnd = caret.position = text.size();
            CaretMoved();
        } else if (event->key == kKeyA + 2) {
            CopySelection();
        } else if (event->key == kKeyA + 23 && enabled) {
            CopySelection();
            DeleteRange(caret.selectionStart, caret.selectionEnd);
            EditEnd();
        } else if (event->key == kKeyA + 21 && enabled) {
            Paste();
        }
    }
    Refresh();
    if (event->key != kKeyTab) return true;
    Event tab(kEventChar);
    tab.control = event->control;
    tab.shift = event->shift;
    tab.alt = event->alt;
    tab.key = 9;
    return HandleCharacter(&tab, enabled);
}

bool TextBox::HandleCharacter(Event* event, bool enabled) {
    // Control alone marks a shortcut, but Control with Alt is how AltGr arrives on many keyboards,
    // and that types real characters.
    if ((event->control && !event->alt) || !enabled) return true;
    const uint32_t unit = event->key;
    if (singleLine && (unit == 10 || unit == 13)) return true;
    Caret& caret = carets[0];
    // A character beyond the first plane arrives as two units: keep the first until the second.
    uint32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        pendingHighSurrogate = char16_t(unit);
        return true;
    }
    const char16_t high = pendingHighSurrogate;
    // Cleared for whatever unit follows, so a first half without its second is dropped, and a
    // second half alone is ignored below. The pair 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600.
    pendingHighSurrogate = 0;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high == 0) return true;
        code = 0x10000 + ((uint32_t(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    std::string inserted;
    if (code == 9) {
        // A tab over a selection that spans lines shifts those lines; otherwise two blanks replace
        // the selection.
        if (HasSelection(caret) && GetLineAt(caret.selectionStart) != GetLineAt(caret.selectionEnd)) {
            IndentBlock(event->shift);
            return true;
        }
        inserted = "  ";
    } else if (code == 13) {
        inserted = "\n";
    } else if (code == 27) {
        return true;
    } else {
        AppendUtf8(inserted, code);
    }
    if (HasSelection(caret)) {
        OrderSelection(caret);
        DeleteRange(caret.selectionStart, caret.selectionEnd);
    }
    InsertAtCaret(inserted);
    Reflow();
    Refresh();
    RunClickCallbacks(textChangedCallbacks);
    CaretMoved();
    ScrollToCaret();
    return true;
}

void TextBox::IndentBlock(bool outdent) {
    Caret& caret = carets[0];
    OrderSelection(caret);
    const int32_t first = GetLineAt(caret.selectionStart);
    // Goes from the last line to the first: the line starts were computed before this edit, and a
    // change further down leaves the starts above it valid. Indenting three lines moves the
    // selection end by 6. Outdenting takes two blanks or else one tab, and leaves other lines
    // alone.
    for (int32_t line = GetLineAt(caret.selectionEnd); line >= first; --line) {
        const uint64_t start = lines[size_t(line)].start;
        if (!outdent) {
            text.insert(start, "  ");
            TextChanged(int32_t(start), 2);
            caret.selectionEnd += 2;
        } else if (text.compare(start, 2, "  ") == 0) {
            TextChanged(int32_t(start), -2);
            text.erase(start, 2);
            caret.selectionEnd -= 2;
        } else if (start < text.size() && text[start] == '\t') {
            TextChanged(int32_t(start), -1);
            text.erase(start, 1);
            caret.selectionEnd -= 1;
        }
    }
    Reflow();
    RunClickCallbacks(textChangedCallbacks);
    ScrollToCaret();
}

bool TextBox::HandleMouse(Event* event) {
    Caret& caret = carets[0];
    const int32_t hitX = event->x + int32_t(5 * GetUiScale());
    switch (event->type) {
    case kEventLeftDown: {
        CaptureMouse();
        SetFocus();
        OrderSelection(caret);
        const uint64_t p = PositionAt(hitX, event->y);
        // Shift moves the end the caret is on. With 3 to 8 selected and the caret at 8, a click at
        // 1 gives 3 to 1, which is then ordered to 1 to 3.
        if (event->shift) {
            (caret.position == caret.selectionEnd ? caret.selectionEnd : caret.selectionStart) = p;
            caret.position = p;
            OrderSelection(caret);
        } else {
            caret.position = caret.selectionStart = caret.selectionEnd = p;
        }
        caret.column = 0;
        CaretMoved();
        RestartBlink();
        Refresh();
        break;
    }
    case kEventLeftUp:
        ReleaseMouse();
        break;
    case kEventDoubleClick:
        if (event->shift || event->control) break;
        // Works from the caret, not from the event's position, so it counts on an earlier press
        // having placed it. The start has to be found first, as the next line moves the caret.
        caret.selectionStart = WordStartBefore(text.c_str(), caret.position, false);
        caret.selectionEnd = caret.position = WordEndAfter(text.c_str(), caret.position, false);
        CaretMoved();
        break;
    case kEventMouseMove: {
        if (!event->left) break;
        // The other end stays as the anchor. Dragging from 5 back to 2 leaves start 5 and end 2,
        // unordered until a later handler sorts them.
        const uint64_t p = PositionAt(hitX, event->y);
        (caret.selectionEnd == caret.position ? caret.selectionEnd : caret.selectionStart) = p;
        caret.position = p;
        CaretMoved();
        ScrollToCaret();
        Refresh();
        RestartBlink();
        break;
    }
    default:
        break;
    }
    return true;
}

// Copies the resolved colour and opacity to where DrawCaretAndSelection reads them.
void TextBox::ApplySelectionStyle() {
    selectionStyle.SetParent(this);
    selectionStyle.Layout();
    selectionStyle.textColor = selectionStyle.currentFace.textColor;
    selectionStyle.opacity = selectionStyle.currentFace.opacity;
}

void TextBox::Layout() {
    ApplySelectionStyle();
    // Row breaks depend on the box's width just when it wraps.
    if (wordWrap) Reflow();
}

void TextBox::Fit() {
    const int32_t lineHeight = font ? font->lineHeight : 0;
    const int32_t step = lineHeight + lineSpacing;
    if (ScrollPane* pane = GetScrollPane()) pane->scrollStep = step;
    // Naming the base version keeps TextBox::Layout, and with it a Reflow, from running here.
    Component::Layout();
    ApplySelectionStyle();
    if (explicitPreferredSize) return;
    // A wrapping box grows with its row count, so the rows have to be current; its minimum size is
    // left alone.
    if (wordWrap) {
        preferredSize = {float(fixedWidth), float(rows.size()) * float(step) + paddingTop + paddingBottom};
        return;
    }
    const float height = std::max(float(lineHeight) + paddingTop + paddingBottom, float(minimumHeight));
    minSize = preferredSize = {float(fixedWidth), height};
}

int64_t TextBox::BlinkMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 blinkStart)
        .count();
}

// A read-only box keeps its normal look unless its parent is disabled.
bool TextBox::LooksDisabled() const {
    if (!readOnly) return !IsEnabled();
    return parent && !parent->IsEnabled();
}

void TextBox::Draw() {
    UpdateTooltip();
    enableCondition.Apply(*this);
    const GuiDrawOrigin origin = DrawOrigin();
    const bool dimmed = LooksDisabled();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, !dimmed, false, false, ShowsFocus());
    PushClip();
    if (font) {
        // The colour is set on the font object itself, so it is put back once the box has drawn.
        const uint32_t savedColor = font->textColor;
        font->backgroundColor = backgroundColor & 0xFFFFFF;
        // A disabled box keeps its text, dimmed, so that it does not read as editable.
        font->textColor = dimmed ? GetDisabledTextColor() : GetTextColor();
        while (rowCaches.size() < rows.size())
            rowCaches.push_back(std::make_unique<TextCache>());
        const float x = origin.x + float(textLeftOffset) + paddingLeft;
        for (size_t i = 0; i < rows.size(); ++i) {
            // With rows 16 high, an offset of -40 and no padding, row 1 lies at -22 and ends above
            // the box, while row 2 at -6 still shows in part.
            const float y = float(scrollOffsetY + 2 + int32_t(i) * font->lineHeight) + paddingTop;
            // Rows outside the box would be clipped away.
            if (y + float(font->lineHeight) < 0) continue;
            if (y > rect.height) break;
            const std::string_view row = RowText(i);
            font->DrawText(x, origin.y + y, row.substr(0, Utf8PrefixLength(row, kMaxRowBytes)), 1.0f,
                           rowCaches[i].get());
        }
        if (!HasFocus() && text.empty()) font->DrawText(x, origin.y + paddingTop, placeholder, 1.0f, nullptr);
        DrawCaretAndSelection();
        font->textColor = savedColor;
    }
    // Runs before the clip is popped, so what the callbacks draw is clipped to the box as well.
    RunClickCallbacks(afterDrawCallbacks);
    if (parent)
        if (BaseContainer* root = GetRoot()) root->PopClipRect();
}

void TextBox::DrawCaretAndSelection() {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!HasFocus() || !graphics || !font) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const int32_t lineHeight = font->lineHeight;
    const int32_t left = int32_t(origin.x) + textLeftOffset + int32_t(PadLeft());
    const int32_t top = int32_t(origin.y) + scrollOffsetY + int32_t(PadTop());
    const uint32_t selectionColor = selectionStyle.textColor;
    if (rows.empty()) {
        graphics->DrawRect(TRect(left, top, 1, lineHeight), selectionColor, 1.0f);
        return;
    }
    SkinManager* skins = GetSkinManager();
    const uint32_t caretColor = scriptCaret && skins ? skins->GetScriptColor(u"caret") : selectionColor;
    // The caret shows for the first half of each second. At 620 ms it is hidden, and the redraw is
    // asked for in 500 - 120 = 380 ms.
    if (BlinkMilliseconds() > 1000) RestartBlink();
    const bool showCaret = IsEnabled() && BlinkMilliseconds() < 500;
    // The caret shows or hides at the next half second.
    if (IsEnabled()) RequestRedrawIn(uint32_t(500 - BlinkMilliseconds() % 500));
    for (const Caret& caret : carets) {
        const int32_t row = GetRowAt(caret.position);
        if (showCaret) {
            const int32_t x =
                GetCharacterX(*font, RowText(size_t(row)), caret.position - rows[size_t(row)].start);
            graphics->DrawRect(TRect(left + x, top + row * lineHeight, 1, lineHeight), caretColor, 1.0f);
        }
        if (!HasSelection(caret)) continue;
        // Ordered in copies, since a drag may have left the ends reversed and drawing must not
        // change the caret.
        const uint64_t start = std::min(caret.selectionStart, caret.selectionEnd);
        const uint64_t end = std::max(caret.selectionStart, caret.selectionEnd);
        const int32_t startRow = GetRowAt(start);
        const int32_t endRow = GetRowAt(end);
        for (int32_t r = startRow; r <= endRow; ++r) {
            const std::string_view rowText = RowText(size_t(r));
            const uint64_t rowStart = rows[size_t(r)].start;
            // The first row is filled from the selection's start and the last up to its end; rows
            // between them are filled over their whole text width.
            const int32_t x0 = r == startRow ? GetCharacterX(*font, rowText, start - rowStart) : 0;
            const int32_t x1 =
                r == endRow ? GetCharacterX(*font, rowText, end - rowStart) : font->GetTextWidth(rowText);
            graphics->FillRect(TRect(left + x0, top + r * lineHeight, x1 - x0, lineHeight), selectionColor,
                               selectionStyle.opacity);
        }
    }
}
