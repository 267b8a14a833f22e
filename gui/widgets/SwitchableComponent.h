// SwitchableComponent: shows one component at a time in its own place, passing everything
// to it; it may own the components it shows.
#pragma once

#include "gui/core/Component.h"

class SwitchableComponent : public Component {
public:
    explicit SwitchableComponent(bool ownsComponents) : Component("switchable"), owns(ownsComponents) {}
    ~SwitchableComponent() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void SetSize(int32_t width, int32_t height) override;
    void Layout() override;
    void ReloadSkin() override;
    bool DispatchEvent(Event* event) override;
    uint32_t GetCursor(CustomCursor** custom) override;
    Component* GetComponentAt(float x, float y) override;
    void DrawDebug() override;

    // An owned old component is deleted by the root at its next event.
    void Switch(Component* component);
    Component* GetCurrent() const { return current; }

private:
    void Place();

    Component* current = nullptr;
    bool owns;
};
