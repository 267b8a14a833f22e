// The text box: character and word stepping over UTF-8 (invalid bytes included), rows after
// word wrap, keyboard and mouse editing, the clipboard and what a drawing shows.
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "gui/widgets/TextPositions.h"

namespace {

using TextBoxes = EditTest;

TEST(TextPositions, StepOverWholeSequencesAndSingleInvalidBytes) {
    // "a", e-acute (2 bytes), euro (3), a musical symbol (4), then a stray continuation and
    // a 0xFF, each a character of one byte.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x80\xFF"
                             "b";
    struct Case {
        size_t position;
        size_t previous;
    } previous[] = {{1, 1}, {3, 2}, {6, 3}, {10, 4}, {11, 1}, {12, 1}, {13, 1}, {0 + 2, 1}};
    for (const Case& c : previous)
        EXPECT_EQ(Utf8PrevCharLength(text.c_str(), c.position), c.previous) << c.position;
    EXPECT_EQ(Utf8BytesForChars(text.c_str(), 0, 4), 10u);
    EXPECT_EQ(Utf8BytesForChars(text.c_str(), 10, 99), 3u);
    // A lead byte cut by the terminator ends there.
    EXPECT_EQ(Utf8BytesForChars("x\xE2\x82", 1, 5), 2u);
    EXPECT_EQ(Utf8CharCount(text.c_str(), 0, text.size()), 7u);
    EXPECT_EQ(Utf8CharCount(text.c_str(), 1, 5), 2u);
    // 0xC0, 0xC1 and 0xF5 and above never lead a sequence.
    for (uint8_t lead : {0xC0, 0xC1, 0xF5, 0xFF, 0x80, 0xBF})
        EXPECT_EQ(Utf8SequenceLength(lead), 1) << int(lead);
}

TEST(TextPositions, WordStartsAndEnds) {
    struct Case {
        const char* text;
        size_t position;
        bool skip;
        size_t start;
        size_t end;
    } cases[] = {
        {"foo.bar", 7, false, 4, 7},
        {"foo  bar", 8, true, 5, 8},
        {"foo  bar", 5, true, 0, 8},
        {"foo  bar", 0, true, 0, 5},
        {"foo(bar)", 5, false, 4, 7},
        // A delimiter at the start byte itself: the start stays on it, the end steps over it.
        {"a.b", 2, false, 1, 3},
        {"(x)", 0, false, 0, 1},
        {"abc", 0, false, 0, 3},
        {"", 0, true, 0, 0},
        {"a   ", 1, true, 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordStartBefore(c.text, c.position, c.skip), c.start) << c.text << " " << c.position;
        EXPECT_EQ(WordEndAfter(c.text, c.position, c.skip), c.end) << c.text << " " << c.position;
    }
}

std::vector<std::pair<uint64_t, uint64_t>> RowSpans(const TextBox& box) {
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    for (const TextBox::Row& row : box.GetRows())
        spans.push_back({row.start, row.length});
    return spans;
}

TEST_F(TextBoxes, RowsWrapAtTheLastBlankOrBeforeTheOverflowingCharacter) {
    using Spans = std::vector<std::pair<uint64_t, uint64_t>>;
    struct Case {
        const char* text;
        float width;
        Spans rows;
    } cases[] = {
        // "hello w" is 49 pixels, "hello wo" 56.
        {"hello world", 50, {{0, 6}, {6, 5}}},
        // Exactly full before the overflow test: the row ends without a break.
        {"hello world", 49, {{0, 7}, {7, 4}}},
        {"abcdefghij", 30, {{0, 4}, {4, 4}, {8, 2}}},
        // A character wider than the row, or no room at all, still makes a row.
        {"ab", 5, {{0, 1}, {1, 1}}},
        {"ab", 0, {{0, 1}, {1, 1}}},
        {"ab\ncd", 400, {{0, 3}, {3, 2}}},
        {"ab\n", 400, {{0, 3}, {3, 0}}},
        {"", 400, {{0, 0}}},
    };
    box->EnableWordWrap();
    for (const Case& c : cases) {
        box->SetRect({0, 0, c.width, 100});
        box->SetText(c.text);
        EXPECT_EQ(RowSpans(*box), c.rows) << c.text << " at " << c.width;
    }
}

TEST_F(TextBoxes, LinesAndTheirLastRows) {
    box->EnableWordWrap();
    box->SetRect({0, 0, 50, 100});
    box->SetText("hello world\nx\n");
    ASSERT_EQ(box->GetLines().size(), 3u);
    EXPECT_EQ(box->GetLines()[0].length, 12u);
    EXPECT_EQ(box->GetLastRowOfLine(0), 1);
    EXPECT_EQ(box->GetLastRowOfLine(1), 2);
    EXPECT_EQ(box->GetLastRowOfLine(2), 3);
    EXPECT_EQ(box->GetLineAt(13), 1);
    EXPECT_EQ(box->GetLineAt(999), 2);
    EXPECT_EQ(box->GetRowAt(7), 1);
}

TEST_F(TextBoxes, AZeroByteIsAnOrdinaryCharacter) {
    box->SetText(std::string("ab\0cd\nef", 8));
    EXPECT_EQ(RowSpans(*box), (std::vector<std::pair<uint64_t, uint64_t>>{{0, 6}, {6, 2}}));
    EXPECT_EQ(box->GetLines().size(), 2u);
}

TEST_F(TextBoxes, RowsStopAtTheCap) {
    box->SetText(std::string(TextBox::kMaxRows + 50, '\n'));
    EXPECT_EQ(box->GetRows().size(), TextBox::kMaxRows + 1 + 1);
    // One wrapped line longer than the cap has rows but no line; the line keys do nothing.
    box->EnableWordWrap();
    box->SetRect({0, 0, 1, 100});
    SetBox(std::string(TextBox::kMaxRows + 5, 'a'), 3);
    EXPECT_EQ(box->GetRows().size(), TextBox::kMaxRows + 1);
    SendKey(*box, kKeyHome);
    SendKey(*box, kKeyEnd);
    EXPECT_EQ(Caret(), 3u);
}

TEST_F(TextBoxes, EndStopsBeforeTheLineFeedAndDownReachesTheEmptyLastRow) {
    SetBox("ab\n", 0);
    SendKey(*box, kKeyEnd);
    EXPECT_EQ(Caret(), 2u);
    SendKey(*box, kKeyDown);
    EXPECT_EQ(Caret(), 3u);
    SendKey(*box, kKeyHome);
    EXPECT_EQ(Caret(), 3u);
    // Home keeps the column that Down remembered.
    SendKey(*box, kKeyUp);
    EXPECT_EQ(Caret(), 2u);
}

TEST_F(TextBoxes, UpAndDownKeepTheColumnInCharacters) {
    // Column 3 on "a\xC3\xA9cd" (the caret after c); the next row has a two-byte character first.
    SetBox("a\xC3\xA9"
           "cd\n\xC3\xA9xyz\nq",
           4);
    SendKey(*box, kKeyDown);
    EXPECT_EQ(Caret(), 6u + 4);
    SendKey(*box, kKeyDown);
    // The last row is shorter: the caret stops before its last byte.
    EXPECT_EQ(Caret(), 12u);
    SendKey(*box, kKeyUp);
    EXPECT_EQ(Caret(), 10u);
}

TEST_F(TextBoxes, WordMovesAndDeletes) {
    SetBox("foo.bar", 7);
    SendKey(*box, kKeyBackspace, kControl);
    EXPECT_EQ(box->GetText(), "foo.");
    SetBox("foo  bar", 8);
    SendKey(*box, kKeyLeft, kControl);
    EXPECT_EQ(Caret(), 5u);
    SendKey(*box, kKeyLeft, kControl);
    EXPECT_EQ(Caret(), 0u);
    SendKey(*box, kKeyRight, kControl);
    EXPECT_EQ(Caret(), 5u);
    // Plain Backspace and Delete take whole sequences.
    SetBox("x\xE2\x82\xACy", 4);
    SendKey(*box, kKeyBackspace);
    EXPECT_EQ(box->GetText(), "xy");
    SendKey(*box, kKeyLeft);
    SendKey(*box, kKeyDelete);
    EXPECT_EQ(box->GetText(), "y");
}

TEST_F(TextBoxes, BackspaceAtTheStartStillEndsTheEdit) {
    int changed = 0, moved = 0;
    box->textChangedCallbacks.push_back([&] { ++changed; });
    box->caretMovedCallbacks.push_back([&] { ++moved; });
    SendKey(*box, kKeyBackspace);
    EXPECT_EQ(box->GetRows().size(), 1u);
    EXPECT_EQ(box->GetLines().size(), 1u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(moved, 1);
    // Delete at the end does nothing at all.
    SendKey(*box, kKeyDelete);
    EXPECT_EQ(changed, 1);
}

TEST_F(TextBoxes, EditListenersSeeInsertedAndRemovedBytes) {
    std::vector<std::string> seen;
    box->editListeners.push_back([&](const TextChange& change) {
        seen.push_back((change.removed ? "-" : "+") + std::to_string(change.position) + " " +
                       std::to_string(change.length) + " " + change.text);
    });
    SetBox("abc", 3);
    TypeUnit(*box, 'd');
    box->carets[0].selectionStart = 1;
    box->carets[0].selectionEnd = 3;
    TypeUnit(*box, 'x');
    EXPECT_EQ(seen, (std::vector<std::string>{"+3 1 d", "-1 -2 bc", "+1 1 x"}));
    EXPECT_EQ(box->GetText(), "axd");
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(2), uint64_t(2)));
}

