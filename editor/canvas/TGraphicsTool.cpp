// The graphics tool's items: their records, the notifications that change them and drawing.
#include "editor/canvas/TGraphicsTool.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/ComponentPreviews.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "gui/core/RedrawRequests.h"
#include "platform/SystemServices.h"

namespace {
constexpr int32_t kGraphicsSpriteType = 15;
constexpr int32_t kGraphicsLinkType = 16;
// Playing animations ask for the next canvas frame this soon.
constexpr uint32_t kAnimationFrameMs = 15;
// Stores only a changed value and tells the listeners.
constexpr int32_t kGraphicsChangedOnly = TQuelvarineObject::kNotifyIfDifferent;

// Display settings shared by every graphics tool.
int32_t graphicsGlobalOpacity = 100;
bool graphicsShowMarquees = true;

// The caller owns the link and must release it with TQelLink::Delete, as the destructor does for
// all five.
TQelLink* NewGraphicsLink(EventHandler* receiver) {
    auto* link = new TQelLink;
    link->SetAllReceivers(receiver);
    link->SetActive(true);
    return link;
}
} // namespace

bool TGraphicsTool::ShowMarquees() {
    return graphicsShowMarquees;
}

void TGraphicsTool::SetShowMarquees(bool on) {
    graphicsShowMarquees = on;
}

void TGraphicsTool::SetGlobalOpacity(int32_t percent) {
    graphicsGlobalOpacity = percent;
}

int32_t TGraphicsTool::GetGlobalOpacity() {
    return graphicsGlobalOpacity;
}

// The condition and value links are given their whole tables at once, because an object's
// visibility can depend on records other than the object itself.
TGraphicsTool::TGraphicsTool(IPaintBox* box) : TTool(box) {
    objectLink = NewGraphicsLink(this);
    animationsLink = NewGraphicsLink(this);
    spritesLink = NewGraphicsLink(this);
    conditionsLink = NewGraphicsLink(this);
    conditionsLink->SetTable(TableId::Conditions, nullptr);
    valuesLink = NewGraphicsLink(this);
    valuesLink->SetTable(TableId::Values, nullptr);
}

TGraphicsTool::~TGraphicsTool() {
    // The panel may have been taken by another tool meanwhile, so it is unlinked only if it still
    // names this one. Clearing the pointer before ResetSelection keeps that call from filling a
    // panel this tool has given up.
    if (panel && panel->GetLinkedTool() == this) panel->LinkTool(nullptr);
    panel = nullptr;
    ResetSelection();
    // The links go before the items, so that no notification can arrive for an item already
    // deleted.
    for (TQelLink* link : {objectLink, animationsLink, spritesLink, conditionsLink, valuesLink})
        TQelLink::Delete(link);
    for (TGraphicsItem* item : items)
        delete item;
}

// The index holds only until an item is freed, since FreeItemData closes the gap in the list.
int32_t TGraphicsTool::FindItem(const TQelObjRef& object) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->object == object) return int32_t(i);
    return -1;
}

// The flags run parallel to the sprites, one for each, so the single size check covers both lists.
// An empty picture counts as not shown even when its flag is on.
bool TGraphicsTool::IsSpriteShown(const TGraphicsItem& item, int32_t sprite) const {
    return item.visible && sprite >= 0 && size_t(sprite) < item.sprites.size() &&
           item.spriteFlags[size_t(sprite)] && item.sprites[size_t(sprite)] &&
           !item.sprites[size_t(sprite)]->IsEmpty();
}

// The position on the canvas is kept in the state object, apart from the animation's own
// AnimationPosition. It can therefore differ from the stored one until ResetAnimation copies that
// back.
wxPoint TGraphicsAnimation::CurrentPosition() const {
    return State().GetPoint(XmlId::AnimationCurrentPosition);
}

void TGraphicsAnimation::SetCurrentPosition(const wxPoint& p) {
    State().SetPoint(XmlId::AnimationCurrentPosition, p, kGraphicsChangedOnly);
}

bool TGraphicsAnimation::IsStateActive() const {
    return State().GetBool(XmlId::AnimationActive);
}

