// Test helper: a game with one scene whose way system is built from rings and way points.
#pragma once

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "runtime/pathfinding/TGWaySystem.h"

class WaySystemFixture {
public:
    WaySystemFixture() {
        scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        scene.SetName(TUtf8String("hall"));
        way = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
        way.SetName(TUtf8String("floor"));
    }

    void SetBorder(const std::vector<std::vector<wxPoint>>& rings) {
        TPointList flat;
        for (const auto& ring : rings) {
            // The divider goes in front of a ring, and only once points are present, so the list
            // neither starts nor ends with it as long as the rings hold points. Two rings of three
            // points become seven entries: three, the divider, three.
            if (!flat.empty()) flat.push_back({kDividingCoordinate, kDividingCoordinate});
            flat.insert(flat.end(), ring.begin(), ring.end());
        }
        way.SetPointList(XmlId::WaySystemBorder, flat, 2);
    }

    TQelObjRef AddPoint(const wxPoint& position) {
        const TQelObjRef point = game.CreateObject(TableId::Points, way, XmlId::WaySystemPoints, false);
        point.SetPoint(XmlId::PointPosition, position, 2);
        return point;
    }

    // Relations go both ways, as the editor stores them.
    void Relate(const TQelObjRef& a, const TQelObjRef& b) {
        a.AddLink(XmlId::PointRelations, b, false);
        b.AddLink(XmlId::PointRelations, a, false);
    }

    // Call it after the border, points and relations are set: each call loads a new system from
    // what way holds at that moment.
    TGWaySystem Loaded() {
        TGWaySystem system;
        system.Load(way);
        return system;
    }

    // Declared before the two references into it, so it is built before them and destroyed after
    // them.
    TQuelvarineGame game;
    TQelObjRef scene;
    TQelObjRef way;
};
