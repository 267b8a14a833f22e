// FrameRanking: the received frames ranked by their time, longest first; equal times keep their
// arrival order, and a time that is not a number ranks last. The ranking is kept in blocks of a
// few hundred entries with the rank each block ends at, so that an insert moves one block's
// entries and a look-up by rank halves a short array, the rank after the last one looked up (as
// a list asks for its rows) a single step: an hour of frames ranks the last one about as fast as
// the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameRanking {
public:
    // The frame's index in arrival order; each index once.
    void Insert(size_t frame, double ms);
    void clear();
    size_t size() const { return ends.empty() ? 0 : ends.back(); }
    // The frame at the rank, 0 being the longest; the rank must be below size().
    size_t operator[](size_t rank) const;

    struct Entry {
        double ms; // the time as it ranks: a time that is not a number as minus infinity
        size_t frame;
    };

private:
    std::vector<std::vector<Entry>> blocks;
    std::vector<Entry> firsts; // each block's first entry
    std::vector<size_t> ends;  // the rank after each block's last entry
    // The last rank looked up, its block and its place there; a change forgets it.
    mutable size_t lastRank = SIZE_MAX, lastBlock = 0, lastOffset = 0;
};

// The ranking holds exactly these frames in this order.
bool operator==(const FrameRanking& ranking, const std::vector<size_t>& frames);
