// The game's Orvex code: the precompiled units of its block containers, compiled once per game
// load. A container under an action part holds that part's body, which becomes the static
// function "__ap<part id>" of the class __ActionPartsOQ (bool for a condition part, else void);
// the other containers hold classes, enumerations and extensions, entered among the game classes,
// and top-level functions, which become event methods of their first parameter's class
// (EventMethods.h).
// Each unit is checked and linked by itself: a unit that does not decode or check is logged and
// left without code, and the others still run. Static constructors run once per load.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/actions/ActionCommand.h"

class FunctionDef;

// The command of condition parts whose body returns bool.
constexpr int32_t ConditionPartCommand = ActionCommand::IfOrvex;

void CompileGameScripts(const std::vector<TQelObjRef>& containers);
// The compiled function of an action part's body; null when it has none or it did not compile.
FunctionDef* FindActionPartFunction(int32_t partId);
// Runs the units' static destructors and forgets their classes and functions; the game's
// behaviours must be gone.
void UnloadGameScripts();
int32_t CompiledGameUnits();