TEST_F(TextBoxes, ShiftedMovesGrowAndShrinkTheSelection) {
    SetBox("abcdefg", 2);
    for (int i = 0; i < 3; ++i)
        SendKey(*box, kKeyRight, kShift);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(2), uint64_t(5)));
    SendKey(*box, kKeyLeft, kShift);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(2), uint64_t(4)));
    // Growing to the left of the anchor keeps the anchor as the larger end.
    SetBox("abcdefg", 4);
    SendKey(*box, kKeyLeft, kShift);
    SendKey(*box, kKeyLeft, kShift);
    EXPECT_EQ(std::min(Selection().first, Selection().second), 2u);
    EXPECT_EQ(std::max(Selection().first, Selection().second), 4u);
    // An unshifted move drops the selection.
    SendKey(*box, kKeyRight);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(0), uint64_t(0)));
    SendKey(*box, kKeyA, kControl);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(0), uint64_t(7)));
    EXPECT_EQ(Caret(), 7u);
}

TEST_F(TextBoxes, TabIndentsBlocksAndOtherwiseInsertsTwoSpaces) {
    const std::string text = "  a\n\tb\nc";
    SetBox(text, 0);
    box->carets[0].selectionStart = 0;
    box->carets[0].selectionEnd = 8;
    std::vector<int32_t> positions;
    box->editListeners.push_back([&](const TextChange& change) { positions.push_back(change.position); });
    SendKey(*box, kKeyTab, kShift);
    EXPECT_EQ(box->GetText(), "a\nb\nc");
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(0), uint64_t(5)));
    positions.clear();
    SetBox(text, 0);
    box->carets[0].selectionStart = 0;
    box->carets[0].selectionEnd = 8;
    SendKey(*box, kKeyTab);
    EXPECT_EQ(box->GetText(), "    a\n  \tb\n  c");
    EXPECT_EQ(positions, (std::vector<int32_t>{7, 4, 0}));
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(0), uint64_t(14)));

    SetBox("x", 1);
    SendKey(*box, kKeyTab);
    EXPECT_EQ(box->GetText(), "x  ");
    SendKey(*box, kKeyTab, kControl);
    TypeUnit(*box, 'q', kControl);
    EXPECT_EQ(box->GetText(), "x  ");
    TypeUnit(*box, '@', Modifiers{true, false, true});
    EXPECT_EQ(box->GetText(), "x  @");
}

