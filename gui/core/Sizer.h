// Sizer: arranges the children of one container (its owner) inside the owner's rectangle
// or, for a nested sizer, inside the rect its parent sizer gave it. Sizers own their nested
// sizers, never components: adding a component makes it a child of the owner.
#pragma once

#include <cstdint>

class Component;
class Container;

class Sizer {
public:
    virtual ~Sizer() = default;
    virtual void Layout() = 0;
    // Stores the result in the minimum size (10000 = unset).
    virtual void CalcMin() = 0;
    virtual bool HasVisibleItems() = 0;
    virtual void DrawDebug() = 0;
    virtual Component* NextComponentAfter(Sizer*) { return nullptr; }
    virtual Component* NextComponent(Component*) { return nullptr; }

    void SetPadding(float left, float top, float right, float bottom);
    void SetOwner(Container* container) { owner = container; }
    Container* GetOwner() const { return owner; }
    Sizer* GetParent() const { return parent; }
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);

    Container* owner = nullptr;
    Sizer* parent = nullptr;
    int32_t rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    float minWidth = 10000.0f, minHeight = 10000.0f;

protected:
    // The area inside the padding: the owner's size for a top-level sizer, else the rect.
    struct Box {
        int32_t x, y, width, height;
    };
    Box ContentBox() const;
    // Takes in a nested sizer: same owner, this as parent.
    void Nest(Sizer* nested);
    // Appends the component to the owner's children.
    void Adopt(Component* component);
    // Outlines the rect in red at the draw origin; a top-level sizer first takes the owner's size.
    void DrawOutline();
    // A component's debug drawing at its place, labelled with its preferred size.
    static void DrawComponentDebug(Component* component);
    void DrawNestedDebug(Sizer* nested);
};

// A size in pixels truncated to an integer; sizes far beyond any window are clamped so that
// the conversion stays defined.
int32_t ToPixels(float size);
// Preferred size plus the skin margins of a skinned component; unset stays unset.
float OuterPreferredWidth(Component* component);
float OuterPreferredHeight(Component* component);
// The skin margins of a skinned component along its height (or its width); 0 for others.
float SkinMargins(Component* component, bool heights);
// The component's rectangle inset by its skin margins, when it is skinned.
void InsetByMargins(Component* component);
