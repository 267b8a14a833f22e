// FrameRanking: the received frames ranked by their time, longest first; equal times keep their
// arrival order, and a time that is not a number ranks last. An insert and a look-up by rank
// take logarithmic time, so that an hour of frames ranks the last one as fast as the first; the
// rank after the last one looked up, as a list asks for its rows, is a single step.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class FrameRanking {
public:
    FrameRanking();
    ~FrameRanking();
    // The moved-from ranking is left empty.
    FrameRanking(FrameRanking&& other);
    FrameRanking& operator=(FrameRanking&& other) noexcept;

    // The frame's index in arrival order; each index once.
    void Insert(size_t frame, double ms);
    void clear();
    size_t size() const;
    // The frame at the rank, 0 being the longest; the rank must be below size().
    size_t operator[](size_t rank) const;

private:
    struct Tree;
    struct Cursor;
    std::unique_ptr<Tree> tree;
    std::unique_ptr<Cursor> cursor; // the last rank looked up, until the next change
};

// The ranking holds exactly these frames in this order.
bool operator==(const FrameRanking& ranking, const std::vector<size_t>& frames);
