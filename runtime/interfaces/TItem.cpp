// TItem: construction, activation, placement, field reactions and animation events.
#include "runtime/interfaces/TItem.h"

#include <algorithm>
#include <vector>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Ties one item's data object to a registry entity that carries its sprite, transform, colour and
// alpha. Changes arrive by two routes: field changes of the data object reach OnFieldChanged, and
// animation events sent to the entity reach OnAnimationAdded and OnAnimationRemoved. Both the
// events and SetActive work on the animation pointer, which is kept in step with the entity's
// RAnimation component. EActive on the entity records whether the item is shown, and SetPosition
// then centres whatever is drawn.
constexpr int32_t kItemNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kItemQuiet = TQuelvarineObject::kQuietIfDifferent;

// The senders pass the address of a non-const TGAnimation, so taking the const away again is
// legal.
TGAnimation* ItemAnimationOf(const void* payload) {
    return static_cast<TGAnimation*>(const_cast<void*>(payload));
}
void OnItemAnimationAdded(EComponent* receiver, const void* payload) {
    static_cast<TItem*>(receiver)->OnAnimationAdded(ItemAnimationOf(payload));
}
void OnItemAnimationRemoved(EComponent* receiver, const void* payload) {
    static_cast<TItem*>(receiver)->OnAnimationRemoved(ItemAnimationOf(payload));
}

// The top-left corner that centres a picture of the size on the point; halves round down.
wxPoint CornerFor(const wxPoint& centre, int32_t width, int32_t height) {
    // A 101 wide picture centred on x 200 starts at 150 and covers 150 to 250; a 100 wide one also
    // starts at 150 and ends at 249.
    return {centre.x - width / 2, centre.y - height / 2};
}

} // namespace

TItem::TItem(const TQelObjRef& dataObject, bool startAnimation) : data(dataObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    const int32_t row = ObjectKindNumber<TItem>();
    // The handlers are registered under the class's row before SetActive below, so an event sent
    // while the animation starts already finds them.
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationAddedEvent>(), OnItemAnimationAdded);
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationRemovedEvent>(), OnItemAnimationRemoved);
    Subscribe(row);
    sprite.Assign(data.GetLink(XmlId::ObjectSprite).GetSprite(XmlId::SpriteSprite));
    // The component holds the address of the member, so the item must stay at its place in memory
    // while the entity exists.
    registry.Emplace<RSprite>(entity, RSprite{&sprite});
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RAlphaField>(entity, RAlphaField{uint32_t(XmlId::ObjectVisibility)});
    registry.Emplace<TQuelvarineObject*>(entity, data.Get());
    registry.Emplace<RColor>(entity);
    // The current visibility is set first with time 0, then the change towards the destination is
    // set with its own time. Swapped, the immediate value would come last and override the fade.
    SetEntityAlpha(entity, data.GetInt(XmlId::ObjectVisibility), 0);
    SetEntityAlpha(entity, data.GetInt(XmlId::ObjectDestVisibility),
                   data.GetInt(XmlId::ObjectTimeToDestVisibility));
    if (!data.IsEmpty()) data.AddListener(this, false);
    const TQelObjRef shown = data.GetLink(XmlId::ObjectAnimation);
    // A loop count of 0 means endless. It is written to the linked animation object before
    // SetActive can start it.
    if (!shown.IsEmpty()) shown.SetInt(XmlId::AnimationNumberOfLoops, 0, kItemQuiet);
    // Without a sprite the animation is the only picture, so it is started even when the caller
    // did not ask for it.
    SetActive(true, startAnimation || sprite.IsEmpty());
    ApplyTransform();
}

TItem::~TItem() {
    if (!data.IsEmpty()) data.RemoveListener(this);
    // The id is copied because HideForOwner needs it after the entity is destroyed. With the
    // entity gone first, a removal event sent by that call finds no receiver in this
    // half-destroyed item.
    const uint32_t own = entity;
    GetEntityRegistry().Destroy(own);
    if (animation) animation->HideForOwner(int32_t(own));
    animation = nullptr;
    entity = kNoEntity;
}

void TItem::ApplyTransform() {
    ApplyTransformFields(data, entity, XmlId::ObjectRotation, XmlId::ObjectRotationCenter,
                         XmlId::ObjectScaleX, XmlId::ObjectScaleY, XmlId::ObjectOffset, XmlId::ObjectMatrixId,
                         XmlId::ObjectShaderSet, nullptr);
}

void TItem::DropAnimation() {
    // The pointer and the component are cleared before HideForOwner, so a removal event coming
    // back during the call no longer matches and OnAnimationRemoved ignores it.
    TGAnimation* dropped = animation;
    animation = nullptr;
    GetEntityRegistry().Remove<RAnimation>(entity);
    if (dropped) dropped->HideForOwner(int32_t(entity));
}

