// The editor's shader compilation: the compile table, the compiled text decoded by Python's
// zlib and base64 and by the tree's readers, the entry framing with and without a Direct3D
// compiler, and acceptance beside the reference validator.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ShaderCrossTestSupport.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "graphics/shadercross/CompileShaderProgram.h"
#include "tests/platform/CommandOutput.h"

namespace {

const std::string kVertex = "attribute vec4 aPosition;\nvarying vec2 v_uv;\n"
                            "void main() { v_uv = aPosition.xy; gl_Position = aPosition; }\n";
const std::string kFragment = "varying vec2 v_uv;\nuniform vec4 color;\n"
                              "void main() { gl_FragColor = color * v_uv.x; }\n";

// A run status of -1 leaves the caller's variable untouched, so the caller's starting value
// decides what a command without a status means. The move is spelled out because a member of a
// local is not moved implicitly on return.
std::string RunCommand(const std::string& command, int* status = nullptr) {
    CommandResult run = RunAndCapture(command);
    if (status && run.status != -1) *status = run.status;
    return std::move(run.output);
}

// The process id keeps test processes running side by side apart. Within one process the name
// alone tells files apart, so two that live at once need different names, such as ".frag" and
// ".vert".
struct ScratchFile {
    explicit ScratchFile(const std::string& name, const std::string& text)
        : path((std::filesystem::temp_directory_path() / ("qel-compile-" + std::to_string(getpid()) + name))
                   .string()) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a command opens the path. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ScratchFile() { std::filesystem::remove(path); }
    std::string path;
};

// The container as Python's own base64 and zlib read the compiled text; "length:" carries
// the stated length so the framing is checked by the reader, not by our decoder.
std::string DecodeWithPython(const std::string& compiled) {
    // The file must outlive the command: it is a named local, removed only after RunCommand has
    // returned.
    const ScratchFile file(".txt", compiled);
    return RunCommand(
        "python3 -c \"import sys,base64,zlib,struct; t=open(sys.argv[1]).read(); assert t[:6]=='QSCBIN'; "
        "b=base64.b64decode(t[6:], validate=True); n=struct.unpack('<I', b[:4])[0]; "
        "d=zlib.decompress(b[4:]); assert len(d)==n, (len(d), n); sys.stdout.buffer.write(d)\" " +
        file.path);
}

// The entries' target and stage names, in container order; fails on a bad length.
std::vector<std::string> EntryNames(const std::string& container) {
    std::vector<std::string> names;
    // Skips the six characters of "QSBIN\n"; the caller has to pass a container that has this
    // header.
    size_t at = 6;
    // Returns the text up to the next ';' and moves past it. Without a ';' it returns an empty
    // string and stays put; std::stoul then throws on the empty length, which ends the walk
    // instead of looping forever.
    auto field = [&] {
        const size_t end = container.find(';', at);
        if (end == std::string::npos) return std::string();
        std::string text = container.substr(at, end - at);
        at = end + 1;
        return text;
    };
    while (at < container.size()) {
        const std::string target = field();
        const std::string stage = field();
        // The right side is evaluated first, so the length is added to the position after its own
        // ';'. For an entry "glsl;ps;2;ab5;hello" starting at 0, the field ends at 10, the skip
        // leads to 12, the code starts at 14 and the entry ends at 19.
        at += std::stoul(field());
        const size_t code = std::stoul(field());
        at += code;
        // A correct last entry ends exactly at the container's size, which also stops the loop; a
        // length that is too large lands beyond it.
        EXPECT_LE(at, container.size());
        names.push_back(target + ";" + stage);
    }
    return names;
}

TEST(CompileShaderProgram, FailuresReportGlslangsMessageAndKeepNoText) {
    struct Case {
        const char* name;
        std::string fragment, vertex;
        const char* message;
        // True where the fragment shader itself is valid: its output is kept even though the
        // vertex stage or the link fails afterwards.
        bool hasOutput;
    };
    const Case cases[] = {
        {"fragment error", "void main() { gl_FragColor = nope; }\n", kVertex,
         "'nope' : undeclared identifier", false},
        {"vertex error", kFragment, "void main() { gl_Position = 1; }\n", "ERROR:", true},
        {"link error", kFragment, "void notmain() { gl_Position = vec4(0.0); }\n", "Missing entry point",
         true},
        {"include", "#include \"other.glsl\"\n" + kFragment, kVertex, "#include", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShaderCompilation compilation = CompileShaderProgram(c.fragment, c.vertex);
        EXPECT_FALSE(compilation.ok);
        // The result field has two uses: the error message on failure, the compiled text on
        // success.
        EXPECT_NE(compilation.result.find(c.message), std::string::npos) << compilation.result;
        EXPECT_EQ(compilation.output.empty(), !c.hasOutput);
        EXPECT_TRUE(compilation.targets.empty());
    }
}

TEST(CompileShaderProgram, WithoutADirect3DCompilerOnlyTheGlslEntriesAreWritten) {
    const ShaderCompilation compilation = CompileShaderProgram(kFragment, kVertex);
    ASSERT_TRUE(compilation.ok) << compilation.result;
    EXPECT_TRUE(compilation.output.starts_with("//gl_100\n")) << compilation.output;
    EXPECT_EQ(compilation.targets, std::vector<std::string>{"glsl"});
    EXPECT_EQ(compilation.pixelReport, "");

    const std::string container = DecodeWithPython(compilation.result);
    // Two independent decoders must agree, so an encoder and decoder sharing the same mistake
    // would still be noticed.
    EXPECT_EQ(container, DecodeCompiledShaderText(compilation.result));
    ASSERT_TRUE(container.starts_with("QSBIN\n"));
    EXPECT_EQ(EntryNames(container), (std::vector<std::string>{"glsl;ps", "glsl;vs"}));
    ShaderBinaryEntry entry;
    ASSERT_TRUE(ReadShaderBinaryEntry(container, "test", "glsl", "ps", entry));
    // The output shown for the fragment stage is exactly the code stored in its "glsl;ps" entry.
    EXPECT_EQ(entry.code, compilation.output);
    ASSERT_TRUE(ReadShaderBinaryEntry(container, "test", "glsl", "vs", entry));
    EXPECT_NE(entry.code.find("aPosition"), std::string::npos);
}

TEST(CompileShaderProgram, WithADirect3DCompilerFragmentEntriesComeBeforeVertexEntries) {
    // The handle is dropped on purpose of no later use: CompileShaderProgram has to find the
    // module among those loaded. Each test that needs it loads it again, so each also works when
    // run alone.
    ASSERT_NE(dlopen(QEL_FAKE_D3DCOMPILER, RTLD_NOW), nullptr) << dlerror();
    const ShaderCompilation compilation = CompileShaderProgram(kFragment, kVertex);
    ASSERT_TRUE(compilation.ok) << compilation.result;
    EXPECT_EQ(compilation.targets, (std::vector<std::string>{"glsl", "hlsl3", "hlsl4"}));
    EXPECT_EQ(
        EntryNames(DecodeWithPython(compilation.result)),
        (std::vector<std::string>{"glsl;ps", "hlsl3;ps", "hlsl4;ps", "glsl;vs", "hlsl3;vs", "hlsl4;vs"}));
    // Each report is the listing of its stage's last Direct3D translation.
    EXPECT_TRUE(compilation.pixelReport.starts_with("listing of ")) << compilation.pixelReport;
    EXPECT_TRUE(compilation.vertexReport.starts_with("listing of ")) << compilation.vertexReport;
}

TEST(CompileShaderProgram, ATranslationErrorStopsWithTheCompilersMessage) {
    ASSERT_NE(dlopen(QEL_FAKE_D3DCOMPILER, RTLD_NOW), nullptr) << dlerror();
    // The stand-in compiler refuses sources with the label that a discard becomes.
    const ShaderCompilation compilation = CompileShaderProgram(
        "void main() { if (gl_FragCoord.x > 1.0) discard; gl_FragColor = vec4(1.0); }\n", kVertex);
    EXPECT_FALSE(compilation.ok);
    EXPECT_NE(compilation.result.find("error X3000"), std::string::npos) << compilation.result;
    // The compiler's message is expected in the output as well as in the result.
    EXPECT_NE(compilation.output.find("error X3000"), std::string::npos);
}

TEST(CompileShaderProgram, AcceptsWhatTheReferenceValidatorAccepts) {
    struct Pair {
        std::string name, fragment, vertex;
    };
    std::vector<Pair> corpus = {
        {"valid", kFragment, kVertex},
        {"bad fragment", "void main() { gl_FragColor = vec3(1.0); }\n", kVertex},
        {"bad vertex", kFragment, "void main() { gl_Position = vec4(1.0) + ; }\n"},
    };
    for (const char* name : {"color", "textured", "colorinterpolate"})
        corpus.push_back({name, ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/" + name + ".frag"),
                          ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/" + name + ".vert")});
    for (const Pair& pair : corpus) {
        SCOPED_TRACE(pair.name);
        const ScratchFile fragment(".frag", pair.fragment);
        const ScratchFile vertex(".vert", pair.vertex);
        // Stays -1 if the command yields no status, which then counts as a rejection in the
        // comparison below.
        int status = -1;
        // Both stages go into one call with -l, so the validator judges the linked pair as
        // CompileShaderProgram does. Its error stream is folded into the log shown on a mismatch.
        const std::string log = RunCommand(std::string(QEL_GLSLANG_VALIDATOR) + " -d -l " + vertex.path +
                                               " " + fragment.path + " 2>&1",
                                           &status);
        EXPECT_EQ(CompileShaderProgram(pair.fragment, pair.vertex).ok, status == 0) << log;
    }
}

TEST(CompileShaderProgram, CompiledTextRoundTripsForTinyAndIncompressibleContainers) {
    std::string noise;
    // A fixed seed gives the same bytes on every run, and unsigned arithmetic wraps without
    // undefined behaviour. The bytes come from bits 16 to 23, since the low bits of such a
    // generator repeat quickly.
    uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i)
        noise += char((state = state * 1103515245 + 12345) >> 16);
    // zlib cannot shrink the noise, so its compressed form is longer than the 5000 bytes put in.
    for (const std::string& container : {std::string(), std::string("Q"), noise}) {
        const std::string text = EncodeCompiledShaderText(container);
        ASSERT_TRUE(text.starts_with("QSCBIN"));
        EXPECT_EQ(DecodeWithPython(text), container);
    }
}

} // namespace
