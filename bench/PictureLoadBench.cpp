// Picture loading through TPictureIO (reader choice, premultiplication, copy into the
// picture) against a bare libpng or libwebp decode of the same file into a ready buffer.
#include <benchmark/benchmark.h>
#include <webp/decode.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BarePngDecode.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"

namespace {
// Times the loading of generated square pictures, with the engine and the bare libraries reading
// the same files. MakePictures must run before a load, and each case calls it ahead of its timed
// loop, so writing the files is not measured. This function is the one place that forms the file
// name, which keeps the writer and the readers on the same path for a side and extension. The
// pixel buffer or picture object is created inside the loop, so its allocation counts on both
// sides.
std::string PicturePath(int side, const char* extension) {
    return "/tmp/qel-bench-picture-" + std::to_string(side) + "." + extension;
}

// Gradients with a little noise and a varying alpha, written once per size by the engine.
void MakePictures(int side) {
    // Remembers the sizes written by this process; a new run writes the files again.
    static std::vector<int> made;
    for (int m : made)
        if (m == side) return;
    made.push_back(side);
    SetLogLevel(LOG_ERROR);
    uint8_t* pixels = new uint8_t[size_t(side) * side * 4];
    uint32_t noise = 1;
    for (size_t i = 0; i < size_t(side) * side; ++i) {
        // Unsigned overflow wraps, and the fixed start value makes the noise the same in every
        // run. Its top three bits add 0 to 7 to the first channel.
        noise = noise * 1664525u + 1013904223u;
        const size_t x = i % size_t(side), y = i / size_t(side);
        pixels[i * 4] = uint8_t(x * 255 / side + (noise >> 29));
        pixels[i * 4 + 1] = uint8_t(y * 255 / side);
        pixels[i * 4 + 2] = uint8_t((x + y) / 8);
        // Runs from 128 at the left to 254 at the right, so no pixel is fully opaque or fully
        // clear and premultiplication has work on each one.
        pixels[i * 4 + 3] = uint8_t(128 + (x * 127 / side));
    }
    TPictureIO picture;
    picture.AttachPixels(pixels, side, side, true, true, false);
    picture.SetAlphaFlag(true);
    picture.SaveAs(Utf8ToWxString(PicturePath(side, "png")), false);
    picture.SaveAs(Utf8ToWxString(PicturePath(side, "webp")), true);
}

void EngineLoad(benchmark::State& state, const char* extension) {
    const int side = int(state.range(0));
    MakePictures(side);
    const wxString path = Utf8ToWxString(PicturePath(side, extension));
    for (auto _ : state) {
        TPictureIO picture;
        if (!picture.LoadFromFile(path, 2)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(picture.GetPixels());
    }
}

void BM_EnginePng(benchmark::State& state) { EngineLoad(state, "png"); }
void BM_EngineWebP(benchmark::State& state) { EngineLoad(state, "webp"); }

void BM_BarePng(benchmark::State& state) {
    const int side = int(state.range(0));
    MakePictures(side);
    const std::string path = PicturePath(side, "png");
    for (auto _ : state) {
        std::vector<uint8_t> pixels;
        if (!DecodePngWithLibpng(path, pixels)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_BareWebP(benchmark::State& state) {
    const int side = int(state.range(0));
    MakePictures(side);
    const std::string path = PicturePath(side, "webp");
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> pixels(size_t(side) * side * 4);
        // The last argument is the row length in bytes. The decoder returns null on failure, as
        // for the empty buffer left by a file that could not be opened.
        if (!WebPDecodeRGBAInto(file.data(), file.size(), pixels.data(), pixels.size(), side * 4))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.data());
    }
}
} // namespace

BENCHMARK(BM_BarePng)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginePng)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWebP)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineWebP)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
