// The graphics tool's selection and editing: hit tests, hover, the drag of a sprite or an
// animation, arrow keys and the write-back of each completed move as one undo step.
#include <algorithm>
#include <cmath>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/canvas/ItemHitTest.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "gui/core/Component.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/CheckListBox.h"
#include "lua/ObjectPaths.h"
#include "platform/SystemServices.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {
// SpriteCommand tells these two field types apart: a field of the first holds a sprite itself, a
// field of the second links to an object that holds one.
constexpr int32_t kEditSpriteType = 15;
constexpr int32_t kEditLinkType = 16;
// Stores only a changed value and tells the listeners.
constexpr int32_t kNotifyIfDifferentMode = TQuelvarineObject::kNotifyIfDifferent;

// c replaces b when b is empty or c lies inside it.
bool WinsInnermost(const TRect& c, const TRect& b) {
    // The best hit starts as a default rectangle, so the first hit is taken. A partial overlap
    // does not win: with b at (0,0) sized 100x100, a c at (80,80) sized 50x50 sticks out and b
    // stays. Both rectangles must be in the same coordinates for this to mean anything.
    return b.IsZero() || b.Contains(c);
}

// Description of the command at the queue's current index, or empty text without a queue or a
// current command. WriteBackPosition passes it to the command that ends a group, so it has to be
// read before that command runs.
wxString MostRecentCommandText() {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue || queue->GetCurrentIndex() < 0) return wxString();
    TCommand* command = queue->GetCommand(queue->GetCurrentIndex());
    return command ? command->GetDescription() : wxString();
}
} // namespace

bool TGraphicsTool::HitsTransformedRect(const TGraphicsItem& item, const TRect& r, const FloatPoint& p) const {
    // An item not drawn yet has no previews and shows nowhere else than at its own place.
    return HitsItemRect(item.components ? item.components->Placement() : Matrix3(), r, p);
}

// The rectangle is in the item's own coordinates, before its placement, which is what
// HitsTransformedRect expects. The picture is loaded before its size is read.
TRect TGraphicsTool::SpriteRect(TPictureIO& sprite) {
    sprite.EnsureLoaded(0);
    return TRect(sprite.GetPosition().x, sprite.GetPosition().y, sprite.GetWidth(), sprite.GetHeight());
}

// Gives the place where the animation shows now, in the item's own coordinates. On false r is left
// untouched, so callers must test the result before they use it.
bool TGraphicsTool::AnimationRect(TGraphicsAnimation& animation, TRect& r) {
    const wxPoint at = animation.CurrentPosition();
    TPictureIO* picture = AnimationPicture(animation, nullptr);
    if (picture && !picture->IsEmpty()) {
        picture->EnsureLoaded(0);
        // A frame carries an offset of its own. An animation at (100,50) whose frame has the
        // offset (-10,5) and the size 64x48 gives (90,55,64,48).
        const wxPoint& offset = picture->GetPosition();
        r = TRect(at.x + offset.x, at.y + offset.y, picture->GetWidth(), picture->GetHeight());
        return true;
    }
    // A bones animation may have no frame picture to measure, so it gets a 40x40 handle centred on
    // its position: at (100,50) that is (80,30,40,40). An animation with neither a picture nor
    // bones cannot be hit.
    if (!animation.playing->Get().HasBonesAnimation()) return false;
    r = TRect(at.x - 20, at.y - 20, 40, 40);
    return true;
}

// Index of the selected item's animation under p, or -1. The item's visible flag is not consulted,
// so an object hidden by its conditions can still be edited; only the flag of each animation
// counts.
int32_t TGraphicsTool::HitTestSelectedAnimations(const FloatPoint& p) {
    if (!active || selectedItem < 0 || size_t(selectedItem) >= items.size()) return -1;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    int32_t result = -1;
    TRect best;
    for (size_t i = 0; i < item.animations.size(); ++i) {
        TRect r;
        if (!item.animationFlags[i] || !AnimationRect(item.animations[i], r) ||
            !HitsTransformedRect(item, r, p))
            continue;
        // Moved to the origin, so that Contains compares sizes alone: a 30x20 animation beats a
        // 100x80 one wherever the two lie, while a 30x100 one does not, being taller.
        const TRect candidate(0, 0, r.width, r.height);
        if (WinsInnermost(candidate, best)) {
            best = candidate;
            result = int32_t(i);
        }
    }
    return result;
}

