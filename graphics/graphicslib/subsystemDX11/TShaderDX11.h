// TShaderDX11: a Direct3D 11 program loaded from the "hlsl4" entries of a shader
// container, or compiled at run time from GLSL, with a constant buffer per stage that is
// uploaded when its block changed.
#pragma once

#include <d3d11.h>

#include "graphics/TShaderConstantBuffer.h"

struct ShaderBinaryEntry;

class TShaderDX11 : public TShaderConstantBuffer {
public:
    TShaderDX11();
    ~TShaderDX11() override;
    TShaderDX11(const TShaderDX11&) = delete;
    TShaderDX11& operator=(const TShaderDX11&) = delete;

    // The file's text; the built-in table holds no Direct3D entries.
    bool LoadFile(const std::string& name) override;
    bool LoadBinary(const std::string& container, const std::string& name) override;
    // GLSL parsed by glslang, translated to HLSL by the shader cross-compiler and compiled by
    // the system's shader compiler module; geometry and varying are not used.
    bool Compile(const char* fragment, const char* vertex, const char* geometry,
                 const char* varying) override;
    void Bind() override;
    bool IsValid() const override { return vertexShader != nullptr; }

    // Run by every draw for the current shader.
    void UploadConstants();

private:
    void Release();
    ID3D11Buffer* CreateConstantBuffer(const std::vector<uint8_t>& block);

    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    ID3D11InputLayout* inputLayout = nullptr;
    ID3D11Buffer* pixelConstants = nullptr;
    ID3D11Buffer* vertexConstants = nullptr;
};
