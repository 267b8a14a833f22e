// WayBorderUnion: merges the overlapping pieces of a way system's border into single polygons
// (pieces lying inside a merged piece become its holes) and writes the border back as one
// undoable command.
#pragma once

#include "data/model/TQelObjRef.h"
#include "lua/PolygonGeometry.h"

// Repeats passes until no two pieces overlap; a piece inside another is carried into its
// unions as a hole. Stops after a bounded number of passes, since a hole touching its outer
// can keep overlapping after its merge.
void UnionOverlappingPolygons(TPolygonList& polygons);

// The border without leading, trailing or doubled separators, merged, as one setValue command.
// Only a way system is touched: false and nothing written for any other object.
bool UnionWayBorder(const TQelObjRef& waySystem);
