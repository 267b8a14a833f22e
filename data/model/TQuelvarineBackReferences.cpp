// TQuelvarine: the back-reference registry and the parent records of a load.
#include <algorithm>
#include <tuple>

#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

namespace {

auto Key(const BackReference& r) {
    return std::make_tuple(r.target.table, r.target.id, r.source.table, r.source.id, r.field);
}

bool Before(const BackReference& a, const BackReference& b) {
    return Key(a) < Key(b);
}

} // namespace

void TQuelvarine::AddBackReference(const TObjectId& source, const TObjectId& target, int32_t field,
                                   bool keepSorted) {
    if (IsPlayerDataMode()) return;
    const BackReference entry{source, target, field};
    if (!keepSorted || backReferences.empty()) {
        if (sortedCount == -1 && !keepSorted) sortedCount = static_cast<int32_t>(backReferences.size());
        backReferences.push_back(entry);
        return;
    }
    const auto sortedEnd = sortedCount == -1 ? backReferences.end() : backReferences.begin() + sortedCount;
    auto it = std::lower_bound(backReferences.begin(), sortedEnd, entry, Before);
    if (it != sortedEnd && Key(*it) == Key(entry)) return;
    backReferences.insert(it, entry);
    if (sortedCount != -1) ++sortedCount;
}

bool TQuelvarine::RemoveBackReference(const TObjectId& source, const TObjectId& target, int32_t field) {
    if (IsPlayerDataMode()) return true;
    const BackReference entry{source, target, field};
    const auto sortedEnd = sortedCount == -1 ? backReferences.end() : backReferences.begin() + sortedCount;
    auto it = std::lower_bound(backReferences.begin(), sortedEnd, entry, Before);
    if (it == sortedEnd || Key(*it) != Key(entry)) return false;
    backReferences.erase(it);
    if (sortedCount != -1) --sortedCount;
    return true;
}

void TQuelvarine::CollectBackReferences(const TObjectId& target, std::vector<BackReference>& out) const {
    auto first = std::lower_bound(
        backReferences.begin(), backReferences.end(), target, [](const BackReference& r, const TObjectId& t) {
            return std::make_tuple(r.target.table, r.target.id) < std::make_tuple(t.table, t.id);
        });
    for (auto it = first; it != backReferences.end() && it->target == target; ++it)
        out.push_back(*it);
}

void TQuelvarine::AddParentRecord(const TObjectId& parent, const TObjectId& child, int32_t field) {
    parentRecords.push_back(ParentRecord{parent, child, field});
}

void TQuelvarine::SetupParents() {
    for (const ParentRecord& record : parentRecords) {
        TQuelvarineObject* child = GetObject(record.child);
        if (!child) continue;
        child->SetParentId(record.parent);
        child->SetParent(nullptr, record.field, false);
    }
    parentRecords.clear();
}

void TQuelvarine::SortBackReferences() {
    // A load registers references in the order of their holders; when the targets follow the
    // same order the sort has nothing to do.
    if (!std::is_sorted(backReferences.begin(), backReferences.end(), Before))
        std::sort(backReferences.begin(), backReferences.end(), Before);
    sortedCount = -1;
}
