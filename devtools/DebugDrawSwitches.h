// DebugDrawSwitches: the process-wide switches of the debug geometry overlay, set by the
// inspector's Overview page and read by DrawDebugGeometry every frame. All start off.
#pragma once

struct DebugDrawSwitches {
    bool interactionAreas = false;
    bool waySystem = false;
    bool wayPoints = false;
    bool actionAreas = false;
};

DebugDrawSwitches& GetDebugDrawSwitches();
