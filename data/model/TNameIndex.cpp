// TNameIndex: the sorted blocks, their ranks, their splits and the merge of new names.
#include "data/model/TNameIndex.h"

#include <algorithm>

#include "data/model/TQuelvarineObject.h"

namespace {

// A block above this many entries is split in two; a rebuild fills blocks half as far.
constexpr size_t kNameBlockLimit = 512;
// That is 256 entries, so a freshly filled block takes 256 more before the next insertion splits
// it.
constexpr size_t kNameBlockFill = kNameBlockLimit / 2;
// Few new names go in one by one; more are merged in one pass over the whole index.
constexpr size_t kNameMergeShare = 64;

// Compares names alone, because Build sorts before it has given out ranks.
bool SortedByName(const TQuelvarineObject* a, const TQuelvarineObject* b) {
    return TUtf8String::Compare(a->GetName(), b->GetName()) < 0;
}

bool SortedByNameAndRank(const TQuelvarineObject* a, const TQuelvarineObject* b) {
    const int order = TUtf8String::Compare(a->GetName(), b->GetName());
    return order != 0 ? order < 0 : a->GetNameRank() < b->GetNameRank();
}

bool NameIsBefore(const TQuelvarineObject* object, const TUtf8String& name) {
    return TUtf8String::Compare(object->GetName(), name) < 0;
}

} // namespace

// Ranks follow the sorted order from 0 up, so they ascend within each name's run. With lowestRank
// at 0, the next object put first gets -1 and precedes them all.
void TNameIndex::Build(std::vector<TQuelvarineObject*> objects) {
    std::sort(objects.begin(), objects.end(), SortedByName);
    lowestRank = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->SetNameRank(static_cast<int64_t>(i));
    Rebuild(objects);
}

void TNameIndex::Merge(const std::vector<TQuelvarineObject*>& sorted) {
    if (sorted.empty()) return;
    if (count == 0) {
        // Reserves a range of ranks below all earlier ones and hands it out upwards: with
        // lowestRank 0 and three objects, they get -3, -2 and -1 in the order given.
        lowestRank -= static_cast<int64_t>(sorted.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            sorted[i]->SetNameRank(lowestRank + static_cast<int64_t>(i));
        Rebuild(sorted);
        return;
    }
    // With 6400 entries, 99 new objects are inserted singly (99 * 64 = 6336), while 100 reach 6400
    // and take the merge.
    if (sorted.size() * kNameMergeShare < count) {
        for (TQuelvarineObject* object : sorted)
            InsertFirst(object);
        return;
    }
    // Each new object goes before its name's run, the later ones before the earlier.
    std::vector<TQuelvarineObject*> joining = sorted;
    // Ranks fall along the list here, so each run of equal names is reversed below to make them
    // ascend again. Two objects A1 and A2 of one name get -1 and -2 and end up as A2, A1, the same
    // order that single insertions give.
    for (TQuelvarineObject* object : joining)
        object->SetNameRank(--lowestRank);
    for (auto run = joining.begin(); run != joining.end();) {
        const auto end = std::find_if(run, joining.end(), [&](const TQuelvarineObject* object) {
            return object->GetName() != (*run)->GetName();
        });
        std::reverse(run, end);
        run = end;
    }
    std::vector<TQuelvarineObject*> merged;
    merged.reserve(count + joining.size());
    auto next = joining.begin();
    for (const Block& block : blocks)
        for (TQuelvarineObject* object : block) {
            // New ranks are lower than all those in the index, so on equal names the new objects
            // are taken first.
            for (; next != joining.end() && SortedByNameAndRank(*next, object); ++next)
                merged.push_back(*next);
            merged.push_back(object);
        }
    // What is left has names after the last indexed one.
    merged.insert(merged.end(), next, joining.end());
    Rebuild(merged);
}

// The lower bound is the front of the name's run, where the new lowest rank keeps the run
// ascending.
void TNameIndex::InsertFirst(TQuelvarineObject* object) {
    object->SetNameRank(--lowestRank);
    InsertAt(NameLowerBound(object->GetName()), object);
}

TQuelvarineObject* TNameIndex::FindFirst(const TUtf8String& name) const {
    const Place place = NameLowerBound(name);
    // The end has to be tested first, as no entry stands there. The place found may also belong to
    // a later name when the name is absent.
    if (IsEnd(place) || At(place)->GetName() != name) return nullptr;
    return At(place);
}

// Two binary searches by name and rank, first over the blocks' last entries, then inside one
// block. The position counts the entries of all earlier blocks too: offset 10 after blocks of 256
// and 300 gives 566. On false it is left unset.
bool TNameIndex::FindPosition(const TQuelvarineObject* object, const TUtf8String& name,
                              int32_t& position) const {
    const auto keyBefore = [&](const TQuelvarineObject* entry) {
        const int order = TUtf8String::Compare(entry->GetName(), name);
        return order != 0 ? order < 0 : entry->GetNameRank() < object->GetNameRank();
    };
    const auto block = std::partition_point(blocks.begin(), blocks.end(),
                                            [&](const Block& b) { return keyBefore(b.back()); });
    if (block == blocks.end()) return false;
    const auto entry = std::partition_point(block->begin(), block->end(), keyBefore);
    if (entry == block->end() || (*entry)->GetId().id != object->GetId().id || (*entry)->GetName() != name)
        return false;
    size_t before = static_cast<size_t>(entry - block->begin());
    for (auto it = blocks.begin(); it != block; ++it)
        before += it->size();
    position = static_cast<int32_t>(before);
    return true;
}

// The position is only a hint. Going over the blocks, 300 with blocks of 256 becomes offset 44 in
// the second. If another object stands there, or the position is negative, the scan below compares
// ids alone and so doesn't depend on the sort order. An unknown id changes nothing.
void TNameIndex::Erase(int32_t id, int32_t position) {
    if (position >= 0) {
        size_t offset = static_cast<size_t>(position);
        for (size_t b = 0; b < blocks.size(); offset -= blocks[b].size(), ++b) {
            if (offset >= blocks[b].size()) continue;
            if (blocks[b][offset]->GetId().id == id) {
                EraseAt(Place{b, offset});
                return;
            }
            break;
        }
    }
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t o = 0; o < blocks[b].size(); ++o)
            if (blocks[b][o]->GetId().id == id) {
                EraseAt(Place{b, o});
                return;
            }
}

