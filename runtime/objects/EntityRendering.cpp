// EntityRendering: drawing entities from their render components.
#include "runtime/objects/EntityRendering.h"

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/TShader.h"
#include "graphics/particles/TParticles.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/NumberConversion.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/ColourOrder.h"
#include "runtime/objects/ModelAnimationFunctions.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/objects/TMoviePlayer.h"
#include "runtime/objects/TObject.h"
#include "runtime/objects/TSceneLighting.h"
#include "runtime/objects/TTextScrollPaneBase.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

// Draws a root entity with its direct children, and separately the snoop animations, from
// whichever render components each entity has in the registry. RenderEntity takes brightness and
// scene lighting from the root and hands each renderable entity to DrawEntity, which runs
// callbacks first, settles colour and alpha, and then draws the kinds of content in a fixed order.
// Transforms are only read here, so they have to be computed before the pass.
// GetEntityAnimationRect draws nothing and works out a rectangle from the animation's current
// state.
constexpr uint32_t kWhite = 0xFFFFFF;

// An absent component and a stored null pointer both come back as nullptr, so callers need a
// single test.
template <class T> T* PointerComponent(TEntityRegistry& registry, uint32_t e) {
    return registry.Has<T*>(e) ? registry.Get<T*>(e) : nullptr;
}

// 0xRRGGBB from the colour channels times the brightness, each channel truncated.
uint32_t ColourOf(const RColor& c, float brightness) {
    // With brightness 1, a channel of 0.5 gives 127.5 and is cut to 127.
    const auto channel = [brightness](float v) {
        return uint32_t(ClampToInt32(v * 255.0f * brightness)) & 0xFF;
    };
    // Red goes into the high byte: red 1, green 0.5 and blue 0 at brightness 1 give 0xFF7F00.
    return channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

// The character's tint replaces the colour; without one (or for others) the light map gives it.
uint32_t LightColour(TEntityRegistry& registry, uint32_t e, TQuelvarineObject* data, TSceneLighting* scene,
                     uint32_t colour) {
    const TQelObjRef object(data);
    // -1 stands for no tint, which also covers entities whose data is not from the character
    // table.
    const int64_t tint = object.IsSet() && object.GetId().table == TableId::Characters
                             ? object.GetInt(XmlId::CharacterTint)
                             : -1;
    // Zero is a valid tint (black); negative values and those above 0xFFFFFF fall through to the
    // light map.
    if (tint >= 0 && tint < 0x1000000) return uint32_t(tint);
    if (!scene) return colour;
    // An entity without a walk position is looked up at the default EWalkPosition.
    const EWalkPosition at = registry.Has<EWalkPosition>(e) ? registry.Get<EWalkPosition>(e) : EWalkPosition{};
    return scene->GetLightmapColor(data, wxPoint(at.x, at.y));
}

// Render of each behaviour of an active scene object, button or character whose behaviours draw;
// a failing one ends only its own call.
void RenderEntityBehaviours(TEntityRegistry& registry, uint32_t e) {
    if (!registry.Has<EActive>(e) || !registry.Has<RObjBehRender>(e)) return;
    // The object's own behaviours take precedence; RBehaviours is consulted only for an entity
    // without a TObject.
    if (TObject* object = PointerComponent<TObject>(registry, e))
        RenderBehaviours(object->GetBehaviours());
    else if (registry.Has<RBehaviours>(e) && registry.Get<RBehaviours>(e).behaviours)
        RenderBehaviours(*registry.Get<RBehaviours>(e).behaviours);
}

// The movie's frame at its transformed point in its full colour; a movie that ended calls its
// script and then its Lua finish callback and goes before the next frame.
void DrawMovie(TEntityRegistry& registry, uint32_t e, const Matrix3& transform, const RColor& color) {
    TMoviePlayer* player = registry.Get<RMovie>(e).player;
    if (!player) return;
    const RMovie& movie = registry.Get<RMovie>(e);
    // The third component of 1 makes the matrix's translation apply to the point.
    const Vector3 at = transform.TransformVector(Vector3(movie.x, movie.y, 1.0f));
    const auto byte = [](float v) { return uint8_t(ClampToInt32(v * 255.0f)); };
    const uint8_t rgba[4] = {byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha)};
    player->SetColor(rgba);
    // Only the diagonal terms of the matrix scale the size: width 640 with m[0] 0.5 and movie
    // scale 2 stays 640.
    const float width = float(player->GetWidth()) * transform.m[0] * movie.scale;
    const float height = float(player->GetHeight()) * transform.m[4] * movie.scale;
    if (player->StartPlayback(at.x, at.y, width, height)) return;
    // Both callbacks are taken out of the player before either runs, so a callback that leads back
    // here cannot start them a second time. The player is not dereferenced after the calls, only
    // compared by address.
    void* script = player->scriptCallback;
    const int32_t lua = player->luaCallback;
    player->scriptCallback = nullptr;
    player->luaCallback = -1;
    if (TMovieServices* services = TMovieServices::Get()) {
        // Each callback is called before its reference is released, since the release gives up the
        // hold on it.
        if (script) services->CallScriptCallback(script);
        if (lua != -1) services->CallLuaReference(lua);
        if (script) services->ReleaseScriptCallback(script);
        if (lua != -1) services->ReleaseLuaReference(lua);
    }
    // A callback may have replaced or removed the movie.
    if (registry.Has<RMovie>(e) && registry.Get<RMovie>(e).player == player) registry.Remove<RMovie>(e);
}

