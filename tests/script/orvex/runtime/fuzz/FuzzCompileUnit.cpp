/*
 * Drives the compiler from fuzzer bytes in two ways. Raw text is parsed, compiled and unloaded
 * without being run, while a generated program is compiled and run on both back ends and compared
 * with the value its generator computed. Both ways register the library before parsing and unload
 * only units that compiled.
 */
#include "tests/script/orvex/runtime/fuzz/FuzzCompileUnit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "tests/script/orvex/runtime/fuzz/RandomIntProgram.h"

namespace {

// Main.Run of a compiled unit, or the unit's failure to compile.
bool CompileAndRun(const std::string& source, bool interpreted, int64_t& result) {
    // Reached again for every run in the process, so registering repeatedly has to be harmless.
    RegisterOrvexLibrary();
    // Set before compiling and put back at the end, so the next compile in this process starts on
    // machine code.
    SetScriptInterpreterMode(interpreted);
    CheckContext context;
    CompileResult unit = ParseSource(source, context);
    const bool compiled = context.diagnostics.empty() && CompilePluginScripts(unit, source);
    // If no class Main with a method Run is found, result keeps the caller's value.
    if (compiled)
        for (auto& cls : unit.classes)
            if (cls && std::strcmp(GetSymbolName(cls->symbol), "Main") == 0)
                for (auto& m : cls->methods)
                    if (std::strcmp(GetSymbolName(m->symbol), "Run") == 0) result = m->Run();
    if (compiled) UnloadPluginScripts(unit);
    SetScriptInterpreterMode(false);
    return compiled;
}

} // namespace

void FuzzCompileUnit(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    // The input has no terminating zero and may contain zero bytes, so the length is passed along.
    const std::string source(reinterpret_cast<const char*>(data), size);
    RegisterOrvexLibrary();
    CheckContext context;
    CompileResult unit = ParseSource(source, context);
    // Only compiled: what arbitrary code does when run is its own business (it may never end).
    if (context.diagnostics.empty() && CompilePluginScripts(unit, source)) UnloadPluginScripts(unit);
}

void FuzzDifferentialProgram(const uint8_t* data, size_t size) {
    SetLogLevel(LOG_ERROR);
    size_t at = 0;
    RandomIntProgram maker([&]() {
        // Four bytes make a word, highest first: 1, 2, 3, 4 give 0x01020304. Past the end zeros
        // follow, so even empty input makes a program, one that returns (0 + 0).
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | (at < size ? data[at++] : 0);
        return word;
    });
    int32_t expected = 0;
    const std::string source = maker.Make(expected);
    for (const bool interpreted : {false, true}) {
        int64_t result = 0;
        // Only the low 32 bits are compared, as the script's result is an int. A failed compile
        // also lands here and is printed as having given 0.
        if (!CompileAndRun(source, interpreted, result) || static_cast<int32_t>(result) != expected) {
            std::fprintf(stderr, "%s: %s gave %lld, expected %d\n", source.c_str(),
                         interpreted ? "interpreted" : "machine code", static_cast<long long>(result),
                         expected);
            std::abort();
        }
    }
}
