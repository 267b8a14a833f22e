// Reading members of a packed container against reading loose files (plus inflating the
// same zlib bytes), and packing a folder against tar piped through single-threaded pigz.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "platform/MessageLog.h"

namespace {

constexpr int kMembers = 64;
constexpr size_t kMemberSize = 1u << 20; // 64 MiB in all

std::string MemberBytes(int i) {
    // Text with some noise: compresses about 3:1, like scripts, fonts and level data.
    std::mt19937 generator{uint32_t(i)};
    static const std::string words = "scene character action dialog sprite sound script item ";
    std::string bytes;
    bytes.reserve(kMemberSize);
    while (bytes.size() < kMemberSize)
        bytes += generator() % 4 == 0 ? char('a' + generator() % 26) : words[bytes.size() % words.size()];
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return bytes;
    std::fseek(in, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(in)));
    std::fseek(in, 0, SEEK_SET);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    bytes.resize(got);
    std::fclose(in);
    return bytes;
}

// The folder of loose files, their zlib forms, and containers of them in three encodings.
struct Fixture {
    std::string folder;
    std::vector<std::string> names;
    Fixture() {
        SetLogLevel(LOG_ERROR);
        char pattern[] = "/tmp/qel-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directory(folder + "/data");
        for (int i = 0; i < kMembers; ++i) {
            names.push_back("data/m" + std::to_string(i) + ".txt");
            const std::string bytes = MemberBytes(i);
            WriteFile(folder + "/" + names.back(), bytes);
            uLongf length = compressBound(uLong(bytes.size()));
            std::string packed(length, '\0');
            compress(reinterpret_cast<Bytef*>(packed.data()), &length,
                     reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()));
            packed.resize(length);
            WriteFile(folder + "/" + names.back() + ".zz", packed);
        }
        for (auto [name, flags] : {std::pair{"plain.qel", 0},
                                   {"whole.qel", TFile::kCompressed},
                                   {"chunked.qel", TFile::kChunked | TFile::kEnciphered}})
            Pack(folder + "/" + name, flags);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    bool Pack(const std::string& target, int32_t flags) const {
        TComposedFile writer;
        writer.InitWriter(-1, Utf8ToWxString(target), true, false);
        TComposedFile::PathMap paths;
        std::filesystem::current_path(folder);
        for (const std::string& name : names) {
            wxString memberPath;
            writer.AddFile(Utf8ToWxString(name), memberPath, paths, flags);
        }
        return writer.Write(true, u"bench");
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void ReadMembers(benchmark::State& state, const char* container) {
    Fixture& f = TheFixture();
    OpenGameContainer(Utf8ToWxString(f.folder + "/" + container), u"bench");
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            TFile file;
            TMemoryBuffer content;
            if (!file.Open(Utf8ToWxString(name)) || !file.ReadContent(content))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(content.GetData());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * int64_t(kMemberSize));
}

void BM_ReadMembersPlain(benchmark::State& state) {
    ReadMembers(state, "plain.qel");
}
void BM_ReadMembersCompressedWhole(benchmark::State& state) {
    ReadMembers(state, "whole.qel");
}
void BM_ReadMembersChunkedEnciphered(benchmark::State& state) {
    ReadMembers(state, "chunked.qel");
}

void BM_ReadLooseFiles(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state)
        for (const std::string& name : f.names)
            benchmark::DoNotOptimize(ReadFile(f.folder + "/" + name));
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * int64_t(kMemberSize));
}

void BM_ReadLooseFilesAndInflate(benchmark::State& state) {
    Fixture& f = TheFixture();
    std::string out(kMemberSize, '\0');
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            const std::string packed = ReadFile(f.folder + "/" + name + ".zz");
            uLongf length = uLongf(out.size());
            uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * int64_t(kMemberSize));
}

void BM_PackFolderChunked(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state)
        if (!f.Pack(f.folder + "/packed.qel", TFile::kChunked)) state.SkipWithError("pack failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * int64_t(kMemberSize));
}

void BM_PackFolderTarPigz(benchmark::State& state) {
    Fixture& f = TheFixture();
    const std::string command =
        "cd " + f.folder + " && tar -cf - --exclude='*.zz' data | pigz -p1 -z > packed.tar.zz";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("pigz failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * int64_t(kMemberSize));
}

} // namespace

BENCHMARK(BM_ReadLooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMembersPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLooseFilesAndInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMembersCompressedWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMembersChunkedEnciphered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackFolderTarPigz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackFolderChunked)->Unit(benchmark::kMillisecond)->UseRealTime();
