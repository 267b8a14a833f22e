// Direct3D 9 programs: "hlsl3" entries, the vertex declaration from the attributes and
// the constant registers.
#include "graphics/graphicslib/subsystemDX9/TShaderDX9.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "graphics/ShaderBinary.h"
#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"

namespace {

// Loads a pixel and a vertex shader from a container, derives the vertex declaration from the
// vertex shader's attributes and sends the constants to the device. Loading either completes or
// leaves the program without shaders. Bind selects the program and records it in the shared state;
// the constants follow when a draw calls UploadConstants. Semantics that are not recognised are
// declared as positions.
BYTE DeclarationUsage(const std::string& semantic) {
    if (semantic.find("POSITION") != std::string::npos) return D3DDECLUSAGE_POSITION;
    if (semantic.find("TEXCOORD") != std::string::npos) return D3DDECLUSAGE_TEXCOORD;
    if (semantic == "COLOR") return D3DDECLUSAGE_COLOR;
    if (semantic == "NORMAL") return D3DDECLUSAGE_NORMAL;
    if (semantic == "BLENDWEIGHT") return D3DDECLUSAGE_BLENDWEIGHT;
    if (semantic == "BLENDINDICES") return D3DDECLUSAGE_BLENDINDICES;
    return D3DDECLUSAGE_POSITION;
}

// The component size matters only in the default case: four one-byte components become UBYTE4, and
// four larger ones become floats. One to three components are taken as floats.
BYTE DeclarationType(const ShaderAttributeInfo& attribute) {
    switch (attribute.components) {
    case 1:
        return D3DDECLTYPE_FLOAT1;
    case 2:
        return D3DDECLTYPE_FLOAT2;
    case 3:
        return D3DDECLTYPE_FLOAT3;
    default:
        return attribute.componentSize == 1 ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_FLOAT4;
    }
}

// Shader code is a sequence of 32-bit tokens; an entry whose length is not a whole number
// of tokens is not handed to the device.
const DWORD* Tokens(const ShaderBinaryEntry& entry) {
    return entry.code.size() >= 4 ? reinterpret_cast<const DWORD*>(entry.code.data()) : nullptr;
}

} // namespace

TShaderDX9::~TShaderDX9() {
    if (DX9State().shader == this) DX9State().shader = nullptr;
    Release();
}

void TShaderDX9::Release() {
    ReleaseDX9(declaration);
    ReleaseDX9(pixelShader);
    ReleaseDX9(vertexShader);
}

bool TShaderDX9::LoadFile(const std::string& name) {
    // Binary mode keeps Windows from translating line ends, which would damage the shader code.
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return LoadBinary(text.str(), name);
}

bool TShaderDX9::LoadBinary(const std::string& container, const std::string& name) {
    // The old program goes first, so a failed load leaves none and IsValid returns false.
    Release();
    IDirect3DDevice9* device = DX9State().device;
    ShaderBinaryEntry pixel, vertex;
    if (!ReadShaderBinaryEntry(container, name, "hlsl3", "ps", pixel) || !Tokens(pixel) ||
        !ReadShaderBinaryEntry(container, name, "hlsl3", "vs", vertex) || !Tokens(vertex))
        return false;
    // A program the device refuses in part is not kept at all.
    if (!DX9Succeeded(device->CreatePixelShader(Tokens(pixel), &pixelShader), "CreatePixelShader") ||
        !DX9Succeeded(device->CreateVertexShader(Tokens(vertex), &vertexShader), "CreateVertexShader")) {
        Release();
        return false;
    }
    SetupConstants(vertex, pixel);
    // The colour starts as opaque white until a caller sets another.
    SetVec4("color", 1, 1, 1, 1);
    std::vector<D3DVERTEXELEMENT9> elements;
    WORD offset = 0;
    for (const ShaderAttributeInfo& attribute : vertex.attributes) {
        const std::string& semantic = attribute.semantic;
        // A ninth character is read as the set number: "TEXCOORD3" gives 3, while plain "TEXCOORD"
        // gives 0.
        const BYTE usageIndex = semantic.size() == 9 && semantic.find("TEXCOORD") != std::string::npos
                                    ? BYTE(semantic[8] - '0')
                                    : 0;
        elements.push_back({0, offset, DeclarationType(attribute), D3DDECLMETHOD_DEFAULT,
                            DeclarationUsage(semantic), usageIndex});
        // Attributes are packed in order without gaps: three floats at 0, two floats at 12, then
        // four bytes at 20 make a 24-byte vertex. The vertex data must follow the same layout.
        offset = WORD(offset + attribute.components * attribute.componentSize);
    }
    // The end marker is required, as the device is given no element count.
    elements.push_back(D3DDECL_END());
    if (!DX9Succeeded(device->CreateVertexDeclaration(elements.data(), &declaration),
                      "CreateVertexDeclaration")) {
        Release();
        return false;
    }
    return true;
}

// Constants are not sent here; the draw calls do that through the recorded pointer.
void TShaderDX9::Bind() {
    IDirect3DDevice9* device = DX9State().device;
    device->SetVertexShader(vertexShader);
    device->SetPixelShader(pixelShader);
    device->SetVertexDeclaration(declaration);
    DX9State().shader = this;
}

// A register holds four floats, or 16 bytes, so a 64-byte block fills registers 0 to 3. Both
// blocks are sent in full each time, because the registers belong to the device and another
// program may have overwritten them.
void TShaderDX9::UploadConstants() {
    IDirect3DDevice9* device = DX9State().device;
    const std::vector<uint8_t>& vertexBlock = GetVertexBlock();
    const std::vector<uint8_t>& pixelBlock = GetPixelBlock();
    device->SetVertexShaderConstantF(0, reinterpret_cast<const float*>(vertexBlock.data()),
                                     UINT(vertexBlock.size() / 16));
    device->SetPixelShaderConstantF(0, reinterpret_cast<const float*>(pixelBlock.data()),
                                    UINT(pixelBlock.size() / 16));
    MarkBlocksClean();
}
