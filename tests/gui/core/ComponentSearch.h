// Finding the toolkit's components in a tree, as tests do to click them or read them: depth
// first, the first of a class that passes a test; below a switcher only the page it shows.
#pragma once

#include <functional>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/Container.h"
#include "gui/widgets/SwitchableComponent.h"

template <class T> void FindAllComponents(Component* from, std::vector<T*>& found) {
    if (!from) return;
    if (auto* match = dynamic_cast<T*>(from)) found.push_back(match);
    if (auto* pages = dynamic_cast<SwitchableComponent*>(from)) {
        FindAllComponents<T>(pages->GetCurrent(), found);
        return;
    }
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            FindAllComponents<T>(child, found);
}

// Null when none passes.
template <class T> T* FindComponent(Component* from, const std::function<bool(const T&)>& test = {}) {
    std::vector<T*> found;
    FindAllComponents<T>(from, found);
    for (T* component : found)
        if (!test || test(*component)) return component;
    return nullptr;
}
