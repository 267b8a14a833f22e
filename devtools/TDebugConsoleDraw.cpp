// Drawing the developer console over the game: the command line, the output page or one of
// the two views, and the completion list.
#include <algorithm>

#include "devtools/PerformanceCounters.h"
#include "devtools/StatisticsOverlay.h"
#include "devtools/TDebugConsole.h"
#include "graphics/Matrix3.h"
#include "graphics/render/GraphicsInterface.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationListings.h"
#include "text/TCFont.h"
#include "text/TextAlignment.h"

namespace {

constexpr int32_t kBlinkMs = 400;

} // namespace

void TDebugConsole::DrawText(const wxString& text, int32_t x, int32_t y, float alpha) {
    if (TCFont* font = control.GetFontManager().GetCurrentFont())
        font->DrawText(Matrix3::Identity(), text, TextAlignLeft, x, y, alpha, -1, false);
}

// Measures in the font selected at the moment, so Draw selects the console's font before it asks
// for a width.
int32_t TDebugConsole::TextWidth(const wxString& text) const {
    int32_t width = 0, height = 0;
    control.GetFontManager().GetTextExtent(text, width, height);
    return width;
}

// Moves the line by half a width when the cursor leaves the band between a fifth and four fifths
// of it. With width 1000 and 850 pixels before the cursor the scroll becomes 500 and the cursor
// stands at 350; going back to 650 pixels leaves 150, under 200, and the scroll returns to 0. One
// step is made per call, so a long pasted line takes several frames to catch up.
void TDebugConsole::ScrollInputLine(int32_t width) {
    const int32_t before = TextWidth(wxString(input.substr(0, size_t(cursor))));
    if (before - inputScroll > int32_t(0.8 * width)) {
        inputScroll += width / 2;
    } else if (before - inputScroll < int32_t(0.2 * width) && inputScroll > 0) {
        inputScroll = std::max(0, inputScroll - width / 2);
    }
}

void TDebugConsole::Draw() {
    // This and the overlay come before the early returns, so both go on while the console is
    // closed.
    UpdateFrameTimer();
    if (statisticsOverlay && renderer) DrawStatisticsOverlay(*renderer, control.GetFontManager(), sound);
    if (!open || !renderer) return;
    TFontManager& fonts = control.GetFontManager();
    if (fonts.GetFontCount() == 0) return;
    fonts.SelectFontByIndex(fontIndex);
    const int32_t lineHeight = fonts.GetLineHeight();
    // DrawOutputPage divides by the line height.
    if (lineHeight <= 0) return;
    const int32_t width = renderer->GetViewport().width, height = renderer->GetViewport().height;

    ScrollInputLine(width);
    renderer->FillRect(TRect(0, marginY, width, lineHeight), commandBackgroundColor, commandBackgroundAlpha);
    const int32_t left = marginX - inputScroll;
    DrawText(u">", left, marginY, textAlpha);
    const int32_t textX = left + TextWidth(u"> ");
    DrawText(input, textX, marginY, textAlpha);
    if (blink.Time() >= kBlinkMs) {
        blink.Start();
        cursorShown = !cursorShown;
    }
    const int32_t cursorX = textX + TextWidth(wxString(input.substr(0, size_t(cursor))));
    if (cursorShown) DrawText(u"_", cursorX, marginY, textAlpha);
    // Taken once per list, so the list stays under the start of the word while the cursor moves on
    // with typing. Complete can only ask for it, because the position depends on the font and
    // scroll settled here.
    if (popupXPending) {
        popupX = cursorX;
        popupXPending = false;
    }

    const int32_t top = marginY + lineHeight;
    if (viewMode == 1)
        DrawTexturePage(top, lineHeight);
    else if (viewMode == 2)
        DrawAnimationDetails(top, lineHeight);
    else
        DrawOutputPage(top, width, height, lineHeight);
    if (shownCount > 0) DrawCandidates(lineHeight);
}

