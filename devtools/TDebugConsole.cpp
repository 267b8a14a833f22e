// The developer console's state, keys and history.
#include "devtools/TDebugConsole.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/render/TTexturePage.h"
#include "platform/ContainerMode.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationListings.h"

namespace {

constexpr size_t kHistoryLimit = 25;
constexpr int32_t kPanStep = 30;
constexpr float kZoomStep = 0.1f;
constexpr int32_t kLastPage = 65535;

bool IsEnterKey(int32_t key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

} // namespace

// The cursor starts at the list's end marker, so history must stay declared before historyCursor:
// members are initialised in declaration order.
TDebugConsole::TDebugConsole(TGameControl& control, GraphicsInterface* renderer,
                             soundengine::TSoundInterface* sound)
    : control(control), renderer(renderer), sound(sound), historyCursor(history.end()) {
    ResetInput();
}

// Closing keeps the typed line and the output; both are cleared on the next opening, which then
// offers the verbs as candidates.
void TDebugConsole::SetOpen(bool value) {
    open = value;
    if (!open) return;
    ResetInput();
    output.clear();
    BuildCandidates(eArgVerb);
}

// Leaves the output, the candidates, the history and the texture or animation view alone. Callers
// decide themselves whether a candidate list follows.
void TDebugConsole::ResetInput() {
    input.clear();
    for (wxString& argument : arguments)
        argument.clear();
    valueText.clear();
    verb = object = switchWord = traceKind = 0;
    tooManyArguments = false;
    cursor = inputScroll = 0;
    outputPage = 0;
    blink.Start();
    cursorShown = true;
    lastKindToken = 0;
    sceneArgumentSlot = -1;
    argumentKinds.assign(1, eArgVerb);
    selectedRow = 0;
    popupX = 0;
    popupXPending = true;
}

void TDebugConsole::UpdateMargins() {
    // A window narrower than 800 keeps the margins it had. The popup rows are computed last
    // because they depend on marginY.
    const int32_t width = control.GetScreenSize().x;
    if (width >= 1024)
        marginX = marginY = 30;
    else if (width >= 800)
        marginX = marginY = 20;
    UpdatePopupRows();
}

void TDebugConsole::UpdatePopupRows() {
    TFontManager& fonts = control.GetFontManager();
    fonts.SelectFontByIndex(fontIndex);
    const int32_t lineHeight = fonts.GetLineHeight();
    const int32_t height = control.GetScreenSize().y;
    // At height 600 with 20-pixel lines and a margin of 20 this gives (600 - 60 - 20) / 20 = 26
    // rows. A line height of 0 or a tiny window falls back to one row.
    const int32_t rows = lineHeight > 0 ? (height - 3 * lineHeight - marginY) / lineHeight : 0;
    popupRows = rows > 0 ? size_t(rows) : 1;
}

wxPoint TDebugConsole::GetTexturePan() const {
    return wxPoint(panX, panY);
}

std::vector<wxString> TDebugConsole::GetShownCandidates() const {
    // The range below relies on firstShown + shownCount staying within candidates, which is why
    // HideCandidates resets all three together.
    if (shownCount == 0) return {};
    return std::vector<wxString>(candidates.begin() + ptrdiff_t(firstShown),
                                 candidates.begin() + ptrdiff_t(firstShown + shownCount));
}

int32_t TDebugConsole::GetTexturePageCount() const {
    return int32_t(TexturePages().size());
}

int32_t TDebugConsole::GetRunningAnimationCount() const {
    return GetAnimationCount();
}

bool TDebugConsole::HandleKey(int32_t kind, const wxString& text, int32_t key, int32_t modifiers) {
    // A release does nothing but is reported as consumed while the console is open, so it does not
    // reach the caller as unhandled.
    if (kind == kConsoleKeyUp) return open;
    if (kind != kConsoleKeyDown && kind != kConsoleTextInput) return false;
    // Comes before the open check, so Home switches the overlay with the console closed too. With
    // it open, the same press also moves the cursor or the page further down.
    if (key == SDLK_HOME && !IsContainerMode()) statisticsOverlay = !statisticsOverlay;
    if (!open) return false;

    // The keypad moves and zooms the texture view whatever else the key does.
    const float oldZoom = zoom;
    switch (key) {
    case SDLK_KP_8:
        panY += kPanStep;
        break;
    case SDLK_KP_2:
        panY -= kPanStep;
        break;
    case SDLK_KP_4:
        panX += kPanStep;
        break;
    case SDLK_KP_6:
        panX -= kPanStep;
        break;
    case SDLK_KP_7:
        zoom += kZoomStep;
        break;
    case SDLK_KP_9:
        zoom -= kZoomStep;
        break;
    default:
        break;
    }
    if (zoom != oldZoom) {
        // Scales the pan by old zoom over new zoom: going from 2.5 to 2.6 turns a pan of 100 into
        // 96, the fraction being dropped.
        panX = int32_t(float(panX) / zoom * oldZoom);
        panY = int32_t(float(panY) * oldZoom / zoom);
    }

    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool leftAlt = (modifiers & KMOD_LALT) != 0;
    // Read once before the key is handled, since the branches may hide the list. With a list
    // shown, Enter and Tab accept a candidate and Escape only closes it; without one they run the
    // line, close the console and clear the line.
    const bool listShown = shownCount > 0;
    bool accept = false, typed = false, spaceTyped = false, lineEmptied = false;
    if (IsEnterKey(key) && kind == kConsoleKeyDown) {
        if (listShown)
            accept = true;
        else
            EnterLine();
    } else if (key == SDLK_TAB && kind == kConsoleKeyDown) {
        if (listShown)
            accept = true;
        else
            open = false;
    } else if (key == SDLK_ESCAPE && kind == kConsoleKeyDown) {
        if (listShown)
            HideCandidates();
        else
            ResetInput();
    } else if (key == SDLK_BACKSPACE && kind == kConsoleKeyDown) {
        if (cursor > 0) {
            // The cursor steps back first, so the character before it is the one erased. An
            // emptied line is told to Complete separately from an edited one.
            input.erase(size_t(--cursor), 1);
            (input.empty() ? lineEmptied : typed) = true;
        }
    } else if (key == SDLK_DELETE && kind == kConsoleKeyDown) {
        if (cursor < input.Length()) {
            input.erase(size_t(cursor), 1);
            (input.empty() ? lineEmptied : typed) = true;
        }
    } else if (key == SDLK_HOME && kind == kConsoleKeyDown) {
        if (!ctrl)
            cursor = 0;
        else if (viewMode != 0)
            viewIndex = 0;
        else
            outputPage = 0;
    } else if (key == SDLK_END && kind == kConsoleKeyDown) {
        if (!ctrl)
            cursor = input.Length();
        else if (viewMode == 1)
            viewIndex = std::max(0, GetTexturePageCount() - 1);
        else if (viewMode == 2)
            viewIndex = std::max(0, GetRunningAnimationCount() - 1);
        else
            outputPage = kLastPage;
    } else if (key == SDLK_PAGEUP && kind == kConsoleKeyDown) {
        // The reference picks which counter to step, so one clamp at 0 serves the views and the
        // output alike.
        int32_t& page = viewMode != 0 ? viewIndex : outputPage;
        page = std::max(0, page - 1);
    } else if (key == SDLK_PAGEDOWN && kind == kConsoleKeyDown) {
        if (viewMode == 1) {
            if (viewIndex < GetTexturePageCount() - 1) ++viewIndex;
        } else if (viewMode == 2) {
            if (viewIndex < GetRunningAnimationCount() - 1) ++viewIndex;
        } else {
            // Unlike the two views, the output page has no upper bound here.
            ++outputPage;
        }
    } else if ((key == SDLK_RIGHT || key == SDLK_LEFT) && kind == kConsoleKeyDown) {
        // The position after the last character is valid, hence Length() and not Length() - 1 as
        // the upper limit.
        cursor = std::clamp(cursor + (key == SDLK_RIGHT ? 1 : -1), 0, input.Length());
        HideCandidates();
    } else if (key == SDLK_DOWN && kind == kConsoleKeyDown) {
        if (leftAlt)
            StepHistory(true);
        else if (selectedRow + 1 < shownCount && selectedRow + 1 < popupRows)
            ++selectedRow;
    } else if (key == SDLK_UP && kind == kConsoleKeyDown) {
        if (leftAlt)
            StepHistory(false);
        else if (selectedRow > 0)
            --selectedRow;
    } else if (!text.empty()) {
        input.insert(size_t(cursor), text);
        cursor += text.Length();
        typed = true;
        spaceTyped = text == u" ";
    }
    // Tab may have closed the console just above; then there is nothing to complete, but the key
    // still counts as consumed.
    if (open) Complete(accept, typed, spaceTyped, lineEmptied);
    return true;
}

void TDebugConsole::EnterLine() {
    Parse();
    Execute();
    // Must be worked out before ResetInput, which sets verb and object back to 0. After these
    // commands no verb list is built.
    const bool keepOutputShown =
        verb == eVerbPrint || verb == eVerbHelp || (verb == eVerbShow && object == eObjTextures);
    history.push_back(input);
    if (history.size() > kHistoryLimit) history.pop_front();
    // Dropping the oldest line may have removed the entry the cursor stood on, so it is set anew
    // each time. From here Alt+Up wraps to the newest line, while Alt+Down goes to the second
    // oldest: with A, B, C they give C and B.
    historyCursor = history.begin();
    ResetInput();
    if (!keepOutputShown) BuildCandidates(eArgVerb);
}

void TDebugConsole::StepHistory(bool forward) {
    if (history.empty()) return;
    if (forward) {
        // From the newest entry or the end marker the walk starts again at the oldest.
        if (historyCursor == history.end() || std::next(historyCursor) == history.end())
            historyCursor = history.begin();
        else
            ++historyCursor;
    } else {
        // Stepping back from the oldest line wraps to the newest. Decrementing the end marker is
        // valid because the list is known not to be empty.
        if (historyCursor == history.begin()) historyCursor = history.end();
        --historyCursor;
    }
    input = *historyCursor;
    cursor = input.Length();
    HideCandidates();
}

void TDebugConsole::HideCandidates() {
    candidates.clear();
    shownCount = firstShown = 0;
}
