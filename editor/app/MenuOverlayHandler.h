// MenuOverlayHandler: a framed overlay (skin class "overlaymenu") that shows one content
// component 10 pixels inside its border: the main menu's columns and the save menu. It hides
// itself when it loses the focus and, with the auto-close flag set, at its next draw unless
// the pointer is over it by then.
#pragma once

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class MenuOverlayHandler : public Container, public CssSkinnedObject {
public:
    // The rectangle's size is in logical pixels; the overlay starts hidden.
    MenuOverlayHandler(Component* content, const TRectF& rectangle);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    void Fit() override;

    Component* GetContent() const { return content; }
    // Hides the overlay once an entry is chosen and hands the focus back to the window's main
    // content: kept by the hidden overlay, the focus would leave it at the next click, and a click
    // on the menu button would then count as the one that closed the menu.
    void Close();
    bool autoClose = false;

private:
    Component* content;
};

// Hides a shown overlay; else shows it under the anchor (window coordinates), over the other
// overlays, with the focus.
void ToggleOverlayBelow(Component& overlay, Component& anchor);
