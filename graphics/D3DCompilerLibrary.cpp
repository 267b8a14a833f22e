// Finds the shader compiler module and its entries by name; nothing is ever unloaded.
#include "graphics/D3DCompilerLibrary.h"

#include <initializer_list>

#include "platform/DynamicLibraryFunctions.h"

// Prefers a compiler module that the process has already loaded and loads the given one only when
// there is none, then looks up both entries in it.
D3DCompilerEntries FindD3DCompiler(const char* module, const char* compileEntry) {
    D3DCompilerEntries entries;
    DynamicLibraryHandle library = nullptr;
    for (const char* name : {"D3DCompiler_46.dll", "D3DCompiler_43.dll", "D3DCompiler_33.dll"})
        if ((library = LoadDynamicLibrary(Utf8ToWxString(name), kDynamicLibraryAlreadyLoaded))) break;
    if (!library) library = LoadDynamicLibrary(Utf8ToWxString(module), 0);
    if (!library) return entries;
    // Says only that a module was obtained; compile needs its own check before CompileHlslStage
    // may use it.
    entries.moduleFound = true;
    entries.compile =
        reinterpret_cast<D3DCompileFunction>(GetDynamicSymbol(library, Utf8ToWxString(compileEntry)));
    entries.disassemble =
        reinterpret_cast<D3DDisassembleFunction>(GetDynamicSymbol(library, u"D3DDisassemble"));
    return entries;
}