// Shader callback and behaviours run even for an entity without colour or transform; everything
// after them needs both components.
void DrawEntity(TEntityRegistry& registry, uint32_t e, float brightness, TSceneLighting* scene) {
    TShader* shader = PointerComponent<TShader>(registry, e);
    // The callback comes before the draws that are passed this shader, so what it changes is in
    // place for them.
    if (shader && shader->IsValid() && !shader->callbackName.empty())
        if (TComponentScripts* scripts = TComponentScripts::Get())
            scripts->CallShaderCallback(shader->callbackName, TQelObjRef(GetEntityDataObject(e)));
    RenderEntityBehaviours(registry, e);
    if (!registry.Has<RColor>(e) || !registry.Has<RTransform>(e)) return;
    const RColor& color = registry.Get<RColor>(e);
    uint32_t rgb = ColourOf(color, brightness);
    const float alpha = color.alpha;
    // The colour computed from RColor and brightness is only the fallback here: a usable tint or a
    // scene's light map replaces it. Alpha is not affected.
    if (registry.Has<RLightmapAffected>(e)) rgb = LightColour(registry, e, GetEntityDataObject(e), scene, rgb);
    const Matrix3 transform = registry.Get<RTransform>(e).transform;

    TGAnimation* animation = registry.Has<RAnimation>(e) ? registry.Get<RAnimation>(e).animation : nullptr;
    // The sprite is a substitute, drawn only when there is no animation or the animation has
    // nothing to draw.
    if (animation && animation->HasDrawable()) {
        animation->Draw(transform, alpha, rgb, shader);
    } else if (registry.Has<RSprite>(e)) {
        // The colour order is converted here because the picture is drawn directly; animations
        // receive plain rgb, and DrawModelAnimation does the same conversion itself.
        if (TPictureIO* picture = registry.Get<RSprite>(e).picture)
            picture->Draw(transform, alpha, RgbToRedLow(rgb), 1.0f, shader);
    }
    if (registry.Has<RAnimations>(e)) {
        // A copy: drawing may not change the runtime object's list, but the list is not ours.
        const std::vector<TGAnimation*>* list = registry.Get<RAnimations>(e).animations;
        if (list)
            for (TGAnimation* further : std::vector<TGAnimation*>(*list))
                if (further) further->Draw(transform, alpha, rgb, shader);
    }
    if (registry.Has<RParticles>(e)) {
        const RParticles& particles = registry.Get<RParticles>(e);
        void* data = GetEntityDataObject(e);
        // Particles are given the entity's alpha but not its rgb, so tint, brightness and light
        // map are not passed to them.
        if (particles.system) particles.system->Draw(transform, alpha, data);
        for (TParticles* sub : particles.subSystems) sub->Draw(transform, alpha, data);
    }
    // The movie gets the RColor itself, not rgb, so neither brightness nor the light map reaches
    // it.
    if (registry.Has<RMovie>(e)) DrawMovie(registry, e, transform, color);
    if (TMXRenderer* map = PointerComponent<TMXRenderer>(registry, e)) map->Draw(transform);
    if (TTextScrollPaneBase* pane = PointerComponent<TTextScrollPaneBase>(registry, e)) pane->Draw();
}

} // namespace

