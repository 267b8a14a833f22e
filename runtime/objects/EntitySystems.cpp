// EntitySystems: the frame update of the render components.
#include "runtime/objects/EntitySystems.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TWayScaling.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/particles/TParticles.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/physics/EPhysicsSystem.h"

namespace {

// Brings the render components up to date each frame, driven by UpdateEntitySystems. Physics,
// character sizes and forced positions come first; then the hierarchy is sorted, ScrollScenes
// writes the scene transforms, and UpdateEntityTransforms carries them down from parent to child,
// so these last three have to stay in that order. Fades and particles follow. SetEntityAlpha only
// starts or cancels a fade, which AdvanceFades then moves on, and the script matrix is file-wide
// state that lasts until it is set again.
constexpr int32_t kSystemsQuiet = TQuelvarineObject::kQuietIfDifferent;

// Empty at the start, so scenes are only scrolled until a script supplies numbers.
std::vector<float> scriptMatrix;

// A character on a scene whose entity carries its way system's scaling takes the size there,
// times its own factor, when it scales at all.
void ScaleCharacters(TEntityRegistry& registry) {
    registry.Storage<ECharacterOnScene>().Each([&](uint32_t e) {
        // The way scaling is stored as a pointer, so its presence here does not rule out null;
        // that is tested below.
        if (!registry.Has<TWayScaling*>(e) || !registry.Has<EWalkPosition>(e)) return;
        const TWayScaling* scaling = registry.Get<TWayScaling*>(e);
        const TQelObjRef character(GetEntityDataObject(e));
        if (!scaling || !character.GetBool(XmlId::CharacterScale)) return;
        const EWalkPosition at = registry.Get<EWalkPosition>(e);
        const float scale = scaling->GetScaleAt(wxPoint(at.x, at.y));
        const int32_t factor = character.GetInt(XmlId::CharacterScaleFactor);
        // A factor of 100 takes the scale unchanged. Otherwise it is a percentage: factor 50 with
        // scale 80 stores 40.
        character.SetFloat(XmlId::CharacterSize, factor == 100 ? scale : float(factor) * scale / 100.0f,
                           kSystemsQuiet);
    });
}

// Applied again on every frame, so the forced place and size win over whatever set the position in
// between. Entities without a running animation are left alone.
void ForceAnimationPositions(TEntityRegistry& registry) {
    registry.Storage<ROverridePos>().Each([&](uint32_t e) {
        if (!registry.Has<RAnimation>(e)) return;
        TGAnimation* animation = registry.Get<RAnimation>(e).animation;
        if (!animation || animation->animation.IsEmpty()) return;
        const ROverridePos& forced = registry.Get<ROverridePos>(e);
        animation->SetPositionAndSize(wxPoint(forced.x, forced.y), forced.size);
    });
}

void ScrollScenes(TEntityRegistry& registry, const wxPoint& quake) {
    registry.Storage<RSceneScroll>().Each([&](uint32_t e) {
        if (!registry.Has<RTransform>(e)) return;
        RSceneScroll& s = registry.Get<RSceneScroll>(e);
        // The clamped value is written back into the component, so excess scroll does not build
        // up. With a background of 1920 and a view of 1280 the limit is 640, and 700 becomes 640.
        // A background narrower than the view gives a negative limit, which the outer max turns
        // into 0.
        s.scrollX = std::max(0.0f, std::min(s.scrollX, float(s.backgroundWidth) - float(s.viewWidth)));
        s.scrollY = std::max(0.0f, std::min(s.scrollY, float(s.backgroundHeight) - float(s.viewHeight)));
        RTransform& t = registry.Get<RTransform>(e);
        // Scrolling right shifts the content left, hence the minus sign. The quake is added after
        // the clamp, so it can move the scene past its edge: scroll 640 and quake 3 give -643.
        t.transform = Matrix3::Translation(-(float(quake.x) + s.scrollX), -(float(quake.y) + s.scrollY));
        // The copy below fills the nine elements of a Matrix3, so a list of another length must
        // not reach it.
        if (scriptMatrix.size() == 9) {
            Matrix3 script;
            std::copy(scriptMatrix.begin(), scriptMatrix.end(), script.m);
            t.transform = t.transform.Multiply(script);
        }
        // The inverse has to match the final transform, and children without changes of their own
        // copy both from here.
        t.inverse = t.transform;
        t.inverse.Invert();
    });
}

// The centre of the entity's sprite, else of its current animation frame, else (0, 0).
wxPoint DefaultPivot(TEntityRegistry& registry, uint32_t e) {
    if (registry.Has<RSprite>(e)) {
        const TPictureIO* picture = registry.Get<RSprite>(e).picture;
        // An empty or zero-width picture is passed over, so the animation frame can still supply
        // the pivot.
        if (picture && !picture->IsEmpty() && picture->GetWidth() >= 1)
            return picture->GetPosition() + wxPoint(picture->GetWidth() / 2, picture->GetHeight() / 2);
    }
    if (registry.Has<RAnimation>(e)) {
        TGAnimation* animation = registry.Get<RAnimation>(e).animation;
        if (animation && animation->GetCurrentPicture()) {
            const TSprite& frame = animation->GetCurrentPicture()->GetSprite();
            // Half sizes are whole pixels: a frame 101 wide has its centre at 50. The frame is
            // measured unscaled.
            return animation->GetFrameOffset() + wxPoint(frame.GetWidth() / 2, frame.GetHeight() / 2);
        }
    }
    return wxPoint(0, 0);
}

// Applied to a point: by -pivot, scaled, rotated, back by the pivot and by the offset.
Matrix3 LocalTransform(TEntityRegistry& registry, uint32_t e, const RTransforms& local) {
    wxPoint pivot(local.pivotX, local.pivotY);
    // -1 means "use the default", separately for each axis: a pivot of (-1, 20) with a default of
    // (50, 40) becomes (50, 20).
    if (pivot.x == -1 || pivot.y == -1) {
        const wxPoint fallback = DefaultPivot(registry, e);
        if (pivot.x == -1) pivot.x = fallback.x;
        if (pivot.y == -1) pivot.y = fallback.y;
    }
    // With pivot x 10, scale 2, no rotation and offset 5, a point at x 15 goes to 5, 10, 20 and
    // finally 25. The pivot itself would move only by the offset.
    Matrix3 m = Matrix3::Translation(-float(pivot.x), -float(pivot.y));
    if (local.scaleX != 1.0f || local.scaleY != 1.0f) m = m.Multiply(Matrix3::Scaling(local.scaleX, local.scaleY));
    if (local.rotation != 0.0f) m = m.Multiply(Matrix3::Rotation(local.rotation));
    m = m.Multiply(Matrix3::Translation(float(pivot.x), float(pivot.y)));
    return m.Multiply(Matrix3::Translation(local.offsetX, local.offsetY));
}

void AdvanceFades(TEntityRegistry& registry, int32_t deltaMs) {
    registry.Storage<RToDestAlpha>().Each([&](uint32_t e) {
        if (!registry.Has<RColor>(e)) return;
        RToDestAlpha& fade = registry.Get<RToDestAlpha>(e);
        RColor& color = registry.Get<RColor>(e);
        fade.elapsed += deltaMs;
        // The comparison is strict: when elapsed equals duration the formula below already yields
        // the end value, and the component goes one update later.
        if (fade.duration < fade.elapsed) {
            // The end value is read before the removal, after which the fade reference must not be
            // used.
            color.alpha = fade.endAlpha;
            registry.Remove<RToDestAlpha>(e);
        } else {
            // Fading from 1 to 0 over 1000 ms, at 250 ms: 0.25 * (0 - 1) + 1 = 0.75. The division
            // relies on a duration above zero, which SetEntityAlpha ensures.
            color.alpha = float(fade.elapsed) / float(fade.duration) * (fade.endAlpha - fade.startAlpha) + fade.startAlpha;
        }
        // Mirrors the alpha into the data object as a percentage, 0.75 as 75. This also runs in
        // the update that ends the fade, so the field receives the end value.
        if (registry.Has<RAlphaField>(e))
            TQelObjRef(GetEntityDataObject(e))
                .SetInt(int32_t(registry.Get<RAlphaField>(e).fieldId), ClampToInt32(color.alpha * 100.0f),
                        kSystemsQuiet);
    });
}

void UpdateParticles(TEntityRegistry& registry) {
    registry.Storage<RParticles>().Each([&](uint32_t e) {
        // Particles of inactive entities stand still until the entity is active again.
        if (!registry.Has<EActive>(e)) return;
        const RParticles& particles = registry.Get<RParticles>(e);
        if (particles.system) particles.system->Update();
        for (TParticles* sub : particles.subSystems) sub->Update();
    });
}

} // namespace

