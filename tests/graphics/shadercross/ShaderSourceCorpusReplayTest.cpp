// Replays the fuzz corpus of the shader cross-compiler, and the built-in stage pairs, as an
// ordinary test under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/graphics/shadercross/fuzz/FuzzShaderSourceInput.h"
#include "tests/platform/CorpusReplay.h"

namespace {
// Feeds the stored corpus and the built-in shader pairs through the fuzz entry point, so that a
// crash or a sanitizer report fails the run. The translated text is not compared.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST(ShaderSourceCorpus, EveryInputAndBuiltinPairReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("graphics/shader-source-corpus", FuzzShaderSourceInput), 4);
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QEL_BUILTIN_SHADERS)) {
        if (entry.path().extension() != ".frag") continue;
        std::filesystem::path vertex = entry.path();
        vertex.replace_extension(".vert");
        // A fragment shader without a vertex shader of the same name makes no pair and is not
        // counted.
        if (!std::filesystem::exists(vertex)) continue;
        // A zero byte separates the two sources. It is built by count, because a "\0" literal
        // would convert to an empty string.
        const std::string input = Read(vertex) + std::string(1, '\0') + Read(entry.path());
        FuzzShaderSourceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++pairs;
    }
    EXPECT_GE(pairs, 5);
}
