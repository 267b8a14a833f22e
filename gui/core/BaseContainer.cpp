/*
 * Routes a window's events through a bottom-to-top stack of layers before the ordinary tree, and
 * draws the two in the opposite order, so what is painted last is asked first. Opening a popup,
 * raising a layer or closing one sets a flag that makes an event walk in progress stop. Objects
 * whose handlers may still be running are queued, and the queues are emptied when no event is
 * being handled or when the root is destroyed. Process-wide lists of live roots and scheduled
 * deletions let a dying component be struck from wherever a root still names it.
 */
#include "gui/core/BaseContainer.h"

#include <algorithm>

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"

namespace {
BaseContainer* gCurrentRoot = nullptr;

// Built on first use, so it works whatever order static objects are initialised in.
std::vector<Component*>& ScheduledDeletes() {
    static std::vector<Component*> list;
    return list;
}

// The first test is a range: an event type numbered between these two values counts as a pointer
// event as well.
bool IsPointerEvent(uint32_t type) {
    return (type >= kEventLeftDown && type <= kEventRightUp) || type == kEventDoubleClick ||
           type == kEventMouseMove;
}

// A tooltip bubble opens where the pointer rests; the pointer goes through it to the widget below,
// which keeps its hover (and so its bubble) and gets its clicks.
bool IsTooltip(const Component& layer) {
    return layer.GetName() == "tooltip";
}

bool IsKeyEvent(uint32_t type) {
    return type == kEventKeyDown || type == kEventKeyDown2 || type == kEventKeyUp || type == kEventChar;
}

std::vector<BaseContainer*>& LiveRoots() {
    static std::vector<BaseContainer*> roots;
    return roots;
}

// One at a time from the front: a component deleted along with another leaves the list itself.
template <typename T> T* TakeFirst(std::vector<T*>& list) {
    T* first = list.front();
    list.erase(list.begin());
    return first;
}

// A component scheduled twice is still deleted once: with A, A in the list the first entry is
// taken, and A's destructor strikes the second through ForgetDestroyedComponent.
void DeleteScheduled() {
    std::vector<Component*>& list = ScheduledDeletes();
    while (!list.empty()) {
        Component* component = TakeFirst(list);
        if (Container* parent = component->GetParent()) parent->RemoveChild(component);
        if (gCurrentRoot) gCurrentRoot->OnChildRemoved(component);
        delete component;
    }
}
} // namespace

BaseContainer::BaseContainer() : Container("basecontainer") {
    gCurrentRoot = this;
    LiveRoots().push_back(this);
}

// Runs from the Component destructor, when the derived parts are already gone, so here and in
// ForgetDestroyed the pointer serves only to find entries.
void ForgetDestroyedComponent(Component* component) {
    std::erase(ScheduledDeletes(), component);
    for (BaseContainer* root : LiveRoots())
        root->ForgetDestroyed(component);
}

void BaseContainer::ForgetDestroyed(Component* component) {
    if (component == this) return;
    std::erase(deferredDeletes, component);
    std::erase(closingDialogs, component);
    std::erase_if(layers, [&](const Layer& l) { return l.component == component; });
    std::erase_if(overlayPainters, [&](const auto& entry) { return entry.first == component; });
    std::erase(openMenus, component);
    std::erase(menusToDelete, component);
    ForgetChild(component);
}

// The root stays in LiveRoots until its lists are empty, because each deletion may strike further
// entries through ForgetDestroyed. For the same reason the loops test for empty afresh and hold no
// iterators.
BaseContainer::~BaseContainer() {
    if (!shuttingDown) {
        // Set before anything is deleted: ClosePopup, AddClosingDialog and RemoveClosingDialog
        // then return at once, and the releases are left to this destructor.
        shuttingDown = true;
        DeleteScheduled();
    }
    while (!layers.empty()) {
        Component* layer = layers.front().component;
        layers.erase(layers.begin());
        // Tooltips belong to their holders.
        if (IsTooltip(*layer)) continue;
        // With no parent set, the layer's destructor does not call back into the root being torn
        // down.
        if (layer->GetParent() == this) layer->SetParent(nullptr);
        delete layer;
    }
    while (!deferredDeletes.empty())
        delete TakeFirst(deferredDeletes);
    while (!menusToDelete.empty())
        delete TakeFirst(menusToDelete);
    // A dialog still closing when its window goes ends with it.
    while (!closingDialogs.empty()) {
        Component* dialog = TakeFirst(closingDialogs);
        dialog->SetParent(nullptr);
        dialog->ReleaseReference();
    }
    std::erase(LiveRoots(), this);
    // No remaining root is promoted; the current root stays null until SetCurrentRoot is called or
    // a new root is built.
    if (gCurrentRoot == this) gCurrentRoot = nullptr;
}

