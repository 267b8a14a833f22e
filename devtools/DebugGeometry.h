// DebugGeometry: the debug geometry overlay, drawn by the player's frame after the scene and
// before the developer console: interaction areas, the walkable triangles and borders with
// the characters and the last walk target, the way points and the action areas, each while
// its switch (DebugDrawSwitches) is on.
#pragma once

class DebugGeometryCanvas;
class DebugGeometrySource;

void DrawDebugGeometry(DebugGeometryCanvas& canvas, DebugGeometrySource& source);
