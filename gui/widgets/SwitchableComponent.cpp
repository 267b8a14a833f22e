/*
 * Stands in for the current component, forwarding events, drawing and layout to it. Switch
 * replaces that component and has the parent lay out again, which leads back to Layout and Place,
 * where the new one gets its rectangle and parent.
 */
#include "gui/widgets/SwitchableComponent.h"

#include "gui/core/BaseContainer.h"

SwitchableComponent::~SwitchableComponent() {
    if (!current) return;
    current->SetParent(nullptr);
    if (owns) delete current;
}

void SwitchableComponent::Switch(Component* component) {
    // The focus loss is sent while the old component is still current and alive, so that it can
    // still react to it.
    if (parent) {
        Event lost(kEventFocusLost);
        parent->DispatchEvent(&lost);
    }
    if (owns && current) {
        // The shown component only borrows this component's parent, which may go first.
        current->SetParent(nullptr);
        // Switch may be called from a handler of the very component it replaces; leaving the
        // deletion to the root lets that handler finish first.
        if (BaseContainer* root = GetRoot())
            root->DeleteLater(current);
        else
            delete current;
    }
    current = component;
    if (parent) {
        parent->Layout();
        parent->Layout();
    }
}

// The shown component becomes a child of this component's parent, not of this one, and so uses the
// same coordinates. Callers check that current is set.
void SwitchableComponent::Place() {
    current->SetRect(rect);
    current->SetParent(parent);
}

bool SwitchableComponent::HandleEvent(Event* event) {
    return current && current->HandleEvent(event);
}

void SwitchableComponent::Draw() {
    if (current) current->Draw();
}

void SwitchableComponent::SetSize(int32_t width, int32_t height) {
    if (!current) return;
    Place();
    current->SetSize(width, height);
}

void SwitchableComponent::Layout() {
    if (!current) return;
    Place();
    current->Layout();
}

void SwitchableComponent::ReloadSkin() {
    if (current) current->ReloadSkin();
}

bool SwitchableComponent::DispatchEvent(Event* event) {
    return current && current->DispatchEvent(event);
}

uint32_t SwitchableComponent::GetCursor(CustomCursor** custom) {
    return current ? current->GetCursor(custom) : Component::GetCursor(custom);
}

Component* SwitchableComponent::GetComponentAt(float x, float y) {
    // With nothing shown, the empty place itself is what is found.
    return current ? current->GetComponentAt(x, y) : this;
}

void SwitchableComponent::DrawDebug() {
    if (current) current->DrawDebug();
}
