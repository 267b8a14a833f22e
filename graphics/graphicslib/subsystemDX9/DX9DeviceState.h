// The process-wide state of the Direct3D 9 back end, shared by the device and its
// resources.
#pragma once

#include <d3d9.h>

class TBufferDX9;
class TFramebufferDX9;
class TShaderDX9;

using Direct3DCreate9Function = IDirect3D9*(WINAPI*)(UINT);

struct DX9DeviceState {
    IDirect3D9* direct3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    TBufferDX9* indexBuffer = nullptr;
    TBufferDX9* vertexBuffer = nullptr;
    TShaderDX9* shader = nullptr;
    TFramebufferDX9* framebuffer = nullptr;
    Direct3DCreate9Function create = nullptr;
    // The entry Init resolves; a test names a missing one to force the fallback.
    const char* createEntry = "Direct3DCreate9";
};

DX9DeviceState& DX9State();

// Logs "dx9: <call> failed <result>" when the result is a failure; true on success.
bool DX9Succeeded(HRESULT result, const char* call);

template <class T> void ReleaseDX9(T*& object) {
    if (object) object->Release();
    object = nullptr;
}