void RenderEntity(uint32_t root) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Brightness is read from the root alone and applies to its children too; a root without the
    // component counts as 1.
    const float brightness = registry.Has<RBrightness>(root) ? registry.Get<RBrightness>(root).factor : 1.0f;
    TSceneLighting* scene = PointerComponent<TSceneLighting>(registry, root);
    TComponentStorage<EParent>& parents = registry.Storage<EParent>();
    parents.Each([&](uint32_t e) {
        if (!registry.Has<ERenderable>(e)) return;
        // Only one level is drawn: with root 5, an entity whose parent is 5 passes, while one
        // whose parent is 7 is skipped even if 7 is itself a child of 5.
        if (e != root && parents.Get(e).parent != int32_t(root)) return;
        DrawEntity(registry, e, brightness, scene);
        // The transition moves on after the root's own draw, once per pass, and only when the root
        // is renderable.
        if (e == root && scene) scene->UpdateLightmapTransition();
    });
    // Runs after all drawing of the pass and does not depend on the root being renderable.
    if (scene) scene->LayoutSavegames();
}

void DrawSnoopAnimations() {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Storage<RSnoop>().Each([&](uint32_t e) {
        if (!registry.Has<EActive>(e) || !registry.Has<RTransform>(e)) return;
        const RSnoop& snoop = registry.Get<RSnoop>(e);
        if (!snoop.animation) return;
        snoop.animation->SetPositionAndSize(wxPoint(snoop.x, snoop.y), -1.0f);
        // Snoop animations use their own alpha and plain white, with no brightness, light map or
        // shader.
        snoop.animation->Draw(registry.Get<RTransform>(e).transform, snoop.alpha, kWhite, nullptr);
    });
}

// The sources are tried in order: skeleton track, 3D model, current picture. An entity with none
// of them gets an empty rectangle at (0, 0).
TRect GetEntityAnimationRect(uint32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<RAnimation>(entity)) return TRect(0, 0, 0, 0);
    TGAnimation* a = registry.Get<RAnimation>(entity).animation;
    // Skeleton bounds count only while no frame picture is current and a track is selected; a
    // negative track would not be a valid argument for the bounds.
    if (a && !a->GetCurrentPicture() && a->HasBonesAnimation() && a->GetSkeletonTrack() >= 0)
        return a->GetSkeleton()->GetTrackBounds(a->GetSkeletonTrack());
    if (a && a->HasModelAnimation()) return TransformModelRect(*a, GetModelFrameRect(*a));
    if (!a || !a->GetCurrentPicture()) return TRect(0, 0, 0, 0);
    // The size is a percentage: at 50, a frame 101 pixels wide gives 50.5, cut to 50. The frame
    // offset below is used without scaling.
    const float size = a->state.GetFloat(XmlId::AnimationSize) / 100.0f;
    const TSprite& frame = a->GetCurrentPicture()->GetSprite();
    const wxPoint at = a->GetFrameOffset();
    return TRect(at.x, at.y, ClampToInt32(float(frame.GetWidth()) * size),
                 ClampToInt32(float(frame.GetHeight()) * size));
}
