// The cross-compiler's driver: sets the translator up for the target, writes the
// declarations and the tree, and wraps the result as a shader container entry.
#include "graphics/shadercross/TranslateShader.h"

#include <cstdio>

#include "graphics/CompileHlslStage.h"
#include "graphics/ShaderBinary.h"
#include "graphics/shadercross/ShaderDeclarations.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/THLSLTraverser.h"

bool PsslCompilerAvailable = false;
bool Pssl2CompilerAvailable = false;

namespace {

// What sets one target apart: the text its output begins with and the flags that Translate copies
// into the traverser.
struct TargetInfo {
    const char* firstLine;
    const char* key;
    bool hlslFamily, shaderModel4, pssl, pssl2, metal, vulkanGlsl;
};

// Indexed directly by the ShaderTarget value, so the order of the rows must follow that enum, and
// the range check in TranslateShader must end at the last row. The Vulkan GLSL row has the HLSL
// flags set for its declarations only; Translate clears them before the tree is walked.
const TargetInfo kTargets[] = {
    {"//gl_100\n", "glsl", false, false, false, false, false, false},
    {"//hlsl_3_0\n", "hlsl3", true, false, false, false, false, false},
    {"//hlsl_4_0\n", "hlsl4", true, true, false, false, false, false},
    {"//pssl\n", "pssl", true, true, true, false, false, false},
    {"//metal\n", "metal", true, true, false, false, true, false},
    {"//spirv\n#version 450\n", "glsl", true, true, false, false, false, true},
    {"//pssl2\n", "pssl2", true, true, true, true, false, false},
};

std::string Record(const std::string& key, bool fragment, const std::string& layout, const std::string& payload) {
    return ShaderBinaryRecord(key, fragment ? "ps" : "vs", layout, payload);
}

// The search goes on behind the inserted text. This matters when the new text contains the old, as
// "(input.position.x - 0.5)" does: searching from the same place again would never end. from must
// not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string CompileHlsl(const D3DCompilerEntries& compiler, const THLSLTraverser& traverser, ShaderInfoSink& sink,
                        const std::string& layout) {
    // A copy, so that sink.debug keeps the text as it was generated.
    std::string source = sink.debug;
    // Shader model 3 addresses pixel centres half a pixel off.
    if (!traverser.shaderModel4) {
        ReplaceAll(source, "input.position.x", "(input.position.x - 0.5)");
        ReplaceAll(source, "input.position.y", "(input.position.y - 0.5)");
    }
    const HlslStageCode stage =
        CompileHlslStage(compiler, source, traverser.fragmentStage, traverser.shaderModel4, layout);
    // A failed build appends its messages to info as well, because callers read an empty info as a
    // target that is not available. Messages that come with a finished entry are not passed on.
    if (stage.entry.empty() && !stage.messages.empty()) {
        sink.debug += stage.messages;
        std::printf("%s\n", stage.messages.c_str());
        sink.info += stage.messages;
    }
    if (!stage.listing.empty()) sink.disassembly = stage.listing;
    return stage.entry;
}

std::string Translate(glslang::TIntermediate& stage, ShaderInfoSink& sink, int32_t target, bool compile,
                      const D3DCompilerEntries& compiler);

} // namespace

std::string TranslateShader(glslang::TIntermediate* intermediate, ShaderInfoSink& sink, bool tree, int32_t target,
                            bool compile) {
    // The compiler is needed for HLSL code only: the text targets never wait for it.
    const D3DCompilerEntries compiler = FindD3DCompiler();
    // The console compilers belong to the console maker's kit and are not offered here.
    PsslCompilerAvailable = false;
    Pssl2CompilerAvailable = false;
    // The null test comes before the tree is touched, and the range test guards the index into
    // kTargets. A refused call leaves the sink as it was.
    if (!intermediate || !intermediate->getTreeRoot() || !tree || target < 0 || target > SHADER_TARGET_PSSL2)
        return {};

    // The translation's own glslang allocations (traversal path, type texts) go to a pool of
    // this call: the thread's current pool may belong to a shader that is gone.
    glslang::TPoolAllocator& previousPool = glslang::GetThreadPoolAllocator();
    glslang::TPoolAllocator pool;
    glslang::SetThreadPoolAllocator(&pool);
    const std::string result = Translate(*intermediate, sink, target, compile, compiler);
    // Must come before pool is destroyed at the end of this function, or the thread would go on
    // allocating from a dead pool. The result is a std::string with memory of its own and outlives
    // the pool.
    glslang::SetThreadPoolAllocator(&previousPool);
    return result;
}