int32_t TGraphicsTool::HitTestSelectedSprites(const FloatPoint& p) {
    if (!active || selectedItem < 0 || size_t(selectedItem) >= items.size()) return -1;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    int32_t result = -1;
    TRect best;
    for (size_t i = 0; i < item.sprites.size(); ++i) {
        if (!item.spriteFlags[i] || !item.sprites[i] || item.sprites[i]->IsEmpty()) continue;
        const TRect r = SpriteRect(*item.sprites[i]);
        // Sprites are compared where they really lie, unlike the animations above: a later sprite
        // replaces the best one only when it lies inside it.
        if (HitsTransformedRect(item, r, p) && WinsInnermost(r, best)) {
            best = r;
            result = int32_t(i);
        }
    }
    return result;
}

// Searches the items of the whole tool, for the hover while nothing is being edited. Hidden items
// are skipped here, and both indices stay -1 when nothing is hit.
TGraphicsTool::HitResult TGraphicsTool::HitTestAnimations(const FloatPoint& p) {
    HitResult result;
    TRect best;
    for (size_t n = 0; n < items.size(); ++n) {
        TGraphicsItem& item = *items[n];
        if (!item.visible) continue;
        for (size_t i = 0; i < item.animations.size(); ++i) {
            TRect r;
            if (!item.animationFlags[i] || !AnimationRect(item.animations[i], r) ||
                !HitsTransformedRect(item, r, p))
                continue;
            const TRect candidate(0, 0, r.width, r.height);
            if (WinsInnermost(candidate, best)) {
                best = candidate;
                result = {int32_t(n), int32_t(i)};
            }
        }
    }
    return result;
}

// The sprite counterpart of HitTestAnimations. Empty slots are skipped but still counted, because
// a sprite's index also selects its flag and its field id.
TGraphicsTool::HitResult TGraphicsTool::HitTestSprites(const FloatPoint& p) {
    HitResult result;
    TRect best;
    for (size_t n = 0; n < items.size(); ++n) {
        TGraphicsItem& item = *items[n];
        if (!item.visible) continue;
        for (size_t i = 0; i < item.sprites.size(); ++i) {
            if (!item.spriteFlags[i] || !item.sprites[i] || item.sprites[i]->IsEmpty()) continue;
            const TRect r = SpriteRect(*item.sprites[i]);
            if (HitsTransformedRect(item, r, p) && WinsInnermost(r, best)) {
                best = r;
                result = {int32_t(n), int32_t(i)};
            }
        }
    }
    return result;
}

// An empty rectangle means that the item is null, hidden or has nothing shown at p.
TRect TGraphicsTool::GetItemBounds(void* data, const FloatPoint& p) {
    auto* item = static_cast<TGraphicsItem*>(data);
    TRect result;
    if (!item || !item->visible) return result;
    for (size_t i = 0; i < item->animations.size(); ++i) {
        TRect r;
        if (item->animationFlags[i] && AnimationRect(item->animations[i], r) &&
            HitsTransformedRect(*item, r, p) && WinsInnermost(r, result))
            result = r;
    }
    for (size_t i = 0; i < item->sprites.size(); ++i) {
        if (!item->spriteFlags[i] || !item->sprites[i] || item->sprites[i]->IsEmpty()) continue;
        const TRect r = SpriteRect(*item->sprites[i]);
        const TRect candidate(0, 0, r.width, r.height);
        if (HitsTransformedRect(*item, r, p) && WinsInnermost(candidate, result)) result = candidate;
    }
    return result;
}

