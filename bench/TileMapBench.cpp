// Loading a 200 x 200 map with four layers from CSV and from Base64 with zlib.
#include <benchmark/benchmark.h>

#include <string>

#include <zlib.h>

#include "files/Base64.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"

namespace {

constexpr int kSide = 200;

std::string MapText(bool base64) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="200" height="200" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="ground" tilewidth="16" tileheight="16"><image source="ground.png" width="128" height="128"/>
<tile id="3"/></tileset>
)";
    for (int layer = 0; layer < 4; ++layer) {
        std::string data, raw;
        for (int i = 0; i < kSide * kSide; ++i) {
            const uint32_t value = uint32_t((i * 7 + layer * 13) % 65);
            data +=
                std::to_string(value) + (i + 1 < kSide * kSide ? (i % kSide == kSide - 1 ? ",\n" : ",") : "");
            for (int shift = 0; shift < 32; shift += 8)
                raw += char(value >> shift & 0xFF);
        }
        if (base64) {
            uLongf size = compressBound(uLong(raw.size()));
            std::string packed(size, '\0');
            compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
            data = Base64Encode(packed.data(), int32_t(size));
        }
        text += "<layer id=\"" + std::to_string(layer + 1) + "\" name=\"l" + std::to_string(layer) +
                "\" width=\"200\" height=\"200\"><data encoding=\"" +
                (base64 ? "base64\" compression=\"zlib" : "csv") + "\">\n" + data + "\n</data></layer>\n";
    }
    return text + "</map>\n";
}

void Load(benchmark::State& state, bool base64) {
    const std::string text = MapText(base64);
    for (auto _ : state) {
        TMXRenderer map;
        LoadTmxMap(map, "", text);
        benchmark::DoNotOptimize(map.layers.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void LoadCsv(benchmark::State& state) {
    Load(state, false);
}
void LoadBase64Zlib(benchmark::State& state) {
    Load(state, true);
}

} // namespace

BENCHMARK(LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBase64Zlib)->Unit(benchmark::kMillisecond);