BaseContainer* GetCurrentRoot() {
    return gCurrentRoot;
}

void SetCurrentRoot(BaseContainer* root) {
    gCurrentRoot = root;
}

void ScheduleDelete(Component* component) {
    ScheduledDeletes().push_back(component);
}

void BaseContainer::RunDeferredDeletions() {
    // A handler further up the stack may belong to one of the queued objects, so they wait for the
    // outermost event to finish.
    if (handlingDepth > 0) return;
    DeleteScheduled();
    while (!deferredDeletes.empty()) {
        Component* component = TakeFirst(deferredDeletes);
        ForgetChild(component);
        delete component;
    }
    while (!menusToDelete.empty()) {
        PopupMenuBase* menu = TakeFirst(menusToDelete);
        // The popup has to be fetched and forgotten while the menu that returns it still exists.
        ForgetChild(menu->GetPopup());
        delete menu;
    }
}

bool BaseContainer::HandleEvent(Event* event) {
    const uint32_t type = event->type;
    // These events bypass the layers and delete nothing, so a SetFocus call that reaches the root
    // has no deletions as a side effect.
    if (type == kEventFocus || type == kEventFocusLost || type == kEventSize)
        return Container::HandleEvent(event);
    RunDeferredDeletions();
    layersChanged = false;
    if (type == kEventMouseMove) {
        // Stored before any layer shifts the event, so these stay window coordinates; popup
        // placement, hover and the drawn cursor rely on them.
        lastMouseX = float(event->x);
        lastMouseY = float(event->y);
    }
    // The closed menu whose entry opened a file chooser is still on the stack below the
    // chooser's events: nothing is deleted until the outer handling returns.
    ++handlingDepth;
    const bool handled = WalkLayers(event) || Container::HandleEvent(event);
    --handlingDepth;
    return handled;
}