namespace {

std::string Translate(glslang::TIntermediate& stage, ShaderInfoSink& sink, int32_t target, bool compile,
                      const D3DCompilerEntries& compiler) {
    glslang::TIntermediate* intermediate = &stage;
    const TargetInfo& info = kTargets[target];
    THLSLTraverser traverser(sink);
    // Only the generated text starts afresh; info is left as the caller passed it.
    sink.debug.clear();
    traverser.fragmentStage = intermediate->getStage() == EShLangFragment;
    traverser.hlslFamily = info.hlslFamily;
    traverser.shaderModel4 = info.shaderModel4;
    traverser.pssl = info.pssl;
    traverser.pssl2 = info.pssl2;
    traverser.metal = info.metal;
    traverser.vulkanGlsl = info.vulkanGlsl;
    // Not the same as a clear hlslFamily: the Vulkan target still has that flag set at this point.
    const bool glslNames = target == SHADER_TARGET_GLSL_ES || target == SHADER_TARGET_VULKAN_GLSL;
    traverser.floatVectorPrefix = glslNames ? "vec" : "float";
    traverser.boolVectorPrefix = glslNames ? "bvec" : "bool";
    traverser.root = intermediate->getTreeRoot();

    traverser.Write(info.firstLine);
    if (target == SHADER_TARGET_GLSL_ES) {
        traverser.Write("#ifdef GL_ES\nprecision mediump float;\nprecision lowp int;\n#endif\n");
        for (const std::string& extension : intermediate->getRequestedExtensions())
            traverser.Write("#extension " + extension + " : enable\n");
    } else if (target == SHADER_TARGET_METAL) {
        traverser.Write("#include <metal_stdlib>\n#include <metal_common>\nusing namespace metal;\n\n");
    }
    // Has to precede the walk, which skips the linker objects and so writes no globals itself.
    const std::string layout = WriteShaderDeclarations(traverser);
    // Known names are not declared again, so an assignment to one of these built-ins does not
    // create a local.
    for (const char* name : {"gl_Position", "gl_FragColor", "cg_FragColor"}) traverser.EnterName(name, kNameBuiltin);
    // From here on the Vulkan target counts as GLSL: the bodies get mix instead of lerp, main
    // keeps its own signature, and the result ends in the "glsl" record below. vulkanGlsl stays
    // set for the texture calls.
    if (target == SHADER_TARGET_VULKAN_GLSL) traverser.hlslFamily = traverser.shaderModel4 = false;
    intermediate->getTreeRoot()->traverse(&traverser);

    if (!compile) return sink.debug;
    // Left are shader models 3 and 4, the targets built with the D3D compiler. When that is
    // missing, info stays untouched and the result is empty.
    if (traverser.hlslFamily && !traverser.pssl && !traverser.metal) {
        if (!compiler.moduleFound) {
            std::printf("No D3D compiler module found - aborting!\n");
            return {};
        }
        if (!compiler.compile) {
            std::printf("No D3DCompile function found - aborting!\n");
            return {};
        }
        return CompileHlsl(compiler, traverser, sink, layout);
    }
    if (traverser.metal) return Record("metal", traverser.fragmentStage, layout, sink.debug);
    // Only the two PSSL targets get this far with hlslFamily set, and no entry is built for them.
    if (traverser.hlslFamily) return {};
    return Record("glsl", traverser.fragmentStage, layout, sink.debug);
}

} // namespace
