// The compiler's fixed-size chained maps keyed by symbol id or by kind code: a key picks its
// bucket by its value widened to a signed 32-bit number and taken as unsigned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/THashMap.h"

struct SymbolHash {
    uint32_t operator()(int16_t key) const { return static_cast<uint32_t>(static_cast<int32_t>(key)); }
};

constexpr uint32_t CompilerMapBuckets = 128;

template <class Value> class SymbolMap : public THashMap<int16_t, Value, SymbolHash> {
public:
    SymbolMap() : THashMap<int16_t, Value, SymbolHash>(CompilerMapBuckets) {}
};

// Kind codes are below the bucket count, so every kind has a bucket to itself and the chains
// never grow past one entry: the map is kept as the table of those buckets, read without a
// search on every resolution of a primitive type. It visits its entries in bucket order.
template <class Value> class KindMap {
public:
    Value* Find(uint8_t key) { return present[key] ? &values[key] : nullptr; }
    const Value* Find(uint8_t key) const { return present[key] ? &values[key] : nullptr; }
    void Set(uint8_t key, const Value& value) {
        present[key] = true;
        values[key] = value;
    }
    template <class F> void ForEach(F&& f) {
        for (size_t key = 0; key < values.size(); ++key)
            if (present[key]) f(static_cast<uint8_t>(key), values[key]);
    }

private:
    std::array<Value, 256> values{};
    std::array<bool, 256> present{};
};
