// IWaypointsPanel: what the way-system tool asks of the side panel that goes with it (the
// panel lives in a higher layer and installs itself with TWaypointsTool::AttachPanel).
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class Event;
class TWaypointsTool;

class IWaypointsPanel {
public:
    virtual ~IWaypointsPanel() = default;
    // The tool in use, or null when it goes.
    virtual void SetTool(TWaypointsTool* tool) = 0;
    virtual void SetWaySystem(const TQelObjRef& waySystem) = 0;
    // Shows the selected point at the given position and edits its size.
    virtual void ShowPoint(const TQelObjRef& point, const wxPoint& position) = 0;
    // A wheel turn over the canvas: the size field takes the focus and the event.
    virtual void TakeWheel(Event* event) = 0;
};
