// Action-area polygons and the characters they apply to.
#include "runtime/control/TSceneActionArea.h"

#include "data/game/GameXmlIds.h"

TSceneActionArea::TSceneActionArea(const TQelObjRef& area) : object(area) {
    TPointList points;
    area.GetPointList(XmlId::ActionAreaPolygon, points);
    SplitPolygons(points, polygons);
    bounds = GetPolygonsBoundingRect(polygons);
}

bool TSceneActionArea::AppliesTo(const TQelObjRef& character, const TQelObjRef& currentScene) const {
    return anyScene || (!currentScene.IsEmpty() && character.GetLink(XmlId::CharacterScene) == currentScene);
}

bool TSceneActionArea::Contains(const wxPoint& point) const {
    // The bounds count both end points in their width and height.
    if (point.x < bounds.x || point.y < bounds.y || point.x >= bounds.x + bounds.width ||
        point.y >= bounds.y + bounds.height)
        return false;
    return IsPointInPolygons(point, polygons);
}
