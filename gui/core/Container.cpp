/*
 * Passes events down a tree of components, and lays out, draws and searches that tree. HandleEvent
 * shifts an event into the scrolled frame and RouteEvent picks the receiver: pointer events go to
 * the capture child or else the hovered one, keys to the focused one, size events to the whole
 * list. Focus, capture and release climb instead: a container records the child and tells its
 * parent with itself as target, so these pointers form chains from the root down. Handlers may
 * remove children meanwhile, so ForgetChild clears the pointers and RoutePointer tests them again
 * after its calls.
 */
#include "gui/core/Container.h"

#include <algorithm>
#include <unordered_set>

#include "gui/core/BaseContainer.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/core/GuiFont.h"
#include "gui/core/Sizer.h"

namespace {

// A container with children leaves the focus to them; the switcher (a widget, known here by
// its name) passes the press on to the component it shows, which takes the focus itself.
bool TakesFocusOnPress(Component* child) {
    if (child->GetName() == "switchable") return false;
    auto* container = dynamic_cast<Container*>(child);
    // A container without children counts as a leaf and takes the focus like a plain widget.
    return !container || container->GetChildren().empty();
}

} // namespace

Container::Container(const std::string& name) : Component(name) {}

Container::~Container() {
    deletingChildren = true;
    // A sizer may have added a child twice; each is deleted once.
    std::unordered_set<Component*> deleted;
    // Iterates over a copy, because a dying child reports back through OnChildRemoved; with
    // deletingChildren set, that call clears the distinguished pointers but leaves the list alone.
    const std::vector<Component*> owned = children;
    for (Component* child : owned)
        if (deleted.insert(child).second) delete child;
    children.clear();
    // The current sizer belongs to this container, so one sizer must not serve two containers.
    delete sizer;
}

void Container::SetSizer(Sizer* newSizer) {
    sizer = newSizer;
    if (sizer) sizer->SetOwner(this);
}

namespace {
// Covers the container and its direct children, not deeper levels. Repeated calls cost little,
// since ApplySkin returns at once when a style is already resolved.
void ApplySkins(Component* container, const std::vector<Component*>& children) {
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(container)) skinned->ApplySkin();
    for (Component* child : children)
        if (auto* skinned = dynamic_cast<CssSkinnedObject*>(child)) skinned->ApplySkin();
}
} // namespace

void Container::Fit() {
    if (!sizer || explicitPreferredSize) return;
    // Skins come first because they supply the paddings, margins, minimum heights and fonts of the
    // components about to be measured.
    ApplySkins(this, children);
    sizer->CalcMin();
    // Assigned directly, since SetPreferredSize would multiply the sizer's result by the UI scale.
    preferredSize = {sizer->minWidth, sizer->minHeight};
}

void Container::OnChildRemoved(Component* child) {
    ForgetChild(child);
    if (!deletingChildren) std::erase(children, child);
}

// A null pointer here is also the signal by which RoutePointer learns that the child it just
// called may be gone.
void Container::ForgetChild(const Component* child) {
    if (captureChild == child) captureChild = nullptr;
    if (focusedChild == child) focusedChild = nullptr;
    if (hoveredChild == child) hoveredChild = nullptr;
}

bool Container::HasChild(const Component* child) const {
    return std::find(children.begin(), children.end(), child) != children.end();
}

void Container::RemoveChild(Component* child) {
    std::erase(children, child);
    ForgetChild(child);
}

// With the list empty the destructor has no child left to delete, so ownership passes to whoever
// still holds the pointers.
void Container::DetachChildren() {
    children.clear();
}

bool Container::PassTranslated(Component* child, Event* event) {
    const TRectF& r = child->GetRect();
    // A child at x 20 sees an event at 50 as 30, and the caller gets 50 back. RouteMove relies on
    // the restored position for its hover test afterwards.
    event->x = int32_t(float(event->x) - r.x);
    event->y = int32_t(float(event->y) - r.y);
    const bool result = child->HandleEvent(event);
    event->x = int32_t(float(event->x) + r.x);
    event->y = int32_t(float(event->y) + r.y);
    return result;
}

