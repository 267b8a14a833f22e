// DockManager: arranges registered windows in a tree of rows and columns (DockingHierarchy)
// whose leaves show their windows as tabs (DockableContainer). The tree is read from and
// written to a JSON layout document; a centre component takes the room the tree leaves free,
// and Ctrl+Tab shows the centre alone. The manager owns the registered windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/widgets/WidgetCallbacks.h"

class DockableContainer;
class DockingHierarchy;

class DockManager : public Container {
public:
    DockManager();
    ~DockManager() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return DockManager::HandleEvent(event); }
    void Draw() override;
    void Layout() override;
    void ReloadSkin() override;
    Component* GetComponentAt(float x, float y) override;
    void DrawDebug() override;

    // Registering does not dock; a second registration of an id replaces its component.
    void RegisterWindow(const std::string& id, const std::string& title, Component* component);
    void SetCenter(Component* component);
    // Replaces the whole tree. A text that is not a layout document leaves it empty.
    void LoadLayout(const std::string& text);
    std::string SaveLayout() const;
    void ShowWindow(const std::string& id);
    DockableContainer* GetWindowContainer(const std::string& id) const;

    DockingHierarchy* GetRootHierarchy() const { return root; }
    Component* GetCenter() const { return center; }
    Component* FindWindow(const std::string& id) const;
    const std::string* FindTitle(const Component* window) const;
    bool IsFocusMode() const { return focusMode; }
    void RunLayoutListeners();

    std::vector<std::function<void(const std::string&)>> tabListeners;
    std::vector<ClickCallback> layoutListeners;

private:
    Component* center = nullptr;
    DockingHierarchy* root;
    std::map<std::string, Component*> windows;
    std::map<const Component*, std::string> titles;
    // Every component ever registered, deleted once with the manager.
    std::vector<Component*> owned;
    bool focusMode = false;
};
