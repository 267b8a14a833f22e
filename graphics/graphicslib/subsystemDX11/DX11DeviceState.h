// The process-wide state of the Direct3D 11 back end, shared by the device and its
// resources: one device per process, and what is currently bound.
#pragma once

#include <d3d11.h>

#include <vector>

class TBufferDX11;
class TFramebufferDX11;
class TShaderDX11;

using D3D11CreateDeviceAndSwapChainFunction = HRESULT(WINAPI*)(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT,
                                                               const D3D_FEATURE_LEVEL*, UINT, UINT,
                                                               const DXGI_SWAP_CHAIN_DESC*, IDXGISwapChain**,
                                                               ID3D11Device**, D3D_FEATURE_LEVEL*,
                                                               ID3D11DeviceContext**);

struct DX11DeviceState {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    TBufferDX11* indexBuffer = nullptr;
    TBufferDX11* vertexBuffer = nullptr;
    TShaderDX11* shader = nullptr;
    TFramebufferDX11* framebuffer = nullptr;
    D3D11CreateDeviceAndSwapChainFunction createDevice = nullptr;
    // The entry Init resolves; a test names a missing one to force the fallback.
    const char* createDeviceEntry = "D3D11CreateDeviceAndSwapChain";
    std::vector<TShaderDX11*> liveShaders;
    // The compiler module and entry of run-time shaders; a test names missing ones.
    const char* compilerModule = "d3dcompiler_47.dll";
    const char* compileEntry = "D3DCompile";
};

DX11DeviceState& DX11State();

// Logs "dx11: <call> failed <result>" when the result is a failure; true on success.
bool DX11Succeeded(HRESULT result, const char* call);

template <class T> void ReleaseDX11(T*& object) {
    if (object) object->Release();
    object = nullptr;
}
