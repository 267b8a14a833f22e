// What the toolkit needs of the renderer, installed by the graphics back end at start-up,
// and the global draw origin at which every component draws itself. Colours are packed with
// red in the lowest byte (0x00BBGGRR); opacities run from 0 to 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/skin/TPointF.h"
#include "platform/TRectF.h"
#include "platform/TRect.h"

// A loaded picture as the back end keeps it; width and height in its own pixels.
class GuiPicture {
public:
    virtual ~GuiPicture() = default;
    int32_t width = 0;
    int32_t height = 0;
};

// Which recolouring program a picture is drawn with, and its two colours as (r, g, b, 1).
// "recolor.bin" puts colour 1 where the picture is red and colour 2 where it is green;
// "recoloralpha.bin" paints colour 1 with the picture's alpha; "textured_grayscale.bin"
// draws the picture's luminance (disabled pictures).
struct GuiRecolor {
    enum Program { kNone, kRecolor, kRecolorAlpha, kGrayscale };
    Program program = kNone;
    float color1[4] = {0, 0, 0, 1};
    float color2[4] = {0, 0, 0, 1};
};

// What the rounded-rectangle program computes a quad with: rectangle size and centre, the
// corner radius in all four corners, softness of edge, border and shadow, the shadow offset
// and the colours as floats (fill premultiplied).
struct RoundedRectUniforms {
    float rectSize[2];
    float rectCenter[2];
    float cornerRadiuses[4];
    float edgeSoftness;
    float borderThickness;
    float borderSoftness;
    float shadowSoftness;
    float shadowOffset[2];
    float colorBg[4];
    float colorRect[4];
    float colorBorder[4];
    float colorShadow[4];
};

// A stroked line made once and drawn many times (BuildStrokeMesh, DrawMesh): a back end keeps
// its triangles here; this base keeps the line itself.
class GuiMesh {
public:
    virtual ~GuiMesh() = default;
    std::vector<TPointF> points;
    std::vector<float> widths;
    uint32_t color = 0;
    float opacity = 1.0f;
};

// One segment of DrawLines, with the ends DrawLine takes.
struct GuiLineSegment {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t color = 0;
};

class GuiGraphics {
public:
    virtual ~GuiGraphics() = default;
    // The one-pixel outline of the rectangle on half-pixel centres.
    virtual void DrawRect(const TRect& rect, uint32_t color, float opacity) = 0;
    virtual void FillRect(const TRect& rect, uint32_t color, float opacity) = 0;
    // Filled triangles, three corners each (count is the number of corners).
    virtual void FillTriangles(const TPointF* corners, int32_t count, uint32_t color, float opacity) = 0;
    // Scissor rectangles have their origin at the window's bottom-left corner.
    virtual void EnableScissor(const TRect& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, float opacity) = 0;
    // The segments in order, each drawn as DrawLine draws it, in one call: dashed and
    // many-segment lines cost one draw instead of one per segment.
    virtual void DrawLines(const GuiLineSegment* segments, int32_t count, float opacity) = 0;
    // An anti-aliased line through the points whose width runs linearly from each point's
    // width to the next one's.
    virtual void DrawPolyline(const TPointF* points, const float* widths, int32_t count, uint32_t color,
                              float opacity) = 0;
    // A vertical gradient from the top colour to the bottom colour, each with its own alpha.
    virtual void DrawGradientRect(const TRectF& rect, uint32_t top, uint32_t bottom, float topAlpha,
                                  float bottomAlpha) = 0;
    // Null when the picture cannot be loaded. The scale is the UI scale the picture is made for.
    virtual std::shared_ptr<GuiPicture> LoadPicture(const std::string& path, float scale) = 0;
    // The source rectangle in picture pixels; repeat tiles a source larger than the picture.
    virtual void DrawPicture(GuiPicture& picture, const TRectF& destination, const TRectF& source,
                             uint32_t color, float opacity, const GuiRecolor& recolor, bool repeat) = 0;
    // One quad of the rounded-rectangle program under the current transform.
    virtual void DrawRoundedRectQuad(const RoundedRectUniforms& uniforms, const TRectF& quad) = 0;
    // A colour picker's saturation/value box, opaque: white at the top left, the hue at the
    // top right, black along the bottom. This default draws a vertical gradient per column.
    virtual void DrawColorBox(const TRectF& rect, uint32_t hueColor);
    // The line DrawPolyline would draw, made ready to be drawn again and again; this default
    // keeps the points, and DrawMesh draws them through DrawPolyline.
    virtual std::unique_ptr<GuiMesh> BuildStrokeMesh(const TPointF* points, const float* widths, int32_t count,
                                                     uint32_t color, float opacity);
    // The mesh moved by (dx, dy).
    virtual void DrawMesh(const GuiMesh& mesh, float dx, float dy);
};

// Null until a back end installs itself; drawing is skipped meanwhile.
GuiGraphics* GetGuiGraphics();
void SetGuiGraphics(GuiGraphics* graphics);

// The window position of the top-left corner of the component that is drawing.
struct GuiDrawOrigin {
    float x = 0;
    float y = 0;
};
GuiDrawOrigin& DrawOrigin();

// The model transform of GUI drawing, in the renderer's matrix layout (translation in m[12..14]), applied before the window projection;
// identity unless a widget animates itself (a dialog tilts and scales while it opens).
struct GuiTransform {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
GuiTransform& CurrentGuiTransform();
