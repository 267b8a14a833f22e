// The compile driver of one parsed unit: declaration passes, checks, then each class compiled
// and linked with what its code pulls in, then the static constructors that became due. Errors are
// logged (above log level 1) with their source line and a marker under the offending text; a unit
// with a check error gets no code, and one whose code cannot be made runs no static constructor.
#pragma once

#include <string>
#include <vector>

#include "script/orvex/creator/CompileResult.h"

class CheckContext;

// Seconds spent in the steps of one compilation (parsing is the caller's), for measurements.
struct CompilePhaseTimes {
    double passes = 0;
    double check = 0;
    double generate = 0; // code generation and linking, which alternate class by class
};

// The unit's classes stay in the result (with the classes the checks made) for as long as their
// code may run. True when the unit was compiled and linked.
bool CompilePluginScripts(CompileResult& result, const std::string& source,
                          CompilePhaseTimes* times = nullptr);

// Code generation and linking of a checked unit, then its due static constructors; false (the
// failure logged) when code could not be made.
bool GenerateAndLinkUnit(CompileResult& result);

// Only the declaration passes and the checks, their errors reported in the same way; no code is
// made. True when the unit has no error.
bool CheckPluginScripts(CompileResult& result, const std::string& source);

// The declaration passes and the checks of a parsed unit, their messages in the context; the
// classes the checks made join the result.
void CheckUnit(CompileResult& result, CheckContext& context);
// The checks alone, of a unit whose declaration passes ran already (units that name each other's
// classes are all declared first).
void CheckDeclaredUnit(CompileResult& result, CheckContext& context);

// Logs each error of the context (above log level 1) with its source line and a marker under
// the offending text; token indexes out of range give "<unknown>".
void ReportErrors(const CheckContext& context, const std::string& source,
                  const std::vector<SourceToken>& tokens);