TEST_F(TextBoxes, TypedCharactersBecomeUtf8AndSurrogatePairsJoin) {
    TypeUnit(*box, 0xE9);
    TypeUnit(*box, 0x20AC);
    TypeUnit(*box, 0xD834);
    TypeUnit(*box, 0xDD1E);
    // A low surrogate alone, and a high one followed by another character, are dropped.
    TypeUnit(*box, 0xDD1E);
    TypeUnit(*box, 0xD834);
    TypeUnit(*box, 'z');
    EXPECT_EQ(box->GetText(), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                              "z");
    TypeUnit(*box, 13);
    TypeUnit(*box, 27);
    EXPECT_EQ(box->GetText(), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                              "z\n");
    box->SetSingleLine();
    TypeUnit(*box, 13);
    TypeUnit(*box, 10);
    EXPECT_EQ(box->GetText().size(), 11u);
}

// The window layer types a line break after Return only: keypad Enter breaks the line in the box
// itself, and a single-line box takes it no more than Return's.
TEST_F(TextBoxes, KeypadEnterBreaksTheLineAsReturnDoes) {
    SetBox("ab", 1);
    SendKey(*box, kKeyPadEnter);
    EXPECT_EQ(box->GetText(), "a\nb");
    SendKey(*box, kKeyPadEnter, {}, kEventKeyUp);
    EXPECT_EQ(box->GetText(), "a\nb");
    box->SetSingleLine();
    SetBox("ab", 1);
    SendKey(*box, kKeyPadEnter);
    EXPECT_EQ(box->GetText(), "ab");
}

