/*
 * Sets the frame's width and position before the base layout runs.
 */
#include "editor/online/KContainer.h"

#include "gui/skin/UiScale.h"

KContainer::~KContainer() = default;

void KContainer::Layout() {
    ApplySkin();
    Fit();
    // Replaces the width that Fit left, so it must follow Fit and precede the centring.
    rect.width = 1200 * GetUiScale() + paddingLeft + paddingRight;
    if (Component* owner = GetParent()) rect.x = owner->GetRect().width / 2 - rect.width / 2;
    Container::Layout();
}