// Makes a player placed at the animation's stored position but does not start it; the callers
// decide that, because an animation may be listed without being shown.
TGraphicsAnimation TGraphicsTool::MakeAnimation(const TQelObjRef& animation) {
    TGraphicsAnimation made;
    made.animation = animation;
    made.playing = std::make_unique<CanvasAnimation>(animation, false);
    made.SetCurrentPosition(animation.GetPoint(XmlId::AnimationPosition));
    return made;
}

void TGraphicsTool::ResetAnimation(TGraphicsAnimation& animation) {
    TEditableAnimation& playing = animation.playing->Get();
    // Back to the first frame at once, without a random loop's wait.
    playing.SetWaitingEnabled(false);
    // Index -1 stands before the first frame, so the step below moves on to frame 0.
    animation.State().SetInt(XmlId::AnimationCurrentSpriteIndex, -1, kGraphicsChangedOnly);
    animation.SetCurrentPosition(animation.animation.GetPoint(XmlId::AnimationPosition));
    playing.StepFrame(false);
    // Waiting was off only for that one step; left off, a random loop would lose its pauses.
    playing.SetWaitingEnabled(true);
}

// The reset follows the start, so the player that now runs also stands on its first frame at its
// stored position.
void TGraphicsTool::StartAnimation(TGraphicsAnimation& animation) {
    animation.playing->Get().Start(false, 100.0f);
    ResetAnimation(animation);
}

// Gives the current frame's picture if there is one. Otherwise an inactive animation gives null,
// and an active one gives frame 0 with first set to true, which DrawAnimation paints grey and
// possibly fainter.
TPictureIO* TGraphicsTool::AnimationPicture(TGraphicsAnimation& animation, bool* first) {
    if (first) *first = false;
    TEditableAnimation& playing = animation.playing->Get();
    // The leading colons name the global type, which this method of the same name would otherwise
    // hide.
    if (::AnimationPicture* current = playing.GetCurrentPicture()) return animation.playing->Drawable(current);
    if (!animation.IsStateActive()) return nullptr;
    if (first) *first = true;
    return animation.playing->Drawable(playing.GetFramePicture(0));
}

// Builds the record of one shown object: a picture for each sprite field, a player for each linked
// animation, then the look remembered from an earlier item of the same object. The tool's list
// owns the record until FreeItemData or the destructor deletes it.
void* TGraphicsTool::CreateItemData(const TQelObjRef& object, int32_t) {
    auto* item = new TGraphicsItem;
    item->object = object;
    items.push_back(item);
    item->visible = ComputeVisibility(object, TQelObjRef(), true);
    for (int32_t fieldId : spriteFieldIds) {
        if (fieldId < 1) continue;
        const int32_t type = object.GetFieldType(fieldId);
        if (type == kGraphicsSpriteType) {
            item->sprites.push_back(std::make_unique<TPictureIO>(object.GetSprite(fieldId), false));
        } else if (type == kGraphicsLinkType) {
            // An empty link still gets an empty picture, so the sprite indexes do not depend on
            // which links are filled.
            const TQelObjRef linked = object.GetLink(fieldId);
            item->sprites.push_back(std::make_unique<TPictureIO>(
                linked.IsEmpty() ? TSprite() : linked.GetSprite(XmlId::SpriteSprite), false));
        } else {
            continue;
        }
        // Pushed once for each picture added above; skipped fields do not get here, which keeps
        // both lists the same length.
        item->spriteFlags.push_back(true);
    }
    if (animationsFieldId > 0) {
        std::vector<TQelObjRef> animations;
        object.GetLinksSorted(animationsFieldId, animations);
        const TQelObjRef defaultAnimation =
            defaultAnimationFieldId >= 1 ? object.GetLink(defaultAnimationFieldId) : TQelObjRef();
        for (const TQelObjRef& animation : animations) {
            if (animation.IsEmpty()) continue;
            item->animations.push_back(MakeAnimation(animation));
            // At first only the default animation is on, and only if the object is visible. The
            // others are listed with their flag off and not started.
            const bool shown = item->visible && !defaultAnimation.IsEmpty() && defaultAnimation == animation;
            item->animationFlags.push_back(shown);
            if (shown) StartAnimation(item->animations.back());
        }
    }
    // The flags are matched by index alone, so a remembered list counts only while its length
    // still fits. Three saved flags for an object that now has two animations are dropped, while
    // the opacity is taken in either case.
    if (const TGraphicsItemState* state = GraphicsToolMemory::FindItemState(object.GetId())) {
        item->opacity = state->opacity;
        if (state->spriteFlags.size() == item->spriteFlags.size()) item->spriteFlags = state->spriteFlags;
        if (state->animationFlags.size() == item->animationFlags.size())
            item->animationFlags = state->animationFlags;
    }
    // The remembered flags may have turned on animations that were not started above. Those
    // already active are left alone, so the default one is not started twice.
    for (size_t i = 0; i < item->animations.size(); ++i)
        if (item->animationFlags[i] && !item->animations[i].IsStateActive()) StartAnimation(item->animations[i]);
    return item;
}

