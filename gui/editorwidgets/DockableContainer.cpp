/*
 * Shows one of several windows under a tab bar and lets the user resize the container by dragging
 * an edge. AddWindow fills parallel lists in which one index stands for a window, its id, its
 * title and its tab. SelectTab sets the active index and asks the manager for a layout, which
 * reaches SetGeometry, where windows are placed, shown and hidden. Mouse events are checked
 * against the edges: a press on an active one captures the mouse, moves change prefSize through
 * DragTo, and the release runs the layout listeners.
 */
#include "gui/editorwidgets/DockableContainer.h"

#include <algorithm>
#include <cmath>

#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockingHierarchy.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"

namespace {
// Pixels inside each side that count as its edge; not scaled with the UI.
constexpr float kEdgeZone = 5;
} // namespace

DockableContainer::DockableContainer() : DockableContainer(false) {}

DockableContainer::DockableContainer(bool hierarchy)
    : Container(hierarchy ? "" : "docktab"), isHierarchy(hierarchy),
      tabBar(new TabBar(false, "docktab", "dockbutton")) {
    tabBar->SetParent(this);
    children.push_back(tabBar);
    // A hierarchy's own tab bar is neither laid out nor drawn nor hit.
    if (hierarchy) tabBar->Hide();
}

DockableContainer::~DockableContainer() {
    // The windows belong to the manager, so they are taken out of the children and do not go with
    // the container. The manager may dock them again afterwards.
    for (Component* window : windows) {
        RemoveChild(window);
        window->SetParent(nullptr);
    }
}

void DockableContainer::SetTitleComponent(Component* component) {
    titleComponent = component;
    children.push_back(component);
    component->SetParent(this);
}

void DockableContainer::AddWindow(Component* window, const std::string& id, const std::string& title,
                                  int32_t gap) {
    window->SetParent(this);
    children.push_back(window);
    windows.push_back(window);
    windowIds.push_back(id);
    windowTitles.push_back(title);
    const auto index = int32_t(windows.size()) - 1;
    // The tab remembers its index for good. That holds because windows are only appended, so an
    // index never shifts.
    auto* tab = new TabButton(
        title, tabBar->GetButtonSkinClass(), [this, index] { SelectTab(index); }, 0);
    tab->SetLeftSpacing(gap);
    tabBar->AddTab(tab);
    if (auto* first = dynamic_cast<TabButton*>(tabBar->GetChildren().front())) first->SetSelected(true);
}

void DockableContainer::SelectTab(int32_t index) {
    if (index < 0 || size_t(index) >= windows.size()) return;
    if (manager) {
        // The listeners run before the active index changes, so they still find the old tab
        // active. The copy lets a listener change the list.
        const auto listeners = manager->tabListeners;
        for (const auto& listener : listeners)
            listener(windowIds[size_t(index)]);
    }
    activeWindow = index;
    // Needs the new index, since SetGeometry uses it to decide which window is visible.
    if (manager) manager->Layout();
    int32_t tab = 0;
    for (Component* child : tabBar->GetChildren())
        if (auto* button = dynamic_cast<TabButton*>(child)) button->SetSelected(tab++ == index);
}

void DockableContainer::SetGeometry(TRectF r, TRectF&) {
    ApplySkin();
    tabBar->Layout();
    rect = r;
    // The bar is fitted before its preferred height is read, as everything below is placed by that
    // height.
    tabBar->Fit();
    const float barHeight = tabBar->GetPreferredSize().second;
    float start = 0;
    if (titleComponent) {
        // The title component takes 27 units at the left, 54 pixels at a scale of 2, and the tab
        // bar gets the rest of the width.
        start = 27 * GetUiScale();
        titleComponent->SetRect({0, 0, start, barHeight});
        titleComponent->Layout();
    }
    tabBar->SetRect({start, 0, r.width - start, barHeight});
    tabBar->Layout();
    for (Component* window : windows) {
        // Positions are relative to this container: at 300 by 400 with a bar of 24, a window gets
        // 300 by 376 at y 24. Hidden windows are sized as well.
        window->SetRect({0, barHeight, r.width, r.height - barHeight});
        window->Layout();
        window->Show(false);
    }
    // With no windows the check fails and nothing is shown; the cast makes it fail for a negative
    // index too.
    if (size_t(activeWindow) < windows.size()) windows[size_t(activeWindow)]->Show(true);
}

DockableContainer::Edge DockableContainer::EdgeAt(float x, float y) const {
    // Top and bottom are tested first, so they win in the corners: (2, 2) is the top edge, not the
    // left one.
    if (y < kEdgeZone) return kTop;
    if (y > rect.height - kEdgeZone) return kBottom;
    if (x < kEdgeZone) return kLeft;
    if (x > rect.width - kEdgeZone) return kRight;
    return kNoEdge;
}

bool DockableContainer::IsActive(Edge edge) const {
    if (edge == kNoEdge) return false;
    const bool verticalEdge = edge == kTop || edge == kBottom;
    const bool parentVertical = parentHierarchy && parentHierarchy->vertical;
    // In a column only the top and bottom edges can be dragged, in a row or without a parent only
    // the left and right ones.
    if (verticalEdge != parentVertical) return false;
    const int32_t side = edge == kTop || edge == kLeft ? 0 : 1;
    // The edge away from the side the container is aligned to is the one that moves: in a row, the
    // right edge for alignment 0 and the left edge for alignment 1.
    return side != alignment;
}