bool Container::RoutePointer(Event* event) {
    // Capture overrides the position: the child gets the event even when the pointer is outside
    // it, so its coordinates may be negative or beyond its size. The event counts as handled
    // whatever the child returns.
    if (captureChild) {
        Component* child = captureChild;
        // A copy, so that the position moves back by the same amount even if the handler moves the
        // child.
        const TRectF r = child->GetRect();
        event->x = int32_t(float(event->x) - r.x);
        event->y = int32_t(float(event->y) - r.y);
        child->HandleEvent(event);
        if (captureChild) {
            event->x = int32_t(float(event->x) + r.x);
            event->y = int32_t(float(event->y) + r.y);
        }
        return true;
    }
    if (hoveredChild) {
        Component* child = hoveredChild;
        if (event->type == kEventLeftDown && TakesFocusOnPress(child)) child->SetFocus();
        // Focus handlers can remove the child, which clears hoveredChild; the local pointer may
        // then dangle, so the press ends here as handled. The same test follows the child's own
        // handler below.
        if (!hoveredChild) return true;
        const TRectF r = child->GetRect();
        event->x = int32_t(float(event->x) - r.x);
        event->y = int32_t(float(event->y) - r.y);
        const bool result = child->HandleEvent(event);
        if (!hoveredChild) return true;
        event->x = int32_t(float(event->x) + r.x);
        event->y = int32_t(float(event->y) + r.y);
        return result;
    }
    if (event->type == kEventLeftDown) {
        // A press on the container's own space gives it the focus: the text field that held it
        // inside the container is left, and keys no longer reach it.
        if (Component* previous = focusedChild) {
            Event lost(kEventFocusLost);
            previous->DispatchEvent(&lost);
            // Read again, because the handler of the lost focus may have given the focus to
            // another child, which must stay recorded.
            if (focusedChild == previous) focusedChild = nullptr;
        }
        SetFocus();
    }
    return false;
}

bool Container::RouteMove(Event* event) {
    if (captureChild) return RoutePointer(event);
    bool result = false;
    Component* found = nullptr;
    // The first visible match in list order gets the hover, so where children overlap the earlier
    // one wins.
    for (Component* child : children) {
        if (child->IsVisible() && child->GetRect().Contains(float(event->x), float(event->y))) {
            found = child;
            break;
        }
    }
    if (found) {
        if (found != hoveredChild) {
            if (hoveredChild) {
                Event leave(kEventLeave);
                hoveredChild->HandleEvent(&leave);
            }
            // Set between the two events: the old child has been told to leave, and the enter
            // handler already finds the new child recorded as hovered.
            hoveredChild = found;
            Event enter(kEventEnter);
            found->HandleEvent(&enter);
        }
        result = PassTranslated(found, event);
    }
    // Catches a pointer that moved onto empty space, and a child that its own handler moved away
    // from under the pointer.
    if (hoveredChild && !hoveredChild->GetRect().Contains(float(event->x), float(event->y))) {
        Event leave(kEventLeave);
        Component* old = hoveredChild;
        // Cleared before the call, so that the leave handler no longer finds itself hovered.
        hoveredChild = nullptr;
        old->HandleEvent(&leave);
    }
    return result;
}

bool Container::HandleEvent(Event* event) {
    // A scroll pane's content sees the event in its scrolled frame, and the caller gets it back in
    // its own: the hover test after a move would otherwise miss the pane near its bottom.
    const int32_t dx = scrollPane ? scrollOffsetX : 0, dy = scrollPane ? scrollOffsetY : 0;
    // With a vertical offset of -100, an event at y 50 reaches the content at y 150, matching
    // Draw, which adds the same offset to the origin.
    event->x -= dx;
    event->y -= dy;
    const bool result = RouteEvent(event);
    event->x += dx;
    event->y += dy;
    return result;
}

bool Container::RouteEvent(Event* event) {
    // The base handler runs before the children, and its result is dropped, so returning true
    // there does not stop the routing.
    Component::HandleEvent(event);
    switch (event->type) {
    // A focus event from a child climbs with this container as the new target. With a field in a
    // panel in the root, the panel records the field, then the root records the panel. The climb
    // ends at a parent that already points here, and an event that targets this container itself
    // goes no further.
    case kEventFocus: {
        if (event->target == this) return true;
        Component* previous = focusedChild;
        // Recorded before the old child is told, so its handler sees the new focus.
        focusedChild = event->target;
        if (previous && previous != event->target) {
            Event lost(kEventFocusLost);
            previous->DispatchEvent(&lost);
        }
        if (parent && parent->GetFocusedChild() != this) {
            Event focus(kEventFocus, this);
            parent->DispatchEvent(&focus);
        }
        return false;
    }
    // Runs down the focus chain, and a container on the way clears its link after passing the
    // event on.
    case kEventFocusLost:
        if (focusedChild) focusedChild->HandleEvent(event);
        focusedChild = nullptr;
        return false;
    case kEventKeyDown:
    case kEventKeyDown2:
    case kEventKeyUp:
    case kEventChar:
        if (focusedChild) focusedChild->HandleEvent(event);
        return false;
    case kEventLeftDown:
    case kEventLeftUp:
    case kEventMiddleDown:
    case kEventMiddleUp:
    case kEventRightDown:
    case kEventRightUp:
    case kEventDoubleClick:
        return RoutePointer(event);
    case kEventMouseMove:
        return RouteMove(event);
    case kEventLeave:
        if (hoveredChild) hoveredChild->HandleEvent(event);
        hoveredChild = nullptr;
        return false;
    case kEventWheelUp:
    case kEventWheelDown:
        return hoveredChild ? hoveredChild->HandleEvent(event) : false;
    case kEventSize:
        // The index and the size are checked afresh on each pass, since a handler may change the
        // list and invalidate iterators.
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->HandleEvent(event);
        return false;
    case kEventCapture:
        // Climbs to the root without an early stop, so that later pointer events find the
        // capturing component from the top.
        captureChild = event->target;
        if (parent) {
            Event capture(kEventCapture, this);
            parent->DispatchEvent(&capture);
        }
        return false;
    case kEventRelease:
        captureChild = nullptr;
        if (parent) {
            Event release(kEventRelease, this);
            parent->DispatchEvent(&release);
        }
        return false;
    case kEventDragReserved:
    case kEventDragOver:
    case kEventDrop:
        if (hoveredChild) hoveredChild->HandleEvent(event);
        return false;
    default:
        return false;
    }
}

