// CssSkinnedObject: the skin part of a skinned widget, combined with Component by the
// widget class. On its first layout inside a window's tree it resolves its style from the
// sheet by its path and takes its spacing, faces and font from it.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/skin/CssFace.h"
#include "gui/skin/ResolvedSkinStyle.h"

class Component;
class GuiFont;

class CssSkinnedObject {
public:
    CssSkinnedObject();
    virtual ~CssSkinnedObject();

    // Resolves and applies the style once; does nothing until the widget is in a tree that
    // starts at "basecontainer".
    void ApplySkin();
    // Unsets the background and text colours and takes the default font again; the style
    // itself is not resolved again.
    void ReloadSkin();

    // 0xFFFFFFFF stands for the default font's current text colour.
    uint32_t GetTextColor() const;
    uint32_t GetDisabledTextColor() const { return disabledTextColor; }
    const ResolvedSkinStyle* GetResolvedStyle() const { return resolvedStyle.get(); }

    GuiFont* font;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    Component* component = nullptr;
    int32_t lineSpacing = 0;
    int32_t minimumHeight = 0;
    CssFace currentFace;
    CssFace glyphFace;
    CssFace checkedGlyphFace;
    CssFace secondGlyphFace;
    // The colour beneath the widget, set by owners that know it.
    uint32_t underlyingColor;
    uint32_t backgroundColor;
    uint32_t textColor;
    uint32_t disabledTextColor;
    float opacity = 1.0f;

private:
    void ApplyFont();

    std::unique_ptr<ResolvedSkinStyle> resolvedStyle;
};

// The rules that apply to a component, as text for the skin inspector; empty when the
// component is not in a window's tree.
std::string GetSkinCssText(Component* component);
