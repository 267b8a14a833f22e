/*
 * Forwards destruction, events and drawing to the owner's callables, skips those left unset, and
 * reports each event as handled.
 */
#include "devtools/OverrideableComponent.h"

OverrideableComponent::OverrideableComponent(const std::string& name) : Component(name) {}

OverrideableComponent::~OverrideableComponent() {
    if (onDestroy) onDestroy();
}

bool OverrideableComponent::HandleEvent(Event* event) {
    if (onEvent) onEvent(event);
    return true;
}

void OverrideableComponent::Draw() {
    if (onDraw) onDraw();
}
