// Calls the compiler, takes its blobs apart and releases them on every path.
#include "graphics/CompileHlslStage.h"

#include "graphics/ShaderBinary.h"

namespace {

// Takes the blob's bytes and releases it; an absent blob is an empty text.
std::string TakeBlob(D3DBlob* blob) {
    if (!blob) return {};
    // Copied before the release, because the buffer belongs to the blob.
    std::string text(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
    blob->Release();
    return text;
}

} // namespace

HlslStageCode CompileHlslStage(const D3DCompilerEntries& compiler, const std::string& source, bool fragment,
                               bool shaderModel4, const std::string& layout) {
    HlslStageCode stage;
    // For example "ps_4_0" for a fragment stage with shader model 4.
    const std::string profile = std::string(fragment ? "ps" : "vs") + "_" + (shaderModel4 ? "4_0" : "3_0");
    D3DBlob* code = nullptr;
    D3DBlob* errors = nullptr;
    const int32_t result = compiler.compile(source.data(), source.size(), "shader(tmp)", nullptr, nullptr,
                                            "main", profile.c_str(), 0x8800, 0, &code, &errors);
    // Taken before the early returns, so a failed compile still reports its messages and the blob
    // is released.
    stage.messages = TakeBlob(errors);
    if (!code) return stage;
    // Taken before result is checked, so that code handed back along with a failure is released
    // too.
    const std::string bytes = TakeBlob(code);
    if (result < 0) return stage;
    if (compiler.disassemble) {
        D3DBlob* listing = nullptr;
        // The listing is optional: when it fails, the stage keeps its code and only the listing
        // stays empty.
        const bool listed = compiler.disassemble(bytes.data(), bytes.size(), 3, "", &listing) >= 0;
        const std::string text = TakeBlob(listing);
        if (listed) stage.listing = text;
    }
    stage.entry =
        ShaderBinaryRecord(shaderModel4 ? "hlsl4" : "hlsl3", fragment ? "ps" : "vs", layout, bytes + "\n");
    return stage;
}
