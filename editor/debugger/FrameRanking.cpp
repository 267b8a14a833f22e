#include "editor/debugger/FrameRanking.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

struct RankedFrame {
    double ms;
    size_t frame;
};

// Longest first, then arrival order; a time that is not a number orders as the shortest, so
// that the order stays strict whatever a player sends.
struct RanksBefore {
    static double Key(double ms) { return std::isnan(ms) ? -std::numeric_limits<double>::infinity() : ms; }
    bool operator()(const RankedFrame& a, const RankedFrame& b) const {
        const double left = Key(a.ms), right = Key(b.ms);
        return left > right || (left == right && a.frame < b.frame);
    }
};

} // namespace

// A red-black tree whose nodes count their subtrees, so that a rank is found by descending.
struct FrameRanking::Tree
    : __gnu_pbds::tree<RankedFrame, __gnu_pbds::null_type, RanksBefore, __gnu_pbds::rb_tree_tag,
                       __gnu_pbds::tree_order_statistics_node_update> {};

struct FrameRanking::Cursor {
    size_t rank = SIZE_MAX;
    Tree::point_const_iterator at;
};

FrameRanking::FrameRanking() : tree(std::make_unique<Tree>()), cursor(std::make_unique<Cursor>()) {}
FrameRanking::~FrameRanking() = default;

FrameRanking::FrameRanking(FrameRanking&& other)
    : tree(std::exchange(other.tree, std::make_unique<Tree>())),
      cursor(std::exchange(other.cursor, std::make_unique<Cursor>())) {}

FrameRanking& FrameRanking::operator=(FrameRanking&& other) noexcept {
    std::swap(tree, other.tree);
    std::swap(cursor, other.cursor);
    other.clear();
    return *this;
}

void FrameRanking::Insert(size_t frame, double ms) {
    tree->insert({ms, frame});
    cursor->rank = SIZE_MAX;
}

void FrameRanking::clear() {
    tree->clear();
    cursor->rank = SIZE_MAX;
}

size_t FrameRanking::size() const {
    return tree->size();
}

size_t FrameRanking::operator[](size_t rank) const {
    if (cursor->rank != SIZE_MAX && rank == cursor->rank + 1)
        ++cursor->at;
    else if (rank != cursor->rank)
        cursor->at = tree->find_by_order(rank);
    cursor->rank = rank;
    return cursor->at->frame;
}

bool operator==(const FrameRanking& ranking, const std::vector<size_t>& frames) {
    if (ranking.size() != frames.size()) return false;
    for (size_t rank = 0; rank < frames.size(); ++rank)
        if (ranking[rank] != frames[rank]) return false;
    return true;
}
