// A paint box that records what tools draw on it, one line per drawing call, so that tools
// run and are checked without a window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/canvas/IPaintBox.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/wxString.h"

// Tools run against this box with no window behind it. Calls with an empty body leave no trace, so
// a test can only count on the drawing that is recorded here; a check on outlines or fills needs
// the matching method to record first.
class RecordingPaintBox : public IPaintBox {
public:
    void AddListener(EventHandler*) override {}
    void RemoveListener(EventHandler*) override {}
    void SetHighlight(bool) override {}
    void ClearHighlight() override {}
    bool IsMouseInside() override { return mouseInside; }
    void SetViewSize(int32_t, int32_t) override {}
    void SetPaintCallback(PaintCallback, void*) override {}
    void SetFlagA(bool) override {}
    void SetFlagB(bool) override {}
    void SetFlagC(bool) override {}
    void ZoomStep(int32_t) override {}
    void ResetView() override {}
    // The scroll is fixed at 0 and the zoom is whatever the test put in viewZoom, since SetView is
    // ignored. Null outputs are skipped.
    void GetView(int32_t* x, int32_t* y, float* zoom) override {
        if (x) *x = 0;
        if (y) *y = 0;
        if (zoom) *zoom = viewZoom;
    }
    void SetView(int32_t, int32_t, float) override {}
    void SetCanvasSize(int32_t, int32_t) override {}
    int32_t GetCanvasWidth() override { return canvasWidth; }
    int32_t GetCanvasHeight() override { return 0; }
    // Points pass through unchanged whatever viewZoom says, so mouse positions in tests are canvas
    // positions.
    void ScreenToCanvas(FloatPoint&) override {}
    void SetLineStyle(int32_t) override {}
    // Overwrites the caller's matrix with a default one and returns that same object.
    Matrix3& GetTransform(Matrix3& m) override { return m = Matrix3(); }
    // Keeps the ends as whole numbers, cut toward zero, and drops the colours.
    void DrawLine(const FloatPoint& a, const FloatPoint& b, uint32_t, uint32_t) override {
        calls.push_back("line");
        lines.push_back({int(a.x), int(a.y), int(b.x), int(b.y)});
    }
    void DrawRelationLines(const std::vector<wxPoint>&, const std::vector<TQelObjRef>&, uint32_t,
                           uint32_t) override {}
    void DrawPolyline(const std::vector<wxPoint>&, uint32_t, uint32_t, float) override {}
    void DrawOutline(const Matrix3&, const std::vector<wxPoint>&, uint32_t, uint32_t, float) override {}
    void FillRect(const Matrix3&, const TRect&, uint32_t, float) override {}
    void FillRect(const TRect&, uint32_t, float) override {}
    void DrawRect(const TRect& r, uint32_t c1, uint32_t c2, float alpha) override { Rect(r, c1, c2, alpha); }
    // The matrix is dropped, so both forms leave the same text.
    void DrawRect(const Matrix3&, const TRect& r, uint32_t c1, uint32_t c2, float alpha) override {
        Rect(r, c1, c2, alpha);
    }
    void DrawRects(const std::vector<TRect>&, uint32_t, uint32_t, float) override {}
    // Only the flag is noted. Rectangles are still recorded at once and in call order, unlike in a
    // box that holds lines back.
    void DeferLines(bool on) override { linesDeferred = on; }
    void DrawPictureAt(TPictureIO&, const FloatPoint&, const TRect&, float) override {}
    void DrawPicture(const Matrix3&, TPictureIO& picture, const FloatPoint& p, uint32_t, float alpha,
                     TShader*) override {
        // An alpha of 0.5 at (10, 20) ends the entry with "10,20 50".
        calls.push_back("picture " + WxStringToUtf8(picture.GetPath()) + " " + std::to_string(int(p.x)) +
                        "," + std::to_string(int(p.y)) + " " + std::to_string(int(alpha * 100)));
    }
    void DrawPictureRotated(TPictureIO&, const FloatPoint&, float, float) override {}
    void FillTriangle(const Matrix3&, const wxPoint&, const wxPoint&, const wxPoint&, uint32_t,
                      float) override {
        calls.push_back("triangle");
    }
    // Goes to a list of its own, so it does not disturb comparisons of the drawing calls.
    void NotifyPositionChanged(const FloatPoint& p) override { positions.push_back({int(p.x), int(p.y)}); }

    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> positions;
    // The ends of each DrawLine.
    std::vector<std::array<int, 4>> lines;
    bool mouseInside = false;
    bool linesDeferred = false;
    // Rectangles drawn while lines were deferred.
    int32_t deferredRects = 0;
    float viewZoom = 1;
    int32_t canvasWidth = 0;

private:
    void Rect(const TRect& r, uint32_t c1, uint32_t c2, float alpha) {
        char text[96];
        // TRect(2, 2, 8, 4) in white and black at alpha 0.5 reads "rect 2,2 8x4 FFFFFF/000000 50".
        // The size limit cuts a longer text instead of overrunning the buffer.
        std::snprintf(text, sizeof text, "rect %d,%d %dx%d %06X/%06X %d", r.x, r.y, r.width, r.height, c1, c2,
                      int(alpha * 100));
        calls.push_back(text);
        // The flag adds 1 when set and 0 otherwise.
        deferredRects += linesDeferred;
    }
};
