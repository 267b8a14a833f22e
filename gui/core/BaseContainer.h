// BaseContainer: the root of a window's component tree (skin class "basecontainer"). Events
// go to its layers (popups, menus, modal dialogs) from the top down before its ordinary
// children; it owns the clip stack, defers deletions to the start of the next routed event,
// draws a frame in a fixed order and sets the window's cursor. The newest root is the
// process-wide current root that components without a parent report.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "gui/core/Container.h"
#include "platform/TRect.h"

// A menu opens its popup as a layer of the root when it receives a left press; the root
// deletes the menu once that popup is closed.
class PopupMenuBase : public Component {
public:
    using Component::Component;
    virtual Component* GetPopup() = 0;
};

class BaseContainer : public Container {
public:
    BaseContainer();
    ~BaseContainer() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return BaseContainer::HandleEvent(event); }
    void Draw() override;
    void SetSize(int32_t width, int32_t height) override;
    void Layout() override;
    void LocalToGlobal(int32_t&, int32_t&) override {}
    void OnChildRemoved(Component* child) override;
    void PushClipRect(TRectF rect) override;
    Component* GetComponentAt(float x, float y) override;
    BaseContainer* GetRoot() override { return this; }
    // The root's own version only sets its redraw flag.
    void Refresh() override { redrawRequested = true; }
    // The ordinary tree, then each visible layer over a black fill.
    void DrawDebug() override;

    // A non-modal layer; the root holds a reference until it is closed.
    void ShowPopup(Component* component);
    // A modal layer, owned by the root from now on.
    void ShowModal(Component* component);
    void ClosePopup(Component* component);
    // A non-modal layer comes over every other non-modal one (modal layers stay on top).
    void RaiseLayer(Component* component);
    bool HasLayer(const Component* component) const;
    bool HasModalLayer() const;
    // The layer shown last, null without layers.
    Component* GetTopLayer() const { return layers.empty() ? nullptr : layers.back().component; }
    size_t GetLayerCount() const { return layers.size(); }
    Component* GetLayer(size_t index) const { return index < layers.size() ? layers[index].component : nullptr; }
    void PopupMenu(PopupMenuBase* menu);
    void CloseAllMenus();
    void DeleteLater(Component* component);
    void AddClosingDialog(Component* component);
    void RemoveClosingDialog(Component* component);
    void SetOverlayPainter(Component* component, std::function<void()> painter);
    void RemoveOverlayPainter(Component* component);
    // Safe from any thread; the task runs at the end of the next frame on the main thread.
    void CallAfterDraw(std::function<void()> task);

    // Rectangles in window coordinates; the scissor they give has a bottom-left origin.
    void PopClipRect();
    void ReapplyClipRect();
    TRect GetClipRect() const;
    bool IsShuttingDown() const { return shuttingDown; }
    // A component is being destroyed: no list or pointer of the root may keep it.
    void ForgetDestroyed(Component* component);
    // Deletes what DeleteLater queued; does nothing while an event is being handled (a modal
    // loop run by a menu entry or a button handles its own events inside that handling).
    void RunDeferredDeletions();

private:
    struct Layer {
        Component* component;
        bool modal;
    };
    bool WalkLayers(Event* event);
    void SendHoverMove(Component* component);
    void SetScissorFrom(const TRectF& entry);
    void ApplyCursor();

    std::vector<Layer> layers;
    std::vector<Component*> closingDialogs;
    std::vector<Component*> deferredDeletes;
    std::vector<PopupMenuBase*> openMenus;
    std::vector<PopupMenuBase*> menusToDelete;
    bool layersChanged = false;
    int32_t handlingDepth = 0;
    // Per root: one closing window must not disable popups and dialogs in the others.
    bool shuttingDown = false;
    CustomCursor* currentCustomCursor = nullptr;
    uint32_t currentCursorId = 0;
    float lastMouseX = 0, lastMouseY = 0;
    std::vector<std::pair<Component*, std::function<void()>>> overlayPainters;
    std::vector<TRectF> clipStack;
    std::mutex afterDrawLock;
    std::vector<std::function<void()>> afterDrawTasks;
};

// Null before the first root and after the current root is destroyed.
BaseContainer* GetCurrentRoot();
void SetCurrentRoot(BaseContainer* root);
// Deleted at the next event a root routes (other than focus and size), or when a root goes.
void ScheduleDelete(Component* component);
// Called by every dying component, so that a component deleted by its container while a
// root still lists it (deferred, closing, layer, painter) is never deleted or used again.
void ForgetDestroyedComponent(Component* component);
