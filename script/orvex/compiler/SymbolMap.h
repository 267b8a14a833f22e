// The compiler's fixed-size chained maps keyed by symbol id or by kind code: a key picks its
// bucket by its value widened to a signed 32-bit number and taken as unsigned.
#pragma once

#include <cstdint>

#include "platform/THashMap.h"

struct SymbolHash {
    uint32_t operator()(int16_t key) const { return static_cast<uint32_t>(static_cast<int32_t>(key)); }
};

struct KindHash {
    uint32_t operator()(uint8_t key) const { return key; }
};

constexpr uint32_t CompilerMapBuckets = 128;

template <class Value> class SymbolMap : public THashMap<int16_t, Value, SymbolHash> {
public:
    SymbolMap() : THashMap<int16_t, Value, SymbolHash>(CompilerMapBuckets) {}
};

template <class Value> class KindMap : public THashMap<uint8_t, Value, KindHash> {
public:
    KindMap() : THashMap<uint8_t, Value, KindHash>(CompilerMapBuckets) {}
};