// Takes an item out of the tool and keeps its look for a later CreateItemData of the same object.
// The pointer is invalid afterwards; null is ignored.
void TGraphicsTool::FreeItemData(void* data) {
    auto* item = static_cast<TGraphicsItem*>(data);
    if (!item) return;
    if (!item->object.IsEmpty()) {
        TGraphicsItemState& state = GraphicsToolMemory::ItemState(item->object.GetId());
        state.opacity = item->opacity;
        state.spriteFlags = item->spriteFlags;
        state.animationFlags = item->animationFlags;
    }
    auto it = std::find(items.begin(), items.end(), item);
    const int32_t index = it == items.end() ? -1 : int32_t(it - items.begin());
    const int32_t selectedBefore = selectedItem;
    if (index >= 0) {
        // Removing an earlier item moves the later ones down by one. With item 3 selected, freeing
        // item 1 makes it 2, which is still the same object; freeing item 3 itself clears the
        // selection with its sprite and animation. The hover indexes follow the same rule.
        if (index < selectedItem)
            --selectedItem;
        else if (index == selectedItem)
            selectedItem = selectedSprite = selectedAnimation = -1;
        if (index < hoverItem)
            --hoverItem;
        else if (index == hoverItem)
            hoverItem = hoverSprite = hoverAnimation = -1;
    }
    // A copy, taken while the item is still in the list, so that the object can be passed on after
    // the entry is gone.
    const TQelObjRef object = item->object;
    if (index >= 0) items.erase(it);
    if (conditionFieldId > 0) ForgetObject(object);
    delete item;
    if (selectedItem != selectedBefore) {
        // A mere shift of the index keeps the same item selected, and with it the same opacity;
        // only a lost selection needs this refresh.
        if (selectedItem < 0) ShowItemOpacity();
        UpdateListCaption();
        FillElementList();
        UpdatePositionFields();
    }
}

// Sorts a change by the record it concerns: an animation, a sprite record linked from the object,
// or a sprite field of the object itself. Changes that fit none of these leave the item as it is.
void TGraphicsTool::UpdateItemData(void* data, const TQelObjRef& object, int32_t fieldId, int32_t index,
                                   int32_t kind) {
    auto* item = static_cast<TGraphicsItem*>(data);
    if (!item || object.IsEmpty()) return;
    const int32_t table = object.GetId().table;
    if (table == TableId::Animations) {
        UpdateAnimation(*item, object, fieldId, index, kind);
    } else if (table == TableId::Sprites) {
        // A linked sprite record does not carry the item's field, so the field of its parent tells
        // which picture it belongs to. A deleted record can no longer be read and counts as an
        // empty sprite: its place in the list stays, with nothing to show.
        UpdateSprite(*item, kind == ON_DELETE ? TSprite() : object.GetSprite(XmlId::SpriteSprite),
                     object.GetParentField());
    } else if (fieldId > 0 && GetFieldValueType(fieldId) == kGraphicsSpriteType) {
        // (A rename or a change of the whole object names no field: nothing to look up.)
        UpdateSprite(*item, object.GetSprite(fieldId), fieldId);
    }
}

// The position of the field in spriteFieldIds is taken as the index of the picture. Fields that
// are not in that list are ignored.
void TGraphicsTool::UpdateSprite(TGraphicsItem& item, const TSprite& value, int32_t fieldId) {
    auto at = std::find(spriteFieldIds.begin(), spriteFieldIds.end(), fieldId);
    if (at == spriteFieldIds.end()) return;
    const size_t i = size_t(at - spriteFieldIds.begin());
    if (i >= item.sprites.size()) return;
    std::unique_ptr<TPictureIO>& picture = item.sprites[i];
    // Only another path needs a new picture. A change of name, position or pause is copied into
    // the existing one, which keeps what it has loaded.
    if (!picture || picture->GetPath() != value.GetPath()) {
        picture = std::make_unique<TPictureIO>(value, false);
    } else {
        picture->SetName(value.GetNameRef());
        picture->SetPosition(value.GetPosition());
        picture->SetPause(value.GetPause());
    }
    // The selected sprite may be the one that has just become empty.
    if (picture->IsEmpty()) ValidateSelection();
    FillElementList();
    UpdatePositionFields();
}

