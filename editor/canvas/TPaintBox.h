// TPaintBox: the canvas widget. It keeps the view (zoom and scroll), converts between canvas
// and window coordinates, pans and zooms on mouse input, announces every view change to its
// listeners and offers the tools the drawing interface; its contents are drawn by the paint
// callback its owner installs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/canvas/CanvasLineBatch.h"
#include "editor/canvas/IPaintBox.h"
#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class TPaintBox : public Component, public IPaintBox, public CssSkinnedObject {
public:
    TPaintBox();

    bool HandleEvent(Event* event) override;
    void Draw() override;

    void AddListener(EventHandler* listener) override;
    void RemoveListener(EventHandler* listener) override;
    void SetHighlight(bool on) override { highlight = on; }
    void ClearHighlight() override { highlight = false; }
    bool IsMouseInside() override { return mouseInside; }
    void SetViewSize(int32_t width, int32_t height) override { viewWidth = width, viewHeight = height; }
    void SetPaintCallback(PaintCallback callback, void* data) override;
    void SetFlagA(bool on) override { flagA = on; }
    void SetFlagB(bool on) override { flagB = on; }
    void SetFlagC(bool on) override { flagC = on; }
    void ZoomStep(int32_t mode) override;
    void ResetView() override;
    void GetView(int32_t* x, int32_t* y, float* zoom) override;
    void SetView(int32_t x, int32_t y, float newZoom) override;
    void SetCanvasSize(int32_t width, int32_t height) override;
    int32_t GetCanvasWidth() override { return canvasWidth; }
    int32_t GetCanvasHeight() override { return canvasHeight; }
    void ScreenToCanvas(FloatPoint& p) override;
    void SetLineStyle(int32_t style) override { lineStyle = style; }
    Matrix3& GetTransform(Matrix3& m) override;
    void DrawLine(const FloatPoint& a, const FloatPoint& b, uint32_t color1, uint32_t color2) override;
    void DrawRelationLines(const std::vector<wxPoint>& points, const std::vector<TQelObjRef>& objects,
                           uint32_t color1, uint32_t color2) override;
    void DrawPolyline(const std::vector<wxPoint>& points, uint32_t color1, uint32_t color2,
                      float alpha) override;
    void DrawOutline(const Matrix3& m, const std::vector<wxPoint>& points, uint32_t color1, uint32_t color2,
                     float alpha) override;
    void FillRect(const Matrix3& m, const TRect& r, uint32_t color, float alpha) override;
    void FillRect(const TRect& r, uint32_t color, float alpha) override;
    void DrawRect(const TRect& r, uint32_t color1, uint32_t color2, float alpha) override;
    void DrawRect(const Matrix3& m, const TRect& r, uint32_t color1, uint32_t color2, float alpha) override;
    void DrawRects(const std::vector<TRect>& rects, uint32_t color1, uint32_t color2, float alpha) override;
    void DeferLines(bool on) override;
    void DrawPictureAt(TPictureIO& picture, const FloatPoint& p, const TRect& destination,
                       float alpha) override;
    void DrawPicture(const Matrix3& m, TPictureIO& picture, const FloatPoint& p, uint32_t color, float alpha,
                     TShader* shader) override;
    void DrawPictureRotated(TPictureIO& picture, const FloatPoint& centre, float alpha, float angle) override;
    void FillTriangle(const Matrix3& m, const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color,
                      float alpha) override;
    void NotifyPositionChanged(const FloatPoint& p) override;

    // Stores the zoom unclamped and sends "ZoomChanged".
    void SetZoom(float z);
    // Canvas to component-local pixels, without the draw origin.
    void CanvasToView(FloatPoint& p) const;
    bool IsPainting() const { return painting; }
    void NotifyScrollChanged();
    // Expires when the paint box is destroyed: listeners that outlive it check it before
    // they leave its list.
    std::weak_ptr<TPaintBox*> GetLifetime() const { return lifetime; }

private:
    void Notify(uint32_t type, int32_t data1, int32_t data2);
    void WheelZoom(const Event& event);
    // Canvas point to window pixels, truncated as the canvas draws.
    FloatPoint ToWindow(float x, float y) const;
    // Appends the dashed outline of the converted rectangle.
    void AppendRect(const TRect& r, uint32_t color1, uint32_t color2);
    // Ends a line operation: its lines are drawn now unless lines are deferred.
    void EndLines();

    int32_t canvasWidth = 0, canvasHeight = 0;
    bool flagA = false, flagB = true, flagC = false;
    bool highlight = false;
    bool mouseInside = false;
    PaintCallback paintCallback = nullptr;
    void* callbackData = nullptr;
    int32_t scrollX = 0, scrollY = 0;
    float zoom = 1.0f;
    int32_t viewWidth = 0, viewHeight = 0;
    bool painting = false;
    int32_t lastDrawnWidth = 0, lastDrawnHeight = 0;
    int32_t lineStyle = 1;
    FloatPoint lastMouse;
    std::vector<EventHandler*> listeners;
    // The lines of the operation under way, or of the deferred run.
    CanvasLineBatch lines;
    bool linesDeferred = false;
    std::shared_ptr<TPaintBox*> lifetime = std::make_shared<TPaintBox*>(this);
};
