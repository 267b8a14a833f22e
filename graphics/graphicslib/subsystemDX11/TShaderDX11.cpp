// Direct3D 11 programs: loading "hlsl4" container entries, compiling them at run time, the
// input layout from the vertex entry's attributes, binding and the constant uploads.
#include "graphics/graphicslib/subsystemDX11/TShaderDX11.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "graphics/D3DCompilerLibrary.h"
#include "graphics/ShaderBinary.h"
#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "graphics/graphicslib/subsystemDX11/TGraphicsSubSystemDX11.h"
#include "graphics/shadercross/GlslProgram.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"
#include "platform/MessageLog.h"

namespace {

// Turns "hlsl4" container entries into bound Direct3D 11 programs. Every load ends in LoadBinary:
// LoadFile passes it a file's text, and Compile passes it a container assembled in memory from
// translated GLSL. LoadBinary creates the shaders, derives the input layout from the vertex
// entry's attributes and makes the constant buffers. Bind then sets the shaders and records the
// current one in DX11State, while UploadConstants sends changed blocks and binds the buffers.
DXGI_FORMAT AttributeFormat(const ShaderAttributeInfo& attribute) {
    if (attribute.componentSize == 1) return DXGI_FORMAT_R8G8B8A8_UINT;
    switch (attribute.components) {
    case 1:
        return DXGI_FORMAT_R32_FLOAT;
    case 2:
        return DXGI_FORMAT_R32G32_FLOAT;
    case 3:
        return DXGI_FORMAT_R32G32B32_FLOAT;
    default:
        return DXGI_FORMAT_R32G32B32A32_FLOAT;
    }
}

// The code bytes without the line feed that ends every entry.
size_t CodeSize(const ShaderBinaryEntry& entry) {
    // The empty case must come first, since size_t 0 - 1 would wrap to a huge length. An entry of
    // 101 bytes gives 100.
    return entry.code.empty() ? 0 : entry.code.size() - 1;
}

} // namespace

TShaderDX11::TShaderDX11() {
    DX11State().liveShaders.push_back(this);
}

// The shared state holds raw pointers to this object, in the live list and possibly as the current
// shader, so both are cleared before the object goes away.
TShaderDX11::~TShaderDX11() {
    std::vector<TShaderDX11*>& live = DX11State().liveShaders;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (DX11State().shader == this) DX11State().shader = nullptr;
    Release();
}

// Gives up this object's references only. LoadBinary counts on vertexShader being null afterwards,
// because that is how it notices a container without a vertex entry.
void TShaderDX11::Release() {
    ReleaseDX11(pixelConstants);
    ReleaseDX11(vertexConstants);
    ReleaseDX11(inputLayout);
    ReleaseDX11(pixelShader);
    ReleaseDX11(vertexShader);
}

bool TShaderDX11::LoadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    // A file that can't be opened leaves the text empty, and LoadBinary then returns false before
    // it releases anything, so the previously loaded program stays.
    text << file.rdbuf();
    return LoadBinary(text.str(), name);
}

ID3D11Buffer* TShaderDX11::CreateConstantBuffer(const std::vector<uint8_t>& block) {
    if (block.empty()) return nullptr;
    D3D11_BUFFER_DESC description{};
    // Direct3D 11 requires a constant buffer's size to be a multiple of 16 bytes. A block of
    // another size makes CreateBuffer fail, which is fatal here.
    description.ByteWidth = UINT(block.size());
    description.Usage = D3D11_USAGE_DYNAMIC;
    description.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    const D3D11_SUBRESOURCE_DATA initial{block.data(), 0, 0};
    ID3D11Buffer* buffer = nullptr;
    QEL_DX11_CHECK("CreateBuffer", DX11State().device->CreateBuffer(&description, &initial, &buffer));
    return buffer;
}

