// CssSkinnedObject: the skin part of a skinned widget, combined with Component by the
// widget class. On its first layout inside a window's tree it resolves its style from the
// sheet by its path and takes its spacing, faces and font from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/skin/CssFace.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/ResolvedSkinStyle.h"
#include "gui/core/SkinTransition.h"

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

    // Brings the current face to the state; item -1 is the widget itself, 0 and more are
    // items drawn with the same skin, each with its own state and transitions.
    void UpdateFace(bool enabled, bool hovered, bool down, bool active, int32_t item = -1);
    // Updates the face, prepares the font's colours and draws the current and glyph faces.
    void DrawSkin(const TRectF& rect, bool enabled, bool hovered, bool down, bool active, int32_t item = -1);
    void DrawSkin(double x, double y, double width, double height, bool enabled, bool hovered, bool down,
                  bool active);
    // which 0: the checked glyph, 1: the second glyph; only when the skin gives that face.
    void DrawGlyphFace(const TRectF& rect, int which);
    GuiRecolor GetRecolorShader() const { return currentFace.GetRecolor(); }
    // Colours an owner lays over the normal face, in every state, until cleared with
    // kSkinColorUnset: the four border colours and the background colour.
    void SetNormalFaceColors(uint32_t border, uint32_t background);
    uint32_t GetNormalBorderOverride() const { return normalBorderOverride; }
    uint32_t GetNormalBackgroundOverride() const { return normalBackgroundOverride; }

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

    int32_t stateKey = -1;
    std::vector<SkinTransition> transitions;
    std::vector<int32_t> itemStateKeys;
    std::vector<std::unique_ptr<std::vector<SkinTransition>>> itemTransitions;

private:
    void ApplyFont();
    // The current face rebuilt from the lists of a state key.
    void RebuildFace(int32_t key);

    std::unique_ptr<ResolvedSkinStyle> resolvedStyle;
    uint32_t normalBorderOverride;
    uint32_t normalBackgroundOverride;
};

// The rules that apply to a component, as text for the skin inspector; empty when the
// component is not in a window's tree.
std::string GetSkinCssText(Component* component);
// Frees the fonts the skin's styles loaded; a host calls it once its widgets are gone, while
// the device the glyphs live on still exists.
void ReleaseSkinFonts();
