// Orvex units compiled through the compile driver and run, on machine code or interpreted; game
// units of top-level functions; and the message log captured into a text while a test runs.
#pragma once

#include "script/orvex/codegen/MirSession.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/CompileResult.h"

class FunctionDef;

// While it lives, machine code is written as each module links, and every class's code is made
// at the load: for what a load must show at once.
struct EagerWriting {
    EagerWriting() { MirSession::Get().eagerWriting = true; }
    ~EagerWriting() { MirSession::Get().eagerWriting = false; }
};

struct CompiledUnit {
    CompiledUnit(const std::string& source, bool interpreted);
    ~CompiledUnit(); // unloads a compiled unit
    // The static parameterless function Class.Name, run under a guard in the unit's mode.
    int64_t Run(const char* cls, const char* function);
    FunctionDef& Function(const char* cls, const char* function);

    std::string source;
    CheckContext parseContext;
    CompileResult result;
    bool interpreted;
    bool compiled = false;
};

// A game unit of top-level functions as the editor writes them ("#" and the packed unit): the
// methods of the one class of the source, taken out of it without their receiver, with the
// source's token table.
std::string TopLevelFunctionsUnit(const std::string& source);

// The lines of a captured log without their time stamps, each ended by a line feed.
std::string PrintedLines(const std::string& log);

// Runs the unit's Main.Run on machine code and interpreted, expecting its result and its printed
// lines on each; the printed lines of the native run.
std::string RunBoth(const std::string& source, int64_t expected, const std::string& lines);

class CapturedLog {
public:
    explicit CapturedLog(int32_t level = 2);
    ~CapturedLog();
    std::string Text();

private:
    FILE* file;
    int32_t previousLevel;
};
