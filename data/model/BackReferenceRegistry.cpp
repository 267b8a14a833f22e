// BackReferenceRegistry: the sorted blocks, their splits, and the sort after a load.
#include "data/model/BackReferenceRegistry.h"

#include <algorithm>
#include <tuple>

namespace {

// A block above this many entries is split in two; a sort fills blocks half as far, so that
// the first insertions after a load split nothing.
constexpr size_t kBlockLimit = 512;
// A rebuilt block of 256 entries takes 256 more; the next insertion makes 513 and splits it.
constexpr size_t kBlockFill = kBlockLimit / 2;

// The target leads the key, so all entries of one target lie side by side, which Collect relies
// on. Source and field complete it: two fields of one source that refer to the same target are
// separate entries.
auto BackReferenceKey(const BackReference& r) {
    return std::make_tuple(r.target.table, r.target.id, r.source.table, r.source.id, r.field);
}

bool Before(const BackReference& a, const BackReference& b) {
    return BackReferenceKey(a) < BackReferenceKey(b);
}

// Compares only the leading part of the key, so it agrees with the order of Before and can search
// the same blocks.
bool TargetBefore(const BackReference& r, const TObjectId& target) {
    return std::make_tuple(r.target.table, r.target.id) < std::make_tuple(target.table, target.id);
}

} // namespace

// Finds the first block whose last entry is not before the given one; an entry beyond all blocks
// goes to the last. There must be at least one block and none may be empty, or the size would wrap
// and back() would be undefined.
size_t BackReferenceRegistry::BlockFor(const BackReference& entry) const {
    const auto it = std::lower_bound(blocks.begin(), blocks.end(), entry,
                                     [](const Block& block, const BackReference& e) { return Before(block.back(), e); });
    return it == blocks.end() ? blocks.size() - 1 : size_t(it - blocks.begin());
}

// An entry whose key is already in the blocks is ignored; pending entries are not compared.
void BackReferenceRegistry::Insert(const BackReference& entry) {
    if (blocks.empty()) {
        blocks.push_back(Block{entry});
        return;
    }
    const size_t index = BlockFor(entry);
    Block& block = blocks[index];
    const auto it = std::lower_bound(block.begin(), block.end(), entry, Before);
    if (it != block.end() && BackReferenceKey(*it) == BackReferenceKey(entry)) return;
    block.insert(it, entry);
    if (block.size() <= kBlockLimit) return;
    // At 513 entries the lower half keeps 256 and the new block gets 257. The upper half is copied
    // before the resize cuts it off, and the insertion comes last because it invalidates the block
    // reference.
    Block upper(block.begin() + std::ptrdiff_t(block.size() / 2), block.end());
    block.resize(block.size() / 2);
    blocks.insert(blocks.begin() + std::ptrdiff_t(index + 1), std::move(upper));
}

// Cheap and unordered. Until Sort runs, Collect and Entries see the entry, but Insert and Remove
// do not.
void BackReferenceRegistry::Append(const BackReference& entry) {
    pending.push_back(entry);
}

bool BackReferenceRegistry::Remove(const BackReference& entry) {
    if (blocks.empty()) return false;
    const size_t index = BlockFor(entry);
    Block& block = blocks[index];
    const auto it = std::lower_bound(block.begin(), block.end(), entry, Before);
    if (it == block.end() || BackReferenceKey(*it) != BackReferenceKey(entry)) return false;
    block.erase(it);
    // Keeps every block non-empty, as the searches read back() of each.
    if (block.empty()) blocks.erase(blocks.begin() + std::ptrdiff_t(index));
    return true;
}

// Adds to the output without clearing it: sorted entries first, then matching pending ones in the
// order they were appended.
void BackReferenceRegistry::Collect(const TObjectId& target, std::vector<BackReference>& out) const {
    auto block = std::lower_bound(blocks.begin(), blocks.end(), target,
                                  [](const Block& b, const TObjectId& t) { return TargetBefore(b.back(), t); });
    // A target's entries may run on over the following blocks.
    for (bool first = true; block != blocks.end(); ++block, first = false) {
        // Only the first block can start with lower targets; in later ones a run can only continue
        // from the beginning.
        auto it = first ? std::lower_bound(block->begin(), block->end(), target, TargetBefore) : block->begin();
        for (; it != block->end() && it->target == target; ++it)
            out.push_back(*it);
        // Stopping inside a block means the run has ended; only a block used up to its end can
        // continue in the next.
        if (it != block->end()) break;
    }
    for (const BackReference& entry : pending)
        if (entry.target == target) out.push_back(entry);
}

void BackReferenceRegistry::Sort() {
    if (pending.empty()) return;
    // A moved-from vector has no guaranteed content, hence the clear that follows.
    std::vector<BackReference> appended = std::move(pending);
    pending.clear();
    // A load registers references in the order of their holders; when the targets follow the
    // same order the sort has nothing to do.
    if (!std::is_sorted(appended.begin(), appended.end(), Before)) std::sort(appended.begin(), appended.end(), Before);
    if (blocks.empty()) {
        Rebuild(appended);
        return;
    }
    std::vector<BackReference> merged;
    size_t count = appended.size();
    for (const Block& block : blocks)
        count += block.size();
    merged.reserve(count);
    auto next = appended.begin();
    for (const Block& block : blocks)
        for (const BackReference& entry : block) {
            // Merges two sorted runs in one pass. On equal keys the entry from the blocks goes
            // first and both are kept.
            for (; next != appended.end() && Before(*next, entry); ++next)
                merged.push_back(*next);
            merged.push_back(entry);
        }
    merged.insert(merged.end(), next, appended.end());
    Rebuild(merged);
}

// The input must already be in key order, since it is only cut into pieces: 600 entries give
// blocks of 256, 256 and 88, and none give no blocks.
void BackReferenceRegistry::Rebuild(const std::vector<BackReference>& sorted) {
    blocks.clear();
    blocks.reserve((sorted.size() + kBlockFill - 1) / kBlockFill);
    for (size_t i = 0; i < sorted.size(); i += kBlockFill)
        blocks.emplace_back(sorted.begin() + std::ptrdiff_t(i),
                            sorted.begin() + std::ptrdiff_t(std::min(i + kBlockFill, sorted.size())));
}

void BackReferenceRegistry::Clear() {
    blocks.clear();
    pending.clear();
}

void BackReferenceRegistry::Swap(BackReferenceRegistry& other) {
    blocks.swap(other.blocks);
    pending.swap(other.pending);
}

// The result is in key order throughout only when nothing is pending.
std::vector<BackReference> BackReferenceRegistry::Entries() const {
    std::vector<BackReference> entries;
    for (const Block& block : blocks)
        entries.insert(entries.end(), block.begin(), block.end());
    entries.insert(entries.end(), pending.begin(), pending.end());
    return entries;
}
