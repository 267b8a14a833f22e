// Test helper: SDL's offscreen video driver (a hidden window with a Mesa context through EGL,
// no display needed) and the dummy audio driver, started once per test program.
#pragma once

#include <string>

// Starts SDL's video and game-controller parts once; false (with the reason) when they fail.
bool StartOffscreenSdl(std::string& error);
