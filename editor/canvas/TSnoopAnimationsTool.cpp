// The snoop-animations tool: shared playing animations per item, their drawing and outlines,
// the hover fade, the drag that previews by direct writes and ends in one command, the arrow
// keys, and the items following changes of the snoop link and of the animations' replay.
#include "editor/canvas/TSnoopAnimationsTool.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/Component.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/SystemServices.h"
#include "script/commands/CommandString.h"

namespace {
// Stores only a changed value and tells the listeners.
constexpr int32_t kSnoopPreviewMode = 1;
// Tint for a picture that ShownPicture reports as the first; it is dimmer than the 0xFFFFFF used
// for the others.
constexpr uint32_t kSnoopFirstFrameColor = 0xC8C8C8;
constexpr int32_t kReplayOpposite = 1;
} // namespace

// Both links report to this tool and arrive in HandleEvent as kEventQelLink. changeLink gets its
// object in Prepare and follows the bound object alone, while animationsLink is set on the
// Animations table for the tool's whole life.
TSnoopAnimationsTool::TSnoopAnimationsTool(IPaintBox* box) : TTool(box) {
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
    animationsLink = new TQelLink;
    animationsLink->SetTable(TableId::Animations, nullptr);
    animationsLink->SetAllReceivers(this);
    animationsLink->SetActive(true);
}

TSnoopAnimationsTool::~TSnoopAnimationsTool() {
    // The links go first, so that no notification can reach items that are already deleted.
    TQelLink::Delete(changeLink);
    TQelLink::Delete(animationsLink);
    for (SnoopItem* item : items)
        delete item;
    items.clear();
    animations.clear();
}

bool TSnoopAnimationsTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

void TSnoopAnimationsTool::SetParameter(const wxString& key, const wxString& value) {
    // The first character of the value is a prefix and is cut off before the lookup; WritePosition
    // writes a V before the name when it builds its command. An empty value means no field, -1.
    if (key == u"SnoopAnimationPosField")
        positionFieldId = value.empty() ? -1 : FieldIdByName(value.substr(1));
    else
        QEL_LOG(LOG_WARNING, u"TSnoopAnimationsTool: Unknown parameter '%s'", key);
}

// The item stays in items until FreeItemData gets the same pointer back, or until the destructor
// deletes it. editFieldId is shared by the whole tool, so the latest call decides it. An index of
// -1 means the item has no animation.
void* TSnoopAnimationsTool::CreateItemData(const TQelObjRef& object, int32_t fieldId) {
    auto* item = new SnoopItem{object, -1};
    editFieldId = fieldId;
    const TQelObjRef animation = object.GetLink(fieldId);
    if (!animation.IsEmpty()) AcquireAnimation(animation, *item);
    items.push_back(item);
    return item;
}

void TSnoopAnimationsTool::FreeItemData(void* data) {
    auto* item = static_cast<SnoopItem*>(data);
    ReleaseAnimation(*item);
    const auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) {
        const int32_t index = int32_t(it - items.begin());
        // selectedItem is a position in items, so it must move with the erase: with 3 selected,
        // removing item 1 makes it 2. A hover at or after the removed item is dropped, and the
        // next mouse move finds it again.
        if (selectedItem == index)
            selectedItem = -1;
        else if (selectedItem > index)
            --selectedItem;
        if (hoveredItem >= index) hoveredItem = -1;
        items.erase(it);
    }
    delete item;
}

// Items that link to the same animation share one CanvasAnimation and so play in step. A new one
// is made only if no entry plays this animation yet.
void TSnoopAnimationsTool::AcquireAnimation(const TQelObjRef& animation, SnoopItem& item) {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i]->Get().GetAnimationObject() == animation) {
            item.index = int32_t(i);
            return;
        }
    animations.push_back(std::make_unique<CanvasAnimation>(animation));
    item.index = int32_t(animations.size()) - 1;
}

