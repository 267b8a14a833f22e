/*
 * Lays out and draws the children of one row or column of the docking tree. SetGeometry sizes each
 * child along the main axis from its own rectangle and passes the result down, so nested
 * hierarchies repeat the same step for their part. Child rectangles are relative to this node,
 * which is why both drawing passes shift the shared draw origin around each child. The layout
 * leans on the order AddChild keeps in childList.
 */
#include "gui/editorwidgets/DockingHierarchy.h"

#include <algorithm>

#include "gui/skin/GuiDrawing.h"

DockingHierarchy::DockingHierarchy() : DockableContainer(true) {}

DockingHierarchy::~DockingHierarchy() {
    // The children are deleted by the container; their windows stay with the manager.
    childList.clear();
}

// The child is entered twice: children is the container's own list, in the order of adding, while
// childList is the sorted view that layout and drawing walk.
void DockingHierarchy::AddChild(DockableContainer* child) {
    child->parentHierarchy = this;
    child->SetParent(this);
    children.push_back(child);
    childList.push_back(child);
    std::stable_sort(
        childList.begin(), childList.end(),
        [](const DockableContainer* a, const DockableContainer* b) { return a->alignment < b->alignment; });
}

void DockingHierarchy::SetGeometry(TRectF r, TRectF& free) {
    ApplySkin();
    for (DockableContainer* child : childList)
        child->ApplySkin();
    rect = r;
    const float extent = vertical ? r.height : r.width;
    int64_t staticSum = 0, flexibleSum = 0;
    for (const DockableContainer* child : childList)
        (child->staticSizing ? staticSum : flexibleSum) += child->prefSize;
    const int64_t rest = std::max(int64_t(extent - float(staticSum)), int64_t(0));
    // Fixed sizes shrink together when they don't fit: 300 and 200 in an extent of 400 give k =
    // 0.8, so 240 and 160, with nothing left for flexible children.
    const double k = double(staticSum) > double(extent) ? double(extent) / double(staticSum) : 1.0;
    const int64_t weights = flexibleSum == 0 ? 100 : flexibleSum;

    // Position and size of each child along the main axis.
    std::vector<std::pair<double, double>> placed(childList.size(), {0.0, 0.0});
    int64_t pos = 0;
    int64_t percentBefore = 0;
    for (size_t i = 0; i < childList.size(); ++i) {
        const DockableContainer* child = childList[i];
        // Fixed children at the end are placed by the second loop, backwards from the far edge.
        if (child->staticSizing && child->alignment == 1) break;
        double size;
        if (child->staticSizing) {
            size = double(child->prefSize) * k;
        } else if (vertical) {
            // Weights divide the rest in whole pixels: 300 with weights 1 and 2 gives 100 and 200.
            size = double(rest * child->prefSize / weights);
        } else {
            // The last percentage child takes whatever is missing to 100, so the row is filled
            // even if the percentages don't add up: 33, 33 and 33 of 200 pixels become 66, 66 and
            // 68.
            const bool lastShare = i + 1 == childList.size() || childList[i + 1]->staticSizing;
            const int64_t percent = lastShare ? 100 - percentBefore : child->prefSize;
            size = double(rest * percent / 100);
            percentBefore += child->prefSize;
        }
        placed[i] = {double(pos), size};
        pos = int64_t(double(pos) + size);
    }
    auto end = int64_t(extent);
    for (size_t i = childList.size(); i-- > 0;) {
        const DockableContainer* child = childList[i];
        if (child->alignment == 0) break;
        const double size = double(child->prefSize) * k;
        end = int64_t(double(end) - size);
        placed[i] = {double(end), size};
    }

    TRectF area = vertical ? TRectF{r.x, r.y + float(pos), r.width, float(end - pos)}
                           : TRectF{r.x + float(pos), r.y, float(end - pos), r.height};
    // Flexible children already use up the rest, so nothing is free beside them. Without them,
    // fixed children of 200 at the start and 150 at the end of 1000 leave 650.
    if (!childList.empty() && !childList.front()->staticSizing) area.width = area.height = 0;
    hasFreeArea = area.width > 0 && area.height > 0;
    // Written only when there is room, and before the children are laid out, so a nested hierarchy
    // with free room replaces it.
    if (hasFreeArea) free = area;

    for (size_t i = 0; i < childList.size(); ++i) {
        const auto [position, size] = placed[i];
        const TRectF childRect = vertical ? TRectF{0, float(position), r.width, float(size)}
                                          : TRectF{float(position), 0, float(size), r.height};
        childList[i]->SetGeometry(childRect, free);
    }
}

void DockingHierarchy::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    for (DockableContainer* child : childList) {
        const TRectF r = child->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        child->Draw();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}

void DockingHierarchy::ReloadSkin() {
    // The casts name which base's ReloadSkin is meant, as the container and the skinned object
    // each bring one.
    static_cast<CssSkinnedObject*>(this)->ReloadSkin();
    for (DockableContainer* child : childList)
        static_cast<Component*>(child)->ReloadSkin();
}

void DockingHierarchy::DrawDebug() {
    GuiDrawOrigin& origin = DrawOrigin();
    for (DockableContainer* child : childList) {
        const TRectF r = child->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        child->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
