// The rectangle packer: worked examples of its list orders and tie-breaks, and a random
// place/release run that checks the free list's invariants.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "graphics/pictures/TRectPacker.h"

namespace {
std::vector<TRect> RectPackerR(std::initializer_list<TRect> list) {
    return list;
}

MATCHER_P(RectsAre, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i].x != expected[i].x || arg[i].y != expected[i].y || arg[i].width != expected[i].width ||
            arg[i].height != expected[i].height)
            return false;
    return true;
}

bool Same(const TRect& a, const TRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

TEST(TRectPacker, FirstPlacementSplitsTheAreaInListOrder) {
    TRectPacker packer(512, 4096);
    const TRect found = packer.FindBottomLeft(10, 10);
    EXPECT_TRUE(Same(found, TRect(0, 0, 10, 10)));
    packer.Place(found);
    EXPECT_THAT(packer.GetFree(), RectsAre(RectPackerR({{0, 10, 512, 4086}, {10, 0, 502, 4096}})));
    EXPECT_THAT(packer.GetUsed(), RectsAre(RectPackerR({{0, 0, 10, 10}})));
}

TEST(TRectPacker, RequestsLargerThanEveryFreeRectangleFailWithoutChange) {
    TRectPacker packer(64, 64);
    packer.Place(TRect(0, 0, 40, 40));
    const auto before = packer.GetFree();
    EXPECT_TRUE(Same(packer.FindBottomLeft(50, 50), TRect()));
    EXPECT_TRUE(Same(packer.FindBestLongSideFit(65, 1), TRect()));
    EXPECT_THAT(packer.GetFree(), RectsAre(before));
}

TEST(TRectPacker, BottomLeftTiePrefersSmallerXEvenWhenLater) {
    TRectPacker packer(100, 100);
    // Leaves free {0,20,100,80}, {60,0,40,100}, then after the second placement pieces at y 0.
    packer.Place(TRect(0, 0, 60, 20));
    packer.Place(TRect(70, 0, 10, 10));
    // Candidates at y 0: x 60 (width 10) and x 80 (width 20); both fit a 5 x 5 request.
    const TRect found = packer.FindBottomLeft(5, 5);
    EXPECT_TRUE(Same(found, TRect(60, 0, 5, 5))) << found.x << "," << found.y;
    // Zero height: the top-most, then left-most wide-enough rectangle.
    EXPECT_TRUE(Same(packer.FindBottomLeft(15, 0), TRect(80, 0, 15, 0)));
}

TEST(TRectPacker, BestLongSideTieBreaks) {
    // After placing {0,0,50,50} the free list is {0,50,100,50}, {50,0,50,100}.
    TRectPacker packer(100, 100);
    packer.Place(TRect(0, 0, 50, 50));
    // 50 x 40: leftovers (50,10) long 50 and (0,60) long 60 -> the first.
    EXPECT_TRUE(Same(packer.FindBestLongSideFit(50, 40), TRect(0, 50, 50, 40)));
    // 50 x 50: leftovers (50,0) and (0,50): equal long, equal short -> the earlier one.
    EXPECT_TRUE(Same(packer.FindBestLongSideFit(50, 50), TRect(0, 50, 50, 50)));
    // 40 x 50: leftovers (60,0) long 60 and (10,50) long 50 -> the second.
    EXPECT_TRUE(Same(packer.FindBestLongSideFit(40, 50), TRect(50, 0, 40, 50)));
}

TEST(TRectPacker, TouchingPlacementLeavesFreeRectangleAlone) {
    TRectPacker packer(100, 100);
    packer.Place(TRect(0, 0, 50, 100));
    EXPECT_THAT(packer.GetFree(), RectsAre(RectPackerR({{50, 0, 50, 100}})));
    packer.Place(TRect(0, 0, 50, 10)); // touches {50,0,..} at x 50 only
    EXPECT_THAT(packer.GetFree(), RectsAre(RectPackerR({{50, 0, 50, 100}})));
}

TEST(TRectPacker, ClearMakesFindsFailAndReleaseDoNothing) {
    TRectPacker packer(32, 32);
    packer.Place(TRect(0, 0, 8, 8));
    packer.Clear();
    EXPECT_TRUE(Same(packer.FindBottomLeft(1, 1), TRect()));
    packer.Release(TRect(0, 0, 8, 8));
    EXPECT_TRUE(packer.GetFree().empty());
    EXPECT_TRUE(packer.GetUsed().empty());
}

TEST(TRectPacker, ReleasingTheOnlyRectangleRestoresTheWholeArea) {
    TRectPacker packer(4096, 4096);
    packer.Place(TRect(0, 0, 101, 51));
    packer.Release(TRect(0, 0, 101, 51));
    EXPECT_THAT(packer.GetFree(), RectsAre(RectPackerR({{0, 0, 4096, 4096}})));
    EXPECT_TRUE(packer.GetUsed().empty());
}

TEST(TRectPacker, ReleasingAnUnplacedRectangleStillFreesIt) {
    TRectPacker packer(100, 100);
    packer.Place(TRect(0, 0, 100, 100));
    packer.Place(TRect(0, 0, 1, 1)); // keeps the used list non-empty
    packer.Release(TRect(10, 10, 20, 20));
    EXPECT_THAT(packer.GetFree(), RectsAre(RectPackerR({{10, 10, 20, 20}})));
}

// Random placements and releases: free rectangles never overlap a used one, none contains
// another after a placement, and once everything is released the free rectangles cover the whole area.
TEST(TRectPacker, RandomPlaceAndReleaseKeepInvariants) {
    std::mt19937 random(7);
    TRectPacker packer(256, 256);
    std::vector<TRect> placed;
    auto overlaps = [](const TRect& a, const TRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (int step = 0; step < 400; ++step) {
        if (!placed.empty() && random() % 3 == 0) {
            const size_t i = random() % placed.size();
            packer.Release(placed[i]);
            placed.erase(placed.begin() + int64_t(i));
        } else {
            const int32_t w = 1 + int32_t(random() % 40), h = 1 + int32_t(random() % 40);
            const TRect found = step % 2 ? packer.FindBottomLeft(w, h) : packer.FindBestLongSideFit(w, h);
            if (found.width == 0) continue;
            ASSERT_GE(found.x, 0);
            ASSERT_LE(found.x + w, 256);
            ASSERT_LE(found.y + h, 256);
            for (const TRect& other : placed) ASSERT_FALSE(overlaps(found, other)) << "step " << step;
            packer.Place(found);
            placed.push_back(found);
            const auto& free = packer.GetFree();
            for (size_t i = 0; i < free.size(); ++i) {
                ASSERT_FALSE(overlaps(free[i], found));
                for (size_t j = 0; j < free.size(); ++j) {
                    const TRect &a = free[i], &b = free[j];
                    const bool contained = i != j && a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width &&
                                           a.y + a.height <= b.y + b.height;
                    ASSERT_FALSE(contained) << "step " << step;
                }
            }
        }
    }
    for (const TRect& r : std::vector<TRect>(placed.rbegin(), placed.rend())) packer.Release(r);
    std::vector<uint8_t> covered(256 * 256, 0);
    for (const TRect& f : packer.GetFree())
        for (int32_t y = f.y; y < f.y + f.height; ++y)
            for (int32_t x = f.x; x < f.x + f.width; ++x) covered[size_t(y * 256 + x)] = 1;
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 256 * 256);
}

namespace {
// A placement as a straightforward model does it: cut every free rectangle the placement hits,
// append the pieces, then compare every pair and drop the contained one (the earlier of two equal).
std::vector<TRect> ModelPlace(std::vector<TRect> free, const TRect& u) {
    std::vector<TRect> kept, pieces;
    for (const TRect& f : free) {
        if (u.x >= f.x + f.width || f.x >= u.x + u.width || u.y >= f.y + f.height || f.y >= u.y + u.height) {
            kept.push_back(f);
            continue;
        }
        if (f.y < u.y) pieces.emplace_back(f.x, f.y, f.width, u.y - f.y);
        if (u.y + u.height < f.y + f.height)
            pieces.emplace_back(f.x, u.y + u.height, f.width, f.y + f.height - (u.y + u.height));
        if (f.x < u.x && u.x < f.x + f.width) pieces.emplace_back(f.x, f.y, u.x - f.x, f.height);
        if (u.x + u.width < f.x + f.width)
            pieces.emplace_back(u.x + u.width, f.y, f.x + f.width - (u.x + u.width), f.height);
    }
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    auto contains = [](const TRect& o, const TRect& i) {
        return i.x >= o.x && i.y >= o.y && i.x + i.width <= o.x + o.width && i.y + i.height <= o.y + o.height;
    };
    for (size_t i = 0; i < kept.size(); ++i) {
        for (size_t j = i + 1; j < kept.size(); ++j) {
            if (contains(kept[j], kept[i])) {
                kept.erase(kept.begin() + int64_t(i--));
                break;
            }
            if (contains(kept[i], kept[j])) kept.erase(kept.begin() + int64_t(j--));
        }
    }
    return kept;
}
} // namespace

// The packer skips comparisons it knows cannot match; the free list must still come out exactly
// as the exhaustive model leaves it, in the same order, also right after releases.
TEST(TRectPacker, PlacementMatchesTheExhaustiveModel) {
    std::mt19937 random(11);
    TRectPacker packer(300, 300);
    std::vector<TRect> placed;
    for (int step = 0; step < 600; ++step) {
        if (!placed.empty() && random() % 4 == 0) {
            const size_t i = random() % placed.size();
            packer.Release(placed[i]);
            placed.erase(placed.begin() + int64_t(i));
            continue;
        }
        const int32_t w = 1 + int32_t(random() % 30), h = 1 + int32_t(random() % 30);
        const TRect found = step % 3 ? packer.FindBestLongSideFit(w, h) : packer.FindBottomLeft(w, h);
        if (found.width == 0) continue;
        const std::vector<TRect> expected = ModelPlace(packer.GetFree(), found);
        packer.Place(found);
        placed.push_back(found);
        ASSERT_THAT(packer.GetFree(), RectsAre(expected)) << "step " << step;
    }
}