void TItem::SetActive(bool active, bool startAnimation) {
    TEntityRegistry& registry = GetEntityRegistry();
    // An active item asked to be active again starts no animation, which is why RestartAnimation
    // switches it off first.
    if (registry.Has<EActive>(entity) == active) return;
    if (!active) {
        registry.Remove<ERenderable>(entity);
        registry.Remove<EActive>(entity);
        DropAnimation();
        sprite.ReleaseTexture();
        return;
    }
    if (!sprite.IsEmpty()) registry.EmplaceOrReplace<ERenderable>(entity);
    registry.Emplace<EActive>(entity);
    // OnAnimationAdded can set an animation while the item is inactive; it is dropped here so that
    // activation begins without one.
    DropAnimation();
    const TQelObjRef shown = data.GetLink(XmlId::ObjectAnimation);
    if (shown.IsEmpty() || !startAnimation) return;
    std::vector<TQelObjRef> own;
    data.GetLinks(XmlId::ObjectAnimations, 0, own);
    // Only an animation listed among the item's own is started; a link to another one leaves the
    // sprite as the picture.
    if (std::find(own.begin(), own.end(), shown) == own.end()) return;
    // An item with an empty sprite did not get this component above, but needs it to draw its
    // animation.
    registry.EmplaceOrReplace<ERenderable>(entity);
    animation = StartAnimation(shown, int32_t(entity), false, 100.0f, -1);
    if (animation)
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{animation});
    else
        registry.Remove<RAnimation>(entity);
}

void TItem::RestartAnimation() {
    if (!GetEntityRegistry().Has<EActive>(entity) || data.GetLink(XmlId::ObjectAnimation).IsEmpty() ||
        animation)
        return;
    SetActive(false, false);
    SetActive(true, true);
}

void TItem::SetPosition(const wxPoint& point) {
    // Stored before the early return below, so the position is kept even when the animation has no
    // current frame.
    position = point;
    if (animation) {
        AnimationPicture* frame = animation->GetCurrentPicture();
        if (!frame) return;
        frame->EnsureLoaded();
        const TSprite& shown = frame->GetSprite();
        // The corner goes to the state of this run, not to the animation's data object. A 64 by 48
        // frame centred on (200, 100) gets (168, 76).
        animation->state.SetPoint(XmlId::AnimationCurrentPosition,
                                  CornerFor(position, shown.GetWidth(), shown.GetHeight()), kItemQuiet);
        return;
    }
    // SetActive releases the texture when hiding, so the sprite is loaded again before its size is
    // used.
    sprite.EnsureLoaded(0);
    sprite.SetPosition(CornerFor(position, sprite.GetWidth(), sprite.GetHeight()));
}

wxPoint TItem::GetAnchor() const {
    const TSprite* shown = nullptr;
    if (animation && animation->GetCurrentPicture())
        shown = &animation->GetCurrentPicture()->GetSprite();
    else if (!sprite.IsEmpty())
        shown = &sprite;
    if (!shown) return position;
    return {position.x + shown->GetWidth() / 2, position.y};
}

void TItem::OnFieldChanged(int32_t fieldId, TQuelvarineObject*) {
    switch (fieldId) {
    case XmlId::ObjectVisibility:
        SetEntityAlpha(entity, data.GetInt(XmlId::ObjectVisibility), 0);
        break;
    case XmlId::ObjectDestVisibility:
        // The time is read at this moment and has no case of its own, so it must be written before
        // the destination visibility.
        SetEntityAlpha(entity, data.GetInt(XmlId::ObjectDestVisibility),
                       data.GetInt(XmlId::ObjectTimeToDestVisibility));
        break;
    case XmlId::ObjectOffset:
    case XmlId::ObjectRotation:
    case XmlId::ObjectRotationCenter:
    case XmlId::ObjectShaderSet:
    case XmlId::ObjectMatrixId:
    case XmlId::ObjectScaleX:
    case XmlId::ObjectScaleY:
        ApplyTransform();
        break;
    // The two writes come back here as ScaleX and ScaleY changes and apply the transform, so this
    // case does not. A value that stays the same causes no such call.
    case XmlId::ObjectScale: {
        const float scale = data.GetFloat(XmlId::ObjectScale);
        data.SetFloat(XmlId::ObjectScaleX, scale, kItemNotify);
        data.SetFloat(XmlId::ObjectScaleY, scale, kItemNotify);
        break;
    }
    default: break;
    }
}

void TItem::OnAnimationAdded(TGAnimation* added) {
    // Events of animations other than the one the item currently links to are ignored.
    if (!added || added->animation != data.GetLink(XmlId::ObjectAnimation)) return;
    if (animation && animation != added) animation->HideForOwner(int32_t(entity));
    animation = added;
    TEntityRegistry& registry = GetEntityRegistry();
    registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{added});
    registry.EmplaceOrReplace<ERenderable>(entity);
}

void TItem::OnAnimationRemoved(TGAnimation* removed) {
    // A late event for a replaced animation must not clear its successor. ERenderable stays, so
    // the sprite can be drawn again.
    if (removed != animation) return;
    animation = nullptr;
    GetEntityRegistry().Remove<RAnimation>(entity);
}