// The animation is erased only when no other item uses it. Higher indices then drop by one to
// match the shorter vector: with items at 0, 1 and 2, releasing 1 turns the 2 into 1.
void TSnoopAnimationsTool::ReleaseAnimation(SnoopItem& item) {
    const int32_t index = item.index;
    item.index = -1;
    if (index < 0 || size_t(index) >= animations.size()) return;
    for (const SnoopItem* other : items)
        if (other != &item && other->index == index) return;
    for (SnoopItem* other : items)
        if (other->index > index) --other->index;
    animations.erase(animations.begin() + index);
}

// Returns null for an item without an animation. The pointer survives growth of the vector, but
// not the release of the animation's last user.
CanvasAnimation* TSnoopAnimationsTool::GetAnimation(const SnoopItem& item) const {
    return item.index >= 0 && size_t(item.index) < animations.size() ? animations[size_t(item.index)].get()
                                                                     : nullptr;
}

SnoopItem* TSnoopAnimationsTool::Selected() const {
    return selectedItem >= 0 && size_t(selectedItem) < items.size() ? items[size_t(selectedItem)] : nullptr;
}

wxPoint TSnoopAnimationsTool::SnoopPosition(const SnoopItem& item) const {
    return item.object.GetPoint(positionFieldId);
}

// The rectangle has the size of the picture shown now, so it can change from frame to frame. A
// width of 0 or less means that the picture must be loaded before its size is used. An empty
// rectangle stands for nothing to hit or outline.
TRect TSnoopAnimationsTool::ItemRect(const SnoopItem& item) {
    CanvasAnimation* animation = GetAnimation(item);
    TPictureIO* picture = animation ? animation->ShownPicture() : nullptr;
    if (!picture) return TRect();
    if (picture->GetWidth() <= 0) picture->EnsureLoaded(0);
    const wxPoint p = SnoopPosition(item);
    return TRect(p.x, p.y, picture->GetWidth(), picture->GetHeight());
}

TRect TSnoopAnimationsTool::GetItemBounds(void* data, const FloatPoint& p) {
    const TRect r = ItemRect(*static_cast<SnoopItem*>(data));
    return !r.IsZero() && r.Contains(wxPoint(int32_t(p.x), int32_t(p.y))) ? r : TRect();
}

TRect TSnoopAnimationsTool::GetBounds(const FloatPoint& p) {
    SnoopItem* item = Selected();
    return item ? GetItemBounds(item, p) : TRect();
}

// Where items overlap, the one with the lowest index wins.
int32_t TSnoopAnimationsTool::HitTestItems(const wxPoint& p) {
    for (size_t i = 0; i < items.size(); ++i) {
        const TRect r = ItemRect(*items[i]);
        if (!r.IsZero() && r.Contains(p)) return int32_t(i);
    }
    return -1;
}

void TSnoopAnimationsTool::Deactivate() {
    selectedItem = -1;
    changeLink->Reset();
    TTool::Deactivate();
}

// Selects the first item whose object is the bound one. With no bound object, or no match, nothing
// is selected and mouse events are turned away while the tool is active.
void TSnoopAnimationsTool::Prepare() {
    selectedItem = -1;
    changeLink->Reset();
    if (boundObject.IsEmpty()) return;
    changeLink->SetObject(boundObject, -1);
    for (size_t i = 0; i < items.size() && selectedItem < 0; ++i)
        if (items[i]->object == boundObject) selectedItem = int32_t(i);
}

bool TSnoopAnimationsTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        OnLinkEvent(event);
        return false;
    }
    if (event->IsMouseEvent()) {
        // An inactive tool only tracks the hover; HandleMouse needs a selected item, which is
        // checked before the call.
        if (!active) {
            TrackHover(wxPoint(event->x, event->y));
            return true;
        }
        if (!Selected()) return false;
        HandleMouse(event);
        return true;
    }
    if (event->type == kEventKeyDown) {
        if (wxPoint step; ArrowKeyStep(event->key, step)) MoveSelectedBy(step.x, step.y);
        return true;
    }
    return false;
}

