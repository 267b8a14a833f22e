// The rectangle packer: free-list search rules, splitting and pruning, and giving space back.
#include "graphics/pictures/TRectPacker.h"

#include <algorithm>

namespace {
// Corner contact counts as touching.
bool Touches(const TRect& a, const TRect& b) {
    // Right and bottom edges are exclusive, so equality means a shared edge or corner: a rectangle
    // at x 0 of width 10 touches one at x 10, but not one at x 11.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool SameRect(const TRect& a, const TRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Grows a by b when b adjoins it along a full edge of a; true when a changed.
bool GrowBy(TRect& a, const TRect& b) {
    // b spans the whole width of a here, so a may stretch over the full height of b and still
    // cover only area of the two. With a = (10, 10, 20, 20) and b = (0, 30, 50, 10), a becomes
    // (10, 10, 20, 30); b itself stays as it was.
    if (a.x >= b.x && a.x + a.width <= b.x + b.width) {
        if (b.y + b.height == a.y) {
            a = TRect(a.x, b.y, a.width, a.y + a.height - b.y);
            return true;
        }
        if (b.y == a.y + a.height) {
            a = TRect(a.x, a.y, a.width, b.y + b.height - a.y);
            return true;
        }
    } else if (a.y >= b.y && a.y + a.height <= b.y + b.height) {
        if (b.x + b.width == a.x) {
            a = TRect(b.x, a.y, a.x + a.width - b.x, a.height);
            return true;
        }
        if (b.x == a.x + a.width) {
            a = TRect(a.x, a.y, b.x + b.width - a.x, a.height);
            return true;
        }
    }
    return false;
}
} // namespace

void TRectPacker::Init(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    used_.clear();
    free_.assign(1, TRect(0, 0, width, height));
    freePruned_ = true;
}

// Unlike Init, this leaves no free rectangle at all, so both finders then return the empty
// rectangle.
void TRectPacker::Clear() {
    used_.clear();
    free_.clear();
    freePruned_ = true;
}

// The score is the bottom edge the placed rectangle would have; equal scores go to the smaller x.
// The sum is 64-bit so that it cannot overflow.
TRect TRectPacker::FindBottomLeft(int32_t w, int32_t h) const {
    TRect best;
    int64_t bestScore = INT64_MAX;
    for (const TRect& f : free_) {
        if (f.width < w || f.height < h) continue;
        const int64_t score = int64_t(f.y) + h;
        if (score < bestScore || (score == bestScore && f.x < best.x)) {
            bestScore = score;
            best = TRect(f.x, f.y, w, h);
        }
    }
    return best;
}

// Ranks by the larger leftover side, then the smaller. For 30 x 30, a free 40 x 100 leaves 10 and
// 70 while a free 60 x 60 leaves 30 and 30, so the second wins. On a full tie the earlier entry
// stays.
TRect TRectPacker::FindBestLongSideFit(int32_t w, int32_t h) const {
    TRect best;
    int32_t bestLong = INT32_MAX;
    int32_t bestShort = INT32_MAX;
    for (const TRect& f : free_) {
        if (f.width < w || f.height < h) continue;
        const int32_t leftX = f.width - w;
        const int32_t leftY = f.height - h;
        const int32_t longSide = std::max(leftX, leftY);
        const int32_t shortSide = std::min(leftX, leftY);
        if (longSide < bestLong || (longSide == bestLong && shortSide < bestShort)) {
            bestLong = longSide;
            bestShort = shortSide;
            best = TRect(f.x, f.y, w, h);
        }
    }
    return best;
}

// Each piece keeps the full width or height of f, so pieces overlap. Cutting (0, 0, 30, 20) out of
// (0, 0, 100, 100) gives (0, 20, 100, 80) and (30, 0, 70, 100). A rectangle wholly covered by u
// yields true and no pieces, and so vanishes.
bool TRectPacker::SplitFree(const TRect& f, const TRect& u, std::vector<TRect>& out) {
    if (u.x >= f.x + f.width || f.x >= u.x + u.width || u.y >= f.y + f.height || f.y >= u.y + u.height)
        return false;
    if (f.y < u.y) out.emplace_back(f.x, f.y, f.width, u.y - f.y);
    if (u.y + u.height < f.y + f.height)
        out.emplace_back(f.x, u.y + u.height, f.width, f.y + f.height - (u.y + u.height));
    if (f.x < u.x && u.x < f.x + f.width) out.emplace_back(f.x, f.y, u.x - f.x, f.height);
    if (u.x + u.width < f.x + f.width)
        out.emplace_back(u.x + u.width, f.y, f.x + f.width - (u.x + u.width), f.height);
    return true;
}

// Two identical rectangles leave the later one. Entries before `fresh` hold no pair where one
// contains the other, so only pairs with a later entry are compared; the survivors keep their order.
void TRectPacker::RemoveContained(std::vector<TRect>& list, size_t fresh) {
    const size_t n = list.size();
    std::vector<char> gone(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (gone[i]) continue;
        for (size_t j = std::max(i + 1, i < fresh ? fresh : 0); j < n; ++j) {
            if (gone[j]) continue;
            if (list[j].Contains(list[i])) {
                // Stopping here loses nothing: whatever entry i contains, entry j contains too.
                gone[i] = 1;
                break;
            }
            if (list[i].Contains(list[j])) gone[j] = 1;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) list[kept++] = list[i];
    list.resize(kept);
}

void TRectPacker::Place(const TRect& rect) {
    // The cut pieces follow the untouched free rectangles in the order they were cut.
    std::vector<TRect> pieces;
    size_t kept = 0;
    for (size_t i = 0; i < free_.size(); ++i)
        if (!SplitFree(free_[i], rect, pieces)) free_[kept++] = free_[i];
    free_.resize(kept);
    free_.insert(free_.end(), pieces.begin(), pieces.end());
    // The first `kept` entries were already compared with one another if the list was pruned, so
    // only the pieces are new. After a Release the flag is false and the whole list is compared.
    RemoveContained(free_, freePruned_ ? kept : 0);
    freePruned_ = true;
    used_.push_back(rect);
}

void TRectPacker::Release(const TRect& rect) {
    if (used_.empty()) return;
    const auto it = std::find_if(used_.begin(), used_.end(), [&](const TRect& r) { return SameRect(r, rect); });
    if (it != used_.end()) used_.erase(it);

    std::vector<TRect> gathered;
    auto gatherTouching = [&](const TRect& around) {
        bool moved = false;
        for (size_t i = 0; i < free_.size();) {
            if (Touches(free_[i], around)) {
                gathered.push_back(free_[i]);
                // The index stays put after an erase, because the next entry has moved into this
                // position.
                free_.erase(free_.begin() + int64_t(i));
                moved = true;
            } else {
                ++i;
            }
        }
        return moved;
    };
    gatherTouching(rect);
    for (bool moved = true; moved;) {
        moved = false;
        // Free rectangles that touch only through others are gathered as well, since the size is
        // read anew on each step. The argument is a copy because gatherTouching appends to the
        // same vector, which may move its elements.
        for (size_t g = 0; g < gathered.size(); ++g) moved |= gatherTouching(TRect(gathered[g]));
    }
    gathered.push_back(rect);

    // Repeats until no rectangle grows. Giving back (0, 0, 30, 20) beside (0, 20, 100, 80) and
    // (30, 0, 70, 100) stretches it first to (0, 0, 30, 100), then to (0, 0, 100, 100), and the
    // pruning below drops the other two.
    for (bool changed = true; changed;) {
        changed = false;
        const size_t count = gathered.size();
        for (size_t i = 0; i < count; ++i)
            for (size_t j = 0; j < count; ++j)
                if (i != j && GrowBy(gathered[i], gathered[j])) changed = true;
    }
    RemoveContained(gathered, 0);
    free_.insert(free_.end(), gathered.begin(), gathered.end());
    // The merged rectangles were not compared with the rest of the free list.
    freePruned_ = false;
}