void Container::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    BaseContainer* root = scrollPane ? GetRoot() : nullptr;
    if (scrollPane) {
        // The rectangle is in the parent's frame, so the parent pushes it, before the scroll
        // offset moves the origin; otherwise the clip would scroll along with the content.
        if (parent) parent->PushClipRect(rect);
        origin.x += float(scrollOffsetX);
        origin.y += float(scrollOffsetY);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Component* child = children[i];
        if (!child->IsVisible()) continue;
        const TRectF r = child->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        child->Draw();
        origin.x -= r.x;
        origin.y -= r.y;
    }
    if (scrollPane) {
        if (root) root->PopClipRect();
        origin.x -= float(scrollOffsetX);
        origin.y -= float(scrollOffsetY);
    }
}

void Container::SetSize(int32_t width, int32_t height) {
    rect.width = float(width);
    rect.height = float(height);
    Layout();
}

void Container::Layout() {
    ApplySkins(this, children);
    if (sizer) {
        // A pane area of 300 by 200 with preferred content of 260 by 900 and no minimum becomes
        // 300 by 900. A minimum width of 400 would make it 400 wide, even if the preferred width
        // were larger.
        if (scrollPane) {
            Fit();
            // Grows to the content so that the pane can scroll over it.
            if (minSize.first != kUnsetSize && minSize.first > rect.width)
                rect.width = minSize.first;
            else if (preferredSize.first != kUnsetSize)
                rect.width = std::max(rect.width, preferredSize.first);
            if (preferredSize.second != kUnsetSize) rect.height = std::max(rect.height, preferredSize.second);
        }
        sizer->Layout();
    }
    // Sent last, so that size handlers see the final rectangles.
    Event size(kEventSize);
    DispatchEvent(&size);
}

void Container::ReloadSkin() {
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(this)) skinned->ReloadSkin();
    for (Component* child : children)
        child->ReloadSkin();
}

uint32_t Container::GetCursor(CustomCursor** custom) {
    if (hoveredChild) {
        // Kept local, so that the caller's pointer is not written when the child's id is 0. That
        // id counts as no wish, and the search falls back to this container: a plain label in a
        // panel with cursor 12 shows the hand.
        CustomCursor* childCustom = nullptr;
        const uint32_t id = hoveredChild->GetCursor(&childCustom);
        if (id != 0) {
            if (custom) *custom = childCustom;
            return id;
        }
    }
    return Component::GetCursor(custom);
}

Component* Container::GetComponentAt(float x, float y) {
    // Searched from the back, because later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Component* child = *it;
        if (child->IsVisible() && child->GetRect().Contains(x, y))
            return child->GetComponentAt(x - child->GetRect().x, y - child->GetRect().y);
    }
    return this;
}

Component* Container::GetFocusedComponent() {
    return focusedChild ? focusedChild->GetFocusedComponent() : this;
}

void Container::DrawDebug() {
    // A sizer takes over the whole debug drawing; the label and the walk over the children are for
    // containers without one.
    if (sizer) {
        sizer->DrawDebug();
        return;
    }
    Component::DrawDebug();
    GuiDrawOrigin& origin = DrawOrigin();
    if (GuiFont* font = GetDefaultFont()) font->DrawText(origin.x + 5, origin.y + 5, "Empty", 1.0f, nullptr);
    for (Component* child : children) {
        const TRectF r = child->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        child->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
