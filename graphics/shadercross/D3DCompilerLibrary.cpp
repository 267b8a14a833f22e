// Finds the shader compiler module and its entries by name; nothing is ever unloaded.
#include "graphics/shadercross/D3DCompilerLibrary.h"

#include <dlfcn.h>

#include <initializer_list>

D3DCompilerEntries FindD3DCompiler() {
    D3DCompilerEntries entries;
    void* module = nullptr;
    for (const char* name : {"D3DCompiler_46.dll", "D3DCompiler_43.dll", "D3DCompiler_33.dll"})
        if ((module = dlopen(name, RTLD_NOW | RTLD_NOLOAD))) break;
    if (!module) module = dlopen("d3dcompiler_47.dll", RTLD_NOW);
    if (!module) return entries;
    entries.moduleFound = true;
    entries.compile = reinterpret_cast<D3DCompileFunction>(dlsym(module, "D3DCompile"));
    entries.disassemble = reinterpret_cast<D3DDisassembleFunction>(dlsym(module, "D3DDisassemble"));
    return entries;
}
