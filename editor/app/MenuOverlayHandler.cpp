// The menu overlays of the main window.
#include "editor/app/MenuOverlayHandler.h"

#include <SDL2/SDL_mouse.h>

#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

namespace {

constexpr float kMenuOverlayHandlerOverlayInset = 10;

// Overlays are layers of the root: their rectangles are in window coordinates.
bool PointerOver(const Component& overlay) {
    int32_t x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return overlay.GetRect().Contains(float(x), float(y));
}

} // namespace

// Only the size is multiplied by the UI scale; the position is taken as given, and
// ToggleOverlayBelow sets it anew when the menu opens. The overlay starts hidden.
MenuOverlayHandler::MenuOverlayHandler(Component* shown, const TRectF& rectangle)
    : Container("overlaymenu"), content(shown) {
    CssSkinnedObject::component = this;
    children.push_back(content);
    // The content is attached by hand, so its parent link has to be set here too, before Layout
    // places it.
    content->SetParent(this);
    const float scale = GetUiScale();
    SetRect({rectangle.x, rectangle.y, rectangle.width * scale, rectangle.height * scale});
    Layout();
    Hide();
    Bind(kEventFocusLost, [this](Event*) {
        if (!HasFocus()) {
            autoClose = false;
            Hide();
        }
        return false;
    });
}

bool MenuOverlayHandler::HandleEvent(Event* event) {
    if (event->type == kEventFocusLost) Hide();
    return Container::HandleEvent(event);
}

// Hands the focus to the root's first child, so that the keyboard does not stay with a hidden
// menu. When the focus is already elsewhere it is left there.
void MenuOverlayHandler::Close() {
    autoClose = false;
    Hide();
    BaseContainer* root = GetRoot();
    if (!root || !HasFocus() || root->GetChildren().empty()) return;
    root->GetChildren().front()->SetFocus();
}

void MenuOverlayHandler::Draw() {
    // The pointer is looked at only while painting, so with autoClose set the menu goes at the
    // first paint that finds the pointer outside, and nothing of it is drawn in that pass.
    if (autoClose && !PointerOver(*this)) {
        autoClose = false;
        Hide();
        return;
    }
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, true, false, false);
    Container::Draw();
}

void MenuOverlayHandler::Layout() {
    ApplySkin();
    // The inset is a fixed 10 pixels on each side, not scaled: an overlay of 200 by 120 leaves the
    // content 180 by 100. Fit adds the same 20 back, so the two must change together.
    content->SetRect({kMenuOverlayHandlerOverlayInset, kMenuOverlayHandlerOverlayInset,
                      rect.width - 2 * kMenuOverlayHandlerOverlayInset,
                      rect.height - 2 * kMenuOverlayHandlerOverlayInset});
    content->SetSize(int32_t(rect.width - 2 * kMenuOverlayHandlerOverlayInset),
                     int32_t(rect.height - 2 * kMenuOverlayHandlerOverlayInset));
}

// Works from the inside out: the content is fitted first, since its preferred size decides the
// overlay's.
void MenuOverlayHandler::Fit() {
    content->Fit();
    const auto [width, height] = content->GetPreferredSize();
    preferredSize = {width + 2 * kMenuOverlayHandlerOverlayInset,
                     height + 2 * kMenuOverlayHandlerOverlayInset};
}

void ToggleOverlayBelow(Component& overlay, Component& anchor) {
    if (overlay.IsVisible()) {
        overlay.Hide();
        return;
    }
    int32_t x = 0, y = 0;
    // Turns the anchor's own corner (0, 0) into window coordinates, in which overlays are placed.
    // An anchor at y 40 with height 24 puts the menu at y 64.
    anchor.LocalToGlobal(x, y);
    overlay.SetPosition(x, y + int32_t(anchor.GetRect().height));
    // Over the workspace's own overlays, which were shown after the menu was made.
    if (BaseContainer* root = overlay.GetRoot()) root->RaiseLayer(&overlay);
    // Shown before it takes the focus, because losing the focus is what hides it again.
    overlay.Show();
    overlay.SetFocus();
}
