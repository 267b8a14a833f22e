// EditorGraphicsTool: the tool window of the scene graphics tool. It binds no field: every
// spinner, button and list change becomes one call on the linked tool, and without a linked
// tool the widgets change only themselves. The tool fills its captions, lists and fields.
#pragma once

#include <memory>

#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/objects/QelEditor.h"

class AlignSizer;
class GraphicsToolSteering;
class Toolbar;

class EditorGraphicsTool : public QelEditor, public GraphicsToolPanel {
public:
    // The X and Y row goes into the creator's sizer.
    explicit EditorGraphicsTool(AlignSizer* positionSizer);
    ~EditorGraphicsTool() override;

    // What the widgets steer; the linked canvas tool sets its own, tests a recording one.
    void SetTool(GraphicsToolSteering* newTool) { tool = newTool; }
    GraphicsToolSteering* GetTool() const { return tool; }

    Toolbar* GetSpriteModes() const { return spriteModes; }
    Toolbar* GetConditionModes() const { return conditionModes; }

protected:
    void ToolLinked(TGraphicsTool* linked) override;

private:
    // Three radio buttons, each a sprite mode (or a condition mode) of the tool.
    Toolbar* ModeBar(const char* const (*buttons)[2], bool spriteModes);

    GraphicsToolSteering* tool = nullptr;
    std::unique_ptr<GraphicsToolSteering> linkedSteering;
    Toolbar* spriteModes;
    Toolbar* conditionModes;
};