void TNameIndex::Clear() {
    blocks.clear();
    count = 0;
    lowestRank = 0;
}

void TNameIndex::Swap(TNameIndex& other) {
    std::swap(blocks, other.blocks);
    std::swap(count, other.count);
    std::swap(lowestRank, other.lowestRank);
}

TNameIndex::Place TNameIndex::NameLowerBound(const TUtf8String& name) const {
    const auto block = std::partition_point(blocks.begin(), blocks.end(),
                                            [&](const Block& b) { return NameIsBefore(b.back(), name); });
    // IsEnd looks at the block number only, so the offset here has no meaning.
    if (block == blocks.end()) return Place{blocks.size(), 0};
    const auto entry = std::partition_point(block->begin(), block->end(),
                                            [&](const TQuelvarineObject* object) { return NameIsBefore(object, name); });
    return Place{static_cast<size_t>(block - blocks.begin()), static_cast<size_t>(entry - block->begin())};
}

void TNameIndex::InsertAt(const Place& place, TQuelvarineObject* object) {
    ++count;
    if (blocks.empty()) {
        blocks.push_back(Block{object});
        return;
    }
    // Past the end: at the end of the last block.
    Place at = IsEnd(place) ? Place{blocks.size() - 1, blocks.back().size()} : place;
    Block& block = blocks[at.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at.offset), object);
    if (block.size() <= kNameBlockLimit) return;
    // The upper half is copied before the block is cut: 513 entries become 256 and 257. Inserting
    // into blocks comes last, since it can move them and leave the block reference dangling.
    Block upper(block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2), block.end());
    block.resize(block.size() / 2);
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at.block + 1), std::move(upper));
}

void TNameIndex::EraseAt(const Place& place) {
    --count;
    Block& block = blocks[place.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    // An emptied block has to go, because the searches read the last entry of the blocks they
    // probe.
    if (block.empty()) blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(place.block));
}

void TNameIndex::Rebuild(const std::vector<TQuelvarineObject*>& sorted) {
    blocks.clear();
    // Rounds up to whole blocks: 600 entries need (600 + 255) / 256 = 3, filled with 256, 256 and
    // 88.
    blocks.reserve((sorted.size() + kNameBlockFill - 1) / kNameBlockFill);
    for (size_t i = 0; i < sorted.size(); i += kNameBlockFill)
        blocks.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(i),
                            sorted.begin() + static_cast<std::ptrdiff_t>(std::min(i + kNameBlockFill, sorted.size())));
    count = sorted.size();
}