void UpdateEntityTransforms() {
    TEntityRegistry& registry = GetEntityRegistry();
    TComponentStorage<EParent>& parents = registry.Storage<EParent>();
    // Each visits in hierarchy order: parents before children.
    parents.Each([&](uint32_t e) {
        if (!registry.Has<RTransform>(e)) return;
        const int32_t parent = parents.Get(e).parent;
        // Entities without a parent keep the transform they have, such as the one ScrollScenes
        // wrote.
        if (parent == -1 || !registry.Has<RTransform>(uint32_t(parent))) return;
        RTransform& own = registry.Get<RTransform>(e);
        // The child's previous transform is discarded entirely, so nothing accumulates over
        // frames. The inverse comes along and stays right if neither block below applies.
        own = registry.Get<RTransform>(uint32_t(parent));
        if (registry.Has<RScrollFactor>(e)) {
            const RScrollFactor& factor = registry.Get<RScrollFactor>(e);
            // Elements 6 and 7 hold the translation. With the parent at -200 and a factor of 0.5
            // the child sits at -100, so it scrolls half as fast.
            own.transform.m[6] *= factor.x;
            own.transform.m[7] *= factor.y;
            own.inverse = own.transform;
            own.inverse.Invert();
        }
        if (registry.Has<RTransforms>(e)) {
            // The local transform acts on a point first and the parent's after it, so pivot and
            // offset are in the parent's coordinates.
            own.transform = LocalTransform(registry, e, registry.Get<RTransforms>(e)).Multiply(own.transform);
            own.inverse = own.transform;
            own.inverse.Invert();
        }
    });
}

