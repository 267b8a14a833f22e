// IPaintBox: what a canvas offers the editing tools. Points are canvas coordinates (pixels of
// the edited picture); the drawing operations do something only while the canvas paints.
// Colours are 0x00BBGGRR (red in the low byte) with a separate alpha from 0 to 1.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

class EventHandler;
class Matrix3;
class TPictureIO;
class TShader;

struct FloatPoint {
    float x = 0;
    float y = 0;
};

using PaintCallback = void (*)(void* data);

class IPaintBox {
public:
    virtual ~IPaintBox() = default;

    // Listeners are not owned; one may add or remove listeners while it is notified.
    virtual void AddListener(EventHandler* listener) = 0;
    virtual void RemoveListener(EventHandler* listener) = 0;
    virtual void SetHighlight(bool on) = 0;
    virtual void ClearHighlight() = 0;
    virtual bool IsMouseInside() = 0;
    virtual void SetViewSize(int32_t width, int32_t height) = 0;
    virtual void SetPaintCallback(PaintCallback callback, void* data) = 0;
    virtual void SetFlagA(bool on) = 0;
    virtual void SetFlagB(bool on) = 0;
    virtual void SetFlagC(bool on) = 0;
    // -1 out, 1 in, 0 back to 100 %, 2 fit.
    virtual void ZoomStep(int32_t mode) = 0;
    virtual void ResetView() = 0;
    virtual void GetView(int32_t* x, int32_t* y, float* zoom) = 0;
    virtual void SetView(int32_t x, int32_t y, float zoom) = 0;
    virtual void SetCanvasSize(int32_t width, int32_t height) = 0;
    virtual int32_t GetCanvasWidth() = 0;
    virtual int32_t GetCanvasHeight() = 0;
    // A component-local position to canvas coordinates, in place.
    virtual void ScreenToCanvas(FloatPoint& p) = 0;
    virtual void SetLineStyle(int32_t style) = 0;
    // Canvas to window pixels: zoom, scroll, then the draw origin.
    virtual Matrix3& GetTransform(Matrix3& m) = 0;
    virtual void DrawLine(const FloatPoint& a, const FloatPoint& b, uint32_t color1, uint32_t color2) = 0;
    virtual void DrawRelationLines(const std::vector<wxPoint>& points, const std::vector<TQelObjRef>& objects,
                                   uint32_t color1, uint32_t color2) = 0;
    virtual void DrawPolyline(const std::vector<wxPoint>& points, uint32_t color1, uint32_t color2,
                              float alpha) = 0;
    virtual void DrawOutline(const Matrix3& m, const std::vector<wxPoint>& points, uint32_t color1,
                             uint32_t color2, float alpha) = 0;
    virtual void FillRect(const Matrix3& m, const TRect& r, uint32_t color, float alpha) = 0;
    virtual void FillRect(const TRect& r, uint32_t color, float alpha) = 0;
    virtual void DrawRect(const TRect& r, uint32_t color1, uint32_t color2, float alpha) = 0;
    // m is the whole transform to window pixels (as from GetTransform).
    virtual void DrawRect(const Matrix3& m, const TRect& r, uint32_t color1, uint32_t color2,
                          float alpha) = 0;
    virtual void DrawRects(const std::vector<TRect>& rects, uint32_t color1, uint32_t color2,
                           float alpha) = 0;
    // While on, the line operations above keep their dashes and draw them together, in order,
    // when it is turned off, before any other drawing operation and when painting ends: a
    // run of many marquees costs one draw. Only for callers that draw nothing past the box
    // while it is on.
    virtual void DeferLines(bool on) = 0;
    virtual void DrawPictureAt(TPictureIO& picture, const FloatPoint& p, const TRect& destination,
                               float alpha) = 0;
    virtual void DrawPicture(const Matrix3& m, TPictureIO& picture, const FloatPoint& p, uint32_t color,
                             float alpha, TShader* shader) = 0;
    virtual void DrawPictureRotated(TPictureIO& picture, const FloatPoint& centre, float alpha,
                                    float angle) = 0;
    virtual void FillTriangle(const Matrix3& m, const wxPoint& a, const wxPoint& b, const wxPoint& c,
                              uint32_t color, float alpha) = 0;
    virtual void NotifyPositionChanged(const FloatPoint& p) = 0;
};
