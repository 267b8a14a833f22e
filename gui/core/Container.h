// Container: the component that owns other components. It keeps the hovered, focused and
// capture child, routes every event to the right child in the child's own frame, and draws
// its visible children in list order.
#pragma once

#include <vector>

#include "gui/core/Component.h"

class Sizer;

class Container : public Component {
public:
    explicit Container(const std::string& name);
    // Deletes every child, whatever its reference count.
    ~Container() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void SetSize(int32_t width, int32_t height) override;
    void Layout() override;
    void ReloadSkin() override;
    bool DispatchEvent(Event* event) override { return Container::HandleEvent(event); }
    // Clears the distinguished pointers to the dying child and takes it out of the children
    // list, except while this container deletes its children itself.
    void OnChildRemoved(Component* child) override;
    uint32_t GetCursor(CustomCursor** custom) override;
    Component* GetComponentAt(float x, float y) override;
    Component* GetFocusedComponent() override;
    // The sizer's minimum size becomes the preferred size, unless that was set explicitly.
    void Fit() override;
    void DrawDebug() override;

    // Makes this container the sizer's owner; an earlier sizer is not deleted.
    void SetSizer(Sizer* newSizer);
    Sizer* GetSizer() const { return sizer; }

    // Adding a child belongs to the sizers, which append to this list and set the parent.
    std::vector<Component*>& GetChildren() { return children; }
    bool HasChild(const Component* child) const;
    // Every occurrence leaves the list and the distinguished pointers; nothing is deleted.
    void RemoveChild(Component* child);
    // Empties the list without deleting or notifying the children.
    void DetachChildren();

    Component* GetFocusedChild() const { return focusedChild; }
    Component* GetHoveredChild() const { return hoveredChild; }
    Component* GetCaptureChild() const { return captureChild; }

protected:
    void ForgetChild(const Component* child);
    bool RoutePointer(Event* event);
    bool RouteMove(Event* event);
    // Everything HandleEvent does, in the frame the event has already been moved into.
    bool RouteEvent(Event* event);
    // Passes the event with its position moved into the child's frame and back.
    bool PassTranslated(Component* child, Event* event);

    Sizer* sizer = nullptr;
    std::vector<Component*> children;
    Component* hoveredChild = nullptr;
    Component* focusedChild = nullptr;
    Component* captureChild = nullptr;
    bool deletingChildren = false;
};
