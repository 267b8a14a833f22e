// GraphicsToolPanel: the side panel that a graphics tool fills and enables: its captions, the
// opacity spinners with their value labels, the element and condition lists, the value spinner
// and the position fields. The panel page builds the widgets; the tool links itself to the
// panel when it takes it and the panel unbinds the tool when the panel goes first.
#pragma once

#include <string>
#include <vector>

class CheckListBox;
class Component;
class Label;
class Spinner;
class TGraphicsTool;
class TTool;

class GraphicsToolPanel {
public:
    virtual ~GraphicsToolPanel();

    // The tool calls this with itself when it takes the panel, with null when it ends.
    void LinkTool(TGraphicsTool* tool);
    TGraphicsTool* GetLinkedTool() const { return linkedTool; }
    // The tool whose tool window this panel is; it is told when the panel goes.
    void SetWindowOwner(TTool* tool) { windowOwner = tool; }
    void ForgetWindowOwner(const TTool* tool) {
        if (windowOwner == tool) windowOwner = nullptr;
    }

    Label* GetVisibilityCaption() const { return visibilityCaption; }
    Label* GetVisibilityAllCaption() const { return visibilityAllCaption; }
    Label* GetElementsCaption() const { return elementsCaption; }
    Label* GetConditionsCaption() const { return conditionsCaption; }
    Spinner* GetItemVisibility() const { return itemVisibility; }
    Label* GetItemVisibilityValue() const { return itemVisibilityValue; }
    Spinner* GetAllVisibility() const { return allVisibility; }
    Label* GetAllVisibilityValue() const { return allVisibilityValue; }
    Component* GetConditionButtons() const { return conditionButtons; }
    Spinner* GetTestValue() const { return testValue; }
    CheckListBox* GetElements() const { return elements; }
    CheckListBox* GetConditions() const { return conditions; }
    Spinner* GetX() const { return x; }
    Spinner* GetY() const { return y; }

    // One text per condition row ("#Affects" and the names of the objects it affects), kept
    // by the tool.
    std::vector<std::string> affectsTexts;

protected:
    // The panel's own steering follows the linked tool.
    virtual void ToolLinked(TGraphicsTool* tool) = 0;

    Label* visibilityCaption = nullptr;
    Label* visibilityAllCaption = nullptr;
    Label* elementsCaption = nullptr;
    Label* conditionsCaption = nullptr;
    Spinner* itemVisibility = nullptr;
    Label* itemVisibilityValue = nullptr;
    Spinner* allVisibility = nullptr;
    Label* allVisibilityValue = nullptr;
    Component* conditionButtons = nullptr;
    Spinner* testValue = nullptr;
    CheckListBox* elements = nullptr;
    CheckListBox* conditions = nullptr;
    Spinner* x = nullptr;
    Spinner* y = nullptr;

private:
    TGraphicsTool* linkedTool = nullptr;
    TTool* windowOwner = nullptr;
};