TRect TGraphicsTool::GetBounds(const FloatPoint& p) {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return TRect();
    TGraphicsItem& item = *items[size_t(selectedItem)];
    TRect result;
    for (size_t i = 0; i < item.animations.size(); ++i) {
        TRect r;
        if (item.animationFlags[i] && AnimationRect(item.animations[i], r) &&
            HitsTransformedRect(item, r, p) && WinsInnermost(r, result))
            result = r;
    }
    for (size_t i = 0; i < item.sprites.size(); ++i) {
        if (!IsSpriteShown(item, int32_t(i))) continue;
        const TRect r = SpriteRect(*item.sprites[i]);
        const TRect candidate(0, 0, r.width, r.height);
        if (HitsTransformedRect(item, r, p) && WinsInnermost(candidate, result)) result = candidate;
    }
    return result;
}

// Remembers which element of the object is selected, so that Prepare can pick it again the next
// time the object is edited.
void TGraphicsTool::StoreSelection(TGraphicsItem& item) {
    TGraphicsItemState* state = GraphicsToolMemory::FindItemState(item.object.GetId());
    if (!state) {
        state = &GraphicsToolMemory::ItemState(item.object.GetId());
        // A new record takes over the item's current opacity and flags, so that it agrees with
        // what is shown. An existing record keeps its own and only gets the new selection.
        state->opacity = item.opacity;
        state->spriteFlags = item.spriteFlags;
        state->animationFlags = item.animationFlags;
    }
    state->selectedSprite = selectedSprite;
    state->selectedAnimation = selectedAnimation;
}

// Mouse handling while an object is edited. HandleEvent has checked selectedItem before the call;
// the first lines index items without a further test.
void TGraphicsTool::HandleActiveMouse(Event* event, const wxPoint& p) {
    const FloatPoint fp{float(p.x), float(p.y)};
    TGraphicsItem& item = *items[size_t(selectedItem)];
    switch (event->type) {
    case kEventLeftDown: {
        // Animations are tested before sprites, so an animation wins wherever the two overlap. The
        // hover follows the same order, which makes a click take the element that was highlighted.
        const int32_t a = HitTestSelectedAnimations(fp);
        if (a >= 0) {
            selectedAnimation = a;
            selectedSprite = -1;
            dragging = true;
            lastMousePoint = p;
            // The drag changes the animation object itself, so its start has to be kept for the
            // release. A sprite needs no such copy: its drag moves only the tool's picture, and
            // the object's field keeps the old position.
            dragStartPosition = item.animations[size_t(a)].animation.GetPoint(XmlId::AnimationPosition);
            ResetAnimation(item.animations[size_t(a)]);
        } else {
            const int32_t s = HitTestSelectedSprites(fp);
            selectedAnimation = -1;
            if (s >= 0) {
                selectedSprite = s;
                dragging = true;
                lastMousePoint = p;
            } else {
                // A click beside every element drops the element but keeps the item selected, so
                // the object is still being edited.
                selectedSprite = -1;
                hoverItem = hoverSprite = hoverAnimation = -1;
            }
        }
        UpdatePositionFields();
        StoreSelection(item);
        break;
    }
    case kEventRightDown:
    case kEventType11:
        // Ends the editing only for a sub-tool, which can fall back to showing all items, and not
        // in the middle of a drag.
        if (!dragging && parent) Deactivate();
        break;
    case kEventMouseMove:
        if (event->left && dragging) {
            // The step since the last mouse event, not since the press; lastMousePoint must
            // therefore follow on each move. With the mouse going from x 200 to 210 to 225, the
            // steps are 10 and 15, and the element ends 25 further right.
            const wxPoint d = p - lastMousePoint;
            if (selectedAnimation >= 0) {
                TGraphicsAnimation& animation = item.animations[size_t(selectedAnimation)];
                // This local point hides the member flag of the same name inside the branch; the
                // flag is set further down, once the branch has ended.
                const wxPoint moved = animation.animation.GetPoint(XmlId::AnimationPosition) + d;
                animation.animation.SetPoint(XmlId::AnimationPosition, moved, kNotifyIfDifferentMode);
                animation.SetCurrentPosition(moved);
            } else if (selectedSprite >= 0 && item.sprites[size_t(selectedSprite)]) {
                // Sprites lying on one another get the same step, so they still share a position
                // at the next move and at the release.
                for (const int32_t s : StackedSprites(item, selectedSprite)) {
                    TPictureIO& sprite = *item.sprites[size_t(s)];
                    sprite.SetPosition(sprite.GetPosition() + d);
                }
            }
            lastMousePoint = p;
            // Tells a drag from a plain click: without it the release writes no command, and the
            // undo history gets no empty step.
            moved = true;
            UpdatePositionFields();
            if (paintBox) paintBox->NotifyPositionChanged(fp);
        } else if (!event->left && !event->middle && !event->right) {
            const int32_t a = HitTestSelectedAnimations(fp);
            if (a >= 0) {
                hoverItem = selectedItem;
                // The hover time restarts only when another element comes under the mouse, so the
                // comparison has to come before the new index is stored.
                if (a != hoverAnimation) hoverTime = GetTicks();
                hoverAnimation = a;
                hoverSprite = -1;
            } else {
                hoverAnimation = -1;
                const int32_t s = HitTestSelectedSprites(fp);
                if (s >= 0) {
                    hoverItem = selectedItem;
                    if (s != hoverSprite) hoverTime = GetTicks();
                    hoverSprite = s;
                } else {
                    hoverSprite = -1;
                }
            }
        }
        break;
    case kEventLeftUp:
        if (!dragging) break;
        if (selectedAnimation >= 0) {
            TGraphicsAnimation& animation = item.animations[size_t(selectedAnimation)];
            // Adds what the mouse moved since the last move event. If the animation stands at
            // (130,50), the last move was at x 230 and the release is at x 232, the command gets
            // (132,50).
            const wxPoint q = animation.animation.GetPoint(XmlId::AnimationPosition) + (p - lastMousePoint);
            // Back to the start, so that the command's undo restores it.
            animation.animation.SetPoint(XmlId::AnimationPosition, dragStartPosition, kNotifyIfDifferentMode);
            if (moved) WriteBackPosition(q);
        } else if (selectedSprite >= 0 && item.sprites[size_t(selectedSprite)]) {
            const wxPoint q = item.sprites[size_t(selectedSprite)]->GetPosition() + (p - lastMousePoint);
            if (moved) WriteBackPosition(q);
        }
        dragging = false;
        if (paintBox) paintBox->NotifyPositionChanged({-1, -1});
        break;
    default:
        break;
    }
}

