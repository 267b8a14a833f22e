/*
 * Stores the click callback and runs it on release, taking every event as handled.
 */
#include "gui/editorwidgets/ToolbarButton.h"

#include "gui/skin/UiScale.h"

ToolbarButton::ToolbarButton(const std::string& text, bool canToggle, ClickCallback click)
    : Component("toolbarbutton"), label(text), toggleable(canToggle) {
    // An empty callback is not added, so a button can be made without one.
    if (click) clickCallbacks.push_back(std::move(click));
}

bool ToolbarButton::HandleEvent(Event* event) {
    if (event->type == kEventLeftUp || event->type == kEventMiddleUp || event->type == kEventRightUp) {
        // Flipped first, so the callbacks read the new state from IsChecked.
        if (toggleable) checked = !checked;
        RunClickCallbacks(clickCallbacks);
    }
    return true;
}

void ToolbarButton::Fit() {
    const float side = 25 * GetUiScale();
    minSize = preferredSize = {side, side};
}
