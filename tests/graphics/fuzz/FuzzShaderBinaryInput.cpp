// The first byte picks the path: the container as it is, or as compiled shader text.
#include "FuzzShaderBinaryInput.h"

#include <string>
#include <vector>

#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "graphics/TShaderConstantBuffer.h"
#include "platform/MessageLog.h"

namespace {

// Gives the abstract constant buffer a concrete form that needs no graphics device: loading
// reports failure and binding does nothing. ReadAndUse sets one up from the vertex and pixel
// entries parsed for each target, then writes to every constant those entries name, so names and
// layouts taken from the input drive the setters.
class FuzzShader : public TShaderConstantBuffer {
public:
    bool LoadFile(const std::string&) override { return false; }
    bool LoadBinary(const std::string&, const std::string&) override { return false; }
    void Bind() override {}
    bool IsValid() const override { return true; }
};

void ReadAndUse(const std::string& container) {
    for (const char* target : {"glsl", "hlsl3", "hlsl4", "pssl"}) {
        ShaderBinaryEntry vertex, pixel;
        ReadShaderBinaryEntry(container, "fuzz", target, "vs", vertex);
        ReadShaderBinaryEntry(container, "fuzz", target, "ps", pixel);
        FuzzShader shader;
        shader.SetupConstants(vertex, pixel);
        // Room for four 4x4 matrices (4 * 16 floats), the count handed to SetMatrix4Array.
        const std::vector<float> values(64, 1.5f);
        for (const ShaderBinaryEntry* entry : {&vertex, &pixel}) {
            for (const ShaderConstantInfo& constant : entry->constants) {
                shader.SetMatrix4v(constant.name, values.data());
                // An array element such as "m[0]" is cut to "m"; with no bracket, find gives npos
                // and substr keeps the whole name.
                shader.SetMatrix4Array(constant.name.substr(0, constant.name.find('[')), 4, values.data());
                shader.SetInt(constant.name, 7);
            }
        }
    }
}

} // namespace

void FuzzShaderBinaryInput(const uint8_t* data, size_t size) {
    SetLogLevel(-1);
    // An empty input has no byte to pick the path, and size - 1 would wrap round to a huge length.
    if (size < 1) return;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) ReadAndUse(DecodeCompiledShaderText(bytes));
    else ReadAndUse(bytes);
}
