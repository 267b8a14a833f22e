// TScrolledPaintBox: a paint box with a horizontal and a vertical scroll bar that follow its
// view (zoom, scroll, canvas size). Bar moves become view changes, a resize rescales the zoom,
// and the drawing interface is the inner paint box's.
#pragma once

#include "editor/canvas/IPaintBox.h"
#include "gui/core/Container.h"

class ScrollBar;
class TPaintBox;

class TScrolledPaintBox : public Container, public IPaintBox {
public:
    // Space a shown bar takes from the view, whatever the bar's own thickness.
    static constexpr int32_t kBarReserve = 16;

    TScrolledPaintBox();
    ~TScrolledPaintBox() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    // Gives the paint box the new size and rescales the zoom with it.
    void SetSize(int32_t width, int32_t height) override;

    void AddListener(EventHandler* listener) override;
    void RemoveListener(EventHandler* listener) override;
    void SetHighlight(bool on) override;
    void ClearHighlight() override;
    bool IsMouseInside() override;
    void SetViewSize(int32_t width, int32_t height) override;
    void SetPaintCallback(PaintCallback callback, void* data) override;
    void SetFlagA(bool on) override;
    // Not forwarded: the scrolled canvas keeps the paint box's own value.
    void SetFlagB(bool) override {}
    void SetFlagC(bool on) override;
    void ZoomStep(int32_t mode) override;
    void ResetView() override;
    void GetView(int32_t* x, int32_t* y, float* zoom) override;
    void SetView(int32_t x, int32_t y, float zoom) override;
    void SetCanvasSize(int32_t width, int32_t height) override;
    int32_t GetCanvasWidth() override;
    int32_t GetCanvasHeight() override;
    void ScreenToCanvas(FloatPoint& p) override;
    void SetLineStyle(int32_t style) override;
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

    TPaintBox* GetPaintBox() const { return paintBox; }
    ScrollBar* GetHorizontalBar() const { return horizontalBar; }
    ScrollBar* GetVerticalBar() const { return verticalBar; }
    bool IsHorizontalBarShown() const { return horizontalShown; }
    bool IsVerticalBarShown() const { return verticalShown; }
    void UpdateScrollBars(bool clamp, bool fit, bool centre);

protected:
    // Set while the owner tears down, so that no position notification goes out.
    bool destroying = false;

private:
    void ApplyHorizontalScroll();
    void ApplyVerticalScroll();
    void Resize();
    void PlaceBar(ScrollBar* bar, bool show, bool& shown);

    TPaintBox* paintBox = nullptr;
    ScrollBar* horizontalBar = nullptr;
    ScrollBar* verticalBar = nullptr;
    bool horizontalShown = false;
    bool verticalShown = false;
};