// An addition has two meanings here: with AnimationSprites as the field a frame was added to an
// animation, with another field a whole animation was added to the object. Changes and removals
// then apply to the first entry for that animation.
void TGraphicsTool::UpdateAnimation(TGraphicsItem& item, const TQelObjRef& animation, int32_t fieldId,
                                    int32_t index, int32_t kind) {
    if (kind == ON_ADD && fieldId != XmlId::AnimationSprites) {
        // An animation added while the object is shown is turned on and started at once, unlike in
        // CreateItemData, where only the default one is.
        item.animations.push_back(MakeAnimation(animation));
        item.animationFlags.push_back(true);
        StartAnimation(item.animations.back());
        FillElementList();
        return;
    }
    if (kind == ON_ADD) {
        // A frame was added: every player of the animation takes it at its place.
        TSpriteList frames;
        const int32_t count = animation.GetSpriteList(XmlId::AnimationSprites, frames);
        for (TGraphicsAnimation& shown : item.animations) {
            // The frame list is read anew, so an index outside it cannot be inserted and is passed
            // over.
            if (shown.animation != animation || index < 0 || index >= count) continue;
            TEditableAnimation& playing = shown.playing->Get();
            playing.InsertFrame(index, frames[size_t(index)]);
            // A player that had no frames has no current one either; the step puts it on a frame.
            if (!playing.HasValidCurrentFrame()) playing.StepFrame(false);
        }
        return;
    }
    auto it = std::find_if(item.animations.begin(), item.animations.end(),
                           [&](const TGraphicsAnimation& a) { return a.animation == animation; });
    if (it == item.animations.end()) return;
    const size_t i = size_t(it - item.animations.begin());
    TEditableAnimation& playing = it->playing->Get();
    if (kind == ON_DELETE) {
        // Both lists lose the same index, or the remaining flags would belong to the wrong
        // animations. The reference playing refers into the erased entry and must not be used
        // after this.
        item.animations.erase(it);
        item.animationFlags.erase(item.animationFlags.begin() + std::ptrdiff_t(i));
        ValidateSelection();
        FillElementList();
        UpdatePositionFields();
    } else if (fieldId == XmlId::AnimationPosition) {
        it->State().SetInt(XmlId::AnimationCurrentSpriteIndex, -1, kGraphicsChangedOnly);
        // A new stored position also takes the animation back to its first frame, and the state's
        // position is read again from the changed record.
        ResetAnimation(*it);
        FillElementList();
        UpdatePositionFields();
    } else if (fieldId == XmlId::AnimationReplay) {
        it->State().SetBool(XmlId::PlayOppositeDirection, animation.GetInt(XmlId::AnimationReplay) == 1,
                            kGraphicsChangedOnly);
    } else if (fieldId == XmlId::AnimationSprites && kind == ON_CHANGEFIELD) {
        if (index >= 0 && index < playing.GetFrameCount()) playing.ReloadFrame(index);
    } else if (fieldId == XmlId::AnimationSprites && kind == ON_REMOVE) {
        playing.DeleteFrame(index);
        // Removing the last frame while it was the current one leaves the player past the end, so
        // it has to move on.
        if (!playing.HasValidCurrentFrame()) playing.StepFrame(false);
    }
}

