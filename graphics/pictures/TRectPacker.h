// TRectPacker: places rectangles into a fixed area by keeping the maximal free rectangles
// (which overlap one another), and can give a placed rectangle back. Right and bottom edges
// are exclusive here. Rectangles are never rotated.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/TRect.h"

class TRectPacker {
public:
    TRectPacker() = default;
    TRectPacker(int32_t width, int32_t height) { Init(width, height); }

    void Init(int32_t width, int32_t height);
    // {0, 0, 0, 0} when nothing fits; nothing is changed.
    TRect FindBottomLeft(int32_t w, int32_t h) const;
    TRect FindBestLongSideFit(int32_t w, int32_t h) const;
    // Does not check that the rectangle lies in free space.
    void Place(const TRect& rect);
    void Release(const TRect& rect);
    void Clear();

    const std::vector<TRect>& GetFree() const { return free_; }
    const std::vector<TRect>& GetUsed() const { return used_; }

private:
    static bool SplitFree(const TRect& f, const TRect& u, std::vector<TRect>& out);
    static void RemoveContained(std::vector<TRect>& list, size_t fresh);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<TRect> used_;
    std::vector<TRect> free_;
    // True while no free rectangle contains another.
    bool freePruned_ = true;
};