void TDebugConsole::DrawOutputPage(int32_t top, int32_t width, int32_t height, int32_t lineHeight) {
    // A screen lower than one line still shows one.
    const int32_t rows = std::max(1, (height - top) / lineHeight);
    const int32_t lines = int32_t(output.size());
    if (lines == 0) return;
    // The page number is kept within the text that is left and stored back. With 60 lines and 28
    // rows, page 5 becomes 59 / 28 = 2, which shows "Page 3/3" and the last 4 lines. The product
    // is taken in 64 bits so that a large page number does not overflow.
    if (int64_t(outputPage) * rows >= lines) outputPage = (lines - 1) / rows;
    const wxString pageText = wxString::Format(u"Page %d/%d", outputPage + 1, (lines + rows - 1) / rows);
    DrawText(pageText, width - marginX - TextWidth(pageText), marginY, textAlpha);
    const int32_t first = outputPage * rows;
    const int32_t shown = std::min(lines - first, rows);
    renderer->FillRect(TRect(0, top, width, lineHeight * shown), outputBackgroundColor,
                       outputBackgroundAlpha);
    for (int32_t i = 0; i < shown; ++i)
        DrawText(output[size_t(first + i)], marginX, top + i * lineHeight, textAlpha);
}

void TDebugConsole::DrawTexturePage(int32_t top, int32_t lineHeight) {
    const wxPoint at(marginX + panX, top + panY);
    DrawText(wxString::Format(u"Texture Index: %d/%d", viewIndex + 1, GetTexturePageCount()), at.x, at.y,
             textAlpha);
    wxPoint page(at.x, at.y + lineHeight);
    wxString description;
    if (renderer->DrawTextureSlot(viewIndex, page, outputBackgroundColor, outputBackgroundAlpha, description,
                                  zoom))
        DrawText(description, page.x, page.y, textAlpha);
    else
        DrawText(u"Texture Is Empty", at.x, at.y + lineHeight, textAlpha);
}

void TDebugConsole::DrawAnimationDetails(int32_t top, int32_t lineHeight) {
    const int32_t count = GetRunningAnimationCount();
    // Animations can end between two frames, so the index is brought back to the last one, or to 0
    // when none runs.
    if (viewIndex >= count) viewIndex = std::max(0, count - 1);
    DrawText(wxString::Format(u"Animation: %d/%d", viewIndex + 1, count), marginX, top, textAlpha);
    std::vector<wxString> details;
    DrawAnimationPreview(*renderer, viewIndex, wxPoint(marginX, top + lineHeight), outputBackgroundColor,
                         outputBackgroundAlpha, details, true);
    details.push_back(u"");
    details.push_back(FormatAnimationMemory(GetAnimationsGraphicsMemory()));
    // The heading takes the line at top, so the details begin one line lower, over the preview
    // drawn there.
    for (size_t i = 0; i < details.size(); ++i)
        DrawText(details[i], marginX, top + lineHeight * int32_t(i + 1), textAlpha);
}

// If popupRows were 10, thirty matches would give ten rows and an eleventh with dots, and four
// matches just four rows. The width is that of the widest row drawn, not of words left out behind
// the dots.
void TDebugConsole::DrawCandidates(int32_t lineHeight) {
    const size_t rows = std::min(shownCount, popupRows);
    const bool more = shownCount > popupRows;
    int32_t listWidth = 0;
    for (size_t i = 0; i < rows; ++i)
        listWidth = std::max(listWidth, TextWidth(candidates[firstShown + i]));
    const int32_t listHeight = lineHeight * int32_t(more ? popupRows + 1 : shownCount);
    // The two pixels below the command line leave room for the frame, which lies one pixel outside
    // the list.
    const int32_t top = marginY + lineHeight + 2;
    renderer->DrawRect(TRect(popupX - 1, top - 1, listWidth + 2, listHeight + 2), popupBorderColor, 1.0f);
    for (size_t i = 0; i < rows; ++i) {
        const bool selected = i == selectedRow;
        renderer->FillRect(TRect(popupX, top + lineHeight * int32_t(i), listWidth, lineHeight),
                           selected ? popupHighlightColor : popupBackgroundColor,
                           selected ? popupHighlightAlpha : popupBackgroundAlpha);
    }
    if (more) {
        const int32_t y = top + lineHeight * int32_t(rows);
        renderer->FillRect(TRect(popupX, y, listWidth, lineHeight), popupBorderColor, popupBackgroundAlpha);
        DrawText(u"...", popupX, y, 1.0f);
    }
    // The words follow in a pass of their own, so a letter that reaches below its row is not
    // covered by the next row's background.
    for (size_t i = 0; i < rows; ++i)
        DrawText(candidates[firstShown + i], popupX, top + lineHeight * int32_t(i), 1.0f);
}
