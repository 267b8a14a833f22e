/*
 * Keeps a sorted sequence cut into blocks, with firsts and ends as parallel arrays that have one
 * element per block. Insert finds its block through firsts and look-ups find theirs through ends,
 * so the three must be changed together. Look-ups also write the mutable last position, so even
 * const reads must not run on two threads at once.
 */
#include "editor/debugger/FrameRanking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A block that grows past this splits in two halves.
constexpr size_t kMaxBlockEntries = 512;

// Longest first, then arrival order.
bool RanksBefore(const FrameRanking::Entry& a, const FrameRanking::Entry& b) {
    return a.ms > b.ms || (a.ms == b.ms && a.frame < b.frame);
}

} // namespace

void FrameRanking::Insert(size_t frame, double ms) {
    // Comparisons with a NaN are false, which would break the strict order the binary searches
    // rely on.
    const Entry entry{std::isnan(ms) ? -std::numeric_limits<double>::infinity() : ms, frame};
    lastRank = SIZE_MAX;
    if (blocks.empty()) {
        blocks.push_back({entry});
        firsts.push_back(entry);
        ends.push_back(1);
        return;
    }
    // The last block whose first entry ranks before the new one, else the first block.
    const size_t after = size_t(std::upper_bound(firsts.begin(), firsts.end(), entry, RanksBefore) - firsts.begin());
    const size_t at = after > 0 ? after - 1 : 0;
    std::vector<Entry>& block = blocks[at];
    block.insert(std::upper_bound(block.begin(), block.end(), entry, RanksBefore), entry);
    firsts[at] = block.front();
    for (size_t n = at; n < ends.size(); ++n)
        ++ends[n];
    if (block.size() <= kMaxBlockEntries) return;
    std::vector<Entry> upper(block.begin() + std::ptrdiff_t(block.size() / 2), block.end());
    block.resize(block.size() / 2);
    const size_t upperSize = upper.size();
    firsts.insert(firsts.begin() + std::ptrdiff_t(at + 1), upper.front());
    blocks.insert(blocks.begin() + std::ptrdiff_t(at + 1), std::move(upper));
    // When the first block splits at 513 entries, 256 stay and 257 move: 256 goes in before the
    // old end, 513, which now belongs to the upper block.
    ends.insert(ends.begin() + std::ptrdiff_t(at), ends[at] - upperSize);
}

void FrameRanking::clear() {
    lastRank = SIZE_MAX;
    blocks.clear();
    firsts.clear();
    ends.clear();
}

size_t FrameRanking::operator[](size_t rank) const {
    if (lastRank != SIZE_MAX && rank == lastRank + 1) {
        if (++lastOffset == blocks[lastBlock].size()) ++lastBlock, lastOffset = 0;
    } else if (rank != lastRank) {
        // With ends of 256 and 513, rank 256 falls in block 1 at offset 0.
        lastBlock = size_t(std::upper_bound(ends.begin(), ends.end(), rank) - ends.begin());
        lastOffset = rank - (lastBlock > 0 ? ends[lastBlock - 1] : 0);
    }
    lastRank = rank;
    return blocks[lastBlock][lastOffset].frame;
}

bool operator==(const FrameRanking& ranking, const std::vector<size_t>& frames) {
    if (ranking.size() != frames.size()) return false;
    for (size_t rank = 0; rank < frames.size(); ++rank)
        if (ranking[rank] != frames[rank]) return false;
    return true;
}