// Sorts the notifications by the link they came through. Changes of the edited object are applied
// here, those of conditions and values go to OnConditionLinkEvent, and those of sprites and
// animations go through the parent tool, which knows the item concerned.
void TGraphicsTool::OnLinkEvent(QelLinkEvent* event) {
    if (event->link == objectLink) {
        // The tool's own write comes back as a notification; the flag lets one pass without effect
        // and is then cleared.
        if (notificationsOff) {
            notificationsOff = false;
            return;
        }
        // Without a parent the tool shows a single object, so the first item is the one concerned.
        if (!parent && !items.empty())
            UpdateItemData(items.front(), event->object, event->field, event->index, event->kind);
        const int32_t field = event->field;
        // These fields decide whether the object is visible, so a change of one of them has its
        // visibility worked out again.
        if (event->kind == ON_CHANGEFIELD &&
            (field == conditionFieldId || field == negateFieldId || field == XmlId::ObjectValue ||
             field == XmlId::ObjectValueOperator || field == XmlId::ObjectValueInt))
            ReevaluateObject(event->object, TQelObjRef());
        return;
    }
    if (event->link == conditionsLink || event->link == valuesLink) {
        OnConditionLinkEvent(event);
        return;
    }
    if (event->link != animationsLink && event->link != spritesLink) return;
    // Handled before the test for a parent, so a rename also reaches a tool that works alone. The
    // same animation can be listed by several items, hence the search goes on after a match.
    if (event->link == animationsLink && event->kind == ON_RENAME) {
        // The element rows name the animations by their state objects.
        bool renamed = false;
        for (TGraphicsItem* item : items)
            for (TGraphicsAnimation& animation : item->animations)
                if (animation.animation == event->object) {
                    animation.State().SetName(event->object.GetName());
                    renamed = true;
                }
        if (renamed) FillElementList();
        return;
    }
    if (!parent) return;
    // For the kinds from ON_ADD to ON_MOVED_DOWN the record concerned is in other; for the rest it
    // is in object.
    const TQelObjRef changed =
        event->kind >= ON_ADD && event->kind <= ON_MOVED_DOWN ? event->other : event->object;
    // After a deletion the record may already be empty, so that kind alone is let through without
    // one.
    if (changed.IsEmpty() && event->kind != ON_DELETE) return;
    const TQelObjRef owner = event->object.IsEmpty() ? TQelObjRef() : event->object.GetParent();
    // The tool's own write to the bound object, which needs no second update.
    if (!owner.IsEmpty() && owner == boundObject && notificationsOff) {
        notificationsOff = false;
        return;
    }
    // For an addition or removal the event's object already is the owner and other the element. In
    // the remaining cases the object is the element, so its parent is passed as the owner, and
    // without one nothing is passed on.
    if (event->kind >= ON_ADD && event->kind <= ON_REMOVE)
        parent->ItemChanged(event->object, event->other, event->field, event->index, event->kind);
    else if (!owner.IsEmpty())
        parent->ItemChanged(owner, event->object, event->field, event->index, event->kind);
}

// The component previews are made when the placement is first asked for and then kept with the
// item. Where no factory is installed, or it gives none, the placement is the identity and the
// item is drawn at its plain canvas position.
Matrix3 TGraphicsTool::ItemPlacement(TGraphicsItem& item, IPaintBox* box) {
    if (!item.components)
        if (ComponentPreviewFactory makePreviews = GetComponentPreviewFactory())
            item.components = makePreviews(item.object, box);
    return item.components ? item.components->Placement() : Matrix3();
}

// Leaves placement untouched and returns false when the object has no item here. The previews, if
// they have to be made for this, get the remembered paint box.
bool TGraphicsTool::FindItemPlacement(const TQelObjRef& object, Matrix3& placement) {
    const int32_t i = FindItem(object);
    if (i < 0) return false;
    placement = ItemPlacement(*items[size_t(i)], paintBox);
    return true;
}

// Joins the item's own placement with the canvas's zoom and scroll, so the result leads straight
// to window pixels, as DrawPicture and DrawRect expect of their matrix.
Matrix3 TGraphicsTool::ItemTransform(TGraphicsItem& item, IPaintBox* box) {
    Matrix3 canvas;
    return ItemPlacement(item, box).Multiply(box->GetTransform(canvas));
}

float TGraphicsTool::HoverAlpha() const {
    return ::HoverAlpha(hoverTime);
}