// Finds the element under the mouse among all shown items, animations first. Prepare later reads
// the result to select the element the author was pointing at.
void TGraphicsTool::UpdateHover(const wxPoint& p) {
    const FloatPoint fp{float(p.x), float(p.y)};
    const HitResult a = HitTestAnimations(fp);
    if (a.item >= 0) {
        if (a.item != hoverItem || a.element != hoverAnimation) hoverTime = GetTicks();
        hoverItem = a.item;
        hoverAnimation = a.element;
        hoverSprite = -1;
        return;
    }
    hoverAnimation = -1;
    const HitResult s = HitTestSprites(fp);
    if (s.item >= 0) {
        if (s.item != hoverItem || s.element != hoverSprite) hoverTime = GetTicks();
        hoverItem = s.item;
        hoverSprite = s.element;
    } else {
        hoverItem = hoverSprite = -1;
    }
}

bool TGraphicsTool::HandleEvent(Event* event) {
    if (event->IsMouseEvent()) {
        const wxPoint p(event->x, event->y);
        if (event->type == kEventLeave) {
            hoverItem = hoverSprite = hoverAnimation = -1;
            return true;
        }
        // While no object is edited, mouse events only update the hover.
        if (!active) {
            UpdateHover(p);
            return true;
        }
        // Swallowed, so that the canvas does not pan while nothing is edited.
        if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return false;
        HandleActiveMouse(event, p);
        return true;
    }
    if (event->type == kEventKeyDown) {
        switch (event->key) {
        case kKeyLeft:
            MoveSelectionBy(-1, 0);
            break;
        case kKeyRight:
            MoveSelectionBy(1, 0);
            break;
        case kKeyUp:
            MoveSelectionBy(0, -1);
            break;
        case kKeyDown:
            MoveSelectionBy(0, 1);
            break;
        default:
            break;
        }
        // Every key press counts as handled, also one that moves nothing.
        return true;
    }
    if (event->type == kEventQelLink) {
        OnLinkEvent(static_cast<QelLinkEvent*>(event));
        return true;
    }
    return false;
}

