// TSparseSet: the entities of one component type. A packed array of entity numbers and a
// sparse array from the entity's index (number & 0xFFFFF) to its packed position. Insertion
// appends, removal moves the last element into the hole, iteration runs from the last
// element to the first. Value storages derive from it and move their values alongside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TSparseSet {
public:
    static constexpr uint32_t kAbsent = 0xFFFFFFFF;
    static constexpr uint32_t kIndexMask = 0xFFFFF;

    TSparseSet() = default;
    virtual ~TSparseSet() = default;
    TSparseSet(const TSparseSet&) = delete;
    TSparseSet& operator=(const TSparseSet&) = delete;

    bool Contains(uint32_t entity) const { return Position(entity) != kAbsent; }
    // The packed position, kAbsent when the entity is not in the set.
    uint32_t Position(uint32_t entity) const;
    size_t Size() const { return packed.size(); }
    bool Empty() const { return packed.empty(); }
    // Packed order: iteration visits it from the back.
    const std::vector<uint32_t>& Packed() const { return packed; }

    // Appends the entity (it must be absent) and returns its position.
    size_t Insert(uint32_t entity);
    // Removes the entity when present.
    void Remove(uint32_t entity);

    // Visits the entities from the last packed to the first; fn may remove the entity it gets.
    template <class F> void Each(F fn) const {
        for (size_t i = packed.size(); i-- > 0;)
            if (i < packed.size()) fn(packed[i]);
    }

    // Reorders so that iteration visits the entities in the order of less; ties go by
    // ascending entity number so that the order is the same every run.
    void Sort(const std::function<bool(uint32_t, uint32_t)>& less);
    // Reorders so that the entities shared with other are visited first and in other's
    // iteration order; the rest follow in their previous order.
    void Follow(const TSparseSet& other);

protected:
    // Value storages keep their values in step with the packed positions.
    virtual void MoveValue(size_t /*from*/, size_t /*to*/) {}
    virtual void PopValue() {}
    virtual void SwapValues(size_t /*a*/, size_t /*b*/) {}

private:
    // Puts the entities into packed order given by order (a permutation of packed).
    void Arrange(const std::vector<uint32_t>& order);

    std::vector<uint32_t> packed;
    std::vector<uint32_t> sparse;
};

// Visits the entities of lead (from its last to its first) that other also holds.
template <class F> void ForEachInBoth(const TSparseSet& lead, const TSparseSet& other, F fn) {
    lead.Each([&](uint32_t entity) {
        if (other.Contains(entity)) fn(entity);
    });
}