// Paints sprites first, then animations, then the component previews, so later ones cover earlier
// ones. Hidden elements are skipped, but the visibility of the item itself is left to the callers.
void TGraphicsTool::DrawElements(IPaintBox* box, TGraphicsItem& item, float alpha, bool selected) {
    const Matrix3 m = ItemTransform(item, box);
    // The selected item gets no hover frame here. The address is compared because the item is
    // passed without its index.
    const bool hovered =
        !selected && hoverItem >= 0 && size_t(hoverItem) < items.size() && items[size_t(hoverItem)] == &item;
    for (size_t i = 0; i < item.sprites.size(); ++i) {
        TPictureIO* sprite = item.sprites[i].get();
        if (!item.spriteFlags[i] || !sprite || sprite->IsEmpty()) continue;
        const wxPoint& position = sprite->GetPosition();
        box->DrawPicture(m, *sprite, {float(position.x), float(position.y)}, 0xFFFFFF, alpha, nullptr);
        if (hovered && int32_t(i) == hoverSprite) {
            const TRect r = SpriteRect(*sprite);
            box->DrawRect(m, r, ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF),
                          ReadCanvasColor(u"General/ActiveColor2", 0x000000), HoverAlpha());
        }
    }
    // The grey first frame of an unselected item is at most half opaque: an opacity of 0.8 becomes
    // 0.5, while 0.3 stays 0.3. The selected item keeps its full value.
    const float firstFrameAlpha = selected ? alpha : std::min(alpha, 0.5f);
    for (size_t i = 0; i < item.animations.size(); ++i) {
        if (!item.animationFlags[i]) continue;
        TGraphicsAnimation& animation = item.animations[i];
        // The dragged animation stands still under the pointer.
        const bool dragged = selected && dragging && int32_t(i) == selectedAnimation;
        if (PlaysAnimations() && !dragged) {
            animation.playing->Get().StepFrame(false);
            // Each drawn step asks for the next frame; without this the animation would stand
            // still until something else caused a redraw.
            RequestRedrawIn(kAnimationFrameMs);
        }
        DrawAnimation(box, m, animation, alpha, firstFrameAlpha);
    }
    // ItemTransform above has already tried to make the previews. They are given the canvas
    // transform alone, without the item's placement.
    if (item.components) {
        Matrix3 canvas;
        item.components->Draw(box->GetTransform(canvas));
    }
}