void TSnoopAnimationsTool::OnLinkEvent(Event* event) {
    auto* link = static_cast<QelLinkEvent*>(event);
    const TQelObjRef object = link->GetObject();
    if (link->link == changeLink) {
        // WritePosition sets this flag so that its own change is ignored. The next changeLink
        // event uses it up, and later changes count again.
        if (notificationsOff) {
            notificationsOff = false;
            return;
        }
        if (link->kind != ON_CHANGEFIELD || link->field != editFieldId) return;
        for (SnoopItem* item : items)
            if (item->object == object) {
                // Release comes before acquire because it clears the index and may renumber the
                // other items. If the link is now empty, the item simply stays without an
                // animation.
                ReleaseAnimation(*item);
                const TQelObjRef animation = object.GetLink(editFieldId);
                if (!animation.IsEmpty()) AcquireAnimation(animation, *item);
                return;
            }
    } else if (link->link == animationsLink && link->field == XmlId::AnimationReplay) {
        // The changed object is an animation; its parent is compared with the items to find the
        // one showing it. Only the playing state is changed: a replay of 1 sets the opposite
        // direction, other values clear it.
        const TQelObjRef owner = object.GetParent();
        for (SnoopItem* item : items)
            if (item->object == owner) {
                if (CanvasAnimation* animation = GetAnimation(*item))
                    animation->GetState().SetBool(XmlId::PlayOppositeDirection,
                                                  object.GetInt(XmlId::AnimationReplay) == kReplayOpposite,
                                                  kSnoopPreviewMode);
                return;
            }
    }
}

void TSnoopAnimationsTool::TrackHover(const wxPoint& p) {
    const int32_t hit = HitTestItems(p);
    if (hit < 0) {
        hoveredItem = -1;
    } else if (hit != hoveredItem) {
        // The fade restarts only on entering a different item, so moving about within one lets it
        // run on.
        hoverStart = GetTicks();
        hoveredItem = hit;
    }
}

// Writes the object's field and the playing animation's state together, so that the two agree
// during a drag. No command is run here.
void TSnoopAnimationsTool::SetPreviewPosition(SnoopItem& item, const wxPoint& p) {
    item.object.SetPoint(positionFieldId, p, kSnoopPreviewMode);
    if (CanvasAnimation* animation = GetAnimation(item))
        animation->GetState().SetPoint(XmlId::AnimationCurrentPosition, p, kSnoopPreviewMode);
}

void TSnoopAnimationsTool::HandleMouse(Event* event) {
    SnoopItem& item = *Selected();
    const wxPoint p(event->x, event->y);
    if (event->IsButtonDown() || event->IsDoubleClick()) {
        const TRect r = ItemRect(item);
        if (event->type == kEventLeftDown && !r.IsZero() && r.Contains(p)) {
            dragging = true;
            moved = false;
            dragOrigin = p;
            startPosition = SnoopPosition(item);
        } else if (event->type == kEventRightDown && !dragging && parent) {
            Deactivate();
        }
    } else if (event->IsDrag()) {
        if (event->left && dragging && GetAnimation(item)) {
            // The position comes from the start of the drag, not from the last move, so no error
            // adds up: start (100,50), pressed at (110,60), pointer now at (115,58) gives
            // (105,48).
            SetPreviewPosition(item, p - dragOrigin + startPosition);
            moved = true;
        }
    } else if (event->type == kEventLeftUp && dragging) {
        if (GetAnimation(item)) {
            // The preview is set back first so that the command records the whole move.
            SetPreviewPosition(item, startPosition);
            // A press and release without a drag runs no command.
            if (moved) WritePosition(p - dragOrigin + startPosition);
        }
        dragging = false;
        moved = false;
    } else if (event->type == kEventMouseMove) {
        TrackHover(p);
    }
}

// Each arrow key press is a command of its own and starts from the position stored in the object,
// so repeated presses add up.
void TSnoopAnimationsTool::MoveSelectedBy(int32_t dx, int32_t dy) {
    if (SnoopItem* item = Selected()) WritePosition(SnoopPosition(*item) + wxPoint(dx, dy));
}

