// The script library's game-only members as the editor has them: empty bodies (nothing, zero,
// false, -1, empty handles and values), since no game runs here, so that game scripts and
// plug-ins compile and check as in the player; and the editor's own plug-in members.
#pragma once

// Before the first RegisterBuiltinLibrary.
void InstallEditorGameNatives();
