// GuiGraphicsGL: the toolkit's drawing seam on the graphics device, drawing with the
// renderer's built-in programs and the toolkit's rounded-rectangle program into a target of
// a given size (window pixels, top-left origin, alpha blended).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/skin/GuiDrawing.h"

class TBuffer;
class TGraphicsSubSystem;
class TShader;
class TTexture;

// A picture whose texture the device draws.
class GuiTexturePicture : public GuiPicture {
public:
    std::unique_ptr<TTexture> texture;
};

using GuiPictureLoader = std::function<std::shared_ptr<GuiPicture>(const std::string& path, float scale)>;

class GuiGraphicsGL : public GuiGraphics {
public:
    explicit GuiGraphicsGL(TGraphicsSubSystem& device);
    ~GuiGraphicsGL() override;

    void SetTargetSize(int32_t width, int32_t height);
    // Pictures come from the loader the host installs; without one none loads.
    void SetPictureLoader(GuiPictureLoader loader) { pictureLoader = std::move(loader); }

    void DrawRect(const TRect& rect, uint32_t color, float opacity) override;
    void FillRect(const TRect& rect, uint32_t color, float opacity) override;
    void FillTriangles(const TPointF* corners, int32_t count, uint32_t color, float opacity) override;
    void EnableScissor(const TRect& rect) override;
    void DisableScissor() override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, float opacity) override;
    void DrawLines(const GuiLineSegment* segments, int32_t count, float opacity) override;
    void DrawPolyline(const TPointF* points, const float* widths, int32_t count, uint32_t color,
                      float opacity) override;
    void DrawGradientRect(const TRectF& rect, uint32_t top, uint32_t bottom, float topAlpha, float bottomAlpha) override;
    std::shared_ptr<GuiPicture> LoadPicture(const std::string& path, float scale) override;
    void DrawPicture(GuiPicture& picture, const TRectF& destination, const TRectF& source, uint32_t color,
                     float opacity, const GuiRecolor& recolor, bool repeat) override;
    void DrawRoundedRectQuad(const RoundedRectUniforms& uniforms, const TRectF& quad) override;
    void DrawColorBox(const TRectF& rect, uint32_t hueColor) override;
    // The triangles go into a static device buffer; drawing moves them by the offset.
    std::unique_ptr<GuiMesh> BuildStrokeMesh(const TPointF* points, const float* widths, int32_t count,
                                             uint32_t color, float opacity) override;
    void DrawMesh(const GuiMesh& mesh, float dx, float dy) override;

private:
    // The blending of the plain-colour draws; set again at each, since text changes it.
    void UseWidgetBlending();
    TShader& Program(std::unique_ptr<TShader>& slot, const char* name);
    TShader& RoundedProgram();
    // The window projection under the GUI transform, moved by (dx, dy) first.
    void Project(TShader& shader, float dx = 0, float dy = 0);
    void DrawStrokeBuffer(TBuffer& buffer, int32_t vertexCount, float dx, float dy);
    // Position-only vertices drawn as triangles or lines with the colour program.
    void DrawPlain(const float* xy, int32_t count, bool lines, uint32_t color, float opacity);

    TGraphicsSubSystem& device;
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    GuiPictureLoader pictureLoader;
    std::unique_ptr<TBuffer> vertices;
    // DrawLines' one buffer, and its vertex data kept so that batches reuse the memory.
    std::unique_ptr<TBuffer> lineVertices;
    std::vector<float> lineData;
    std::unique_ptr<TShader> color, color2, textured, recolor, recolorAlpha, grayscale, rounded, interpolate;
};