// Each call writes a command of its own, so every arrow key press can be undone separately. A
// selected sprite goes before an animation.
void TGraphicsTool::MoveSelectionBy(int32_t dx, int32_t dy) {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    if (selectedSprite >= 0 && size_t(selectedSprite) < item.sprites.size() &&
        item.sprites[size_t(selectedSprite)]) {
        WriteBackPosition(item.sprites[size_t(selectedSprite)]->GetPosition() + wxPoint(dx, dy));
    } else if (selectedAnimation >= 0 && size_t(selectedAnimation) < item.animations.size()) {
        TGraphicsAnimation& animation = item.animations[size_t(selectedAnimation)];
        const wxPoint q = animation.animation.GetPoint(XmlId::AnimationPosition) + wxPoint(dx, dy);
        // The playing state is moved directly, since the command writes only the position field of
        // the animation object.
        animation.SetCurrentPosition(q);
        WriteBackPosition(q);
        ResetAnimation(animation);
    }
    UpdatePositionFields();
}

// Takes an absolute position. For a sprite WriteBackPosition also moves the shown pictures; for an
// animation the playing state has to be moved here.
void TGraphicsTool::SetSelectedPosition(const wxPoint& p) {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    if (selectedSprite >= 0) {
        WriteBackPosition(p);
    } else if (selectedAnimation >= 0 && size_t(selectedAnimation) < item.animations.size()) {
        item.animations[size_t(selectedAnimation)].SetCurrentPosition(p);
        WriteBackPosition(p);
    }
}

// Callers use the result to stop a group: after a failed command WriteBackPosition runs no further
// sprite commands and leaves the object centre alone.
bool TGraphicsTool::RunCommand(const wxString& text, int32_t groupMark, const wxString& description) {
    if (ExecuteCommandString(text, nullptr, groupMark, description)) return true;
    // No notification of a write that did not happen will clear the flag.
    notificationsOff = false;
    return false;
}

// Writes the selected element's new position as commands, followed if wanted by one for the
// object's centre, all marked as one group. The centre is the bottom edge of the picture: y 200
// with a height of 80 gives 280.
void TGraphicsTool::WriteBackPosition(const wxPoint& p) {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    const TQelObjRef& object = item.object;
    // Holds when the setting is on, the object has a centre field and an element is selected. It
    // is settled before the first command, because that command's group mark depends on whether
    // another one follows.
    bool centreUpdate = ReadCanvasBool(u"General/AutoSetObjectCenter", true) && objectCenterFieldId >= 1 &&
                        (selectedSprite >= 0 || selectedAnimation >= 0);
    int32_t centre = 0;
    bool written = true;
    if (selectedSprite >= 0 && size_t(selectedSprite) < item.sprites.size() &&
        item.sprites[size_t(selectedSprite)]) {
        const std::vector<int32_t> stacked = StackedSprites(item, selectedSprite);
        bool first = true;
        for (size_t k = 0; k < stacked.size() && written; ++k) {
            const wxString text = SpriteCommand(object, stacked[k], p);
            if (text.empty()) continue;
            notificationsOff = true;
            // The sprites that move along join the first one's undo step.
            const bool follows = centreUpdate || k + 1 < stacked.size();
            if (first)
                written = RunCommand(text, follows ? TCommand::kGroupFirst : TCommand::kNoMark, wxString());
            else if (follows)
                written = RunCommand(text, TCommand::kNoMark, wxString());
            else
                written = RunCommand(text, TCommand::kGroupLast, MostRecentCommandText());
            first = false;
        }
        for (const int32_t s : stacked) item.sprites[size_t(s)]->SetPosition(p);
        TPictureIO& picture = *item.sprites[size_t(selectedSprite)];
        picture.EnsureLoaded(0);
        centre = p.y + picture.GetHeight();
    } else if (selectedAnimation >= 0 && size_t(selectedAnimation) < item.animations.size()) {
        TGraphicsAnimation& animation = item.animations[size_t(selectedAnimation)];
        notificationsOff = true;
        // Where the object names a default animation, only that one sets the centre; moving
        // another leaves it as it is.
        if (defaultAnimationFieldId >= 1 && object.GetLink(defaultAnimationFieldId) != animation.animation)
            centreUpdate = false;
        const wxString text = wxString::Format(u"setValue(VAnimationPosition,{x=%d,y=%d},'%s')", p.x, p.y,
                                               GetObjectIdText(animation.animation));
        written = RunCommand(text, centreUpdate ? 1 : 0, wxString());
        centre = p.y;
        // The height comes from the first frame, not the current one, so the centre does not
        // depend on the moment of the move. Without a drawable frame it stays at the position's y.
        if (TPictureIO* first = animation.playing->Drawable(animation.playing->Get().GetFramePicture(0))) {
            first->EnsureLoaded(0);
            centre += first->GetHeight();
        }
    } else {
        centreUpdate = false;
    }
    if (centreUpdate && written) {
        wxString fieldName;
        const wxString text =
            wxString::Format(u"setValue(V%s,%d,'%s')", FieldNameById(fieldName, objectCenterFieldId), centre,
                             GetObjectIdText(object));
        RunCommand(text, 2, MostRecentCommandText());
    }
    moved = false;
}

