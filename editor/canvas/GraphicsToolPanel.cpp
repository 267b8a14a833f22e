// The graphics tool panel's link with its tool.
#include "editor/canvas/GraphicsToolPanel.h"

#include "editor/canvas/TGraphicsTool.h"

GraphicsToolPanel::~GraphicsToolPanel() {
    // A tool that outlives its panel must not fill widgets that are gone.
    if (linkedTool && linkedTool->GetPanel() == this) linkedTool->AttachPanel(nullptr);
}

void GraphicsToolPanel::LinkTool(TGraphicsTool* tool) {
    linkedTool = tool;
    ToolLinked(tool);
}
