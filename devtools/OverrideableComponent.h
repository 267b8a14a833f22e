// OverrideableComponent: a skinned component whose event handling and drawing are callables
// set by its owner; it takes every event offered to it.
#pragma once

#include <functional>
#include <string>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class OverrideableComponent : public Component, public CssSkinnedObject {
public:
    explicit OverrideableComponent(const std::string& name = "overrideable");
    // The destroy callback runs first.
    ~OverrideableComponent() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override {}
    Component* GetComponentAt(float, float) override { return this; }
    Component* GetFocusedComponent() override { return this; }

    std::function<void(Event*)> onEvent;
    std::function<void()> onDraw;
    std::function<void()> onDestroy;
};