// Only an exactly equal position counts: with sprites 0 and 1 at (10,20), sprite 2 at (10,21) and
// s = 1, the result is {1, 0}. Sprite s must exist, because its position is read unchecked.
std::vector<int32_t> TGraphicsTool::StackedSprites(const TGraphicsItem& item, int32_t s) const {
    std::vector<int32_t> stacked{s};
    const wxPoint at = item.sprites[size_t(s)]->GetPosition();
    for (size_t i = 0; i < item.sprites.size(); ++i)
        if (int32_t(i) != s && IsSpriteShown(item, int32_t(i)) && item.sprites[i]->GetPosition() == at)
            stacked.push_back(int32_t(i));
    return stacked;
}

// Builds the command from the sprite stored in the object, not from the shown picture, so only the
// position changes. The text is empty when the index has no field, the type is another one or the
// link is empty; the caller skips such a sprite.
wxString TGraphicsTool::SpriteCommand(const TQelObjRef& object, int32_t index, const wxPoint& p) const {
    const int32_t fieldId = size_t(index) < spriteFieldIds.size() ? spriteFieldIds[size_t(index)] : -1;
    const int32_t type = fieldId >= 1 ? object.GetFieldType(fieldId) : -1;
    if (type == kEditSpriteType) {
        TSprite sprite = object.GetSprite(fieldId);
        sprite.SetPosition(p);
        wxString fieldName;
        return wxString::Format(u"setValue(V%s,%s,'%s')", FieldNameById(fieldName, fieldId), sprite.ToLuaString(),
                                GetObjectIdText(object));
    }
    if (type != kEditLinkType) return wxString();
    // The sprite belongs to the linked object, so the command names that object and its sprite
    // field instead of the edited one.
    const TQelObjRef linked = object.GetLink(fieldId);
    if (linked.IsEmpty()) return wxString();
    TSprite sprite = linked.GetSprite(XmlId::SpriteSprite);
    sprite.SetPosition(p);
    return wxString::Format(u"setValue(VSpriteSprite,%s,'%s')", sprite.ToLuaString(), GetObjectIdText(linked));
}

// Drops an element index that no longer fits after the item's contents changed, while the item
// itself stays selected.
void TGraphicsTool::ValidateSelection() {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    const TGraphicsItem& item = *items[size_t(selectedItem)];
    if (selectedSprite >= 0 &&
        (size_t(selectedSprite) >= item.sprites.size() || !item.sprites[size_t(selectedSprite)] ||
         item.sprites[size_t(selectedSprite)]->IsEmpty()))
        selectedSprite = -1;
    if (selectedAnimation >= 0 && size_t(selectedAnimation) >= item.animations.size()) selectedAnimation = -1;
}

