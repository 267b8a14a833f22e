// TShaderDX9: a Direct3D 9 program loaded from the "hlsl3" entries of a shader container.
// Its constants are float registers, set from the CPU blocks before every draw.
#pragma once

#include <d3d9.h>

#include "graphics/TShaderConstantBuffer.h"

class TShaderDX9 : public TShaderConstantBuffer {
public:
    TShaderDX9() = default;
    ~TShaderDX9() override;
    TShaderDX9(const TShaderDX9&) = delete;
    TShaderDX9& operator=(const TShaderDX9&) = delete;

    // The file's text; the built-in table holds no Direct3D entries.
    bool LoadFile(const std::string& name) override;
    bool LoadBinary(const std::string& container, const std::string& name) override;
    void Bind() override;
    bool IsValid() const override { return vertexShader != nullptr; }
    // Float registers only.
    void SetInt(const std::string& name, int32_t value) override { SetFloat(name, float(value)); }

    void UploadConstants();

private:
    void Release();

    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
};
