/*
 * Decides for each SDL event whether the inspector keeps it (true) or lets the game have it too
 * (false). FilterEvent first handles the Tab key that shows or hides the window, builds the window
 * on first need and runs posted events, then hands toolkit versions of most events to root through
 * the translator. What the game gets afterwards depends on the focus for typing and otherwise on
 * what lies under the last known pointer position, which the mouse cases keep up to date for
 * RoutesToGame.
 */
#include <SDL2/SDL_events.h>

#include "devtools/SimpleBar.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextBox.h"
#include "platform/ContainerMode.h"
#include "platform/PostedEvents.h"
#include "platform/wxString.h"

namespace {

// Focus on the root itself counts as no focus, so callers only have to tell a real widget from
// null.
Component* FocusedIn(BaseContainer& root) {
    Component* focused = root.GetFocusedComponent();
    return focused == &root ? nullptr : focused;
}

// A text field with the focus takes what is typed, wherever the pointer is: typed into the Lua
// Execute page, "toggleWindowMode()" is no M for the game's savegame menu.
bool TakesTyping(const Component* focused) {
    // The cast of a null pointer gives null, so no focus means no typing.
    return dynamic_cast<const TextBox*>(focused) != nullptr;
}

} // namespace

void TDebugInspector::DeliverToRoot(Event* event) {
    root->DispatchEvent(event);
}

// The game gets the event when the pointer is over an EmptySpace or over a direct child of a
// SimpleBar. A point with no component stays with the inspector.
bool TDebugInspector::RoutesToGame() const {
    Component* under = root->GetComponentAt(float(pointerX), float(pointerY));
    if (dynamic_cast<EmptySpace*>(under)) return true;
    if (!under) return false;
    return dynamic_cast<SimpleBar*>(under->GetParent()) != nullptr;
}

// Root must exist before the window is built, because the Tab test already asks it for the focus.
bool TDebugInspector::FilterEvent(const SDL_Event& event) {
    if (!IsContainerMode() && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_TAB &&
        !TakesTyping(FocusedIn(*root)))
        visible = !visible;
    // The Tab press that hides the window ends here with false, so the game sees it; the one that
    // shows it goes on to the toolkit below.
    if (!visible) return false;
    if (!built) BuildWindow();
    ProcessPostedEvents();
    const auto toRoot = [this](Event* toolkit) { DeliverToRoot(toolkit); };
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
            screenWidth = event.window.data1;
            screenHeight = event.window.data2;
            root->SetSize(screenWidth, screenHeight);
            Event resized(kEventSize);
            DeliverToRoot(&resized);
        }
        // The size is taken over by the toolkit, but the game needs the event as well.
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translator.Translate(event, toRoot);
        // Keys for a focused text field are kept even with the pointer over the game; other keys
        // follow the pointer at the end.
        if (TakesTyping(FocusedIn(*root))) return true;
        break;
    case SDL_TEXTINPUT: {
        const wxString units = Utf8ToWxString(event.text.text);
        // Shortcuts compare only the first UTF-16 unit of the text; empty text gives 0.
        const char16_t unit = units.empty() ? 0 : units[0];
        Component* focused = FocusedIn(*root);
        if (TakesTyping(focused)) {
            translator.Translate(event, toRoot);
            return true;
        }
        // A focused list takes the letters itself, so shortcut buttons run only when neither a
        // text field nor a list has the focus.
        if (dynamic_cast<ListBox*>(focused)) {
            translator.Translate(event, toRoot);
        } else {
            for (const auto& [letter, button] : shortcuts)
                if (char16_t(letter) == unit) {
                    RunClickCallbacks(button->clickCallbacks);
                    break;
                }
        }
        break;
    }
    case SDL_MOUSEMOTION:
        pointerX = event.motion.x;
        pointerY = event.motion.y;
        translator.Translate(event, toRoot);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A button event at x -1000 or less keeps the last position: after a motion to 300, 200,
        // one at -1000 is still routed by 300, 200.
        if (event.button.x > -1000) {
            pointerX = event.button.x;
            pointerY = event.button.y;
        }
        translator.Translate(event, toRoot);
        // The lookup comes after the toolkit has handled the click, so it sees the components as
        // the click left them.
        if (dynamic_cast<EmptySpace*>(root->GetComponentAt(float(pointerX), float(pointerY)))) return false;
        break;
    case SDL_MOUSEWHEEL:
    case SDL_DROPFILE:
    case SDL_DROPBEGIN:
        translator.Translate(event, toRoot);
        break;
    default:
        break;
    }
    return !RoutesToGame();
}
