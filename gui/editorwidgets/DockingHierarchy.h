// DockingHierarchy: an inner node of a docking manager's tree, laying its children out in one
// row or column: fixed-size children first from the start or the end, the others sharing the
// rest by weight (column) or percentage (row); what the fixed ones leave between them is free.
#pragma once

#include <vector>

#include "gui/editorwidgets/DockableContainer.h"

class DockingHierarchy : public DockableContainer {
public:
    DockingHierarchy();
    // Deletes the child containers and hierarchies.
    ~DockingHierarchy() override;

    void Draw() override;
    void Layout() override {}
    void ReloadSkin() override;
    void DrawDebug() override;
    void SetGeometry(TRectF r, TRectF& free) override;

    // Appends and re-sorts: alignment 0 first, each group in the order of adding.
    void AddChild(DockableContainer* child);
    const std::vector<DockableContainer*>& GetChildList() const { return childList; }
    bool HasFreeArea() const { return hasFreeArea; }

    bool vertical = false;

private:
    bool hasFreeArea = false;
    std::vector<DockableContainer*> childList;
};