TEST_F(TextBoxes, DoubleClickSelectsTheWordAndPressesPlaceTheCaret) {
    SetBox("foo(bar)", 0);
    // The hit point is 5 pixels right of the pointer: x 33 + 5 lies in the 6th character.
    Send(*box, kEventLeftDown, 33, 3);
    EXPECT_EQ(Caret(), 5u);
    EXPECT_TRUE(box->HasFocus());
    Send(*box, kEventLeftUp, 33, 3);
    Send(*box, kEventDoubleClick, 33, 3);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(4), uint64_t(7)));
    EXPECT_EQ(Caret(), 7u);
    // A drag extends from the press.
    Send(*box, kEventLeftDown, 0, 3);
    Event drag(kEventMouseMove);
    drag.left = true;
    drag.x = 14;
    drag.y = 3;
    box->HandleEvent(&drag);
    EXPECT_EQ(Selection(), std::make_pair(uint64_t(0), uint64_t(2)));
    EXPECT_FALSE(Send(*box, kEventWheelDown));
}

TEST_F(TextBoxes, SetTextKeepsTheCaretInsideTheNewText) {
    SetBox("abcdef", 6);
    box->SetText("ab");
    EXPECT_EQ(Caret(), 2u);
    int changed = 0;
    box->textChangedCallbacks.push_back([&] { ++changed; });
    box->Clear();
    EXPECT_EQ(Caret(), 0u);
    EXPECT_EQ(changed, 0);
}

class Clipboard : public EditTest {
protected:
    void SetUp() override {
        if (!StartDummyVideo()) GTEST_SKIP() << SDL_GetError();
    }
    static std::string Read() {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
};

TEST_F(Clipboard, PasteDropsCarriageReturnsAndCutCopiesFirst) {
    SDL_SetClipboardText("x\r\ny");
    SetBox("ab", 1);
    SendKey(*box, kKeyA + 21, kControl);
    EXPECT_EQ(box->GetText(), "ax\nyb");
    EXPECT_EQ(Caret(), 4u);
    box->carets[0].selectionStart = 0;
    box->carets[0].selectionEnd = 2;
    SendKey(*box, kKeyA + 23, kControl);
    EXPECT_EQ(Read(), "ax");
    EXPECT_EQ(box->GetText(), "\nyb");
    // Without a selection a cut copies nothing and leaves the caret at the selection start.
    SendKey(*box, kKeyRight);
    SendKey(*box, kKeyA + 23, kControl);
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(Caret(), 0u);
    // A one-line box takes each pasted line break as a blank.
    box->SetSingleLine();
    SDL_SetClipboardText("x\r\ny\nz");
    SetBox("ab", 1);
    SendKey(*box, kKeyA + 21, kControl);
    EXPECT_EQ(box->GetText(), "ax y zb");
}

TEST_F(Clipboard, AMaskedBoxDrawsStarsKeepsItsTextAndCopiesNothing) {
    std::vector<std::string>& drawn = InstallBlockFonts();
    box->SetSingleLine();
    box->SetMasked();
    box->SetRect({0, 0, 300, 30});
    SetBox("sk-\xc3\xa4" "b", 5);
    drawn.clear();
    box->Draw();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().substr(drawn.front().rfind(' ') + 1), "******") << "one star a byte";
    EXPECT_EQ(box->PositionAt(7 * 6 + 20, 5), 6u) << "offsets follow the stars";
    SDL_SetClipboardText("before");
    box->carets[0].selectionStart = 0;
    box->carets[0].selectionEnd = 6;
    SendKey(*box, kKeyA + 2, kControl);
    EXPECT_EQ(Read(), "before");
    EXPECT_EQ(box->GetText(), "sk-\xc3\xa4" "b");
}

