// The tool base's own behaviour: binding, activation and the object filter.
#include "editor/canvas/TTool.h"

#include "editor/canvas/GraphicsToolPanel.h"
#include "gui/core/KeyCodes.h"

void TTool::Init(int32_t linksField, int32_t editField, const wxString& subTool,
                 const std::vector<std::string>& params) {
    linksFieldId = linksField;
    editFieldId = editField;
    subToolName = subTool;
    parameters = params;
    itemIndex = -1;
}

// A tool whose filter is empty matches no object, so the tool box never binds one to it by this
// test.
bool TTool::IsToolFor(const TQelObjRef& object) {
    return !filter.IsEmpty() && filter.MatchesObject(object);
}

TTool::~TTool() {
    if (toolWindow) toolWindow->ForgetWindowOwner(this);
}

void TTool::SetToolWindow(GraphicsToolPanel* window) {
    // The previous panel drops its owner pointer first; otherwise it would still name this tool
    // after the switch. Passing the same panel again skips that step, and null just detaches.
    if (toolWindow && toolWindow != window) toolWindow->ForgetWindowOwner(this);
    toolWindow = window;
    if (window) window->SetWindowOwner(this);
}

void TTool::SetObject(const TQelObjRef& object, int32_t) {
    boundObject = object;
    // Runs after the binding because an override of Prepare may read boundObject. The index is
    // ignored here.
    Prepare();
}

void TTool::Deactivate() {
    active = false;
    justActivated = true;
}

// For any other key the step keeps the value the caller gave it.
bool ArrowKeyStep(uint32_t key, wxPoint& step) {
    switch (key) {
        case kKeyLeft: step = wxPoint(-1, 0); return true;
        case kKeyRight: step = wxPoint(1, 0); return true;
        case kKeyUp: step = wxPoint(0, -1); return true;
        case kKeyDown: step = wxPoint(0, 1); return true;
        default: return false;
    }
}