void TGraphicsTool::ResetSelection() {
    if (panel) panel->GetElements()->Clear();
    selectedItem = selectedAnimation = -1;
    objectLink->Reset();
    // A stand-alone tool holds a single item, which Prepare makes anew. Under a parent the items
    // stay, since they show the other objects too.
    if (!parent && !items.empty()) {
        TGraphicsItem* item = items.front();
        FreeItemData(item);
        items.clear();
    }
}

// Selects the bound object's item and one element of it. The order of preference is the element
// under the mouse, the remembered one, the first shown sprite, then the first shown animation.
void TGraphicsTool::Prepare() {
    ResetSelection();
    if (boundObject.IsEmpty()) return;
    objectLink->SetObject(boundObject, -1);
    if (!parent) CreateItemData(boundObject, editFieldId);
    const int32_t index = FindItem(boundObject);
    selectedSprite = selectedAnimation = -1;
    selectedItem = index;
    if (index < 0) {
        AttachPanel(panel);
        return;
    }
    TGraphicsItem& item = *items[size_t(index)];
    TGraphicsItemState* state = GraphicsToolMemory::FindItemState(boundObject.GetId());
    int32_t ds = state ? state->selectedSprite : -1, da = state ? state->selectedAnimation : -1;
    // Pointing at an element overrides the memory: with sprite 2 remembered and animation 0
    // hovered, ds becomes -1 and da 0.
    if (hoverItem == index) {
        if (hoverSprite >= 0)
            ds = hoverSprite, da = hoverAnimation;
        else if (hoverAnimation >= 0)
            ds = -1, da = hoverAnimation;
    }
    // The item counts as visible while its element is chosen, so that an object hidden by its
    // conditions still gets a selection. The saved flag must be put back afterwards, or the object
    // would stay shown.
    const bool visible = item.visible;
    item.visible = true;
    if (IsSpriteShown(item, ds))
        selectedSprite = ds;
    else if (da >= 0 && size_t(da) < item.animations.size() && item.animationFlags[size_t(da)])
        selectedAnimation = da;
    // Reached when nothing was remembered or the element is no longer shown. An existing record is
    // corrected to the new choice, but none is created here.
    if (selectedSprite < 0 && selectedAnimation < 0) {
        for (size_t i = 0; i < item.sprites.size() && selectedSprite < 0; ++i)
            if (IsSpriteShown(item, int32_t(i))) selectedSprite = int32_t(i);
        for (size_t i = 0; i < item.animations.size() && selectedSprite < 0 && selectedAnimation < 0; ++i)
            if (item.animationFlags[i]) selectedAnimation = int32_t(i);
        if (state) {
            state->selectedSprite = selectedSprite;
            state->selectedAnimation = selectedAnimation;
        }
    }
    item.visible = visible;
    ShowItemOpacity();
    AttachPanel(panel);
}

// The selection is cleared before the panel is refreshed, because the element list shows every
// item's rows only when none is selected.
void TGraphicsTool::Deactivate() {
    selectedItem = selectedSprite = selectedAnimation = -1;
    ShowItemOpacity();
    FillElementList();
    UpdateListCaption();
    UpdatePositionFields();
    objectLink->Reset();
    TTool::Deactivate();
}

// Returns true on every path; the work done here is the choice of the cursor. The move cursor
// stays during a drag even when the mouse runs ahead of the element.
bool TGraphicsTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    if (dragging) {
        SetToolCursor(cursorOwner, "movesprite");
        return true;
    }
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return true;
    TGraphicsItem& item = *items[size_t(selectedItem)];
    // Any shown element under p is enough for the cursor, so there is no search for the innermost
    // one.
    for (size_t i = 0; i < item.animations.size(); ++i) {
        TRect r;
        if (item.animationFlags[i] && AnimationRect(item.animations[i], r) &&
            HitsTransformedRect(item, r, p)) {
            SetToolCursor(cursorOwner, "movesprite");
            return true;
        }
    }
    for (size_t i = 0; i < item.sprites.size(); ++i)
        if (item.spriteFlags[i] && item.sprites[i] && !item.sprites[i]->IsEmpty() &&
            HitsTransformedRect(item, SpriteRect(*item.sprites[i]), p)) {
            SetToolCursor(cursorOwner, "movesprite");
            return true;
        }
    return true;
}