// Paints either a skeleton or the picture of the current frame. The skeleton branch uses neither m
// nor the two alpha values.
void TGraphicsTool::DrawAnimation(IPaintBox* box, const Matrix3& m, TGraphicsAnimation& animation, float alpha,
                                  float firstFrameAlpha) {
    TEditableAnimation& playing = animation.playing->Get();
    const wxPoint at = animation.CurrentPosition();
    if (AnimationSkeleton* skeleton = playing.GetSkeleton()) {
        // Skeletons draw in canvas space, posed at the elapsed time within one pass.
        const int32_t track = playing.GetSkeletonTrack();
        const auto passMs = int64_t(skeleton->GetTrackDuration(track) * 1000.0);
        // The elapsed time is folded into one pass: with a track of 2 seconds, 4500 ms becomes 500
        // ms, so the pose is that of 0.5 s. A track shorter than a millisecond gives 0 here and is
        // held at its start, which also avoids a division by zero.
        const int64_t elapsed = passMs > 0 ? int64_t(playing.GetElapsed()) % passMs : 0;
        skeleton->SetTrackTime(track, float(elapsed) / 1000.0f, true);
        skeleton->PlaceTrack(track, float(at.x), float(at.y), 1.0f, 1.0f);
        Matrix3 canvas;
        skeleton->DrawTrack(track, box->GetTransform(canvas), 1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    bool first = false;
    TPictureIO* picture = AnimationPicture(animation, &first);
    if (!picture || picture->IsEmpty()) return;
    const wxPoint& offset = picture->GetPosition();
    // A frame has its own offset, added to the animation's current position: an animation at x 50
    // with a frame offset of 4 is drawn at 54.
    box->DrawPicture(m, *picture, {float(at.x + offset.x), float(at.y + offset.y)}, first ? 0xC8C8C8 : 0xFFFFFF,
                     first ? firstFrameAlpha : alpha, nullptr);
}

void TGraphicsTool::Draw(IPaintBox* box) {
    // Remembered for calls that come without a paint box, such as FindItemPlacement.
    paintBox = box;
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    // The edited object is shown whatever its conditions say.
    DrawElements(box, item, float(item.opacity) / 100.0f, true);
}

// Paints an item with the opacity shared by all graphics tools, not with its own, which applies in
// Draw. Items hidden by their conditions are left out here.
void TGraphicsTool::DrawItem(IPaintBox* box, void* data) {
    auto* item = static_cast<TGraphicsItem*>(data);
    if (!item || !item->visible) return;
    DrawElements(box, *item, float(graphicsGlobalOpacity) / 100.0f, false);
}

// Draws the marquees in three passes: idle ones, then the element under the pointer, then the
// selected one, so that the selection ends up on top. Nothing is drawn without an enabled parent
// tool.
void TGraphicsTool::DrawOverlay(IPaintBox* box) {
    if (!parent || !parent->enabled) return;
    const uint32_t active1 = ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF);
    const uint32_t active2 = ReadCanvasColor(u"General/ActiveColor2", 0x000000);
    const uint32_t inactive1 = ReadCanvasColor(u"General/InactiveColor1", 0x808080);
    const uint32_t inactive2 = ReadCanvasColor(u"General/InactiveColor2", 0x000000);
    // Every marquee of the scene in a few draws instead of one per rectangle.
    box->DeferLines(true);
    // An early return leaves only this helper, so the line that turns the deferring off again is
    // still reached.
    auto marquee = [&](TGraphicsItem& item, bool sprite, size_t i, uint32_t c1, uint32_t c2, float alpha) {
        TRect r;
        if (sprite) {
            if (i >= item.sprites.size() || !item.sprites[i] || item.sprites[i]->IsEmpty()) return;
            r = SpriteRect(*item.sprites[i]);
        } else {
            if (i >= item.animations.size()) return;
            const bool dragged = dragging && int32_t(i) == selectedAnimation && selectedItem >= 0 &&
                                 items[size_t(selectedItem)] == &item;
            // The step comes before the measuring, so the rectangle fits the frame that is now
            // current. A dragged animation is not stepped and keeps its size under the pointer.
            if (PlaysAnimations() && !dragged && box->IsMouseInside()) item.animations[i].playing->Get().StepFrame(false);
            if (!AnimationRect(item.animations[i], r)) return;
        }
        box->DrawRect(ItemTransform(item, box), r, c1, c2, alpha);
    };
    if (graphicsShowMarquees) {
        for (size_t n = 0; n < items.size(); ++n) {
            TGraphicsItem& item = *items[n];
            // With a selection, only the selected item gets idle marquees, even if its conditions
            // hide it; without one, all visible items get them. With item 2 of four selected,
            // items 0, 1 and 3 are skipped.
            if (selectedItem >= 0 ? int32_t(n) != selectedItem : !item.visible) continue;
            const bool isSelected = int32_t(n) == selectedItem;
            // The selected element is left out here because the last pass draws it in the active
            // colours.
            for (size_t i = 0; i < item.animations.size(); ++i)
                if (item.animationFlags[i] && !(isSelected && int32_t(i) == selectedAnimation))
                    marquee(item, false, i, inactive1, inactive2, 1.0f);
            for (size_t i = 0; i < item.sprites.size(); ++i)
                if (item.spriteFlags[i] && !(isSelected && int32_t(i) == selectedSprite))
                    marquee(item, true, i, inactive1, inactive2, 1.0f);
        }
    }
    // The hover indexes may be left from the pointer's last place, so they count only while the
    // pointer is inside the canvas.
    if (hoverItem >= 0 && size_t(hoverItem) < items.size() && box->IsMouseInside()) {
        TGraphicsItem& item = *items[size_t(hoverItem)];
        if (IsSpriteShown(item, hoverSprite))
            marquee(item, true, size_t(hoverSprite), active1, active2, HoverAlpha());
        if (item.visible && hoverAnimation >= 0 && size_t(hoverAnimation) < item.animations.size() &&
            item.animationFlags[size_t(hoverAnimation)])
            marquee(item, false, size_t(hoverAnimation), active1, active2, HoverAlpha());
    }
    if (selectedItem >= 0 && size_t(selectedItem) < items.size()) {
        TGraphicsItem& item = *items[size_t(selectedItem)];
        // A selected sprite takes precedence; the animation is looked at only when no sprite is
        // selected.
        if (selectedSprite >= 0)
            marquee(item, true, size_t(selectedSprite), active1, active2, 1.0f);
        else if (selectedAnimation >= 0)
            marquee(item, false, size_t(selectedAnimation), active1, active2, 1.0f);
    }
    box->DeferLines(false);
}
