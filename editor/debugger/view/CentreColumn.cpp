/*
 * Gives the docking manager an empty container as its centre and returns the container's vertical
 * sizer for the caller to fill.
 */
#include "editor/debugger/view/CentreColumn.h"

#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/editorwidgets/DockManager.h"

AlignSizer* AddCentreColumn(DockManager& docks) {
    auto* root = new Container("");
    auto* rows = new AlignSizer;
    rows->vertical = 1;
    root->SetSizer(rows);
    docks.SetCenter(root);
    root->SetPreferredSize(10000, 10000);
    return rows;
}
