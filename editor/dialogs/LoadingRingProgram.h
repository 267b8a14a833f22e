// The load/save dialog's ring program as compiled shader text ("QSCBIN"), generated at build
// time from editor/dialogs/shaders.
#pragma once

extern const char kLoadingRingProgram[];