// True when a layer consumed the event or a modal layer hid everything below it.
bool BaseContainer::WalkLayers(Event* event) {
    const uint32_t type = event->type;
    // Handlers may open or close layers during the walk. Hence an index checked against the
    // current size instead of an iterator, and a copy of the entry instead of a reference.
    for (size_t index = layers.size(); index-- > 0;) {
        if (index >= layers.size()) continue;
        const Layer layer = layers[index];
        Component* component = layer.component;
        if (!component->IsVisible()) continue;
        if (IsKeyEvent(type)) {
            // The focused child gets the key whichever layer the walk has reached, and its result
            // is ignored. With no focused child the key sinks until a modal layer swallows it.
            if (focusedChild) {
                focusedChild->HandleEvent(event);
                return true;
            }
        } else if (IsPointerEvent(type)) {
            if (IsTooltip(*component)) continue;
            // A capturing child gets pointer events even outside its rectangle, in its own
            // coordinates: x 130 with the child at 100 becomes 30, and is set back afterwards if
            // the capture still holds.
            if (captureChild) {
                Component* child = captureChild;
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
            if (component->GetRect().Contains(float(event->x), float(event->y))) {
                if (hoveredChild != component) {
                    if (hoveredChild) {
                        Event leave(kEventLeave);
                        hoveredChild->HandleEvent(&leave);
                    }
                    // Assigned before the enter event is sent, so a handler that asks already
                    // finds this layer hovered.
                    hoveredChild = component;
                    Event enter(kEventEnter);
                    component->HandleEvent(&enter);
                }
                const bool result = PassTranslated(component, event);
                // The event counts as consumed if the layer is still hovered, even when it
                // returned false. Only a handler that changed the hover and returned false lets
                // the walk go on.
                if (hoveredChild == component || result) return true;
            } else if (layer.modal && hoveredChild == component) {
                Event leave(kEventLeave);
                component->HandleEvent(&leave);
                hoveredChild = nullptr;
            }
        } else if (type == kEventCapture) {
            captureChild = event->target;
        } else if (type == kEventRelease) {
            captureChild = nullptr;
        } else if (component->HandleEvent(event)) {
            return true;
        }
        // Positions may have shifted, so the walk ends here and HandleEvent offers the event to
        // the ordinary children.
        if (layersChanged) return false;
        if (layer.modal) return true;
    }
    return false;
}

void BaseContainer::SendHoverMove(Component* component) {
    const TRectF r = component->GetRect();
    Event move(kEventMouseMove);
    move.x = int32_t(lastMouseX - r.x);
    move.y = int32_t(lastMouseY - r.y);
    component->DispatchEvent(&move);
}

// Keeps the popup inside the right and bottom edges: at x 700 with width 150 in a window 800 wide
// it moves to 650. Showing a layer again does nothing, which keeps one reference per entry for
// ClosePopup to release.
void BaseContainer::ShowPopup(Component* component) {
    if (HasLayer(component)) return;
    TRectF r = component->GetRect();
    if (r.x + r.width > rect.width) r.x = rect.width - r.width;
    if (r.y + r.height > rect.height) r.y = rect.height - r.height;
    component->SetRect(r);
    layers.push_back({component, false});
    component->AddReference();
    component->SetParent(this);
    layersChanged = true;
    component->Layout();
    // A popup opening under a resting pointer takes the hover at once instead of waiting for the
    // next mouse move.
    if (r.Contains(lastMouseX, lastMouseY) && !IsTooltip(*component)) {
        if (hoveredChild && hoveredChild != component) {
            Event leave(kEventLeave);
            hoveredChild->HandleEvent(&leave);
        }
        hoveredChild = component;
        SendHoverMove(component);
    }
}

// Adds no reference, unlike ShowPopup, yet ClosePopup releases one in both cases: a modal layer
// gives up one it already had. The parent is set first because SetFocus reports through it.
void BaseContainer::ShowModal(Component* component) {
    component->SetParent(this);
    layers.push_back({component, true});
    component->SetFocus();
    if (component->GetRect().Contains(lastMouseX, lastMouseY)) {
        if (hoveredChild) {
            Event leave(kEventLeave);
            hoveredChild->HandleEvent(&leave);
        }
        hoveredChild = component;
        component->Layout();
        SendHoverMove(component);
    }
}

// A component that is not a layer has no reference released. The iterator found first stays valid,
// since the loop over the menus does not touch the layers.
void BaseContainer::ClosePopup(Component* component) {
    if (shuttingDown) return;
    ForgetChild(component);
    auto it =
        std::find_if(layers.begin(), layers.end(), [&](const Layer& l) { return l.component == component; });
    // Menus are looked up before the release may delete the popup they own.
    for (auto menu = openMenus.begin(); menu != openMenus.end(); ++menu) {
        if ((*menu)->GetPopup() == component) {
            menusToDelete.push_back(*menu);
            openMenus.erase(menu);
            break;
        }
    }
    if (it != layers.end()) {
        layersChanged = true;
        layers.erase(it);
        component->SetParent(nullptr);
        component->ReleaseReference();
    }
}

// With layers A, B and modal M, raising A gives B, A, M. The first modal is searched for after the
// erase, which invalidates earlier iterators.
void BaseContainer::RaiseLayer(Component* component) {
    const auto it =
        std::find_if(layers.begin(), layers.end(), [&](const Layer& l) { return l.component == component; });
    if (it == layers.end() || it->modal) return;
    const Layer raised = *it;
    layers.erase(it);
    const auto firstModal = std::find_if(layers.begin(), layers.end(), [](const Layer& l) { return l.modal; });
    layers.insert(firstModal, raised);
    layersChanged = true;
}

bool BaseContainer::HasLayer(const Component* component) const {
    return std::any_of(layers.begin(), layers.end(),
                       [&](const Layer& l) { return l.component == component; });
}

// Hidden modal layers do not count, matching WalkLayers, which skips them and lets events through.
bool BaseContainer::HasModalLayer() const {
    return std::any_of(layers.begin(), layers.end(),
                       [](const Layer& l) { return l.modal && l.component->IsVisible(); });
}

// Position, parent and size are settled before the artificial press, because that press opens the
// popup.
void BaseContainer::PopupMenu(PopupMenuBase* menu) {
    menu->SetPosition(int32_t(lastMouseX), int32_t(lastMouseY));
    menu->SetParent(this);
    menu->Fit();
    Event press(kEventLeftDown);
    menu->HandleEvent(&press);
    openMenus.push_back(menu);
}

// Destroys nothing itself, so a menu entry may call it from its own handler; the menus wait for
// RunDeferredDeletions.
void BaseContainer::CloseAllMenus() {
    menusToDelete.insert(menusToDelete.end(), openMenus.begin(), openMenus.end());
    openMenus.clear();
}

// The extra reference keeps a release made in the meantime, such as the one in ClosePopup, from
// destroying the component while it is queued. The duplicate check limits this to one reference
// per entry.
void BaseContainer::DeleteLater(Component* component) {
    if (std::find(deferredDeletes.begin(), deferredDeletes.end(), component) != deferredDeletes.end()) return;
    component->AddReference();
    deferredDeletes.push_back(component);
}

// The reference keeps the dialog alive for Draw after its layer is closed, until
// RemoveClosingDialog gives it back.
void BaseContainer::AddClosingDialog(Component* component) {
    if (shuttingDown) return;
    if (std::find(closingDialogs.begin(), closingDialogs.end(), component) != closingDialogs.end()) return;
    closingDialogs.push_back(component);
    component->AddReference();
}

void BaseContainer::RemoveClosingDialog(Component* component) {
    if (shuttingDown) return;
    auto it = std::find(closingDialogs.begin(), closingDialogs.end(), component);
    if (it == closingDialogs.end()) return;
    closingDialogs.erase(it);
    component->SetParent(nullptr);
    component->ReleaseReference();
}

// One painter per component; replacing it also moves it to the end, so it paints over the others.
void BaseContainer::SetOverlayPainter(Component* component, std::function<void()> painter) {
    RemoveOverlayPainter(component);
    overlayPainters.emplace_back(component, std::move(painter));
}

void BaseContainer::RemoveOverlayPainter(Component* component) {
    std::erase_if(overlayPainters, [&](const auto& entry) { return entry.first == component; });
}

void BaseContainer::CallAfterDraw(std::function<void()> task) {
    std::lock_guard lock(afterDrawLock);
    afterDrawTasks.push_back(std::move(task));
}

// Flips y to the bottom-left origin: in a window 600 high, an entry at y 19 with height 52 gets
// scissor y 600 - 52 - 19 = 529.
void BaseContainer::SetScissorFrom(const TRectF& entry) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->EnableScissor(TRect(int32_t(entry.x), int32_t(rect.height - entry.height - entry.y),
                                      int32_t(entry.width), int32_t(entry.height)));
}

