// The calling contract of the Direct3D shader compiler library, found by its module names
// at run time: the system's own on Windows, a module with the same contract elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

// A buffer that the compiler hands back (code, error text, listing), laid out as the
// compiler's own interface: the three reference-counting entries come first.
class D3DBlob {
public:
    virtual int32_t QueryInterface(const void* id, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual void* GetBufferPointer() = 0;
    virtual size_t GetBufferSize() = 0;

protected:
    ~D3DBlob() = default;
};

// Returns a negative value on failure; code and errors are set when produced.
using D3DCompileFunction = int32_t (*)(const void* source, size_t length, const char* sourceName,
                                       const void* macros, void* include, const char* entry,
                                       const char* profile, uint32_t flags1, uint32_t flags2, D3DBlob** code,
                                       D3DBlob** errors);
using D3DDisassembleFunction = int32_t (*)(const void* code, size_t size, uint32_t flags,
                                           const char* comments, D3DBlob** listing);

struct D3DCompilerEntries {
    bool moduleFound = false;
    D3DCompileFunction compile = nullptr;
    D3DDisassembleFunction disassemble = nullptr;
};

// An already loaded "D3DCompiler_46.dll", "_43" or "_33", else the module loaded by name;
// the entry is looked up by compileEntry. The module stays loaded.
D3DCompilerEntries FindD3DCompiler(const char* module = "d3dcompiler_47.dll",
                                   const char* compileEntry = "D3DCompile");
