// The action-part interpreter: advances one run through the parts of its action within a
// frame, with IF/ELSE-IF/ELSE/END-IF nesting, the endless-loop guard, skip mode, script hooks
// and plug-in parts. What each command does is registered per command id.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/actions/TActionSkipState.h"
#include "runtime/actions/TGAction.h"

// What one step hands to every command.
struct TActionStepContext {
    TGAction& run;
    int32_t deltaMs;
    const std::vector<TQelObjRef>& parts;
    TQelObjRef part;
    size_t position; // into parts; the run's ActionActionPartIndex follows it
    TQelObjRef game;
    bool skip;
    bool stop = false;        // end this step after the part
    bool advanced = false;    // the command has moved the position itself
    bool enteredElse = false; // the position is on an ELSE or ELSE-IF to execute
    TActionSkipState& skipState;
};

// The case of one command; a waiting case sets stop and leaves advanced clear.
using ActionCommandHandler = void (*)(TActionStepContext& context);
// Sets (or with null removes) the case of a command id.
void RegisterActionCommand(int32_t command, ActionCommandHandler handler);

void StepAction(TGAction& run, int32_t deltaMs, bool skip, TActionSkipState& skipState);
void ExecuteActionPart(TActionStepContext& context);
// Moves past an IF branch whose condition failed: onto its ELSE or ELSE-IF (entered), its
// END-IF, or the end of the list.
void SkipBranch(TActionStepContext& context);
// Puts the position (and the run's part index) on the part at index; sets advanced.
void MoveToPart(TActionStepContext& context, size_t index);
