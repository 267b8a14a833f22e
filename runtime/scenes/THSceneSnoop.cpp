// THScene: the snoop effect: on request every object and character with a snoop animation
// shows it, all fading in and out together; a fade asked for the other way while one runs
// turns back from where it stands.
#include "runtime/scenes/THScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TObject.h"

namespace {

// The entity shows the snoop animation at the position, unless it shows one already.
void StartSnoopAnimation(uint32_t entity, const TQelObjRef& animation, const wxPoint& at) {
    TEntityRegistry& registry = GetEntityRegistry();
    // One animation per entity: turning a fade-out back into a fade-in keeps the running animation
    // instead of starting a second.
    if (animation.IsEmpty() || registry.Has<RSnoop>(entity)) return;
    if (TGAnimation* started = StartAnimation(animation, int32_t(entity), false, 100.0f, -1))
        registry.Emplace<RSnoop>(entity, RSnoop{0.0f, at.x, at.y, started});
}

void StopSnoopAnimation(uint32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<RSnoop>(entity)) return;
    // The pointer is read before the component that holds it is removed.
    TGAnimation* animation = registry.Get<RSnoop>(entity).animation;
    registry.Remove<RSnoop>(entity);
    // The animation may have ended by itself meanwhile, so it is removed only while it still runs.
    if (animation && IsAnimationRunning(animation)) RemoveAnimation(*animation);
}

} // namespace

// Sets up a fade and starts the animations; the alpha itself moves in UpdateSnoop. A request for
// the state already reached or being faded to is ignored.
void THScene::SetSnoop(bool on, int32_t ms) {
    if (on) {
        if (snoopState != kSnoopOff && snoopState != kSnoopFadingOut) return;
        snoopStart = 0;
        snoopTarget = 1;
        if (snoopState == kSnoopFadingOut && snoopClock < snoopTime) {
            // Turning back 250 ms into a 1000 ms fade-out starts at 0.75. A requested 400 ms
            // becomes 400 * 250 / 1000 = 100 ms, so the remaining quarter runs at the pace of a
            // full fade.
            snoopStart = 1 - float(snoopClock) / float(snoopTime);
            // The 64-bit product keeps two large times from overflowing. The clock being below
            // snoopTime also rules out a division by zero.
            ms = int32_t(int64_t(ms) * snoopClock / snoopTime);
        }
        snoopTime = ms;
        snoopState = kSnoopFadingIn;
        snoopClock = 0;
        for (const auto& object : objects) {
            const TQelObjRef& data = object->GetDataObject();
            StartSnoopAnimation(object->GetEntity(), data.GetLink(XmlId::ObjectSnoopAnimation),
                                data.GetPoint(XmlId::ObjectSnoopAnimationPos));
        }
        for (TGCharacter* character : characters) {
            const TQelObjRef& data = character->GetDataObject();
            const TRect text = character->GetTextPosition();
            // Characters move, so their animation is placed from the middle of the text rectangle
            // plus an offset, not at a fixed point.
            const wxPoint centre(text.x + text.width / 2, text.y + text.height / 2);
            StartSnoopAnimation(character->GetEntity(), data.GetLink(XmlId::CharacterSnoopAnimation),
                                centre + data.GetPoint(XmlId::CharacterSnoopAnimationOffsetPos));
        }
        return;
    }
    if (snoopState == kSnoopOff || snoopState == kSnoopFadingOut) return;
    snoopStart = 1;
    if (snoopState == kSnoopFadingIn && snoopClock < snoopTime) {
        // Turning back 300 ms into a 1000 ms fade-in starts at 0.3, and a requested 500 ms becomes
        // 150 ms.
        snoopStart = float(snoopClock) / float(snoopTime);
        ms = int32_t(int64_t(ms) * snoopClock / snoopTime);
    }
    snoopTarget = 0;
    snoopTime = ms;
    snoopState = kSnoopFadingOut;
    snoopClock = 0;
}

void THScene::UpdateSnoop(int32_t deltaMs) {
    TEntityRegistry& registry = GetEntityRegistry();
    // The exact float comparison works because a finished fade assigns snoopTarget itself rather
    // than a computed value.
    if (snoopAlpha != snoopTarget) {
        snoopClock += deltaMs;
        // A fade of 0 ms, or one whose time is up, is at its end.
        snoopAlpha = snoopTime > 0 && snoopClock < snoopTime
                         ? snoopStart + (snoopTarget - snoopStart) * float(snoopClock) / float(snoopTime)
                         : snoopTarget;
        registry.Storage<RSnoop>().Each([&](uint32_t e) { registry.Get<RSnoop>(e).alpha = snoopAlpha; });
    }
    // States change only once the target is reached, so the animations stay in place until a
    // fade-out is complete.
    if (snoopAlpha != snoopTarget) return;
    if (snoopState == kSnoopFadingOut) {
        for (const auto& object : objects)
            StopSnoopAnimation(object->GetEntity());
        for (TGCharacter* character : characters)
            StopSnoopAnimation(character->GetEntity());
        snoopState = kSnoopOff;
    } else if (snoopState == kSnoopFadingIn) {
        snoopState = kSnoopOn;
    }
}
