// TSceneActionArea: the run-time record of a scene's action area: its object and polygons.
// Characters entering or leaving it are reported to the action-area handlers.
#pragma once

#include "data/model/TQelObjRef.h"
#include "lua/PolygonGeometry.h"
#include "platform/TRect.h"

class TSceneActionArea {
public:
    explicit TSceneActionArea(const TQelObjRef& area);

    const TQelObjRef& GetObject() const { return object; }
    // Flagged areas apply to characters of any scene; others to characters in the current scene.
    bool AppliesTo(const TQelObjRef& character, const TQelObjRef& currentScene) const;
    // Inside the bounding rectangle (edges included) and inside the polygons (even-odd).
    bool Contains(const wxPoint& point) const;
    const TPolygonList& GetPolygons() const { return polygons; }

    bool anyScene = false;

private:
    TQelObjRef object;
    TPolygonList polygons;
    TRect bounds;
};
