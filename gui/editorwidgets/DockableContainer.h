// DockableContainer: a leaf of a docking manager's tree (skin class "docktab"): a tab bar over
// one shown window of the windows docked in it. Its edges toward its siblings can be dragged
// to resize it; DockingHierarchy, the inner node, shares that handling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class DockManager;
class DockingHierarchy;
class TabBar;

class DockableContainer : public Container, public CssSkinnedObject {
public:
    DockableContainer();
    // The docked windows survive, undocked: the manager owns them.
    ~DockableContainer() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return HandleEvent(event); }
    void Draw() override;
    void DrawDebug() override;
    // Lays the container out in r (in its parent's frame); a hierarchy reports the room its
    // fixed children leave in free.
    virtual void SetGeometry(TRectF r, TRectF& free);

    void SetTitleComponent(Component* component);
    // The gap (logical pixels) goes before the window's tab.
    void AddWindow(Component* window, const std::string& id, const std::string& title, int32_t gap);
    void SelectTab(int32_t index);

    bool IsHierarchy() const { return isHierarchy; }
    const std::vector<Component*>& GetWindows() const { return windows; }
    const std::vector<std::string>& GetWindowIds() const { return windowIds; }
    int32_t GetActiveWindow() const { return activeWindow; }
    TabBar* GetTabBar() const { return tabBar; }
    bool IsResizing() const { return resizing; }

    bool staticSizing = false;
    // Pixels when static, else a weight (in a column) or a percentage (in a row).
    int32_t prefSize = 0;
    // 0: placed from the start of the parent's row or column, 1: from its end.
    int32_t alignment = 0;
    DockManager* manager = nullptr;
    DockingHierarchy* parentHierarchy = nullptr;

protected:
    explicit DockableContainer(bool hierarchy);

    bool resizing = false;
    bool isHierarchy;

private:
    enum Edge { kNoEdge, kTop, kBottom, kLeft, kRight };
    Edge EdgeAt(float x, float y) const;
    bool IsActive(Edge edge) const;
    void DragTo(float x, float y);
    void SetRootCursor(uint32_t id);

    Component* titleComponent = nullptr;
    int32_t activeWindow = 0;
    std::vector<Component*> windows;
    std::vector<std::string> windowIds;
    std::vector<std::string> windowTitles;
    TabBar* tabBar;
    float pressX = 0, pressY = 0;
};