void TSnoopAnimationsTool::WritePosition(const wxPoint& p) {
    SnoopItem* item = Selected();
    if (!item) return;
    wxString field;
    FieldNameById(field, positionFieldId);
    // Must be set before the command runs, as the notification may arrive during the call.
    notificationsOff = true;
    // No notification of a write that did not happen will clear the flag.
    if (!ExecuteCommandString(wxString::Format(u"setValue(V%s,{x=%d,y=%d},'%s')", field, p.x, p.y,
                                               GetObjectIdText(boundObject)),
                              nullptr, 0, wxString()))
        notificationsOff = false;
}

void TSnoopAnimationsTool::DrawAnimation(IPaintBox* box, const SnoopItem& item, bool atOwnPosition) {
    CanvasAnimation* animation = GetAnimation(item);
    if (!animation) return;
    const wxPoint p = SnoopPosition(item);
    // The step comes before ShownPicture, so the picture drawn is the one for this moment.
    animation->Get().StepFrame(false);
    bool first = false;
    TPictureIO* picture = animation->ShownPicture(&first);
    if (!picture) return;
    Matrix3 m;
    box->GetTransform(m);
    // The first picture sits right on the snoop position. Later ones add their own offset if
    // asked: (100,50) with offset (4,-6) draws at (104,44).
    const wxPoint at = first || !atOwnPosition ? p : p + picture->GetPosition();
    box->DrawPicture(m, *picture, {float(at.x), float(at.y)}, first ? kSnoopFirstFrameColor : 0xFFFFFF, 1.0f,
                     nullptr);
}

void TSnoopAnimationsTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (!active) return;
    for (const SnoopItem* item : items)
        DrawAnimation(box, *item, true);
}

void TSnoopAnimationsTool::DrawItem(IPaintBox* box, void* data) {
    // While active, Draw shows every item.
    if (!active) DrawAnimation(box, *static_cast<SnoopItem*>(data), false);
}

void TSnoopAnimationsTool::OutlineItem(IPaintBox* box, SnoopItem& item, bool activeColors, float alpha) {
    CanvasAnimation* animation = GetAnimation(item);
    if (!animation) return;
    // Steps before ItemRect, so that the outline fits the new picture; during a drag the outline
    // does not advance the animation.
    if (box->IsMouseInside() && !dragging) animation->Get().StepFrame(false);
    const TRect r = ItemRect(item);
    if (r.IsZero()) return;
    if (activeColors)
        box->DrawRect(r, ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF),
                      ReadCanvasColor(u"General/ActiveColor2", 0x000000), alpha);
    else
        box->DrawRect(r, ReadCanvasColor(u"General/InactiveColor1", 0x808080),
                      ReadCanvasColor(u"General/InactiveColor2", 0x000000), alpha);
}

void TSnoopAnimationsTool::DrawOverlay(IPaintBox* box) {
    SnoopItem* selected = Selected();
    box->DeferLines(true);
    // A selected item is outlined alone. Otherwise each item gets the inactive colours, and the
    // hovered one gets the active colours on top, fading by the time since hoverStart.
    if (selected)
        OutlineItem(box, *selected, true, 1.0f);
    else
        for (SnoopItem* item : items)
            OutlineItem(box, *item, false, 1.0f);
    if (hoveredItem >= 0 && size_t(hoveredItem) < items.size() && !selected && box->IsMouseInside())
        OutlineItem(box, *items[size_t(hoveredItem)], true, HoverAlpha(hoverStart));
    box->DeferLines(false);
}

bool TSnoopAnimationsTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    SnoopItem* item = Selected();
    // Tested first, so the drag cursor stays even when the pointer is outside the rectangle.
    if (dragging) {
        SetToolCursor(cursorOwner, "movesprite");
    } else if (item) {
        const TRect r = ItemRect(*item);
        if (!r.IsZero() && r.Contains(wxPoint(int32_t(p.x), int32_t(p.y))))
            SetToolCursor(cursorOwner, "movesprite_hover");
        else
            cursorOwner->SetCursor(1);
    } else {
        cursorOwner->SetCursor(1);
    }
    return true;
}
