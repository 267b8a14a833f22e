// TPaintControl: base of the player's whole-screen painters (game control, loading screen)
// with a scrollable view onto a larger content, clamped to a scroll area.
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxPoint.h"

// Gives painters a common base that holds the scroll state, while the derived class supplies the
// drawing. Positions exist as floats and as integers; the setters write both, so slow scrolling
// can gather fractions while readers of whole pixels get the truncated value.
struct TPointF {
    float x = 0;
    float y = 0;
};

class TPaintControl {
public:
    TPaintControl() = default;

    // Does nothing unless overridden, so a derived class supplies only the calls it needs.
    virtual void OnHook() {}
    virtual void Paint() {}

    bool GetFirstFlag() const { return firstFlag; }
    void SetFirstFlag(bool on) { firstFlag = on; }
    bool GetSecondFlag() const { return secondFlag; }
    void SetSecondFlag(bool on) { secondFlag = on; }

    void ScrollX(float x);
    void ScrollY(float y);
    void SetScrollPosition(const wxPoint& p);
    void SetScrollPosition(const TPointF& p);
    void SetViewSize(int32_t width, int32_t height);
    void SetViewOffset(int32_t x, int32_t y);
    // Returns the new integer scroll y.
    int32_t SetScrollArea(const TRect& rect, int32_t contentWidth, int32_t contentHeight);
    void ResetToSize(int32_t width, int32_t height);
    void ResetArea(int32_t width, int32_t height);
    wxPoint ViewToContent(const wxPoint& p) const;

    TPointF GetScrollPositionF() const { return scrollF; }
    wxPoint GetScrollPosition() const { return scroll; }
    wxPoint GetViewOffset() const { return viewOffset; }
    wxPoint GetViewSize() const { return viewSize; }
    wxPoint GetContentSize() const { return contentSize; }
    const TRect& GetScrollArea() const { return scrollArea; }

protected:
    // Protected and not virtual: a painter cannot be deleted through a pointer to this base, so
    // its owner must know the derived type.
    ~TPaintControl() = default;

private:
    bool firstFlag = true;
    bool secondFlag = false;
    TPointF scrollF;
    // Always scrollF cut to whole numbers; change the two together.
    wxPoint scroll;
    wxPoint viewOffset;
    wxPoint contentSize;
    TRect scrollArea;
    wxPoint viewSize;
};
