// Writes, for each GLSL program named on the command line, a shader container whose
// "hlsl3" and "hlsl4" entries hold the cross-compiler's HLSL text (after the echoing
// compiler's first line) instead of code. The Windows test of the Direct3D back ends
// compiles that text with the system's Direct3D compiler.
//
// usage: hlsl_text_containers <output folder> <program path without extension>...
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/shadercross/GlslProgram.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <program path without extension>...\n", argv[0]);
        return 2;
    }
    // The echoing module answers the cross-compiler's look-up by its module name.
    if (!dlopen(QEL_FAKE_D3DCOMPILER, RTLD_NOW | RTLD_GLOBAL)) {
        std::fprintf(stderr, "cannot load %s\n", QEL_FAKE_D3DCOMPILER);
        return 1;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i], name = BaseName(path);
        GlslProgram program;
        std::string error;
        if (!program.Parse(ReadText(path + ".vert"), ReadText(path + ".frag"), error)) {
            std::printf("%s: GLSL rejected: %s\n", name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::string container = "QSBIN\n";
        for (const int32_t target : {SHADER_TARGET_HLSL3, SHADER_TARGET_HLSL4}) {
            for (const bool fragment : {false, true}) {
                ShaderInfoSink sink;
                const std::string entry = TranslateShader(program.Stage(fragment), sink, true, target, true);
                if (entry.empty())
                    std::printf("%s: no %s %s text: %s\n", name.c_str(),
                                target == SHADER_TARGET_HLSL3 ? "hlsl3" : "hlsl4", fragment ? "ps" : "vs",
                                sink.info.c_str());
                container += entry;
            }
        }
        std::ofstream out(std::string(argv[1]) + "/" + name + ".hlsltext", std::ios::binary);
        out << container;
        if (!out) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
