// The rounded-rectangle program as compiled shader text ("QSCBIN"), generated at build time
// from gui/skin/shaders; the back end decodes it and loads the container with an empty name.
#pragma once

extern const char kRoundedRectProgram[];
