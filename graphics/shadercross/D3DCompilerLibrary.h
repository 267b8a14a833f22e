// Our stand-in for the calling contract of the Direct3D shader compiler library. The
// library is looked up by its module names at run time; none exists on this system, so
// HLSL is produced as text and compiled only where a library with this contract is loaded.
#pragma once

#include <cstddef>
#include <cstdint>

// A buffer that the compiler hands back (code, error text, listing).
class D3DBlob {
public:
    virtual void* GetBufferPointer() = 0;
    virtual size_t GetBufferSize() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~D3DBlob() = default;
};

// Returns a negative value on failure; code and errors are set when produced.
using D3DCompileFunction = int32_t (*)(const void* source, size_t length, const char* sourceName,
                                       const void* macros, void* include, const char* entry, const char* profile,
                                       uint32_t flags1, uint32_t flags2, D3DBlob** code, D3DBlob** errors);
using D3DDisassembleFunction = int32_t (*)(const void* code, size_t size, uint32_t flags, const char* comments,
                                           D3DBlob** listing);

struct D3DCompilerEntries {
    bool moduleFound = false;
    D3DCompileFunction compile = nullptr;
    D3DDisassembleFunction disassemble = nullptr;
};

// An already loaded "D3DCompiler_46.dll", "_43" or "_33", else "d3dcompiler_47.dll" loaded
// by name; the module stays loaded.
D3DCompilerEntries FindD3DCompiler();
