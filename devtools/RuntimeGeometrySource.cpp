// Reads the overlay's geometry from the runtime each frame; nothing is kept between frames.
#include "devtools/RuntimeGeometrySource.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TGInterface.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/scenes/SceneActionAreas.h"
#include "runtime/scenes/THScene.h"

// The caller gets snapshots: areas come from the entity registry, while scroll, characters, way
// data and action areas come from the shown scene. Both collecting methods append to what they are
// handed and clear nothing first, so entries already in it stay. The one thing this class holds on
// to besides the control is the blink stopwatch.
wxPoint RuntimeGeometrySource::GetMousePosition() {
    return control.GetMousePosition();
}

void RuntimeGeometrySource::CollectInteractionAreas(std::vector<DebugInteractionArea>& areas) {
    TEntityRegistry& registry = GetEntityRegistry();
    for (uint32_t entity : registry.Storage<EInteractionArea>().Packed()) {
        // Entities without a parent component are left out, which also makes the lookup two lines
        // below valid.
        if (!registry.Has<EParent>(entity)) continue;
        DebugInteractionArea area;
        const int32_t parent = registry.Get<EParent>(entity).parent;
        // The sign is tested before the cast, since a negative parent would turn into a huge
        // entity number. An area under a hidden interface is skipped, and one under a shown
        // interface takes its position as shift. Other parents leave the shift at its default.
        if (parent >= 0 && registry.Has<TGInterface*>(uint32_t(parent))) {
            const TGInterface* owner = registry.Get<TGInterface*>(uint32_t(parent));
            if (!owner->IsShown()) continue;
            area.shift = owner->GetPosition();
        }
        const EInteractionArea& source = registry.Get<EInteractionArea>(entity);
        area.entity = int32_t(entity);
        if (registry.Has<TQuelvarineObject*>(entity))
            area.name = wxString(TQelObjRef(registry.Get<TQuelvarineObject*>(entity)).GetName());
        if (registry.Has<RTransform>(entity)) {
            area.transform = registry.Get<RTransform>(entity).transform;
            area.inverse = registry.Get<RTransform>(entity).inverse;
        }
        // The polygon pointer may be null; the area is then still reported, with its bounds alone.
        if (source.polygons) area.polygons = *source.polygons;
        area.bounds = source.bounds;
        areas.push_back(std::move(area));
    }
}

bool RuntimeGeometrySource::CollectScene(DebugScene& scene) {
    THScene* shown = THScene::GetShown();
    if (!shown) return false;
    TEntityRegistry& registry = GetEntityRegistry();
    if (registry.Has<RSceneScroll>(shown->GetEntity())) {
        const RSceneScroll& scroll = registry.Get<RSceneScroll>(shown->GetEntity());
        // The casts cut toward zero: a scroll of 12.9 becomes 12, and -0.5 becomes 0.
        scene.scroll = {int32_t(scroll.scrollX), int32_t(scroll.scrollY)};
    }
    const std::vector<TGCharacter*>& characters = shown->GetCharacters();
    // A scene without characters still counts as collected but yields just the scroll. The return
    // also guards front() below, which is undefined on an empty vector.
    if (characters.empty()) return true;
    for (TGCharacter* character : characters) {
        DebugCharacter& drawn = scene.characters.emplace_back();
        drawn.position = character->GetPosition();
        drawn.destination = character->GetDataObject().GetPoint(XmlId::CharacterDestination);
        drawn.path = character->GetWaySystem().GetPath();
    }
    // Triangles, borders and way points are taken from the first character's way system alone; the
    // other characters add only their position, destination and path.
    TGWaySystem& way = characters.front()->GetWaySystem();
    scene.triangles = way.GetTriangles();
    scene.borders = way.GetPolygons();
    for (const TQelObjRef& point : way.GetPoints()) {
        DebugWayPoint& drawn = scene.wayPoints.emplace_back();
        drawn.id = point.GetId().id;
        drawn.position = point.GetPoint(XmlId::PointPosition);
        std::vector<TQelObjRef> linked;
        point.GetLinks(XmlId::PointRelations, 0, linked);
        for (const TQelObjRef& other : linked)
            drawn.linkedIds.push_back(other.GetId().id);
    }
    if (const TSceneActionAreaList* areas = GetSceneActionAreas(shown->GetDataObject()))
        for (const auto& area : *areas)
            scene.actionAreas.push_back(area->GetPolygons());
    return true;
}

wxPoint RuntimeGeometrySource::GetLastWalkTarget() {
    return TGCharacter::GetLastUnreachable();
}

int32_t RuntimeGeometrySource::GetBlinkTime() {
    // The watch starts on the first request, so the time counts from there and not from
    // construction.
    if (!blink) blink.emplace().Start();
    return blink->Time();
}
