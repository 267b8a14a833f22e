// ScenePicking: hit tests on interaction areas and on characters' animation frames.
#include "runtime/scenes/ScenePicking.h"

#include <cmath>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/Matrix3.h"
#include "graphics/Vector3.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/ModelAnimationFunctions.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Finds what lies under a point by carrying it into each candidate's own space with the inverse
// from RTransform and testing it there. GetEntityAt does this for the children of a scene,
// combining InArea and HitsCharacter, while HitsInteractionArea asks about a single entity's area.
// Polygon edges are tested with the fractional coordinates, bounding rectangles and animation
// frames with the floored pixel. The stored inverse is used as it stands, so the answer follows
// the transform last written to the entity.
struct PointF {
    float x, y;
    // The pixel holding the point (floor, so -0.5 is left of pixel 0); a point that a scale of a
    // savegame or a script sent beyond the 32-bit range stays at its edge.
    wxPoint Pixel() const { return {ClampToInt32(std::floor(x)), ClampToInt32(std::floor(y))}; }
};

PointF Through(const Matrix3& m, float x, float y) {
    // The third component of 1 lets the matrix's translation take part.
    const Vector3 v = m.TransformVector(Vector3(x, y, 1));
    return {v.x, v.y};
}

bool InPolygon(const std::vector<wxPoint>& polygon, float x, float y) {
    // Counts the edges crossed by a ray running from the point toward larger x; an odd count means
    // inside.
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const wxPoint& a = polygon[i];
        const wxPoint& b = polygon[j];
        // Comparing both ends with the same strict test counts a vertex shared by two edges once,
        // and skips horizontal edges, which would divide by zero. For an edge from (0, 0) to (10,
        // 10) and y = 5 the crossing is at x = 5, so x = 3 toggles and x = 7 does not.
        if ((a.y > y) != (b.y > y) && x < float(b.x - a.x) * (y - float(a.y)) / float(b.y - a.y) + float(a.x))
            inside = !inside;
    }
    return inside;
}

// Even-odd over all polygons of the area, inside its bounding rectangle.
bool InArea(const EInteractionArea& area, PointF p) {
    if (!area.bounds.Contains(p.Pixel())) return false;
    if (!area.polygons) return false;
    // A polygon lying within another cuts a hole: a point in both toggles twice and ends up
    // outside.
    bool inside = false;
    for (const auto& polygon : *area.polygons)
        if (!polygon.empty() && InPolygon(polygon, p.x, p.y)) inside = !inside;
    return inside;
}

bool HitsCharacter(TEntityRegistry& registry, uint32_t entity, PointF p) {
    TQuelvarineObject* object = registry.Has<TQuelvarineObject*>(entity) ? registry.Get<TQuelvarineObject*>(entity)
                                                                           : nullptr;
    if (!object || !object->GetBool(XmlId::CharacterSelectable)) return false;
    const TRect frame = GetEntityAnimationRect(entity);
    if (!frame.Contains(p.Pixel())) return false;
    if (!registry.Has<RAnimation>(entity) || !registry.Get<RAnimation>(entity).animation) return false;
    TGAnimation& animation = *registry.Get<RAnimation>(entity).animation;
    // A size of 0 or less shows nothing, so nothing can be hit (a skeleton as little as a frame).
    const float size = animation.state.GetFloat(XmlId::AnimationSize) / 100.0f;
    if (!(size > 0)) return false; // NaN too
    if (animation.HasModelAnimation()) return !ModelHitTest(animation, p.Pixel());
    auto* picture = dynamic_cast<TAnimationFramePicture*>(animation.GetCurrentPicture());
    // With no frame picture there are no pixels to ask, so the hit on the frame rectangle stands.
    if (!picture) return true;
    // Undoes the frame's position and scale to reach the picture's own pixels. With size 50 and
    // the frame at x = 100, a point at 130 reads picture column 60.
    const wxPoint local(ClampToInt32((p.x - float(frame.x)) / size),
                        ClampToInt32((p.y - float(frame.y)) / size));
    return !picture->picture.IsPointTransparent(local);
}

} // namespace

int32_t GetEntityAt(uint32_t sceneEntity, float x, float y, const TPickFilter& filter) {
    TEntityRegistry& registry = GetEntityRegistry();
    int32_t best = -1;
    // Also a lower limit: a child with a z order of -10000 or less is not picked.
    float bestZ = -10000.0f;
    for (uint32_t entity : registry.Storage<EParent>().Packed()) {
        const EParent& parent = registry.Get<EParent>(entity);
        if (parent.parent != int32_t(sceneEntity) || !registry.Has<EActive>(entity) ||
            !registry.Has<EInteractable>(entity) || !registry.Has<RTransform>(entity))
            continue;
        const PointF p = Through(registry.Get<RTransform>(entity).inverse, x, y);
        const bool areaHit = filter.areas && registry.Has<EInteractionArea>(entity) &&
                             InArea(registry.Get<EInteractionArea>(entity), p);
        // The exclusion belongs to the character test alone; the excluded entity can still be
        // found through its interaction area.
        const bool characterHit = filter.characters && registry.Has<EInteractWithAnimation>(entity) &&
                                  int32_t(entity) != filter.excluded && HitsCharacter(registry, entity, p);
        // The strict comparison keeps the earlier entity in storage order when z orders are equal.
        if ((areaHit || characterHit) && parent.zOrder > bestZ) {
            best = int32_t(entity);
            bestZ = parent.zOrder;
        }
    }
    return best;
}

bool HitsInteractionArea(uint32_t entity, float x, float y) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Unlike GetEntityAt, this asks for neither EActive nor EInteractable, so an inactive entity's
    // area can be hit too.
    if (!registry.Has<EInteractionArea>(entity) || !registry.Has<RTransform>(entity)) return false;
    const PointF p = Through(registry.Get<RTransform>(entity).inverse, x, y);
    return InArea(registry.Get<EInteractionArea>(entity), p);
}

wxPoint ToScenePoint(uint32_t sceneEntity, int32_t x, int32_t y) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Without a transform the point is handed back unchanged.
    if (!registry.Has<RTransform>(sceneEntity)) return {x, y};
    const PointF p = Through(registry.Get<RTransform>(sceneEntity).inverse, float(x), float(y));
    // Differs from Pixel for negative values: -0.5 becomes 0 here, but -1 there.
    return {int32_t(p.x), int32_t(p.y)};
}

std::vector<TQelObjRef> GetInteractiveObjects(uint32_t sceneEntity) {
    TEntityRegistry& registry = GetEntityRegistry();
    std::vector<TQelObjRef> objects;
    for (uint32_t entity : registry.Storage<EParent>().Packed()) {
        if (registry.Get<EParent>(entity).parent != int32_t(sceneEntity) || !registry.Has<EActive>(entity)) continue;
        // An interaction area alone is enough here, while GetEntityAt insists on EInteractable, so
        // this list can hold objects that picking does not return.
        if (!registry.Has<EInteractable>(entity) && !registry.Has<EInteractionArea>(entity)) continue;
        // Children without a data object are left out.
        if (registry.Has<TQuelvarineObject*>(entity)) objects.emplace_back(registry.Get<TQuelvarineObject*>(entity));
    }
    return objects;
}