// The outermost clip gets a margin: 10, 20, 100, 50 becomes 9, 19, 101, 52. Nested clips are cut
// to the one below, so they cannot reach outside it.
void BaseContainer::PushClipRect(TRectF clip) {
    TRectF entry = clip;
    if (clipStack.empty()) {
        entry = {clip.x - 1, clip.y - 1, clip.width + 1, clip.height + 2};
    } else {
        entry.Intersect(clipStack.back());
    }
    SetScissorFrom(entry);
    clipStack.push_back(entry);
}

// Restores the enclosing clip, and switches the scissor off only when the last one is gone.
void BaseContainer::PopClipRect() {
    if (clipStack.empty()) return;
    clipStack.pop_back();
    if (!clipStack.empty()) {
        SetScissorFrom(clipStack.back());
    } else if (GuiGraphics* graphics = GetGuiGraphics()) {
        graphics->DisableScissor();
    }
}

void BaseContainer::ReapplyClipRect() {
    if (!clipStack.empty()) SetScissorFrom(clipStack.back());
}

TRect BaseContainer::GetClipRect() const {
    if (clipStack.empty()) return TRect(0, 0, int32_t(rect.width), int32_t(rect.height));
    const TRectF& top = clipStack.back();
    return TRect(int32_t(top.x), int32_t(rect.height - top.height - top.y), int32_t(top.width),
                 int32_t(top.height));
}

void BaseContainer::OnChildRemoved(Component* child) {
    std::erase_if(layers, [&](const Layer& l) { return l.component == child; });
    Container::OnChildRemoved(child);
}

// The topmost visible layer under the point decides alone: its answer is returned even if null,
// and nothing below is tried.
Component* BaseContainer::GetComponentAt(float x, float y) {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        Component* layer = it->component;
        if (layer->IsVisible() && layer->GetRect().Contains(x, y))
            return layer->GetComponentAt(x - layer->GetRect().x, y - layer->GetRect().y);
    }
    return Container::GetComponentAt(x, y);
}

