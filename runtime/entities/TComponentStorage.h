// TComponentStorage: the set of entities that have component T and, unless T is an empty tag,
// one value per entity in a packed array parallel to the entities.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/entities/TSparseSet.h"

template <class T> class TComponentStorage : public TSparseSet {
public:
    static constexpr bool kIsTag = std::is_empty_v<T>;

    T& Emplace(uint32_t entity, T value) {
        Insert(entity);
        if constexpr (kIsTag) {
            return values;
        } else {
            values.push_back(std::move(value));
            return values.back();
        }
    }
    // The entity must be present.
    T& Get(uint32_t entity) {
        if constexpr (kIsTag)
            return values;
        else
            return values[Position(entity)];
    }

protected:
    void MoveValue(size_t from, size_t to) override {
        if constexpr (!kIsTag) values[to] = std::move(values[from]);
    }
    void PopValue() override {
        if constexpr (!kIsTag) values.pop_back();
    }
    void SwapValues(size_t a, size_t b) override {
        if constexpr (!kIsTag) std::swap(values[a], values[b]);
    }

private:
    // A tag stores one shared instance for Get to hand out.
    std::conditional_t<kIsTag, T, std::vector<T>> values{};
};
