// The graphics tool panel's link with its tool.
#include "editor/canvas/GraphicsToolPanel.h"

#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TTool.h"

GraphicsToolPanel::~GraphicsToolPanel() {
    // A tool that outlives its panel must not fill widgets that are gone; unlinked first, so
    // that nothing calls back into the half-destroyed panel.
    TGraphicsTool* tool = linkedTool;
    linkedTool = nullptr;
    if (tool && tool->GetPanel() == this) tool->AttachPanel(nullptr);
    if (windowOwner) windowOwner->SetToolWindow(nullptr);
}

void GraphicsToolPanel::LinkTool(TGraphicsTool* tool) {
    linkedTool = tool;
    ToolLinked(tool);
}
