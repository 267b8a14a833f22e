// EditorGraphicsTool: the tool window of the scene graphics tool. It binds no field: every
// spinner, button and list change becomes one call on the linked tool, and without a linked
// tool the widgets change only themselves.
#pragma once

#include <string>
#include <vector>

#include "editor/objects/QelEditor.h"

class AlignSizer;
class CheckListBox;
class GraphicsToolSteering;
class Label;
class Spinner;
class Toolbar;

class EditorGraphicsTool : public QelEditor {
public:
    // The X and Y row goes into the creator's sizer.
    explicit EditorGraphicsTool(AlignSizer* positionSizer);

    // The tool calls this with itself when it takes the panel, with null when it ends.
    void SetTool(GraphicsToolSteering* newTool) { tool = newTool; }
    GraphicsToolSteering* GetTool() const { return tool; }

    Spinner* GetItemVisibility() const { return itemVisibility; }
    Label* GetItemVisibilityValue() const { return itemVisibilityValue; }
    Spinner* GetAllVisibility() const { return allVisibility; }
    Label* GetAllVisibilityValue() const { return allVisibilityValue; }
    Toolbar* GetSpriteModes() const { return spriteModes; }
    Toolbar* GetConditionModes() const { return conditionModes; }
    Spinner* GetTestValue() const { return testValue; }
    CheckListBox* GetElements() const { return elements; }
    CheckListBox* GetConditions() const { return conditions; }
    Spinner* GetX() const { return x; }
    Spinner* GetY() const { return y; }
    // One text per condition row ("#Affects" and the names of the objects it affects), kept
    // by the tool.
    std::vector<std::string> affectsTexts;

private:
    // Three radio buttons, each a sprite mode (or a condition mode) of the tool.
    Toolbar* ModeBar(const char* const (*buttons)[2], bool spriteModes);

    GraphicsToolSteering* tool = nullptr;
    Spinner* itemVisibility;
    Label* itemVisibilityValue;
    Spinner* allVisibility;
    Label* allVisibilityValue;
    Toolbar* spriteModes;
    Toolbar* conditionModes;
    Spinner* testValue;
    CheckListBox* elements;
    CheckListBox* conditions;
    Spinner* x;
    Spinner* y;
};
