// The action-part cases that steer a run and work on values and conditions: exit, jumps,
// called actions, cutscene brackets, pauses, integer and string values, conditions and the
// language test.
#pragma once

// Registers these cases with the interpreter (RegisterActionCommand).
void RegisterFlowValueCommands();