TEST_F(Clipboard, ADisabledBoxMovesSelectsAndCopiesOnly) {
    SetBox("hello", 0);
    box->Disable();
    SDL_SetClipboardText("zz");
    SendKey(*box, kKeyRight, kShift);
    SendKey(*box, kKeyRight, kShift);
    SendKey(*box, kKeyA + 2, kControl);
    EXPECT_EQ(Read(), "he");
    SendKey(*box, kKeyA + 21, kControl);
    SendKey(*box, kKeyA + 23, kControl);
    SendKey(*box, kKeyBackspace);
    SendKey(*box, kKeyDelete);
    TypeUnit(*box, 'q');
    EXPECT_EQ(box->GetText(), "hello");
    EXPECT_EQ(Caret(), 2u);
}

TEST_F(TextBoxes, DrawingShowsRowsPlaceholderCaretAndSelection) {
    auto& log = InstallBlockFonts();
    box->SetPlaceholder("type here");
    log.clear();
    DrawAt(*box);
    EXPECT_EQ(log, (std::vector<std::string>{"text 0 2 ", "text 0 0 type here"}));
    // A row shows at most 300 bytes.
    SetBox(std::string(400, 'w') + "\nab", 0);
    log.clear();
    DrawAt(*box);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "text 0 2 " + std::string(300, 'w'));
    EXPECT_EQ(log[1], "text 0 16 ab");
    // With the focus the caret shows at once, and the selection is filled row by row.
    box->SetFocus();
    box->carets[0] = {402, 402, 403, 0};
    graphics.calls.clear();
    DrawAt(*box);
    std::vector<std::string> marks;
    for (const std::string& call : graphics.calls)
        if (call.rfind("rect", 0) == 0 || call.rfind("fill 7 14 7 14 ", 0) == 0)
            marks.push_back(call.substr(0, 14));
    EXPECT_EQ(marks, (std::vector<std::string>{"rect 7 14 1 14", "fill 7 14 7 14"}));
    // Without the focus neither is drawn.
    box->SetRect({0, 0, 400, 100});
    Send(parent, kEventFocusLost);
    graphics.calls.clear();
    DrawAt(*box);
    for (const std::string& call : graphics.calls)
        EXPECT_NE(call.rfind("rect", 0), 0u);
}

TEST_F(TextBoxes, ScrollingKeepsTheCaretRowInView) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line\n";
    SetBox(text, 0);
    box->SetRect({0, 0, 200, 70});
    // 70 pixels hold 5 rows of 14; row 20 needs the offset (5 - 20 - 2) x 14.
    box->ScrollToRow(20);
    EXPECT_EQ(box->GetScrollOffset().second, -17 * 14);
    box->ScrollToRow(0);
    EXPECT_EQ(box->GetScrollOffset().second, 0);
    box->CenterRow(10);
    EXPECT_EQ(box->GetScrollOffset().second, -(10 - 2) * 14);
    // Hit testing follows the scroll offset.
    EXPECT_EQ(box->PositionAt(0, 0), 8u * 5);
}

TEST_F(TextBoxes, FitTakesTheFixedWidthAndOneLineOrEveryRow) {
    box->SetWidth(80);
    box->Fit();
    EXPECT_EQ(box->GetPreferredSize(), std::make_pair(80.0f, float(kLineHeight)));
    EXPECT_EQ(box->GetMinSize(), std::make_pair(80.0f, float(kLineHeight)));
    box->EnableWordWrap();
    box->SetText("a\nb\nc");
    box->Fit();
    EXPECT_EQ(box->GetPreferredSize(), std::make_pair(80.0f, float(3 * kLineHeight)));
}

} // namespace