void UpdateEntitySystems(int32_t deltaMs, const wxPoint& quake) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Physics takes seconds: a frame of 16 ms is passed as 0.016.
    GetPhysicsSystem().Update(float(deltaMs) / 1000.0f);
    // Bodies removed while the world was locked go now.
    DestroyPendingBodies();
    ScaleCharacters(registry);
    ForceAnimationPositions(registry);
    // Sorting has to precede UpdateEntityTransforms: a child visited before its parent would copy
    // the transform of the previous frame.
    registry.SortHierarchy();
    registry.Storage<RTransform>().Follow(registry.Storage<EParent>());
    ScrollScenes(registry, quake);
    UpdateEntityTransforms();
    AdvanceFades(registry, deltaMs);
    UpdateParticles(registry);
}

// Does nothing for an entity without RColor, since there is no alpha to set.
void SetEntityAlpha(uint32_t entity, int32_t percent, int32_t duration) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<RColor>(entity)) return;
    const float target = float(std::clamp(percent, 0, 100)) / 100.0f;
    if (duration <= 0) {
        // A fade still running would overwrite the alpha at the next update, so it is dropped
        // first.
        registry.Remove<RToDestAlpha>(entity);
        registry.Get<RColor>(entity).alpha = target;
        return;
    }
    // Starting from the current alpha lets a new fade take over from an unfinished one without a
    // jump.
    const float start = registry.Get<RColor>(entity).alpha;
    registry.EmplaceOrReplace<RToDestAlpha>(entity, RToDestAlpha{start, target, duration, 0});
}

void SetScriptMatrix(const std::vector<float>& numbers) {
    // The numbers are copied and take effect when ScrollScenes next runs.
    scriptMatrix = numbers;
}

// Returns the live list, whatever its length; its contents change with the next SetScriptMatrix.
const std::vector<float>& GetScriptMatrix() {
    return scriptMatrix;
}