// Returns false for an empty container, a missing vertex entry or a vertex entry without
// attributes. In the last two cases the old program is already gone. Code the device rejects
// doesn't return at all but ends in ReportFailure. After a reload Bind is needed again, as the
// context keeps the objects that were set earlier.
bool TShaderDX11::LoadBinary(const std::string& container, const std::string& name) {
    if (container.empty()) return false;
    Release();
    ID3D11Device* device = DX11State().device;
    ShaderBinaryEntry pixel, vertex;
    const bool hasPixel = ReadShaderBinaryEntry(container, name, "hlsl4", "ps", pixel);
    if (hasPixel)
        QEL_DX11_CHECK("CreatePixelShader",
                       device->CreatePixelShader(pixel.code.data(), CodeSize(pixel), nullptr, &pixelShader));
    const bool hasVertex = ReadShaderBinaryEntry(container, name, "hlsl4", "vs", vertex);
    if (hasVertex)
        QEL_DX11_CHECK("CreateVertexShader", device->CreateVertexShader(vertex.code.data(), CodeSize(vertex),
                                                                        nullptr, &vertexShader));
    // Without a vertex entry vertexShader is null, so a container with only a pixel entry is
    // refused below. A vertex entry alone is accepted and leaves pixelShader null.
    const ShaderBinaryEntry& last = hasVertex ? vertex : pixel;
    if (last.attributes.empty() || !vertexShader) {
        Release();
        return false;
    }
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    std::vector<std::string> semantics;
    semantics.reserve(last.attributes.size());
    // Attributes are packed without gaps in their listed order, all in input slot 0. A float3, a
    // float2 and four bytes get the offsets 0, 12 and 20.
    UINT offset = 0;
    for (const ShaderAttributeInfo& attribute : last.attributes) {
        UINT semanticIndex = 0;
        std::string semantic = attribute.semantic;
        // Direct3D wants the name and index apart: "TEXCOORD3" has 9 characters and becomes
        // "TEXCOORD" with index 3. Other semantics keep their name and index 0.
        if (semantic.size() == 9 && semantic.compare(0, 8, "TEXCOORD") == 0) {
            semanticIndex = UINT(semantic[8] - '0');
            semantic.resize(8);
        }
        semantics.push_back(semantic);
        elements.push_back(
            {nullptr, semanticIndex, AttributeFormat(attribute), 0, offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
        offset += UINT(attribute.components) * UINT(attribute.componentSize);
    }
    // Name pointers are taken only once the list is complete, and semantics must outlive
    // CreateInputLayout, which reads them.
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i].SemanticName = semantics[i].c_str();
    // The vertex code is passed along because the device checks the elements against that shader's
    // input signature.
    QEL_DX11_CHECK("CreateInputLayout",
                   device->CreateInputLayout(elements.data(), UINT(elements.size()), vertex.code.data(),
                                             CodeSize(vertex), &inputLayout));
    // Must precede the two buffer creations, which take their size and first contents from the
    // blocks.
    SetupConstants(vertex, pixel);
    vertexConstants = CreateConstantBuffer(GetVertexBlock());
    pixelConstants = CreateConstantBuffer(GetPixelBlock());
    return true;
}

bool TShaderDX11::Compile(const char* fragment, const char* vertex, const char*, const char*) {
    const DX11DeviceState& state = DX11State();
    // The cross-compiler compiles each stage through this module and only prints when it is
    // missing, so it is looked for first, to log what is missing.
    const D3DCompilerEntries compiler = FindD3DCompiler(state.compilerModule, state.compileEntry);
    if (!compiler.compile) {
        if (compiler.moduleFound)
            QEL_LOG(LOG_ERROR, u"dx11: runtime shaders need %s, which %s lacks",
                    Utf8ToWxString(state.compileEntry), Utf8ToWxString(state.compilerModule));
        else
            QEL_LOG(LOG_ERROR, u"dx11: runtime shaders need %s, which could not be loaded",
                    Utf8ToWxString(state.compilerModule));
        return false;
    }
    GlslProgram program;
    std::string error;
    // A null source is parsed as an empty string.
    if (!program.Parse(vertex ? vertex : "", fragment ? fragment : "", error)) {
        QEL_LOG(LOG_INFO, u"%s", Utf8ToWxString(error));
        return false;
    }
    // Builds the same container format that files use, so LoadBinary stays the single place that
    // creates device objects. A failed parse or translation returns before it, leaving the current
    // program untouched.
    std::string container = "QSBIN\n";
    for (const bool fragmentStage : {true, false}) {
        ShaderInfoSink sink;
        const std::string entry =
            TranslateShader(program.Stage(fragmentStage), sink, true, SHADER_TARGET_HLSL4, true);
        if (entry.empty()) {
            QEL_LOG(LOG_INFO, u"%s", Utf8ToWxString(sink.info));
            return false;
        }
        container += entry;
    }
    return LoadBinary(container, "<memory>");
}

// Constant buffers aren't set here; that happens in UploadConstants, once the blocks hold the
// values for the draw.
void TShaderDX11::Bind() {
    ID3D11DeviceContext* context = DX11State().context;
    context->VSSetShader(vertexShader, nullptr, 0);
    context->PSSetShader(pixelShader, nullptr, 0);
    context->IASetInputLayout(inputLayout);
    DX11State().shader = this;
}

void TShaderDX11::UploadConstants() {
    ID3D11DeviceContext* context = DX11State().context;
    const auto upload = [context](ID3D11Buffer* buffer, const std::vector<uint8_t>& block) {
        D3D11_MAPPED_SUBRESOURCE mapped;
        if (!buffer) return;
        // WRITE_DISCARD hands back memory with undefined contents, so the whole block is copied,
        // not just the changed part. The block must still have the size its buffer was created
        // with.
        QEL_DX11_CHECK("Map", context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped));
        std::memcpy(mapped.pData, block.data(), block.size());
        context->Unmap(buffer, 0);
    };
    if (IsVertexBlockDirty()) upload(vertexConstants, GetVertexBlock());
    if (IsPixelBlockDirty()) upload(pixelConstants, GetPixelBlock());
    MarkBlocksClean();
    // Set on every call, even when nothing was uploaded, because another shader may have put its
    // own buffers in slot 0. A null buffer simply empties the slot.
    context->VSSetConstantBuffers(0, 1, &vertexConstants);
    context->PSSetConstantBuffers(0, 1, &pixelConstants);
}