void BaseContainer::SetSize(int32_t width, int32_t height) {
    redrawRequested = true;
    Container::SetSize(width, height);
}

void BaseContainer::Layout() {
    redrawRequested = true;
    Container::Layout();
}

void BaseContainer::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    origin = {};
    // Cleared before drawing, so a Refresh made while drawing still asks for another frame.
    redrawRequested = false;
    Container::Draw();
    auto drawAt = [&](Component* component) {
        const TRectF r = component->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        component->Draw();
        origin.x -= r.x;
        origin.y -= r.y;
    };
    // Sizes are read again on each pass because drawing may add or remove entries.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].component->IsVisible()) drawAt(layers[i].component);
    for (size_t i = 0; i < closingDialogs.size(); ++i)
        if (closingDialogs[i]->IsVisible()) drawAt(closingDialogs[i]);
    for (size_t i = 0; i < overlayPainters.size(); ++i)
        overlayPainters[i].second();
    // Takes the newest task first: queued A, B runs B, then A. The lock is dropped before the
    // call, so a task may itself use CallAfterDraw; what it adds runs in this same frame.
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(afterDrawLock);
            if (afterDrawTasks.empty()) break;
            task = std::move(afterDrawTasks.back());
            afterDrawTasks.pop_back();
        }
        task();
    }
    ApplyCursor();
}

void BaseContainer::ApplyCursor() {
    CustomCursor* custom = nullptr;
    uint32_t id = GetCursor(&custom);
    GuiGraphics* graphics = GetGuiGraphics();
    // One attempt per cursor, so a missing picture is not loaded and logged again every frame.
    // Without graphics the attempt stays open.
    if (id == kCursorCustom && custom && graphics && !custom->pictureTried) {
        custom->pictureTried = true;
        custom->picture = graphics->LoadPicture(custom->picturePath, GetUiScale());
        if (!custom->picture)
            QEL_LOG(LOG_WARNING, u"Cursor picture %s is missing; the system arrow stands in",
                    Utf8ToWxString(custom->picturePath));
    }
    // Without its picture a custom cursor would leave no pointer at all: the arrow stands in.
    if (id == kCursorCustom && (!custom || (custom->pictureTried && !custom->picture))) {
        id = 0;
        custom = nullptr;
    }
    // The system is called only on a change, and the pointer is hidden or shown only when crossing
    // between custom and system cursors, not from one custom cursor to another.
    if (id != currentCursorId || custom != currentCustomCursor) {
        if (id == kCursorCustom) {
            if (currentCursorId != kCursorCustom) SetSystemCursorShown(false);
        } else {
            if (currentCursorId == kCursorCustom) SetSystemCursorShown(true);
            SetSystemCursor(id);
        }
        currentCursorId = id;
        currentCustomCursor = custom;
    }
    if (currentCursorId != kCursorCustom || !currentCustomCursor || !graphics) return;
    CustomCursor& cursor = *currentCustomCursor;
    const float k = GetUiScale();
    if (!cursor.picture) return;
    const float width = float(cursor.picture->width), height = float(cursor.picture->height);
    // The hot spot is stored unscaled: pointer x 200, hot spot 8 and scale 1.5 put the picture at
    // 200 - 12 = 188.
    graphics->DrawPicture(*cursor.picture,
                          {lastMouseX - cursor.hotSpotX * k, lastMouseY - cursor.hotSpotY * k, width, height},
                          {0, 0, width, height}, 0xFFFFFF, 1.0f, GuiRecolor(), false);
}

void BaseContainer::DrawDebug() {
    if (GuiFont* font = GetDefaultFont()) font->textColor = 0xFFFFFF;
    Container::DrawDebug();
    GuiDrawOrigin& origin = DrawOrigin();
    for (const Layer& layer : layers) {
        Component* component = layer.component;
        if (!component->IsVisible()) continue;
        const TRectF r = component->GetRect();
        if (GuiGraphics* graphics = GetGuiGraphics())
            graphics->FillRect(TRect(int32_t(r.x), int32_t(r.y), int32_t(r.width), int32_t(r.height)), 0,
                               1.0f);
        // The fill above takes window coordinates directly, while the layer's own debug drawing
        // works from the shared origin, which is moved and then put back.
        origin.x += r.x;
        origin.y += r.y;
        component->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