void DockableContainer::SetRootCursor(uint32_t id) {
    if (BaseContainer* root = GetRoot()) root->SetCursor(id);
}

// The new extent follows the pointer's distance from the container's start side, kept within
// the parent and never negative.
void DockableContainer::DragTo(float x, float y) {
    const float scale = GetUiScale();
    DockingHierarchy* parentNode = parentHierarchy;
    if (parentNode && parentNode->vertical) {
        const float parentHeight = parentNode->GetRect().height;
        // With alignment 1 the far side is fixed, so the distance is measured from the parent's
        // end. In a parent 600 high, a container at y 400 with the pointer at y -50 gets 600 - 350
        // = 250.
        const auto d = int32_t(alignment == 1 ? parentHeight - (y + rect.y) : y);
        const auto low = int32_t(50 * scale);
        const auto high = int32_t(parentHeight - 50 * scale);
        // Keeps 50 scaled units on either side. In a parent too low for both, high falls below low
        // and wins, and the outer max stops it at 0: a parent of 40 at scale 1 gives a high of
        // -10, so 0.
        const int32_t limited = std::max(std::min(std::max(d, low), high), 0);
        const std::vector<DockableContainer*>& siblings = parentNode->GetChildList();
        const auto at = std::find(siblings.begin(), siblings.end(), this);
        const size_t index = size_t(at - siblings.begin());
        if (staticSizing) {
            prefSize = limited;
        } else if (index + 1 < siblings.size() && siblings[index + 1]->staticSizing) {
            siblings[index + 1]->prefSize = limited;
        } else {
            if (parentHeight <= 0) return;
            int64_t sum = 0;
            for (const DockableContainer* sibling : siblings)
                sum += sibling->prefSize;
            // Below 20 the upper bound sum - 10 would be less than the lower bound 10, which
            // std::clamp does not allow.
            if (sum < 20) return;
            const auto t =
                std::clamp(int64_t(double(d) / double(parentHeight) * double(sum)), int64_t(10), sum - 10);
            const auto o = int32_t(int64_t(prefSize) - t);
            DockableContainer* neighbour =
                index == 0 ? (siblings.size() > 1 ? siblings[1] : nullptr) : siblings[index - 1];
            if (!neighbour) return;
            if (index == 0) {
                prefSize = std::max(prefSize - o, 0);
                neighbour->prefSize = std::max(neighbour->prefSize + o, 0);
            } else {
                neighbour->prefSize = std::max(neighbour->prefSize + o, 0);
                prefSize = std::max(prefSize - o, 0);
            }
        }
    } else {
        const float parentWidth = parentNode ? parentNode->GetRect().width : 0;
        const auto d = int32_t(alignment == 1 && parentNode ? parentWidth - (x + rect.x) : x);
        // Static containers and those without a parent hold their width in pixels.
        if (staticSizing || !parentNode) {
            prefSize = d;
        } else {
            if (parentWidth <= 0) return;
            // Otherwise the width is held as a percentage of the parent's: 360 of 600 pixels is
            // 60.
            prefSize = int32_t(double(d) * 100 / double(parentWidth));
        }
        prefSize = std::max(prefSize, 50);
    }
    if (manager) manager->Layout();
}

bool DockableContainer::HandleEvent(Event* event) {
    // While a child has the mouse captured, its drag must not turn into a resize when it crosses
    // an edge, so the edge tests are skipped.
    if (captureChild && captureChild != this) return Container::HandleEvent(event);
    const float x = float(event->x), y = float(event->y);
    const Edge edge = EdgeAt(x, y);
    switch (event->type) {
    case kEventLeave:
        SetRootCursor(0);
        Container::HandleEvent(event);
        return true;
    case kEventLeftDown:
        if (IsActive(edge)) {
            // With the mouse captured the moves keep coming when the pointer leaves the container,
            // which enlarging it requires.
            CaptureMouse();
            resizing = true;
            pressX = x;
            pressY = y;
        } else if (edge == kNoEdge) {
            Container::HandleEvent(event);
        }
        return true;
    case kEventMouseMove:
        if (resizing) {
            DragTo(x, y);
        } else if (IsActive(edge)) {
            // In the table of SetSystemCursor, 8 is the west-east sizing cursor and 9 the
            // north-south one.
            SetRootCursor(edge == kLeft || edge == kRight ? 8 : 9);
        } else if (edge == kNoEdge) {
            SetRootCursor(0);
            Container::HandleEvent(event);
        }
        return true;
    case kEventLeftUp:
        if (resizing) {
            ReleaseMouse();
            resizing = false;
            SetRootCursor(0);
            // The listeners run once, at the end of the drag; the moves before it only laid the
            // tree out again.
            if (manager) manager->RunLayoutListeners();
        } else {
            Container::HandleEvent(event);
        }
        return true;
    default:
        return Container::HandleEvent(event);
    }
}

void DockableContainer::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    // The skin covers just the strip of the tab bar; the area below is left to the active window.
    DrawSkin(TRectF{origin.x, origin.y, rect.width, tabBar->GetRect().height}, true, false, false, false);
    Container::Draw();
}

void DockableContainer::DrawDebug() {
    GuiDrawOrigin& origin = DrawOrigin();
    std::vector<Component*> shown{tabBar};
    // Only the active window is outlined, since the others lie hidden in the same rectangle.
    if (size_t(activeWindow) < windows.size()) shown.push_back(windows[size_t(activeWindow)]);
    for (Component* child : shown) {
        const TRectF r = child->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        child->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
